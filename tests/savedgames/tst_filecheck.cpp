// Opening a saved game only when it is a regular file, for each version of the check: built once
// with the platform's own and once with the portable fallback, so the fallback runs here too.
#include "FileCheck.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

using namespace kestrune;

class TestFileCheck : public QObject {
    Q_OBJECT

private slots:
    void onlyRegularFilesOpen_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("opens");
        QTest::newRow("regular file") << "file" << true;
        QTest::newRow("empty file") << "empty" << true;
        QTest::newRow("missing") << "missing" << false;
        QTest::newRow("folder") << "folder" << false;
        QTest::newRow("pipe with no writer") << "fifo" << false;
        QTest::newRow("/dev/zero") << "/dev/zero" << false;
    }

    void onlyRegularFilesOpen()
    {
        QFETCH(QString, kind);
        QFETCH(bool, opens);
        const QTemporaryDir dir;
        QString path = dir.filePath(kind);
        if (kind == "file" || kind == "empty") {
            QFile made(path);
            QVERIFY(made.open(QIODevice::WriteOnly));
            if (kind == "file")
                made.write("3aaa");
        } else if (kind == "folder") {
            QVERIFY(QDir(dir.path()).mkdir(kind));
        } else if (kind == "fifo") {
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind.startsWith('/')) {
            path = kind;
        }

        QFile file;
        QCOMPARE(OpenRegularFile(file, path), opens);
        QCOMPARE(file.isOpen(), opens);
        if (kind == "fifo") {
            // Opening the pipe to read would have waited for a writer; a writer that does not wait
            // finds no reader, so the check left it unopened.
            const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
            QCOMPARE(writer, -1);
            QCOMPARE(errno, ENXIO);
        }
        if (opens)
            QCOMPARE(file.readAll(), QByteArray(kind == "file" ? "3aaa" : ""));
    }
};

QTEST_APPLESS_MAIN(TestFileCheck)
#include "tst_filecheck.moc"
