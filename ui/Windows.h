// The program's windows, created in their order: the main window, the console, the outcome window.
#pragma once

#include "Registry.h"
#include "Seam.h"

#include <memory>

class TCheatForm;
class TForm1;
class TVictoryForm;

struct Windows {
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TCheatForm> cheatForm;
    std::unique_ptr<TVictoryForm> victoryForm;
    ~Windows();
};

// Creates the three windows and wires them together. The main window keeps the settings in store: the player's own store unless another is given.
std::unique_ptr<Windows> CreateWindows(Seam& seam, std::unique_ptr<kestrune::Registry> store =
                                                       std::make_unique<kestrune::Registry>());
