// Tests of the saved-game file: its exact bytes, saving and opening, and every way a file can fail.
#include "FileKinds.h"
#include "Files.h"
#include "GameFixture.h"
#include "ProcessUse.h"
#include "RecordingSink.h"
#include "SavedGame.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <csignal>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kestrune;

namespace {

// Builds the text the recording host logs for an error box: "box " followed by BoxLine of the
// text, the caption and kMbError. The caption defaults to empty, so Error(kInvalidSizeText)
// matches a box with no caption.
QString Error(const QString& text, const QString& caption = {})
{
    return QStringLiteral("box ") + BoxLine(text.toStdString(), caption.toStdString(), kMbError);
}

// What opening does after the dialog when a file opens as a game of size n.
QStringList Opened(int n)
{
    // The selector index is n - 3, so a size-3 game selects index 0 and a size-7 game selects
    // index 4. Both paints come last, and openFile takes the presence of "paint" in a row's
    // expected list to mean the file opened.
    return {QStringLiteral("select %1").arg(n - 3), "disable", "paint", "paint"};
}

// Stopping the running game comes first, then the dialog.
const QStringList kStopThenDialog = {"enable", "clear", "open dialog"};

QByteArray Letters(int count, char letter = 'a')
{
    // Letters(81) is exactly the cell bytes of a size-3 game and Letters(256) those of a size-4
    // game, so "3" + Letters(81) is a whole file.
    return QByteArray(count, letter);
}

// The path becomes the failure message. QVERIFY2 returns only from this helper, so the calling
// test goes on to its own checks.
void WriteFixture(const QString& path, const QByteArray& bytes)
{
    QVERIFY2(WriteWholeFile(path, bytes), qPrintable(path));
}

QByteArray ReadAll(const QString& path)
{
    // An unreadable file becomes the text "<unreadable>", so a QCOMPARE against the expected bytes
    // fails with that text shown instead of needing an optional.
    return ReadWholeFile(path).value_or("<unreadable>");
}

// Gives a folder back its permissions at the end of a scope, so that it can be removed.
class WritableAgain {
public:
    // The permissions to restore are passed in, not read from the folder, so the caller decides
    // what the folder gets back.
    WritableAgain(QString path, QFileDevice::Permissions permissions)
        : m_path(std::move(path)), m_permissions(permissions)
    {
    }
    ~WritableAgain() { QFile::setPermissions(m_path, m_permissions); }
    // Copying is deleted so that only one object restores the folder, once, when its scope ends.
    WritableAgain(const WritableAgain&) = delete;
    WritableAgain& operator=(const WritableAgain&) = delete;

private:
    QString m_path;
    QFileDevice::Permissions m_permissions;
};

// The test program run with this argument and a file name saves a game of size 4, whose cells
// cycle through the eight letters, to that file as whichever user it runs as, and prints what the
// save asked of the window, one event a line.
constexpr std::string_view kSaveAsChild = "--save-as-child";
// The user and group id the root branch runs the child as. It must agree with the --reuid and
// --regid values given to setpriv, and with the chown of the player's file.
constexpr uid_t kNobody = 65534;

// The exact bytes SaveAsChild's board should save to: "4", then 256 cells with letter 'a' + index
// % 8. Bit 0 of the index sets the mine, bit 1 opened and bit 2 marked, so index 13 (0b1101) gives
// 'a' + 5 = 'f'.
QByteArray EveryLetterGame()
{
    QByteArray bytes("4");
    for (int index = 0; index < 256; ++index)
        bytes.append(char('a' + index % 8));
    return bytes;
}

// Runs in the child process only. It returns 2 when the game did not start, so the parent sees a
// non-zero exit code and shows the child's stderr.
int SaveAsChild(const QString& path)
{
    GameFixture f;
    Game& game = f.game;
    RecordingHost& host = f.host;
    game.Start(4);
    if (!game.InGame || !game.board())
        return 2;
    Board& board = *game.board();
    // Each cell takes its three layers from the low three bits of its index, so the 256 cells
    // repeat all eight combinations 32 times.
    for (int index = 0; index < board.CellCount(); ++index) {
        board.MinesAt(index) = index & 1;
        board.OpenedAt(index) = (index >> 1) & 1;
        board.MarkedAt(index) = (index >> 2) & 1;
    }
    // Forgets what starting the game asked for, so only the save's own events reach stdout.
    host.calls.clear();
    host.saveName = path;
    SaveGameCommand(game, host);
    // Joined with no trailing newline, so the parent's split on '\n' yields exactly the events and
    // no empty last entry.
    QTextStream(stdout) << host.calls.join('\n');
    return 0;
}

// Lowers the largest file this process may write, and makes crossing it a failed write rather
// than a fatal signal; both are restored at the end of the scope. Root is bound by it too.
class FileSizeLimit {
public:
    // Only the soft limit is lowered and the hard one is kept, so the destructor may raise it
    // back. Ignoring SIGXFSZ makes a write past the limit fail instead of killing the process.
    // ok() is false if setrlimit refused the new value.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = m_old;
        lowered.rlim_cur = bytes;
        m_ok = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    // Puts back the saved limit and the handler that was in place before.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    bool ok() const { return m_ok; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_ok = false;
};

}  // namespace

// init builds a new temporary folder and game fixture for each test and cleanup drops them, so no
// test sees another's files or game state.
class TestSavedGames : public QObject {
    Q_OBJECT

private:
    // Held by pointer so they can be destroyed and remade around every test function.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<GameFixture> m_fixture;

    // The game and its host, made afresh for each test.
    Game& game() { return m_fixture->game; }
    RecordingHost& host() { return m_fixture->host; }

    QString Path(const QString& name) const { return m_dir->filePath(name); }

    // Starts a game of size n with random mines and forgets what starting it asked for.
    void StartGame(int n)
    {
        game().Start(n);
        QVERIFY(game().InGame);
        QVERIFY(game().board());
        host().calls.clear();
    }

private slots:
    // The fixture's message words are set before any test starts a game.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_fixture = std::make_unique<GameFixture>();
        m_fixture->messages.MsgNotInGame = "not in game";
        m_fixture->messages.MsgAlreadyInGame = "already in game";
        m_fixture->messages.MsgWarning = "warning";
    }

    void cleanup()
    {
        m_fixture.reset();
        m_dir.reset();
    }

    // The words of the saved games' boxes and of the box of a board that cannot be made, the same
    // in every language. Every other test, fuzzer and document names them by their constants.
    void boxWords_data()
    {
        // Each row pairs a constant with the literal bytes it must hold.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("words");
        QTest::newRow("kCannotWriteFileText") << QByteArray(kCannotWriteFileText) << QByteArray("ERROR-1");
        QTest::newRow("kWriteExceptionText") << QByteArray(kWriteExceptionText) << QByteArray("ERROR-2");
        QTest::newRow("kCannotSaveGameText") << QByteArray(kCannotSaveGameText) << QByteArray("ERROR-3");
        QTest::newRow("kCannotReadFileText") << QByteArray(kCannotReadFileText) << QByteArray("ERROR-4");
        QTest::newRow("kCannotOpenGameText") << QByteArray(kCannotOpenGameText) << QByteArray("ERROR-5");
        QTest::newRow("kInvalidSizeText") << QByteArray(kInvalidSizeText) << QByteArray("Invalid Size");
        QTest::newRow("kFileTooSmallText") << QByteArray(kFileTooSmallText) << QByteArray("File is too small");
        QTest::newRow("kCannotAllocateText") << QByteArray(kCannotAllocateText) << QByteArray("Cannot allocate memory");
        QTest::newRow("kCannotAllocateCaption") << QByteArray(kCannotAllocateCaption) << QByteArray("ERROR!");
    }

    void boxWords()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, words);
        QCOMPARE(text, words);
    }

    // MinesPercent 50 makes it likely that both letters appear. A size-3 board has 81 cells, so
    // the file is 1 + 81 = 82 bytes. Only mines are set on a fresh board, so each cell is 'b' for
    // a mine and 'a' otherwise.
    void freshGameOfSizeThreeIsItsMinesInLetters()
    {
        m_fixture->settings.MinesPercent = 50;
        StartGame(3);
        const Board* before = game().board();
        host().saveName = Path("fresh.sav");

        SaveGameCommand(game(), host());

        const QByteArray bytes = ReadAll(Path("fresh.sav"));
        QCOMPARE(bytes.size(), 82);
        QCOMPARE(bytes[0], '3');
        for (int index = 0; index < 81; ++index)
            QCOMPARE(bytes[1 + index], before->MinesAt(index) ? 'b' : 'a');
        QCOMPARE(host().calls, QStringList{"save dialog"});
        QVERIFY(game().InGame);
        // The board pointer is unchanged, so saving neither rebuilt nor replaced the running
        // game's board.
        QCOMPARE(game().board(), before);
    }

    void saveThenOpenGivesBackEveryCell_data()
    {
        QTest::addColumn<int>("n");
        for (int n = 3; n <= 7; ++n)
            QTest::addRow("size %d", n) << n;
    }

    void saveThenOpenGivesBackEveryCell()
    {
        QFETCH(int, n);
        StartGame(n);
        Board& board = *game().board();
        // Every combination of the three layers, written with several non-zero bytes.
        const std::uint8_t set[] = {1, 2, 255};
        for (int index = 0; index < board.CellCount(); ++index) {
            const std::uint8_t on = set[(index / 8) % 3];
            board.MinesAt(index) = (index & 1) ? on : 0;
            board.OpenedAt(index) = (index & 2) ? on : 0;
            board.MarkedAt(index) = (index & 4) ? on : 0;
        }
        // Exploded is set before saving so the test can check that opening clears it.
        game().Exploded = true;
        host().saveName = Path("game.sav");
        SaveGameCommand(game(), host());

        // The size is one digit byte, '0' + n, for example '5' for n = 5.
        QByteArray expected(1, char('0' + n));
        for (int index = 0; index < board.CellCount(); ++index)
            expected.append(char('a' + index % 8));
        QCOMPARE(ReadAll(Path("game.sav")), expected);

        host().calls.clear();
        host().openName = Path("game.sav");
        OpenGameCommand(game(), host());

        // A game is running, so opening first stops it (enable, clear), then shows the dialog,
        // then loads.
        QCOMPARE(host().calls, kStopThenDialog + Opened(n));
        QVERIFY(game().InGame);
        QVERIFY(!game().Exploded);
        QCOMPARE(game().BoardSize, n);
        QCOMPARE(host().sizeIndex, n - 3);
        const Board& loaded = *game().board();
        QCOMPARE(loaded.Size(), n);
        for (int index = 0; index < loaded.CellCount(); ++index) {
            // Layers are read back as exactly 0 or 1, whichever non-zero value was saved.
            QCOMPARE(loaded.MinesAt(index), std::uint8_t(index & 1));
            QCOMPARE(loaded.OpenedAt(index), std::uint8_t((index >> 1) & 1));
            QCOMPARE(loaded.MarkedAt(index), std::uint8_t((index >> 2) & 1));
        }
    }

    void openFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("afterDialog");

        // An empty list means no event after the dialog and no box either.
        const QStringList nothing;
        const QStringList invalidSize{Error(kInvalidSizeText)};
        const QStringList tooSmall{Error(kFileTooSmallText)};

        // An empty file gives no box at all, unlike a file that is too small.
        QTest::newRow("empty file") << QByteArray() << nothing;
        QTest::newRow("size 2") << "2" + Letters(16) << invalidSize;
        QTest::newRow("size 8") << "8" + Letters(4096) << invalidSize;
        QTest::newRow("letter as size") << "a" + Letters(81) << invalidSize;
        QTest::newRow("byte above 127 as size") << "\xb3" + Letters(81) << invalidSize;
        QTest::newRow("size character alone") << QByteArray("3") << tooSmall;
        // Size 4 needs 4^4 = 256 cells, so 255 letters is one short. Size 7 needs 2401.
        QTest::newRow("size 4, one letter short") << "4" + Letters(255) << tooSmall;
        QTest::newRow("size 4, every letter") << "4" + Letters(256) << Opened(4);
        QTest::newRow("size 7, one letter short") << "7" + Letters(2400) << tooSmall;
        QTest::newRow("size 7, every letter") << "7" + Letters(2401) << Opened(7);
        // Bytes past the last cell are ignored, even 100000 of them.
        QTest::newRow("size 7, long tail") << "7" + Letters(2401) + Letters(100000, 'x') << Opened(7);
        // A zero byte before the size acts like an empty file: no box.
        QTest::newRow("zero byte first") << QByteArray(1, '\0') + "3" + Letters(81) << nothing;
        // 40 + 1 + 40 = 81 bytes follow the size, yet the file counts as too small. The zero byte
        // ends what is counted as cells.
        QTest::newRow("zero byte among letters")
            << "3" + Letters(40) + QByteArray(1, '\0') + Letters(40) << tooSmall;
        // A zero byte only after all 81 letters does not stop the game from opening.
        QTest::newRow("zero byte right after letters") << "3" + Letters(81) + QByteArray(1, '\0') << Opened(3);
        QTest::newRow("line end after letters") << "3" + Letters(81) + "\r\n" << Opened(3);
        QTest::newRow("other bytes after letters") << "3" + Letters(81) + "and more" << Opened(3);
    }

    void openFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, afterDialog);
        WriteFixture(Path("fixture.sav"), content);
        StartGame(5);
        host().openName = Path("fixture.sav");

        OpenGameCommand(game(), host());

        QCOMPARE(host().calls, kStopThenDialog + afterDialog);
        // Whether the file opened is read from the expected events, not from a separate column.
        const bool opens = afterDialog.contains("paint");
        QCOMPARE(game().InGame, opens);
        QCOMPARE(game().board() != nullptr, opens);
        // A failed open still stopped the running game, but the last board size of 5 is kept.
        if (!opens)
            QCOMPARE(game().BoardSize, 5);
    }

    void anyByteDecodesByItsLowBits_data()
    {
        QTest::addColumn<char>("letter");
        QTest::addColumn<int>("mines");
        QTest::addColumn<int>("opened");
        QTest::addColumn<int>("marked");
        // Each row's expectation matches the low three bits of the byte minus 'a', taken mod 256:
        // bit 0 is the mine, bit 1 opened, bit 2 marked. For example 'z' is 'a' + 25, and 25 =
        // 0b11001 gives a mine only. 'N' minus 'a' is -19, which is 237 = 0b11101101, giving mine
        // and marked.
        QTest::newRow("'i'") << 'i' << 0 << 0 << 0;
        QTest::newRow("'0'") << '0' << 1 << 1 << 1;
        QTest::newRow("backquote") << '`' << 1 << 1 << 1;
        QTest::newRow("'z'") << 'z' << 1 << 0 << 0;
        QTest::newRow("'N'") << 'N' << 1 << 0 << 1;
        QTest::newRow("byte 255") << '\xff' << 0 << 1 << 1;
    }

    void anyByteDecodesByItsLowBits()
    {
        QFETCH(char, letter);
        QFETCH(int, mines);
        QFETCH(int, opened);
        QFETCH(int, marked);
        WriteFixture(Path("odd.sav"), "3" + Letters(81, letter));
        host().openName = Path("odd.sav");

        OpenGameCommand(game(), host());

        // No game runs here, so nothing is stopped before the dialog.
        QCOMPARE(host().calls, QStringList{"open dialog"} + Opened(3));
        const Board& board = *game().board();
        for (int index = 0; index < board.CellCount(); ++index) {
            QCOMPARE(int(board.MinesAt(index)), mines);
            QCOMPARE(int(board.OpenedAt(index)), opened);
            QCOMPARE(int(board.MarkedAt(index)), marked);
        }
    }

    void saveNeedsARunningGameAndAName()
    {
        // With no game running the save shows nothing at all, not even the dialog.
        host().saveName = Path("never.sav");
        SaveGameCommand(game(), host());
        QCOMPARE(host().calls, QStringList{});

        StartGame(3);
        // An unset save name stands for a cancelled dialog: the dialog is logged, no file is made
        // and the game keeps running.
        host().saveName.reset();
        SaveGameCommand(game(), host());
        QCOMPARE(host().calls, QStringList{"save dialog"});
        QVERIFY(QDir(m_dir->path()).isEmpty());
        QVERIFY(game().InGame);
    }

    void failedSaveKeepsWhatWasThere_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("existing");
        QTest::addColumn<bool>("limitFileSize");
        // For "folder/inside" the target is a non-empty folder. For "plain/game.sav" the name runs
        // through a regular file. In the last row the 40-byte limit cuts short the 82 bytes of a
        // size-3 game.
        QTest::newRow("target is a folder") << "folder" << "folder/inside" << false;
        QTest::newRow("under a regular file") << "plain/game.sav" << "plain" << false;
        QTest::newRow("missing folder") << "missing/game.sav" << "" << false;
        QTest::newRow("short write over an old save") << "old.sav" << "old.sav" << true;
    }

    void failedSaveKeepsWhatWasThere()
    {
        QFETCH(QString, target);
        QFETCH(QString, existing);
        QFETCH(bool, limitFileSize);
        const QByteArray oldBytes = "4" + Letters(256, 'c');
        // Only the first path part is made a folder. "plain" has no slash, so WriteFixture makes
        // it a regular file.
        if (existing.contains('/'))
            QVERIFY(QDir(m_dir->path()).mkpath(existing.section('/', 0, 0)));
        if (!existing.isEmpty())
            WriteFixture(Path(existing), oldBytes);
        // Listed with hidden entries, so a leftover temporary file would change the list compared
        // at the end.
        const QStringList entriesBefore = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden);
        StartGame(3);
        const QString path = Path(target);
        host().saveName = path;

        {
            // The limit lives only in this block, so it is lifted before the test reads files or
            // writes its own output.
            std::unique_ptr<FileSizeLimit> limit;
            if (limitFileSize) {
                limit = std::make_unique<FileSizeLimit>(40);
                QVERIFY(limit->ok());
            }
            SaveGameCommand(game(), host());
        }

        // Both boxes name the target path: first the write failure, then the failed save.
        QCOMPARE(host().calls,
                 (QStringList{"save dialog", Error(kCannotWriteFileText, path), Error(kCannotSaveGameText, path)}));
        QVERIFY(game().InGame);
        if (!existing.isEmpty())
            QCOMPARE(ReadAll(Path(existing)), oldBytes);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden), entriesBefore);
    }

    // A folder the player may not write to, holding a file the player may or may not write, or no
    // file. A save there can only write the file in place; it succeeds wherever that is allowed.
    // The save runs in a child process as an ordinary user: as root (CI) the folder is root's and
    // the child runs as nobody; otherwise the folder is made read-only and the child runs as us.
    void saveInAFolderThePlayerMayNotWriteTo_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("saved");
        QTest::newRow("the player's file, written in place") << "player's" << true;
        QTest::newRow("a file the player may not write") << "read-only" << false;
        QTest::newRow("no file") << "" << false;
    }

    void saveInAFolderThePlayerMayNotWriteTo()
    {
        QFETCH(QString, file);
        QFETCH(bool, saved);
        // The effective user id decides which branch sets up the folder and runs the child.
        const bool root = ::geteuid() == 0;
        const QFileDevice::Permissions readable =
            QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::ExeOwner
            | QFileDevice::ExeGroup | QFileDevice::ExeOther;
        // Only the owner gains write, so as root the child, running as another user, still may not
        // create files in a root-owned folder.
        const QFileDevice::Permissions writable = readable | QFileDevice::WriteOwner;
        // Everyone may enter the test's folder and run the program's copy there.
        QVERIFY(QFile::setPermissions(m_dir->path(), writable));
        const QString player = Path("player");
        // The child runs a copy of this test program placed in the temporary folder, which every
        // user may enter and run.
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), player));
        QVERIFY(QFile::setPermissions(player, readable));

        QVERIFY(QDir(m_dir->path()).mkdir("folder"));
        const QString folder = Path("folder");
        const QString path = Path("folder/game.sav");
        const QByteArray oldBytes = "3" + Letters(81, 'c');
        if (!file.isEmpty()) {
            WriteFixture(path, oldBytes);
            const QFileDevice::Permissions plain = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
            // Only the player's file gets the owner's write bit. As root it is also handed to the
            // child's user, so that bit applies to the child.
            QVERIFY(QFile::setPermissions(path, file == "player's" ? plain | QFileDevice::WriteOwner : plain));
            if (root && file == "player's")
                QCOMPARE(::chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);
        }
        // As root, write stays with root, which the child is not. Otherwise our own write bit is
        // removed and the child runs as us.
        QVERIFY(QFile::setPermissions(folder, root ? writable : readable));
        // Declared after the folder loses write, so its destructor restores write and
        // QTemporaryDir can remove the folder.
        const WritableAgain unlock(folder, writable);

        QProcess child;
        QStringList arguments{QString::fromLatin1(kSaveAsChild.data(), qsizetype(kSaveAsChild.size())), path};
        if (root) {
            // setpriv switches the real and effective user and group ids and clears supplementary
            // groups before running the copied program with the child's arguments.
            arguments = QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", player} + arguments;
            child.start("setpriv", arguments);
        } else {
            child.start(player, arguments);
        }
        // The child gets 60 seconds. The error string explains a failed start or a timeout.
        QVERIFY2(child.waitForFinished(60000), qPrintable(child.errorString()));
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 qPrintable(QString::fromLocal8Bit(child.readAllStandardError())));
        const QStringList events = QString::fromUtf8(child.readAllStandardOutput()).split('\n');

        if (saved) {
            QCOMPARE(events, QStringList{"save dialog"});
            QCOMPARE(ReadAll(path), EveryLetterGame());
        } else {
            QCOMPARE(events,
                     (QStringList{"save dialog", Error(kCannotWriteFileText, path), Error(kCannotSaveGameText, path)}));
            // A failed save leaves a missing file missing and an existing file with its old bytes.
            QCOMPARE(QFile::exists(path), !file.isEmpty());
            if (!file.isEmpty())
                QCOMPARE(ReadAll(path), oldBytes);
        }
        // The folder holds only game.sav or nothing, so the save left no other file behind.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 file.isEmpty() ? QStringList{} : QStringList{"game.sav"});
    }

    // The old size-4 file has 257 bytes. With no mines the new save is "3" and 81 'a's, so a match
    // shows the file was cut to 82 bytes, not just overwritten at its start.
    void saveReplacesAnOldFile()
    {
        WriteFixture(Path("old.sav"), "4" + Letters(256, 'c'));
        m_fixture->settings.MinesPercent = 0;
        StartGame(3);
        host().saveName = Path("old.sav");
        SaveGameCommand(game(), host());
        QCOMPARE(host().calls, QStringList{"save dialog"});
        QCOMPARE(ReadAll(Path("old.sav")), "3" + Letters(81));
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.sav"});
    }

    void openStopsTheGameEvenWhenCancelled()
    {
        StartGame(4);
        // No open name is set, so the dialog counts as cancelled. The running game is still
        // stopped and its board freed.
        OpenGameCommand(game(), host());
        QCOMPARE(host().calls, kStopThenDialog);
        QVERIFY(!game().InGame);
        QVERIFY(!game().board());

        // With no game running there is nothing to stop, and no warning about it either.
        host().calls.clear();
        OpenGameCommand(game(), host());
        QCOMPARE(host().calls, QStringList{"open dialog"});
    }

    void hostileFile_data()
    {
        QTest::addColumn<FileKind>("kind");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("removed");  // by the time the dialog answers
        QTest::addColumn<QStringList>("afterDialog");  // of a file that is read
        QTest::addColumn<bool>("refused");
        const QByteArray game = "3" + Letters(81);
        // A sparse gigabyte starts with a zero byte, so, like a zero byte first, it opens nothing
        // and shows no box. Starting with a game, it opens as size 3.
        QTest::newRow("1 GB of zero bytes") << FileKind::kSparse << QByteArray() << false << QStringList{} << false;
        QTest::newRow("1 GB starting with a game") << FileKind::kSparse << game << false << Opened(3) << false;
        QTest::newRow("/dev/zero") << FileKind::kDevZero << QByteArray() << false << QStringList{} << true;
        QTest::newRow("pipe with no writer") << FileKind::kPipe << QByteArray() << false << QStringList{} << true;
        QTest::newRow("folder") << FileKind::kFolder << QByteArray() << false << QStringList{} << true;
        QTest::newRow("removed after the dialog") << FileKind::kRegular << game << true << QStringList{} << true;
    }

    void hostileFile()
    {
        QFETCH(FileKind, kind);
        QFETCH(QByteArray, content);
        QFETCH(bool, removed);
        QFETCH(QStringList, afterDialog);
        QFETCH(bool, refused);
        const QString path = MakeFileOfKind(kind, Path("hostile.sav"), content);
        QVERIFY(!path.isEmpty());
        // The file is removed when the dialog answers, after it was chosen and before it is read.
        if (removed)
            host().onOpenDialog = [path] { QFile::remove(path); };
        // Refused files replace the row's events with the two boxes naming the path.
        if (refused)
            afterDialog = {Error(kCannotReadFileText, path), Error(kCannotOpenGameText, path)};
        StartGame(3);
        host().openName = path;
        // Resident memory is measured around the open alone. A 64 MiB bound is far below the
        // gigabyte a whole-file read would take.
        const long before = StatusKb("VmRSS");
        ResetPeakResidentKb();

        OpenGameCommand(game(), host());

        QCOMPARE(host().calls, kStopThenDialog + afterDialog);
        QVERIFY2(StatusKb("VmHWM") - before < 64 * 1024, "the whole file was held in memory");
    }

    void openDoesNotFillABoardThatCouldNotBeMade()
    {
        WriteFixture(Path("game.sav"), "4" + Letters(256, 'h'));
        // The allocator always returns an empty pointer, so no board can be made for the file.
        game().SetAllocator([](int) { return std::unique_ptr<Board>(); });
        host().openName = Path("game.sav");

        OpenGameCommand(game(), host());

        // Size 4 selects index 1 and disables the controls. The allocation box has its own
        // caption, and the controls are enabled again afterwards.
        QCOMPARE(host().calls, (QStringList{"open dialog", "select 1", "disable",
                                              Error(kCannotAllocateText, kCannotAllocateCaption), "enable"}));
        QVERIFY(!game().InGame);
        QVERIFY(!game().board());
    }
};

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Child mode is chosen before qExec, so QTest never sees "--save-as-child" or the file name as
    // test arguments.
    if (argc == 3 && argv[1] == kSaveAsChild)
        return SaveAsChild(QFile::decodeName(argv[2]));
    TestSavedGames test;
    // Sets the source path that QFINDTESTDATA searches from, which the QTEST_MAIN macros would
    // otherwise set.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_savedgames.moc"
