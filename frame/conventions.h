#pragma once
// What every main-menu function shares: row 25, legends, checks, taking over the screen and giving it back.
#include <cstdint>
#include <string>

#include "frame/program.h"
#include "ui/form.h"
#include "ui/menu.h"

namespace frame {

// The places of row 25: the StatusLine's three parts and the KeyLegends.
inline constexpr int kStatusRow = 25;
inline constexpr int kCountCol = 3;
inline constexpr int kLastDrawingCol = 30;
inline constexpr int kHistoryCol = 63;
inline constexpr int kUpdateLastDrawingCol = 57;
// The PickSizeGuard's refusal and the wait boxes (columns 20 to 60, three rows from a top row).
inline constexpr ui::Rect kPickSizeBox{15, 19, 65, 22};
inline constexpr ui::Rect kEditingKeysBox{18, 16, 62, 24};
constexpr ui::Rect WaitBoxFrom(int top) { return ui::Rect{20, top, 60, top + 2}; }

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

// A single-framed pop-up over columns 20-60 of three rows from `top` with a centred text (blinking on
// colour; on monochrome too when asked).
void OpenWaitBox(ui::Console& console, int top, const std::string& text, bool blinkOnMono);

void TakeOverScreen(Program& program);
void WipeRestore(Program& program);
// The middle of WipeRestore: slot 1 back with a random wipe, the slot freed, a fresh row 25 opened.
void RestoreScreenWithWipe(Program& program);

}  // namespace frame
