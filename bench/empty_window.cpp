// The start-up reference: a bare Qt window of the main window's client size, nothing else.
#include "ClientSize.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty Qt window"));
    window.resize(kClientWidth, kClientHeight);
    window.show();
    return QApplication::exec();
}
