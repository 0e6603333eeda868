// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Report screens: the framed page, its wait box, the legend row, paging in one or two columns, the end
// wait, the print request with its retry, and the printed page frame.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "ui/console.h"
#include "platform/clock.h"
#include "platform/printer.h"

namespace frame {

// Places on the report screen.
inline constexpr ui::Rect kReportFrame{1, 1, 80, 24};
inline constexpr int kReportTitleRow = 2;
inline constexpr int kReportRuleRow = 3;
inline constexpr int kFirstListRow = 4;
inline constexpr int kLastListRow = 23;
inline constexpr int kDividerCol = 40;
inline constexpr ui::Rect kReportWaitBox{20, 12, 60, 14};
inline constexpr ui::Rect kReportMessageBox{20, 12, 60, 14};
// Row 25 while a report runs: the prompt and messages at 24, the continue text at 37, a report's note at 53.
inline constexpr int kPauseCol = 3;
inline constexpr int kPromptCol = 24;
inline constexpr int kContinueCol = 37;
inline constexpr int kNoteCol = 53;

// The report screen: the inside cleared, the double frame, the title centred on row 2 (when given) and the
// rule under it.
void DrawReportFrame(ui::Console& console, std::string_view title);
// The title alone, centred on row 2 in the title colour.
void DrawReportTitle(ui::Console& console, std::string_view title);

// Single rules in the frame colour, joined to the frame and to each other.
void DrawReportRule(ui::Console& console);                         // row 3, columns 2 to 79
void DrawColumnDivider(ui::Console& console);                      // column 40, rows 4 to 23
void DrawDivider(ui::Console& console, int col, int top, int bottom);  // crossing the row-3 rule

// Key legend of the reports on row 25, and a note of the report at column 53 when it has one.
void ShowReportLegend(ui::Console& console, std::string_view note = {});

// Error beep, the text at column 3 of row 25 in the key colour, and a wait for any key.
void PauseOnRow25(ui::Console& console, std::string_view text);

// Whether the user asked to leave a report (Esc) or to print it (F10).
bool IsReportExitKey(int key);

// The printer wait with its retry: `attempt(again)` tries (again: not the first time) and, when it fails,
// says on the screen what stood in the way; then one of the retry keys tries again and Esc gives up (other
// keys do nothing). True once an attempt succeeds.
bool RetryPrinter(ui::Console& console, std::initializer_list<int> retryKeys,
                  const std::function<bool(bool again)>& attempt);

// The box of the printer wait and of the not-printed notice (Play, the Winner's Circle).
inline constexpr ui::Rect kPrinterBox{18, 16, 62, 22};
// True at once when the printer is ready. Otherwise a beep and the box with "Printer not ready" and the
// prompt (rows 18 and 20, centred), until a retry key finds the printer ready (true: the box closes) or
// Esc gives up (false); a retry that finds it still not ready beeps again.
bool WaitForPrinter(ui::Console& console, platform::Printer& printer, std::string_view prompt,
                    std::initializer_list<int> retryKeys);
// Beep, the box with the text and "Press any key to continue...", and a wait for any key.
void NotPrintedBox(ui::Console& console, std::string_view text);

// Hands the text to the printer once it is ready. When it is not, or when the printer refuses the text,
// says so on row 25 and retries on F10; Esc gives up and leaves the message until the legend row closes.
// From a page prompt the prompt is cleared first. True when the report was printed.
bool PrintRequest(ui::Console& console, platform::Printer& printer, const std::function<std::string()>& text,
                  bool fromPagePrompt);

struct ReportLayout {
  int firstCol = 3;
  int secondCol = 0;      // 0: one column
  int clearLeft = 3;      // columns cleared for a new page
  int clearRight = 78;
  bool divider = false;   // the column-40 divider of two-column reports
};

// One run of a report: open, list with nextLine, then end; or stopped at a page prompt.
class ReportScreen {
 public:
  ReportScreen(ui::Console& console, platform::Printer& printer, ReportLayout layout);
  ReportScreen(const ReportScreen&) = delete;
  ReportScreen& operator=(const ReportScreen&) = delete;

  // Saves the screen, hides the cursor, draws the frame, the title (when given) and the rule.
  void open(std::string_view title);
  void writeTitle(std::string_view title);
  void showWaitBox();
  void closeWaitBox();
  void openLegendRow();
  void showLegend();
  // A text kept at column 53 of row 25 whenever the legend is drawn.
  void setNote(std::string note) { note_ = std::move(note); }
  // Lines the report draws again at every page prompt and at the end (besides the divider).
  void setRedraw(std::function<void()> redraw) { redraw_ = std::move(redraw); }
  // The printed report, made when the user asks for it.
  void setPrintout(std::function<std::string()> printout) { printout_ = std::move(printout); }
  // A message in a box over the listing (in place of one shown before), closed with the report.
  void showMessage(std::string_view text);

  int row() const { return row_; }
  int col() const { return col_; }
  void setRow(int row) { row_ = row; }
  void write(int col, std::string_view text);  // on the current row, in the listing colour
  void writeCentred(std::string_view text);    // centred between columns 1 and 80 on the current row
  // Clears the listing area of the layout.
  void clearPage();

  // After each listed line: the next row, the second column, or the page prompt when the page is full.
  // False when Esc or F10 was pressed at the prompt: the report has then been printed (F10) and closed.
  bool nextLine();
  // Waits for Esc or F10 with the legend redrawn, prints on F10, closes the report.
  void end();
  // Closes the report at once: its boxes, the legend row, and the screen given back as it was before open.
  void close();
  bool closed() const { return closed_; }

 private:
  void redrawLines();

  ui::Console& console_;
  platform::Printer& printer_;
  ReportLayout layout_;
  std::string note_;
  std::function<void()> redraw_;
  std::function<std::string()> printout_;
  int row_ = kFirstListRow;
  int col_ = 3;
  // Given back in the reverse order of their opening, whichever way the report ends.
  std::optional<ui::SavedScreen> saved_;
  std::optional<ui::Popup> legendRow_;
  std::optional<ui::Popup> waitBox_;
  std::optional<ui::Popup> message_;
  bool closed_ = false;
};

// ---- Printed reports ----

// Blanks before a centred printed line of this length: 42 - length div 2.
std::string CentringBlanks(std::size_t length);

// Text for the printer: lines end with CR LF, a page ends with a form feed on a line of its own.
class Printout {
 public:
  void line(std::string_view text = {});
  void centred(std::string_view text);
  void formFeedLine();
  void raw(std::string_view text) { text_.append(text); }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// A printout in pages: each page opens with the header (an empty line, the time 40 blanks and the date,
// an empty line, the centred title, an empty line, then the report's column heads), and breaks when the
// line counter reaches 58, the counter starting again from its first value.
class PagedPrintout {
 public:
  // heads(printout, firstPage) writes the column heads; the counter starts at `firstCount` after them.
  PagedPrintout(const platform::LocalTime& now, std::string title, int firstCount,
                std::function<void(Printout&, bool)> heads = {});
  void line(std::string_view text);          // counted
  void centred(std::string_view text);       // counted
  Printout& printout() { return out_; }      // uncounted lines at the end
  // The closing form feed line; the whole text.
  std::string finish();

 private:
  void header(bool firstPage);
  void count();

  Printout out_;
  std::string timeLine_;
  std::string title_;
  int firstCount_;
  int counter_;
  std::function<void(Printout&, bool)> heads_;
};

}  // namespace frame
