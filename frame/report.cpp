// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/report.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "frame/conventions.h"
#include "ui/colours.h"
#include "ui/dialogs.h"
#include "platform/keys.h"
#include "ui/time_texts.h"

namespace frame {

namespace {

using platform::Attr;

// Shows reports as full-screen listings, pages them by key and prints them with retries. A
// ReportScreen saves the screen in open, takes text through write and nextLine, and finishes in
// end, which waits for an exit key and closes. nextLine closes the screen itself when the reader
// leaves at a page prompt, so the listing must stop once it returns false. The printed text is
// built apart from the screen: Printout collects lines, and PagedPrintout adds headings and page
// breaks by counting them.
constexpr int kRow25 = ui::kRow25.top;
// The first row below the list; when the row counter gets here, the last list row has been used.
constexpr int kPageFullRow = kLastListRow + 1;
constexpr const char* kWaitText = "Please Wait - Calculating Values";
constexpr const char* kNotReady = "Printer not ready            ";
// Same length as the not-ready text, so either one covers the other.
constexpr const char* kNotPrinted = "Report not printed           ";
constexpr int kPromptClearWidth = 28;

// Glyphs where the rules meet the double frame and each other.
namespace glyph {
constexpr std::uint8_t kVertical = 179;
constexpr std::uint8_t kHorizontal = 196;
constexpr std::uint8_t kCross = 197;
constexpr std::uint8_t kTeeDown = 194;          // a divider hanging from the rule
constexpr std::uint8_t kDoubleLeftTee = 199;    // the rule leaving the left double frame
constexpr std::uint8_t kDoubleRightTee = 182;   // the rule reaching the right double frame
constexpr std::uint8_t kDoubleTopTee = 209;     // a divider hanging from the top double frame
constexpr std::uint8_t kDoubleBottomTee = 207;  // a divider standing on the bottom double frame
}  // namespace glyph

void Put(ui::Console& console, int col, int row, std::uint8_t ch, std::uint8_t attr) {
  console.screen.put(col, row, platform::Cell{ch, attr});
}

void WriteRow25(ui::Console& console, int col, std::string_view text, std::uint8_t attr) {
  console.screen.write(col, kRow25, text, attr);
}

}  // namespace

void DrawReportRule(ui::Console& console) {
  const std::uint8_t attr = ui::Colour(console, ui::Role::ReportFrame);
  for (int col = kReportFrame.left + 1; col < kReportFrame.right; ++col) {
    Put(console, col, kReportRuleRow, glyph::kHorizontal, attr);
  }
  Put(console, kReportFrame.left, kReportRuleRow, glyph::kDoubleLeftTee, attr);
  Put(console, kReportFrame.right, kReportRuleRow, glyph::kDoubleRightTee, attr);
}

// Call it after DrawReportRule: the tee replaces one cell of the rule, and drawing the rule later
// would wipe it out.
void DrawColumnDivider(ui::Console& console) {
  const std::uint8_t attr = ui::Colour(console, ui::Role::ReportFrame);
  for (int row = kFirstListRow; row <= kLastListRow; ++row) Put(console, kDividerCol, row, glyph::kVertical, attr);
  Put(console, kDividerCol, kReportRuleRow, glyph::kTeeDown, attr);
  Put(console, kDividerCol, kReportFrame.bottom, glyph::kDoubleBottomTee, attr);
}

// Unlike DrawColumnDivider, this one may run through the rule, where it leaves a cross. An end
// gets a tee in the double frame only if the divider reaches the row next to that frame; a divider
// that stops short leaves the frame whole.
void DrawDivider(ui::Console& console, int col, int top, int bottom) {
  const std::uint8_t attr = ui::Colour(console, ui::Role::ReportFrame);
  for (int row = top; row <= bottom; ++row) {
    Put(console, col, row, row == kReportRuleRow ? glyph::kCross : glyph::kVertical, attr);
  }
  if (top == kReportFrame.top + 1) Put(console, col, kReportFrame.top, glyph::kDoubleTopTee, attr);
  if (bottom == kReportFrame.bottom - 1) Put(console, col, kReportFrame.bottom, glyph::kDoubleBottomTee, attr);
}

void ShowReportLegend(ui::Console& console, std::string_view note) {
  // The legend goes first because it clears the whole row, the note included.
  ShowKeyLegend(console, Legend::Report);
  if (!note.empty()) WriteRow25(console, kNoteCol, note, ui::Colour(console, ui::Role::KeyName));
}

void PauseOnRow25(ui::Console& console, std::string_view text) {
  console.beep();
  WriteRow25(console, kPauseCol, text, ui::Colour(console, ui::Role::KeyName));
  ui::ReadKeyWithoutCursor(console);
}

// F10 counts as an exit key because a report closes after printing; callers look at the key to
// tell the two apart.
bool IsReportExitKey(int key) { return key == platform::key::kEsc || key == platform::key::kF10; }

namespace {

int WaitForExitKey(ui::Console& console) {
  for (;;) {
    const int key = console.readKey();
    if (IsReportExitKey(key)) return key;
  }
}

void ClearPrompt(ui::Console& console) {
  WriteRow25(console, kPromptCol, std::string(kPromptClearWidth, ' '), ui::Colour(console, ui::Role::Row25Blank));
}

}  // namespace

// Makes the first attempt without waiting for a key, then one more for each retry key, without
// limit. Esc is tested before the retry keys, so it gives up even if it is listed among them;
// other keys are ignored. The attempt itself must tell the user what failed.
bool RetryPrinter(ui::Console& console, std::initializer_list<int> retryKeys,
                  const std::function<bool(bool again)>& attempt) {
  if (attempt(false)) return true;
  for (;;) {
    const int key = console.readKey();
    if (key == platform::key::kEsc) return false;
    if (std::find(retryKeys.begin(), retryKeys.end(), key) == retryKeys.end()) continue;
    if (attempt(true)) return true;
  }
}

bool WaitForPrinter(ui::Console& console, platform::Printer& printer, std::string_view prompt,
                    std::initializer_list<int> retryKeys) {
  const std::uint8_t attr = ui::Colour(console, ui::Role::ReportBox);
  // Filled at the first failure and kept through the retries, so the box is drawn once while the
  // beep repeats. It closes when the function returns; a printer that is ready at once shows no
  // box.
  std::optional<ui::Popup> box;
  return RetryPrinter(console, retryKeys, [&](bool) {
    if (printer.ready()) return true;
    console.beep();
    if (!box) {
      box.emplace(ui::OpenFramedPopup(console, kPrinterBox, ui::FrameStyle::Single, attr));
      console.screen.writeCentred(kPrinterBox, kPrinterBox.top + 2, "Printer not ready", attr);
      console.screen.writeCentred(kPrinterBox, kPrinterBox.top + 4, prompt, attr);
    }
    return false;
  });
}

void NotPrintedBox(ui::Console& console, std::string_view text) {
  ui::NoticeBox(console, kPrinterBox, ui::Colour(console, ui::Role::ReportBox),
                {{kPrinterBox.top + 2, text}, {kPrinterBox.top + 4, "Press any key to continue..."}});
}

// Returns false only when the user gives up with Esc. The text function runs at most once, and not
// before the printer has been found ready, so a retry after a failed print sends the same text
// again without computing it anew.
bool PrintRequest(ui::Console& console, platform::Printer& printer, const std::function<std::string()>& text,
                  bool fromPagePrompt) {
  const std::uint8_t alarm = ui::Colour(console, ui::Role::ReportAlarm);
  std::string printout;
  // A separate flag, because an empty printout is also a finished one.
  bool made = false;
  // Tests readiness, then hands the text over; says on row 25 what stood in the way.
  auto refused = [&](const char* why) {
    WriteRow25(console, kPromptCol, why, alarm);
    console.beep();
    return false;
  };
  return RetryPrinter(console, {platform::key::kF10}, [&](bool again) {
    if (!printer.ready()) return refused(kNotReady);
    // Something stands in the prompt columns only after a refusal or at a page prompt; a first
    // request from the plain legend leaves the row alone.
    if (again || fromPagePrompt) ClearPrompt(console);
    if (!made) {
      printout = text();
      made = true;
    }
    if (printer.print(printout)) return true;
    return refused(kNotPrinted);
  });
}

// ---- The report screen ----

ReportScreen::ReportScreen(ui::Console& console, platform::Printer& printer, ReportLayout layout)
    : console_(console), printer_(printer), layout_(layout), col_(layout.firstCol) {}

void ReportScreen::open(std::string_view title) {
  // Must precede the drawing, since close puts this saved screen back.
  saved_.emplace(console_);
  console_.hideCursor();
  DrawReportFrame(console_, title);
  if (layout_.divider) DrawColumnDivider(console_);
}

void ReportScreen::writeTitle(std::string_view title) { DrawReportTitle(console_, title); }

void DrawReportFrame(ui::Console& console, std::string_view title) {
  console.screen.fill(kReportFrame, ' ', ui::Colour(console, ui::Role::ReportListing));
  console.screen.frame(kReportFrame, ui::FrameStyle::Double, ui::Colour(console, ui::Role::ReportFrame));
  if (!title.empty()) DrawReportTitle(console, title);
  DrawReportRule(console);
}

void DrawReportTitle(ui::Console& console, std::string_view title) {
  console.screen.writeCentred(kReportFrame, kReportTitleRow, title, ui::Colour(console, ui::Role::ReportTitle));
}

void ReportScreen::showWaitBox() {
  const ui::Rect& box = kReportWaitBox;
  // Closes the earlier box before the new one is built; otherwise the new box would keep the old
  // one as its background.
  waitBox_.reset();
  const std::uint8_t attr = ui::Colour(console_, ui::Role::ReportBox);
  waitBox_.emplace(ui::OpenFramedPopup(console_, box, ui::FrameStyle::Single, attr));
  console_.screen.writeCentred(box, box.top + 1, kWaitText, ui::Colour(console_, ui::Role::ReportWaitText));
  // The computation that follows reads no key, so the box must reach the terminal now.
  console_.present();
}

void ReportScreen::closeWaitBox() { waitBox_.reset(); }

void ReportScreen::openLegendRow() {
  legendRow_.reset();
  legendRow_.emplace(OpenRow25(console_));
}

void ReportScreen::showLegend() { ShowReportLegend(console_, note_); }

void ReportScreen::showMessage(std::string_view text) {
  const ui::Rect& box = kReportMessageBox;
  const std::uint8_t attr = ui::Colour(console_, ui::Role::ReportBox);
  console_.beep();
  message_.reset();
  message_.emplace(ui::OpenFramedPopup(console_, box, ui::FrameStyle::Single, attr));
  console_.screen.writeCentred(box, box.top + 1, text, attr);
}

// Writes on the current row without moving on; nextLine does that, so several columns can be
// filled on one row.
void ReportScreen::write(int col, std::string_view text) {
  console_.screen.write(col, row_, text, ui::Colour(console_, ui::Role::ReportListing));
}

void ReportScreen::writeCentred(std::string_view text) {
  console_.screen.writeCentred(kReportFrame, row_, text, ui::Colour(console_, ui::Role::ReportListing));
}

// Clears only the layout's columns of the list rows, so title, rule and frame stay. Dividers
// inside that area are wiped too and come back through redrawLines when the page is full or the
// report ends.
void ReportScreen::clearPage() {
  console_.screen.fill(ui::Rect{layout_.clearLeft, kFirstListRow, layout_.clearRight, kLastListRow}, ' ',
                       ui::Colour(console_, ui::Role::ReportListing));
}

void ReportScreen::redrawLines() {
  if (layout_.divider) DrawColumnDivider(console_);
  if (redraw_) redraw_();
}

// Call it after each finished row. With a second column set, a full first column continues at the
// top of the second, and the prompt comes only when that is full too; a secondCol of 0 means a
// single column. The prompt appears as soon as the page is full, even if no further line follows.
// After false the screen is already closed.
bool ReportScreen::nextLine() {
  ++row_;
  if (row_ < kPageFullRow) return true;
  if (layout_.secondCol != 0 && col_ == layout_.firstCol) {
    col_ = layout_.secondCol;
    row_ = kFirstListRow;
    return true;
  }
  // Redraws the row first, because the legend clears it and would erase the prompt written next.
  showLegend();
  WriteRow25(console_, kPromptCol, "Any other key", ui::Colour(console_, ui::Role::KeyName));
  WriteRow25(console_, kContinueCol, "-Continue scan", ui::Colour(console_, ui::Role::KeyAction));
  redrawLines();
  const int key = console_.readKey();
  if (IsReportExitKey(key)) {
    // The result is not looked at: printed or given up, the report closes.
    if (key == platform::key::kF10) PrintRequest(console_, printer_, printout_, true);
    close();
    return false;
  }
  row_ = kFirstListRow;
  col_ = layout_.firstCol;
  clearPage();
  return true;
}

void ReportScreen::end() {
  // A message box stands over a page that was never cleared, so its lines are whole and must not cross it.
  if (!message_) redrawLines();
  showLegend();
  if (WaitForExitKey(console_) == platform::key::kF10) PrintRequest(console_, printer_, printout_, false);
  close();
}

// The pop-ups close before the saved screen returns, because each puts back the piece of the
// report it covered and would otherwise stamp it on the restored screen. The test on saved_ lets a
// repeated call pass without a second restore.
void ReportScreen::close() {
  message_.reset();
  waitBox_.reset();
  legendRow_.reset();
  if (saved_) saved_->restore();
  saved_.reset();
  console_.hideCursor();
  closed_ = true;
}

// ---- Printed reports ----

namespace {
constexpr int kCentre = 42;
constexpr int kPageBreakCount = 58;
constexpr int kTimeDateGap = 40;
}  // namespace

// Half the text's length is taken off the centre column: 20 characters get 42 - 10 = 32 blanks. A
// text of 90 would give -3, which becomes 0; cast to an unsigned size, a negative count would turn
// into a huge one.
std::string CentringBlanks(std::size_t length) {
  const int blanks = kCentre - static_cast<int>(length / 2);
  return std::string(static_cast<std::size_t>(blanks > 0 ? blanks : 0), ' ');
}

void Printout::line(std::string_view text) {
  text_.append(text);
  text_.append("\r\n");
}

void Printout::centred(std::string_view text) { line(CentringBlanks(text.size()) + std::string(text)); }

void Printout::formFeedLine() { text_.append("\f\r\n"); }

PagedPrintout::PagedPrintout(const platform::LocalTime& now, std::string title, int firstCount,
                             std::function<void(Printout&, bool)> heads)
    : timeLine_(ui::TimeText(now) + std::string(kTimeDateGap, ' ') + ui::DateText(now)),
      title_(std::move(title)),
      firstCount_(firstCount),
      counter_(firstCount),
      heads_(std::move(heads)) {
  // The first page's head is written during construction, so the heads function is called at once
  // and must be ready by then.
  header(true);
}

void PagedPrintout::header(bool firstPage) {
  out_.line();
  out_.line(timeLine_);
  out_.line();
  out_.centred(title_);
  out_.line();
  // These lines go straight to the output and are not counted, so firstCount has to allow for
  // them.
  if (heads_) heads_(out_, firstPage);
  counter_ = firstCount_;
}

// Breaks the page as soon as the count reaches 58. With a firstCount of 8 a page takes 50 lines,
// and the 50th already brings the form feed and the next head, even if nothing follows.
void PagedPrintout::count() {
  ++counter_;
  if (counter_ < kPageBreakCount) return;
  out_.formFeedLine();
  header(false);
}

void PagedPrintout::line(std::string_view text) {
  out_.line(text);
  count();
}

void PagedPrintout::centred(std::string_view text) {
  out_.centred(text);
  count();
}

// Call it once, at the end: each call adds another form feed to the text.
std::string PagedPrintout::finish() {
  out_.formFeedLine();
  return out_.text();
}

}  // namespace frame
