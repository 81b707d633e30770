// Program entry: the application, its three windows in their order, and the message loop.
#include "Identity.h"
#include "Pictures.h"
#include "Seam.h"
#include "Unit1.h"
#include "Windows.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    // Qt asks the desktop whether a screen reader runs only as it starts, and would stay unseen by
    // one started later; with this it is always reachable, at no cost while none listens.
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kestrune"));
    QGuiApplication::setDesktopFileName(QString::fromUtf8(kestrune::kApplicationId));
    // Every window, the dialogs included, shows the game's icon in its title bar and task bar entry.
    QApplication::setWindowIcon(GameIcon());
    InstallQtTranslations();
    QtSeam seam;
    // A fatal error is shown in a box and ends the program with a code that says so.
    return RunReportingFatalError(seam, [&seam] {
        const std::unique_ptr<Windows> windows = CreateWindows(seam);
        windows->form1->show();
        return QApplication::exec();
    });
}
