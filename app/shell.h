#pragma once
// Start-up, the main menu loop and exit.
#include "app/program.h"
#include "ui/menu.h"

namespace app {

// Runs the whole program on a platform; returns the exit code (0 on every way out).
int RunPickwell(ui::Platform& platform);

// The title screen of start-up, up to and including the key that ends it.
void ShowTitleScreen(ui::Console& console);
// The MainMenu definition for the current lottery (subtitle: its name + " Lottery").
ui::BarMenu MakeMainMenu(const Program& program);

}  // namespace app
