// Keeps a window's empty title empty on the window system, where Qt would put the program's name.
#pragma once

class QWidget;

// Qt hands the window system the program's name for a window whose title is empty; a box with an
// empty caption must show an empty title bar instead. Watches window from now on and, while its
// title is empty, clears the name the window system was given. Does nothing where that name cannot
// be reached (any platform but X11).
void KeepEmptyTitle(QWidget& window);
