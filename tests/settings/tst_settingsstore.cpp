// Loading and saving the settings: damaged, missing and unwritable stores, and exact round trips.
#include "Files.h"
#include "Identity.h"
#include "RecordingSink.h"
#include "Registry.h"
#include "SettingsStore.h"
#include "SettingsTable.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <optional>
#include <string_view>

using namespace kestrune;

Q_DECLARE_METATYPE(SettingsRecord)
Q_DECLARE_METATYPE(std::optional<std::int32_t>)

namespace {

const QString kReadFailure = BoxLine(
    "Не вы постарались?\nЕсли да, то больше с реестром не играйтесь\n"
    "Если вы не при чём, то сообщите о глюке автору",
    "Ошибка при чтении реестра", kMbWarning);
const QString kMainWriteFailure = BoxLine("Cannot write main settings to registry", "Suck!", kMbPlain);
const QString kColorsWriteFailure = BoxLine("Cannot write colors to registry", "Suck!", kMbPlain);

QByteArray ReadFile(const QString& path)
{
    return ReadWholeFile(path).value_or(QByteArray());
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QVERIFY(WriteWholeFile(path, bytes));
}

// Where Qt's INI format finds a stored value: the main block is the file's top level.
QString QtKey(const NumberSetting& setting)
{
    return QString::fromUtf8(setting.storedName);
}

QString QtKey(const ColorSetting& setting)
{
    return QStringLiteral("Colors/") + QString::fromUtf8(setting.storedName);
}

// Calls visit(row) for every row of both tables, in the order they are saved.
template <typename Visit>
void ForEachSetting(Visit visit)
{
    for (const NumberSetting& setting : kMainSettings)
        visit(setting);
    for (const ColorSetting& setting : kColorSettings)
        visit(setting);
}

// The integer the store holds for a row's field: colours keep their bits as signed values.
template <typename Setting>
std::int32_t Stored(const SettingsRecord& s, const Setting& setting)
{
    return static_cast<std::int32_t>(s.*setting.field);
}

// The value a setting has in Unusual(): a number far above its default, a colour with every bit
// of its default flipped, so that the stored integer's sign changes.
std::int32_t UnusualValue(const NumberSetting& setting)
{
    return std::numeric_limits<std::int32_t>::max() - SettingsRecord{}.*setting.field;
}

Color UnusualValue(const ColorSetting& setting)
{
    return ~setting.Default();
}

// Every setting away from its default, made from the tables so that a new row is covered.
SettingsRecord Unusual()
{
    SettingsRecord s;
    ForEachSetting([&s](const auto& setting) { s.*setting.field = UnusualValue(setting); });
    return s;
}

// The file without the lines of the stored names it lacked before: a save adds a line for each
// setting a file does not hold, and nothing else may change.
QByteArray WithoutLinesAdded(const QByteArray& saved, const QByteArray& before)
{
    QList<QByteArray> lines = saved.split('\n');
    ForEachSetting([&](const auto& setting) {
        const QByteArray line = QByteArray(setting.storedName) + '=';
        if (!before.startsWith(line) && !before.contains('\n' + line))
            lines.removeIf([&line](const QByteArray& l) { return l.startsWith(line); });
    });
    return lines.join('\n');
}

// A type whose decoding is counted: no value of the settings file may ever be read as a Qt type.
struct Tripwire {
    static inline int decoded = 0;
};

QDataStream& operator<<(QDataStream& stream, const Tripwire&)
{
    return stream << qint32(16);
}

QDataStream& operator>>(QDataStream& stream, Tripwire&)
{
    ++Tripwire::decoded;
    qint32 ignored = 0;
    return stream >> ignored;
}

// The text Qt's INI format writes for a value, e.g. "@Variant(...)" for a type of its own.
QByteArray QtIniText(const QVariant& value)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("qt.ini"));
    QSettings(path, QSettings::IniFormat).setValue(QStringLiteral("x"), value);
    const QByteArray file = ReadFile(path);
    const qsizetype start = file.indexOf("x=") + 2;
    return file.sliced(start, file.indexOf('\n', start) - start);
}

// "@Variant(...)" holding the int 16, with every byte escaped: Qt's INI format never writes an int
// so, but its reader turns this text into one.
QByteArray VariantOfInt16()
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_0);
    stream << QVariant(16);
    QByteArray text = "@Variant(";
    for (const char byte : bytes)
        text += "\\x" + QByteArray::number(static_cast<uchar>(byte), 16).rightJustified(2, '0');
    return text + ')';
}

// The file the game wrote before it read settings files itself, and the record it holds.
const SettingsRecord kWrittenBeforeRecord{.Lang = 5,
                                          .CellSize = 499,
                                          .MinesPercent = 99,
                                          .FillColor = 0xFFFFFFFF,
                                          .LightColor = 0x80000000,
                                          .DarkColor = 0x7FFFFFFF,
                                          .MineColor = 0xFF000001,
                                          .ExplosionColor = 0x00000000};
const QByteArray kWrittenBefore =
    "[General]\nLang=5\nMinesPercent=99\nwh=499\n\n"
    "[Colors]\nBombColor=-16777215\nBoomColor=0\nDarkColor=2147483647\nFillColor=-1\nLightColor=-2147483648\n";

}  // namespace

namespace kestrune {

// How QCOMPARE shows a record: every stored value under its stored name.
char* toString(const SettingsRecord& s)
{
    QStringList values;
    ForEachSetting([&](const auto& setting) {
        values << QStringLiteral("%1=%2").arg(QString::fromUtf8(setting.storedName)).arg(Stored(s, setting));
    });
    return qstrdup(values.join(u' ').toUtf8().constData());
}

}  // namespace kestrune

Q_DECLARE_METATYPE(Tripwire)

class TestSettingsStore : public QObject {
    Q_OBJECT

private:
    QString conf() const { return m_dir->filePath(QStringLiteral("Hyvarro.conf")); }

    // The settings file's bytes under a name not used before: QSettings keeps every file it has
    // read or written in a cache of its own, and a file it wrote itself is not parsed again.
    QString FreshCopy(const QString& file) const
    {
        static int copies = 0;
        const QString copy = m_dir->filePath(QStringLiteral("copy%1.conf").arg(++copies));
        if (!QFile::copy(file, copy))
            qFatal("cannot copy the settings file");
        return copy;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QTemporaryDir m_xdg;

private slots:
    void initTestCase()
    {
        // Known by name, so that Qt's INI reader would build one from "@Variant(...)".
        qRegisterMetaType<Tripwire>();
        // Qt settles the native store's folder at the first native QSettings of the process.
        QVERIFY(m_xdg.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_xdg.path()));
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void emptyStoreKeepsDefaultsAndWritesNothing()
    {
        Registry registry(conf());
        RecordingSink sink;
        SettingsRecord settings;
        LoadSettings(registry, settings, sink);
        QCOMPARE(settings, SettingsRecord{});
        QCOMPARE(sink.boxes, QStringList());
        QVERIFY(QDir(m_dir->path()).isEmpty());
    }

    void load_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<SettingsRecord>("expected");
        QTest::addColumn<int>("readFailures");

        SettingsRecord s;
        s.Lang = 1;
        QTest::newRow("only Lang") << QByteArray("[General]\nLang=1\n") << s << 0;

        s = {};
        s.Lang = 2;
        s.FillColor = 1;
        s.ExplosionColor = 0xFFFFFFFF;
        QTest::newRow("wh as text stops the main block only")
            << QByteArray("[General]\nLang=2\nwh=sixteen\nMinesPercent=30\n"
                          "[Colors]\nFillColor=1\nBoomColor=-1\n")
            << s << 1;

        s = {};
        s.FillColor = 5;
        s.DarkColor = 0x80000000;
        QTest::newRow("colour key without main values")
            << QByteArray("[Colors]\nFillColor=5\nDarkColor=-2147483648\n") << s << 0;

        s = {};
        s.Lang = 3;
        s.FillColor = 7;
        QTest::newRow("both blocks damaged")
            << QByteArray("[General]\nLang=3\nwh=1,2\nMinesPercent=9\n"
                          "[Colors]\nFillColor=7\nLightColor=@ByteArray(12)\nDarkColor=9\n")
            << s << 2;

        s = {};
        s.Lang = 9;
        s.MinesPercent = 0;
        QTest::newRow("wh 0 becomes the default")
            << QByteArray("[General]\nLang=9\nwh=0\nMinesPercent=0\n") << s << 0;

        s = {};
        s.Lang = -1;
        s.MinesPercent = 100;
        QTest::newRow("negative wh becomes the default")
            << QByteArray("[General]\nLang=-1\nwh=-2147483648\nMinesPercent=100\n") << s << 0;

        s = {};
        s.CellSize = 1;
        QTest::newRow("wh 1 is kept") << QByteArray("[General]\nwh=1\n") << s << 0;

        s = {};
        QTest::newRow("values of other keys are not ours")
            << QByteArray("[General]\nColors=3\n[Other]\nLang=4\n[Colors]\nExtra=x\n") << s << 0;

        s = {};
        s.Lang = 1;
        s.CellSize = 20;
        s.MinesPercent = 12;
        s.FillColor = 1;
        s.LightColor = 2;
        s.DarkColor = 3;
        s.MineColor = 0xFFFFFFFF;
        s.ExplosionColor = 5;
        QTest::newRow("plain values")
            << QByteArray("[General]\nLang=1\nwh=20\nMinesPercent=12\n"
                          "[Colors]\nFillColor=1\nLightColor=2\nDarkColor=3\nBombColor=-1\nBoomColor=5\n")
            << s << 0;

        s = {};
        s.Lang = 2;
        s.CellSize = 20;
        s.MinesPercent = 12;
        QTest::newRow("quoted and spaced values")
            << QByteArray("[General]\nLang = 2 \nwh=\"20\"\nMinesPercent= \"12\" ; a comment\n") << s << 0;

        s = {};
        s.Lang = 3;
        s.CellSize = 20;
        QTest::newRow("comments, CRLF, a BOM and escaped names")
            << QByteArray("\xEF\xBB\xBF; the game's settings\r\n[General]\r\nL%61ng=3\r\n; wh=30\r\n"
                          "wh=20\r\n[Col%6Frs]\r\nFill%UFF21Color=9\r\n")
            << s << 0;

        s = {};
        s.Lang = 1;
        QTest::newRow("@Variant of an int in a used key is damaged")
            << QByteArray("[General]\nLang=1\nwh=" + VariantOfInt16() + "\nMinesPercent=30\n") << s << 1;

        s = {};
        s.FillColor = 4;
        QTest::newRow("@Variant of any type in a used key is damaged")
            << QByteArray("[Colors]\nFillColor=4\nLightColor=" + QtIniText(QVariant::fromValue(Tripwire{}))
                          + "\nDarkColor=9\n")
            << s << 1;

        s = {};
        s.Lang = 4;
        QTest::newRow("@ByteArray in a used key is damaged")
            << QByteArray("[General]\nLang=4\nwh=@ByteArray(16)\n[Colors]\nFillColor=\"@ByteArray(1)\"\n")
            << s << 2;

        s = {};
        s.CellSize = 20;
        s.FillColor = 6;
        const QByteArray tripwire = QtIniText(QVariant::fromValue(Tripwire{}));
        QTest::newRow("@Variant in keys the game does not use is not read")
            << QByteArray("[General]\nA=" + tripwire + "\nwh=20\nz=" + tripwire + "\n[Colors]\nExtra=" + tripwire
                          + "\nFillColor=6\n[Other]\nLang=" + tripwire + "\n")
            << s << 0;

        s = {};
        QTest::newRow("found by fuzzing: a @Variant whose lengths ask for gigabytes")
            << QByteArray("[General]\nwh=\"16\"\nL ang=1,2\nMiescPnerent=@Variant(\\0\\0\\0\\[Genera\xFF\\a)\n") << s
            << 0;

        s = {};
        s.CellSize = 20;
        QTest::newRow("a long line of another key")
            << QByteArray("[General]\nnote=" + QByteArray(60000, '@') + "\nwh=20\n") << s << 0;

        s = {};
        QTest::newRow("a file over 64 KiB is not read")
            << QByteArray("[General]\nwh=20\nnote=" + QByteArray(64 * 1024, 'x') + "\n") << s << 0;
    }

    void load()
    {
        QFETCH(QByteArray, file);
        QFETCH(SettingsRecord, expected);
        QFETCH(int, readFailures);
        WriteFile(conf(), file);
        Tripwire::decoded = 0;

        Registry registry(conf());
        RecordingSink sink;
        SettingsRecord settings;
        LoadSettings(registry, settings, sink);

        QCOMPARE(settings, expected);
        QCOMPARE(sink.boxes, QStringList(readFailures, kReadFailure));
        QCOMPARE(ReadFile(conf()), file);
        QVERIFY(!registry.ValueExists(QStringLiteral("Lang")));  // no key left open
        QCOMPARE(Tripwire::decoded, 0);
    }

    void integerText_data()
    {
        using Value = std::optional<std::int32_t>;
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<Value>("value");
        QTest::newRow("largest") << QByteArray("2147483647") << Value(2147483647);
        QTest::newRow("smallest") << QByteArray("-2147483648") << Value(-2147483647 - 1);
        QTest::newRow("leading zeros") << QByteArray("007") << Value(7);
        QTest::newRow("minus zero") << QByteArray("-0") << Value(0);
        QTest::newRow("spaces the file strips") << QByteArray("  12  ") << Value(12);
        QTest::newRow("one past largest") << QByteArray("2147483648") << Value();
        QTest::newRow("one below smallest") << QByteArray("-2147483649") << Value();
        QTest::newRow("32-bit unsigned range") << QByteArray("4294967296") << Value();
        QTest::newRow("far too long") << QByteArray("123456789012345678901234567890") << Value();
        QTest::newRow("word") << QByteArray("abc") << Value();
        QTest::newRow("number then word") << QByteArray("12abc") << Value();
        QTest::newRow("empty") << QByteArray("") << Value();
        QTest::newRow("list") << QByteArray("1,2") << Value();
        QTest::newRow("plus sign") << QByteArray("+5") << Value();
        QTest::newRow("lone minus") << QByteArray("-") << Value();
        QTest::newRow("quoted spaces") << QByteArray("\" 12\"") << Value();
        QTest::newRow("hexadecimal") << QByteArray("0x10") << Value();
        QTest::newRow("raw bytes") << QByteArray("@ByteArray(12)") << Value();
        QTest::newRow("quoted") << QByteArray("\"12\"") << Value(12);
        QTest::newRow("quoted, spaces outside") << QByteArray(" \"-12\"\t") << Value(-12);
        QTest::newRow("comment after") << QByteArray("12;13") << Value(12);
        QTest::newRow("quote left open") << QByteArray("\"12") << Value();
        QTest::newRow("two quoted parts") << QByteArray("\"1\"\"2\"") << Value();
        QTest::newRow("escaped digit") << QByteArray("1\\x32") << Value();
        QTest::newRow("@Variant of an int") << VariantOfInt16() << Value();
    }

    void integerText()
    {
        QFETCH(QByteArray, stored);
        QFETCH(std::optional<std::int32_t>, value);
        WriteFile(conf(), "[General]\nwh=" + stored + "\n");

        Registry registry(conf());
        QVERIFY(registry.OpenKeyReadOnly(QString::fromUtf8(kMainKey)));
        QVERIFY(registry.ValueExists(QStringLiteral("wh")));
        QCOMPARE(registry.ReadInteger(QStringLiteral("wh")), value);
    }

    // Every field of the record goes through a save and a load unchanged, each alone and all at
    // once, as plain signed decimal text readable by hand.
    void roundTripKeepsEveryBit_data()
    {
        QTest::addColumn<SettingsRecord>("saved");
        QTest::newRow("every setting") << Unusual();
        ForEachSetting([](const auto& setting) {
            SettingsRecord s;
            s.*setting.field = UnusualValue(setting);
            QTest::newRow(setting.storedName) << s;
        });
    }

    void roundTripKeepsEveryBit()
    {
        QFETCH(SettingsRecord, saved);
        RecordingSink sink;
        {
            Registry registry(conf());
            SaveSettings(registry, saved, sink);
            QVERIFY(!registry.ValueExists(QStringLiteral("Lang")));  // no key left open
        }
        QCOMPARE(sink.boxes, QStringList());
        const QSettings qt(FreshCopy(conf()), QSettings::IniFormat);
        ForEachSetting([&](const auto& setting) {
            QCOMPARE(qt.value(QtKey(setting)), QVariant(QString::number(Stored(saved, setting))));
        });

        Registry registry(conf());
        SettingsRecord loaded;
        LoadSettings(registry, loaded, sink);
        QCOMPARE(loaded, saved);
        QCOMPARE(sink.boxes, QStringList());
    }

    void fileOfTheCurrentVersion_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<SettingsRecord>("expected");
        QTest::newRow("defaults") << QByteArray("[General]\nLang=0\nMinesPercent=7\nwh=16\n\n"
                                                "[Colors]\nBombColor=255\nBoomColor=65535\nDarkColor=8421504\n"
                                                "FillColor=12632256\nLightColor=16777215\n")
                                  << SettingsRecord{};
        QTest::newRow("every bit of the colours") << kWrittenBefore << kWrittenBeforeRecord;
        const QByteArray tripwire = QtIniText(QVariant::fromValue(Tripwire{}));
        QTest::newRow("with keys of others")
            << QByteArray("[General]\nLang=5\nMinesPercent=99\nOther%20key=" + tripwire
                          + "\nwh=499\nzz=\"a;b\" \n\n"
                            "[Colors]\nBombColor=-16777215\nBoomColor=0\nDarkColor=2147483647\nFillColor=-1\n"
                            "LightColor=-2147483648\n\n[Other]\nlist=1,2\nx=@ByteArray(\\0\\xff)\n")
            << kWrittenBeforeRecord;
    }

    // A file written before loads as it was, saving the same values writes it again byte for byte,
    // keys of others included, with only a line added for each setting it did not hold yet, and
    // what is written reads in Qt's own INI format.
    void fileOfTheCurrentVersion()
    {
        QFETCH(QByteArray, file);
        QFETCH(SettingsRecord, expected);
        WriteFile(conf(), file);
        Tripwire::decoded = 0;

        Registry registry(conf());
        RecordingSink sink;
        SettingsRecord loaded;
        LoadSettings(registry, loaded, sink);
        QCOMPARE(loaded, expected);
        SaveSettings(registry, loaded, sink);
        QCOMPARE(sink.boxes, QStringList());
        QCOMPARE(Tripwire::decoded, 0);
        QCOMPARE(WithoutLinesAdded(ReadFile(conf()), file), file);

        const QSettings qt(FreshCopy(conf()), QSettings::IniFormat);
        ForEachSetting([&](const auto& setting) {
            QCOMPARE(qt.value(QtKey(setting)), QVariant(QString::number(Stored(expected, setting))));
        });
    }

    void otherKeysStayApart_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<SettingsRecord>("expected");
        SettingsRecord s;
        s.CellSize = 20;
        s.FillColor = 5;
        QTest::newRow("an open quote") << QByteArray("[General]\nwh=20\n[Colors]\nFillColor=5\n[A]\nk=\"open") << s;
        QTest::newRow("a backslash at the end")
            << QByteArray("[General]\nwh=20\n[Colors]\nFillColor=5\n[A]\nk=x\\") << s;
        // Found by fuzzing: written back before a line feed, the two became one escaped line break.
        QTest::newRow("a backslash and a carriage return at the end")
            << QByteArray("[General]\na=x\\\r\rwh=20\n[Colors]\nFillColor=5\n") << s;
    }

    // A key of others whose value would run into the next line once written back is not written
    // back, so that it cannot swallow the game's own values.
    void otherKeysStayApart()
    {
        QFETCH(QByteArray, file);
        QFETCH(SettingsRecord, expected);
        WriteFile(conf(), file);
        Registry registry(conf());
        RecordingSink sink;
        SettingsRecord loaded;
        LoadSettings(registry, loaded, sink);
        QCOMPARE(loaded, expected);
        SaveSettings(registry, loaded, sink);

        Registry saved(FreshCopy(conf()));
        SettingsRecord reloaded;
        LoadSettings(saved, reloaded, sink);
        QCOMPARE(reloaded, expected);
        QCOMPARE(sink.boxes, QStringList());
    }

    void saveOverUnreadableFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("garbled lines") << QByteArray("[General\nnonsense\n[Colors]\nFillColor=3\n");
        QTest::newRow("over 64 KiB") << "[General]\nwh=20\nnote=" + QByteArray(64 * 1024, 'x') + "\n";
    }

    // A file that cannot be read is a read problem only: the values still get written.
    void saveOverUnreadableFile()
    {
        QFETCH(QByteArray, file);
        WriteFile(conf(), file);
        RecordingSink sink;
        Registry registry(conf());
        SaveSettings(registry, Unusual(), sink);
        QCOMPARE(sink.boxes, QStringList());

        SettingsRecord loaded;
        LoadSettings(registry, loaded, sink);
        QCOMPARE(loaded, Unusual());
    }

    void unwritableStore_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<bool>("isDirectory");
        QTest::newRow("directory in place of the file") << QStringLiteral("Hyvarro.conf") << true;
        QTest::newRow("regular file in place of its folder") << QStringLiteral("Brenvik") << false;
    }

    void unwritableStore()
    {
        QFETCH(QString, obstacle);
        QFETCH(bool, isDirectory);
        const QString blocked = m_dir->filePath(obstacle);
        if (isDirectory)
            QVERIFY(QDir().mkdir(blocked));
        else
            WriteFile(blocked, "not a folder");
        const QString path = isDirectory ? blocked : blocked + QStringLiteral("/Hyvarro.conf");

        Registry registry(path);
        RecordingSink sink;
        SaveSettings(registry, Unusual(), sink);
        QCOMPARE(sink.boxes, QStringList({kMainWriteFailure, kColorsWriteFailure}));

        // A failure is not remembered: once the way is clear, the same store saves.
        QVERIFY(isDirectory ? QDir(blocked).removeRecursively() : QFile::remove(blocked));
        sink.boxes.clear();
        SaveSettings(registry, Unusual(), sink);
        QCOMPARE(sink.boxes, QStringList());
        SettingsRecord loaded;
        LoadSettings(registry, loaded, sink);
        QCOMPARE(loaded, Unusual());
    }

    void writingNeedsAKeyOpenForWriting()
    {
        WriteFile(conf(), "[General]\nLang=1\n");
        Registry registry(conf());
        QVERIFY(!registry.WriteInteger(QStringLiteral("Lang"), 2));
        QVERIFY(registry.OpenKeyReadOnly(QString::fromUtf8(kMainKey)));
        QVERIFY(!registry.WriteInteger(QStringLiteral("Lang"), 2));
        QVERIFY(!registry.OpenKey(QStringLiteral("Software\\Elsewhere\\"), true));
        QVERIFY(!registry.WriteInteger(QStringLiteral("Lang"), 2));
        QVERIFY(!registry.OpenKey(QString::fromUtf8(kMainKey) + QStringLiteral("Missing\\"), false));
        QVERIFY(!registry.WriteInteger(QStringLiteral("Lang"), 2));
        QCOMPARE(ReadFile(conf()), QByteArray("[General]\nLang=1\n"));
    }

    void nativeStoreLivesInTheUserConfigFolder()
    {
        const QString organisation = QString::fromUtf8(kSettingsOrganisation);
        const QString organisationWide = m_xdg.filePath(organisation + QStringLiteral(".conf"));
        WriteFile(organisationWide, "[General]\nLang=4\n");
        RecordingSink sink;
        SettingsRecord loaded;
        {
            Registry registry;
            LoadSettings(registry, loaded, sink);
        }
        QCOMPARE(loaded.Lang, 0);  // no fallback file is read

        {
            Registry registry;
            SaveSettings(registry, Unusual(), sink);
        }
        const QString file =
            m_xdg.filePath(organisation + u'/' + QString::fromUtf8(kSettingsApplication) + QStringLiteral(".conf"));
        QVERIFY(QFile::exists(file));
        QCOMPARE(QSettings(FreshCopy(file), QSettings::IniFormat).value("wh"),
                 QVariant(QString::number(Unusual().CellSize)));
        QCOMPARE(ReadFile(organisationWide), QByteArray("[General]\nLang=4\n"));

        Registry registry;
        LoadSettings(registry, loaded, sink);
        QCOMPARE(loaded, Unusual());
        QCOMPARE(sink.boxes, QStringList());
    }
};

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
