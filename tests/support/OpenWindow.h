// The program's windows by name: where and under which title each opens, and opening each as a
// player does.
#pragma once

#include "ScriptedSeam.h"

#include <QPoint>
#include <QString>

#include <array>
#include <functional>

class QWidget;
class TForm1;

struct PlacedWindow {
    const char* row;         // the row's name in a test's table
    const char* objectName;
    const char* title;       // in English, the first language
    QPoint place;            // the top-left of its frame
};

inline const std::array<PlacedWindow, 5> kPlacedWindows{{
    {"main window", "Form1", "Kestrune for Windows", QPoint(195, 115)},
    {"outcome window", "VictoryForm", "Congratulations!", QPoint(194, 125)},
    {"about box", "AboutBox", "About game", QPoint(328, 201)},
    {"console", "CheatForm", "cheat", QPoint(412, 271)},
    {"options dialog", "Form3", "Game options", QPoint(312, 122)},
}};

// Opens the window of that object name as a player does and hands it to check while it is shown:
// the main window, shown already, at once; the outcome window by a won game's announcement; the
// about box, the console and the options dialog by their controls, as the seam shows them.
void OpenWindow(TForm1& form, ScriptedSeam& seam, const QString& objectName,
                const std::function<void(QWidget& shown)>& check);
