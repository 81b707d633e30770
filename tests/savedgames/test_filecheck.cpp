// Opening a saved game only when it is a regular file, for each version of the check: built once
// with the platform's own and once with the portable fallback, so the fallback runs here too.
#include "FileCheck.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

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
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(OpenRegularFile(file, path), opens);
        QVERIFY2(timer.elapsed() < 5000, "the check must not block");
        QCOMPARE(file.isOpen(), opens);
        if (opens)
            QCOMPARE(file.readAll(), QByteArray(kind == "file" ? "3aaa" : ""));
    }
};

QTEST_APPLESS_MAIN(TestFileCheck)
#include "test_filecheck.moc"
