#pragma once
// What every main-menu function shares: row 25, legends, checks, taking over the screen and giving it back.
#include <cstdint>
#include <string>

#include "frame/program.h"
#include "ui/form.h"
#include "ui/menu.h"

namespace frame {

// Colours of the shared elements by the colour scheme.
struct Palette {
  std::uint8_t row25;        // black on light grey
  std::uint8_t key;          // red on light grey (the StatusLine text); black on light grey in mono
  std::uint8_t action;       // black on light grey
  std::uint8_t box;          // white on green; black on light grey in mono (MessageBox, wait boxes)
  std::uint8_t activeField;  // white on red; white on black
  std::uint8_t field;        // light grey on blue; black on light grey
  std::uint8_t help;         // white on red; white on black
  std::uint8_t placeholder;  // light grey on blue; black on light grey
};
Palette Colours(const ui::Console& console);
// The colours of the MainMenu, which the other bar menus of the program share.
ui::MenuColours MainMenuColours(const ui::Console& console);

// Row 25 as a one-row pop-up: opened cleared to black on light grey, closed giving back what was under it.
void OpenRow25(ui::Console& console);
void CloseRow25(ui::Console& console);

// CountText + " Drawings on file" at 3, "Last drawing: " + date at 30, "History " + HistoryText at 63.
void DrawStatusLine(Program& program);
// The Update form: DrawingCount + " Drawings on file" at 3, "Last drawing: " + LatestDrawing's date at 57.
void DrawUpdateStatusLine(Program& program);
// The date the program shows as the last drawing: HistoryLastDrawing's in History Mode, else LatestDrawing's.
std::string LastDrawingDate(const Program& program);

enum class Legend { Form, Abort, Report };
// Clears row 25 and writes the legend.
void ShowKeyLegend(ui::Console& console, Legend legend);

// The hook of every form: on F1 shows the editing keys and returns the key that closed the help.
int EditingKeysHelp(ui::Console& console, int key);
// A form with the program's conventions: form colours, the help hook, Esc allowed, no refused-key beep.
ui::Form MakeForm(ui::Console& console, int helpCol, int helpRow);

// False (after the message) when the current directory cannot be read.
bool DriveReadyCheck(Program& program, const std::string& secondLine,
                     const std::string& thirdLine = "Press any key to return...");
// False (after the refusal) unless the lottery draws 5, 6 or 7 numbers.
bool PickSizeGuard(Program& program);

// A single-framed pop-up over columns 20-60 of three rows with a centred (blinking on colour) text.
void OpenWaitBox(ui::Console& console, int top, const std::string& text, bool blinkOnMono);

void TakeOverScreen(Program& program);
void WipeRestore(Program& program);
// The middle of WipeRestore: slot 1 back with a random wipe, the slot freed, a fresh row 25 opened.
void RestoreScreenWithWipe(Program& program);

}  // namespace frame
