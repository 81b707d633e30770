// The main window meets hostile stored settings and hostile saved-game files: it plays, repaints
// and quits without a crash, a hang or memory beyond its canvas, and shows the defined boxes.
#include "FileKinds.h"
#include "Files.h"
#include "ProcessUse.h"
#include "ScriptedSeam.h"
#include "WindowTest.h"
#include "WindowTestMain.h"
#include "SavedGame.h"
#include "Unit1.h"
#include "Unit5.h"
#include "Windows.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <string>

using namespace kestrune;

namespace {

// A whole board area of the largest stored sizes would need gigabytes; the canvas of a large
// window needs a few megabytes. Sanitized builds keep freed memory aside for a while, hence the room.
constexpr long kGrowthLimitKb = 64 * 1024;
// The address space moves in coarse steps: each thread Qt starts to scale a large image reserves a
// stack and, in glibc, a malloc arena of up to 128 MiB. A request of gigabytes still stands out.
constexpr long kAddressGrowthLimitKb = 1024 * 1024;

// What opening a file may read: the bytes of the largest game, with room for what Qt reads beside it.
constexpr long long kReadLimitBytes = 64 * 1024;

enum class Mines { kSome, kNone, kAll };

}  // namespace

Q_DECLARE_METATYPE(Mines)

namespace {

class TestHostile : public WindowTest {
    Q_OBJECT

private:
    QTemporaryDir m_files;

private slots:
    // The first windows of a process map fonts and libraries for good; make them once, so that
    // each case's memory figures are its own.
    void initTestCase()
    {
        RemoveConfig();
        Start().reset();
    }

    void init() { RemoveConfig(); }

    void storedSettings_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<int>("cellSize");
        QTest::addColumn<int>("languageBox");
        QTest::addColumn<Mines>("mines");
        QTest::addColumn<QRgb>("fill");
        const QRgb grey = qRgb(0xC0, 0xC0, 0xC0);
        const auto wh = [&](const char* value, int cellSize) {
            QTest::addRow("wh=%s", value) << "[General]\nwh=" + QByteArray(value) + "\n" << cellSize << 0 << Mines::kSome
                                          << grey;
        };
        wh("0", 16);
        wh("-1", 16);
        wh("1", 1);
        wh("7", 7);
        wh("10", 10);
        wh("500", 500);
        wh("100000", 100000);
        wh("2147483647", 2147483647);
        const auto percent = [&](const char* value, Mines mines) {
            QTest::addRow("MinesPercent=%s", value) << "[General]\nMinesPercent=" + QByteArray(value) + "\n" << 16 << 0
                                                    << mines << grey;
        };
        percent("-2147483648", Mines::kNone);
        percent("0", Mines::kNone);
        percent("100", Mines::kAll);
        percent("2147483647", Mines::kAll);
        for (const char* value : {"-1", "6", "2147483647"})
            QTest::addRow("Lang=%s", value) << "[General]\nLang=" + QByteArray(value) + "\n" << 16 << -1 << Mines::kSome
                                            << grey;
        // 0xFFC0C0C0, 0x12FFFFFF, 0x80808080, 0x7F0000FF and 0xAB00FFFF as the store keeps them.
        QTest::newRow("colours with a high byte")
            << QByteArray("[Colors]\nFillColor=-4144960\nLightColor=318767103\nDarkColor=-2139062144\n"
                          "BombColor=2130706687\nBoomColor=-1425997825\n")
            << 16 << 0 << Mines::kSome << grey;
        // Found by fuzzing: read as a Qt type, the last value asks for 13 GB of address space.
        QTest::newRow("@Variant in a key the game does not use")
            << QByteArray("[General]\nwh=\"16\"\nL ang=1,2\nMiescPnerent=@Variant(\\0\\0\\0\\[Genera\xFF\\a)\n") << 16
            << 0 << Mines::kSome << grey;
    }

    void storedSettings()
    {
        QFETCH(QByteArray, config);
        QFETCH(int, cellSize);
        QFETCH(int, languageBox);
        QFETCH(Mines, mines);
        QFETCH(QRgb, fill);
        WriteConfig(config);
        const long before = StatusKb("VmRSS");
        ResetPeakResidentKb();
        const long sizeBefore = StatusKb("VmSize");
        const long addressPeakBefore = StatusKb("VmPeak");

        auto w = Start();
        TForm1& form = *w->form1;
        QVERIFY(m_seam.boxes.empty());
        QCOMPARE(form.Settings.CellSize, cellSize);
        QCOMPARE(form.ComboBox2->currentIndex(), languageBox);
        QCOMPARE(form.ToolButton1->toolTip(), QStringLiteral("Start game"));

        int defeats = 0;
        m_seam.onModal = [&](QDialog& dialog) {
            if (dialog.objectName() == QStringLiteral("VictoryForm") && !static_cast<TVictoryForm&>(dialog).Victory)
                ++defeats;
        };
        // (101, 56) lies in a cell at every cell size; the others fall where the size puts them.
        const QPoint clicks[] = {{101, 56}, {130, 80}, {260, 150}, {500, 300}, {750, 398}};
        for (int n = Board::kMinSize; n <= Board::kMaxSize; ++n) {
            StartGame(form, n);
            QVERIFY(form.game().InGame);
            QCOMPARE(form.game().BoardSize, n);
            if (n == Board::kMinSize) {
                // Inside the first cell, away from its edges, and on the canvas.
                const int inside = std::min(cellSize / 2, 200);
                if (cellSize >= 3)
                    QCOMPARE(form.image().pixel(Geometry::kOriginX + inside, Geometry::kOriginY + inside), fill);
                form.ToolButton4Click();  // the options dialog clears and repaints around itself
            }
            for (const QPoint& at : clicks) {
                if (form.game().InGame)
                    QTest::mouseClick(&form, Qt::LeftButton, {}, at);
            }
            if (form.game().InGame)
                QTest::mouseClick(form.ToolButton2, Qt::LeftButton);
            QVERIFY(!form.game().InGame);
            QVERIFY(form.ComboBox1->isEnabled());
            QVERIFY(AreaIsBlack(form));
        }
        if (mines == Mines::kAll)
            QCOMPARE(defeats, 5);
        if (mines == Mines::kNone)
            QCOMPARE(defeats, 0);

        StartGame(form, Board::kMaxSize);
        for (const QSize size : {QSize(1000, 700), QSize(300, 200), QSize(754, 401)}) {
            form.resize(size);
            form.repaint();
            QCOMPARE(form.image().size(), form.size());
        }
        QVERIFY(m_seam.boxes.empty());
        form.close();
        w.reset();
        QVERIFY2(StatusKb("VmHWM") - before < kGrowthLimitKb,
                 qPrintable(QStringLiteral("peak grew by %1 KiB").arg(StatusKb("VmHWM") - before)));
        // Memory asked for but never touched shows only here. A peak no higher than an earlier
        // one says nothing of this row, so only a new peak is measured.
        const long addressPeak = StatusKb("VmPeak");
        QVERIFY2(addressPeak <= std::max(addressPeakBefore, sizeBefore + kAddressGrowthLimitKb),
                 qPrintable(QStringLiteral("address space peaked %1 KiB above the start")
                                .arg(addressPeak - sizeBefore)));
    }

    void hostileFileToOpen_data()
    {
        QTest::addColumn<FileKind>("kind");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("gone");  // removed after the dialog named it, before it is read
        QTest::addColumn<bool>("refused");
        QTest::newRow("1 GB sparse file") << FileKind::kSparse << QByteArray() << false << false;
        QTest::newRow("/dev/zero") << FileKind::kDevZero << QByteArray() << false << true;
        QTest::newRow("pipe with no writer") << FileKind::kPipe << QByteArray() << false << true;
        QTest::newRow("gone after the dialog") << FileKind::kRegular << QByteArray("3") << true << true;
    }

    // The running game is stopped and its area cleared whatever the file turns out to be.
    void hostileFileToOpen()
    {
        QFETCH(FileKind, kind);
        QFETCH(QByteArray, content);
        QFETCH(bool, gone);
        QFETCH(bool, refused);
        const QTemporaryDir files;
        const QString path = MakeFileOfKind(kind, files.filePath(QStringLiteral("hostile.sav")), content);
        QVERIFY(!path.isEmpty());
        auto w = Start();
        TForm1& form = *w->form1;
        StartGame(form, 5);
        m_seam.openNames.push_back(path);
        if (gone)
            QVERIFY(QFile::remove(path));
        const long before = StatusKb("VmRSS");
        ResetPeakResidentKb();
        const long long readBefore = BytesRead();

        QTest::mouseClick(form.ToolButton6, Qt::LeftButton);

        // A game is at most kMaxUsefulFileBytes; reading a whole gigabyte, or on into /dev/zero, would
        // show here long before it showed in memory.
        const long long read = BytesRead() - readBefore;
        QVERIFY2(read < kReadLimitBytes, qPrintable(QStringLiteral("%1 bytes read").arg(read)));
        QVERIFY(StatusKb("VmHWM") - before < 16 * 1024);
        QVERIFY(!form.game().InGame);
        QVERIFY(form.ComboBox1->isEnabled());
        QVERIFY(AreaIsBlack(form));
        std::vector<ScriptedSeam::Box> expected;
        if (refused)
            expected = {{kCannotReadFileText, path.toStdString(), kMbError},
                        {kCannotOpenGameText, path.toStdString(), kMbError}};
        QCOMPARE(m_seam.boxes, expected);
    }

    void hostileSaveTarget_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("missing folder") << "missing/game.sav";
        QTest::newRow("under a regular file") << "plain/game.sav";
    }

    // The save fails with its boxes, the game goes on as it was, and the file in the way is kept.
    void hostileSaveTarget()
    {
        QFETCH(QString, target);
        const QString plain = m_files.filePath(QStringLiteral("plain"));
        QVERIFY(WriteWholeFile(plain, "kept"));
        const QString path = m_files.filePath(target);
        auto w = Start();
        TForm1& form = *w->form1;
        StartGame(form, 4);
        QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(101, 56));
        if (!form.game().InGame)
            StartGame(form, 4);
        const std::string board = EncodeGame(*form.game().board());
        const QImage canvas = form.image();
        m_seam.saveNames.push_back(path);

        QTest::mouseClick(form.ToolButton5, Qt::LeftButton);

        const std::vector<ScriptedSeam::Box> expected{{kCannotWriteFileText, path.toStdString(), kMbError},
                                                      {kCannotSaveGameText, path.toStdString(), kMbError}};
        QCOMPARE(m_seam.boxes, expected);
        QVERIFY(form.game().InGame);
        QCOMPARE(EncodeGame(*form.game().board()), board);
        QCOMPARE(form.image(), canvas);
        QCOMPARE(ReadWholeFile(plain), std::optional<QByteArray>("kept"));
        QVERIFY(!QFile::exists(path));
    }
};

}  // namespace

int main(int argc, char* argv[])
{
    return RunWindowTest<TestHostile>(argc, argv);
}

#include "tst_hostile.moc"
