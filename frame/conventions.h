// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every main-menu function shares: row 25, legends, checks, taking over the screen and giving it back.
#include <cstdint>
#include <optional>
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

// Row 25 as a one-row pop-up: opened cleared to black on light grey, giving back what was under it when
// the Popup closes.
ui::Popup OpenRow25(ui::Console& console);
// The current screen's row 25 (Program::statusRow) opened afresh, the one before closed first; and
// closed, giving back what was under it (nothing happens when none is open).
void OpenStatusRow(Program& program);
void CloseStatusRow(Program& program);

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
ui::Popup OpenWaitBox(ui::Console& console, int top, const std::string& text, bool blinkOnMono);

// A saved screen back with a random wipe, and a fresh row 25 opened (without the StatusLine).
void RestoreScreenWithWipe(Program& program, ui::SavedScreen& saved);

// The main menu's screen, taken over by a main-menu function for the object's scope (what the whole-screen
// slot 1 held): saved without the StatusLine, the cursor hidden, the standard background drawn and a fresh
// row 25 opened. WipeRestore, or the end of the scope, gives it back with a random wipe and draws the
// StatusLine afresh; only the first of them does.
class TakenScreen {
 public:
  explicit TakenScreen(Program& program);
  TakenScreen(const TakenScreen&) = delete;
  TakenScreen& operator=(const TakenScreen&) = delete;
  ~TakenScreen() { wipeRestore(); }

  void wipeRestore();

 private:
  Program& program_;
  std::optional<ui::SavedScreen> saved_;
};
[[nodiscard]] inline TakenScreen TakeOverScreen(Program& program) { return TakenScreen(program); }
inline void WipeRestore(TakenScreen& screen) { screen.wipeRestore(); }

}  // namespace frame
