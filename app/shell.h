// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Start-up, the main menu loop and exit.
#include "frame/program.h"
#include "ui/menu.h"

namespace app {

using frame::Program;

// How a run ended: by Quit (the exit text follows on the plain console) or early during start-up.
// The exit code is 0 either way.
enum class RunEnd { Quit, Early };

// Runs the whole program on a platform.
RunEnd RunPickwell(platform::Platform& platform);
// Runs the whole program on a program value made by the caller (tests read its console).
RunEnd RunPickwell(Program& program);

// The title screen of start-up, up to and including the key that ends it; the prompt is then removed.
void ShowTitleScreen(ui::Console& console);
// Finds, opens and loads the lottery to start with, and draws the main screen with its StatusLine.
// False when the program has to end early (the reason has been shown).
bool StartUp(Program& program);
// The MainMenu definition for the current lottery (subtitle: its name + " Lottery"), its highlight on the
// item chosen last.
ui::BarMenu MakeMainMenu(const Program& program);
// Shows the MainMenu and runs the chosen items until Quit.
void MainLoop(Program& program);

}  // namespace app
