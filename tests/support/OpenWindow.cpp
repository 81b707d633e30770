// Opening the program's windows by name, as a player does.
#include "OpenWindow.h"

#include "Unit1.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

void OpenWindow(TForm1& form, ScriptedSeam& seam, const QString& objectName,
                const std::function<void(QWidget& shown)>& check)
{
    // The hook is set before opening because the other windows are shown through the seam and
    // check must run while they are shown; the main window bypasses the seam.
    seam.onModal = [check](QDialog& dialog) { check(dialog); };
    // Any name not matched below, Form3 included, falls through to ToolButton4.
    if (objectName == QLatin1String("Form1"))
        check(form);
    else if (objectName == QLatin1String("VictoryForm"))
        form.ShowOutcome(true);
    else if (objectName == QLatin1String("AboutBox"))
        QTest::mouseClick(form.ToolButton3, Qt::LeftButton);
    else if (objectName == QLatin1String("CheatForm"))
        QTest::mouseClick(form.Image1, Qt::LeftButton);
    else
        QTest::mouseClick(form.ToolButton4, Qt::LeftButton);
}
