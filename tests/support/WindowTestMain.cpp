// The main() of the tests that make the program's windows.
#include "WindowTestMain.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

int RunWindowTest(int argc, char* argv[], const std::function<std::unique_ptr<QObject>()>& makeTest,
                  const std::function<void(const QString& folder)>& prepare)
{
    const QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    // QSettings settles where the user's files are once per process, so this comes first.
    qputenv("XDG_CONFIG_HOME", folder.path().toLocal8Bit());
    if (prepare)
        prepare(folder.path());
    QApplication app(argc, argv);
    const std::unique_ptr<QObject> test = makeTest();
    return QTest::qExec(test.get(), argc, argv);
}
