// Opening a saved game only when it is a regular file, for each version of the check: built once
// with the platform's own and once with the portable fallback, so the fallback runs here too.
#include "FileCheck.h"
#include "FileKinds.h"

#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>

#include <cerrno>

using namespace kestrune;

class TestFileCheck : public QObject {
    Q_OBJECT

private slots:
    void onlyRegularFilesOpen_data()
    {
        QTest::addColumn<FileKind>("kind");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("opens");
        QTest::newRow("regular file") << FileKind::kRegular << QByteArray("3aaa") << true;
        QTest::newRow("empty file") << FileKind::kRegular << QByteArray() << true;
        QTest::newRow("missing") << FileKind::kMissing << QByteArray() << false;
        QTest::newRow("folder") << FileKind::kFolder << QByteArray() << false;
        QTest::newRow("pipe with no writer") << FileKind::kPipe << QByteArray() << false;
        QTest::newRow("/dev/zero") << FileKind::kDevZero << QByteArray() << false;
    }

    void onlyRegularFilesOpen()
    {
        QFETCH(FileKind, kind);
        QFETCH(QByteArray, content);
        QFETCH(bool, opens);
        const QTemporaryDir dir;
        const QString path = MakeFileOfKind(kind, dir.filePath(QStringLiteral("game.sav")), content);
        QVERIFY(!path.isEmpty());

        QFile file;
        QCOMPARE(OpenRegularFile(file, path), opens);
        QCOMPARE(file.isOpen(), opens);
        if (kind == FileKind::kPipe) {
            // Opening the pipe to read would have waited for a writer; a writer that does not wait
            // finds no reader, so the check left it unopened.
            const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
            QCOMPARE(writer, -1);
            QCOMPARE(errno, ENXIO);
        }
        if (opens)
            QCOMPARE(file.readAll(), content);
    }
};

QTEST_APPLESS_MAIN(TestFileCheck)
#include "tst_filecheck.moc"
