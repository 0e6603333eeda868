#include "frame/report.h"

#include <utility>

#include "frame/conventions.h"
#include "ui/dialogs.h"
#include "ui/platform/keys.h"

namespace frame {

namespace {

using ui::Attr;

constexpr int kRow25 = 25;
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
  console.screen.put(col, row, ui::Cell{ch, attr});
}

void WriteRow25(ui::Console& console, int col, std::string_view text, std::uint8_t attr) {
  console.screen.write(col, kRow25, text, attr);
}

}  // namespace

ReportColours ReportColoursOf(const ui::Console& console) {
  const Palette palette = Colours(console);
  ReportColours colours{};
  colours.frame = console.pick(Attr(ui::kBlue, ui::kLightGrey), Attr(ui::kBlack, ui::kLightGrey));
  colours.listing = Attr(ui::kBlack, ui::kLightGrey);
  colours.title = console.pick(Attr(ui::kRed, ui::kLightGrey), Attr(ui::kBlack, ui::kLightGrey));
  colours.key = palette.key;
  colours.action = palette.action;
  colours.alarm = console.pick(Attr(ui::kRed + ui::kBlink, ui::kLightGrey), Attr(ui::kBlack + ui::kBlink, ui::kLightGrey));
  colours.blank = Attr(ui::kLightGrey, ui::kLightGrey);
  colours.waitBox = console.pick(Attr(ui::kWhite, ui::kGreen), Attr(ui::kLightGrey, ui::kBlack));
  colours.waitText =
      console.pick(Attr(ui::kWhite + ui::kBlink, ui::kGreen), Attr(ui::kLightGrey + ui::kBlink, ui::kBlack));
  colours.messageBox = console.pick(Attr(ui::kWhite, ui::kGreen), Attr(ui::kLightGrey, ui::kBlack));
  return colours;
}

void DrawReportRule(ui::Console& console) {
  const std::uint8_t attr = ReportColoursOf(console).frame;
  for (int col = kReportFrame.left + 1; col < kReportFrame.right; ++col) {
    Put(console, col, kReportRuleRow, glyph::kHorizontal, attr);
  }
  Put(console, kReportFrame.left, kReportRuleRow, glyph::kDoubleLeftTee, attr);
  Put(console, kReportFrame.right, kReportRuleRow, glyph::kDoubleRightTee, attr);
}

void DrawColumnDivider(ui::Console& console) {
  const std::uint8_t attr = ReportColoursOf(console).frame;
  for (int row = kFirstListRow; row <= kLastListRow; ++row) Put(console, kDividerCol, row, glyph::kVertical, attr);
  Put(console, kDividerCol, kReportRuleRow, glyph::kTeeDown, attr);
  Put(console, kDividerCol, kReportFrame.bottom, glyph::kDoubleBottomTee, attr);
}

void DrawDivider(ui::Console& console, int col, int top, int bottom) {
  const std::uint8_t attr = ReportColoursOf(console).frame;
  for (int row = top; row <= bottom; ++row) {
    Put(console, col, row, row == kReportRuleRow ? glyph::kCross : glyph::kVertical, attr);
  }
  if (top == kReportFrame.top + 1) Put(console, col, kReportFrame.top, glyph::kDoubleTopTee, attr);
  if (bottom == kReportFrame.bottom - 1) Put(console, col, kReportFrame.bottom, glyph::kDoubleBottomTee, attr);
}

void ShowReportLegend(ui::Console& console, std::string_view note) {
  ShowKeyLegend(console, Legend::Report);
  if (!note.empty()) WriteRow25(console, kNoteCol, note, ReportColoursOf(console).key);
}

bool IsReportExitKey(int key) { return key == ui::key::kEsc || key == ui::key::kF10; }

namespace {

int WaitForExitKey(ui::Console& console) {
  for (;;) {
    const int key = console.readKey();
    if (IsReportExitKey(key)) return key;
  }
}

void ClearPrompt(ui::Console& console) {
  WriteRow25(console, kPromptCol, std::string(kPromptClearWidth, ' '), ReportColoursOf(console).blank);
}

}  // namespace

bool PrintRequest(ui::Console& console, ui::Printer& printer, const std::function<std::string()>& text,
                  bool fromPagePrompt) {
  const std::uint8_t alarm = ReportColoursOf(console).alarm;
  std::string printout;
  bool made = false;
  // Tests readiness, then hands the text over; says on row 25 what stood in the way.
  auto attempt = [&](bool clearFirst) {
    if (!printer.ready()) {
      WriteRow25(console, kPromptCol, kNotReady, alarm);
      return false;
    }
    if (clearFirst) ClearPrompt(console);
    if (!made) {
      printout = text();
      made = true;
    }
    if (printer.print(printout)) return true;
    WriteRow25(console, kPromptCol, kNotPrinted, alarm);
    return false;
  };

  if (attempt(fromPagePrompt)) return true;
  for (;;) {
    console.beep();
    if (WaitForExitKey(console) == ui::key::kEsc) return false;
    if (attempt(true)) return true;
  }
}

// ---- The report screen ----

ReportScreen::ReportScreen(ui::Console& console, ui::Printer& printer, ReportLayout layout)
    : console_(console), printer_(printer), layout_(layout), colours_(ReportColoursOf(console)),
      col_(layout.firstCol) {}

void ReportScreen::open(std::string_view title) {
  console_.saveSlot(2);
  console_.hideCursor();
  const Rect& f = kReportFrame;
  console_.screen.fill(f.left, f.top, f.right, f.bottom, ' ', colours_.listing);
  console_.screen.frame(f.left, f.top, f.right, f.bottom, ui::FrameStyle::Double, colours_.frame);
  if (!title.empty()) writeTitle(title);
  DrawReportRule(console_);
  if (layout_.divider) DrawColumnDivider(console_);
}

void ReportScreen::writeTitle(std::string_view title) {
  console_.screen.writeCentred(kReportFrame.left, kReportFrame.right, kReportTitleRow, title, colours_.title);
}

void ReportScreen::showWaitBox() {
  const Rect& box = kReportWaitBox;
  console_.openPopup(box.left, box.top, box.right, box.bottom);
  console_.screen.fill(box.left, box.top, box.right, box.bottom, ' ', colours_.waitBox);
  console_.screen.frame(box.left, box.top, box.right, box.bottom, ui::FrameStyle::Single, colours_.waitBox);
  console_.screen.writeCentred(box.left, box.right, box.top + 1, kWaitText, colours_.waitText);
  // The computation that follows reads no key, so the box must reach the terminal now.
  console_.present();
}

void ReportScreen::closeWaitBox() { console_.closePopup(); }

void ReportScreen::openLegendRow() {
  OpenRow25(console_);
  legendRow_ = true;
}

void ReportScreen::showLegend() { ShowReportLegend(console_, note_); }

void ReportScreen::showMessage(std::string_view text) {
  const Rect& box = kReportMessageBox;
  console_.beep();
  console_.openPopup(box.left, box.top, box.right, box.bottom);
  console_.screen.fill(box.left, box.top, box.right, box.bottom, ' ', colours_.messageBox);
  console_.screen.frame(box.left, box.top, box.right, box.bottom, ui::FrameStyle::Single, colours_.messageBox);
  console_.screen.writeCentred(box.left, box.right, box.top + 1, text, colours_.messageBox);
  ++messages_;
}

void ReportScreen::write(int col, std::string_view text) { console_.screen.write(col, row_, text, colours_.listing); }

void ReportScreen::writeCentred(std::string_view text) {
  console_.screen.writeCentred(kReportFrame.left, kReportFrame.right, row_, text, colours_.listing);
}

void ReportScreen::clearPage() {
  console_.screen.fill(layout_.clearLeft, kFirstListRow, layout_.clearRight, kLastListRow, ' ', colours_.listing);
}

void ReportScreen::redrawLines() {
  if (layout_.divider) DrawColumnDivider(console_);
  if (redraw_) redraw_();
}

bool ReportScreen::nextLine() {
  ++row_;
  if (row_ < kPageFullRow) return true;
  if (layout_.secondCol != 0 && col_ == layout_.firstCol) {
    col_ = layout_.secondCol;
    row_ = kFirstListRow;
    return true;
  }
  showLegend();
  WriteRow25(console_, kPromptCol, "Any other key", colours_.key);
  WriteRow25(console_, kContinueCol, "-Continue scan", colours_.action);
  redrawLines();
  const int key = console_.readKey();
  if (IsReportExitKey(key)) {
    if (key == ui::key::kF10) PrintRequest(console_, printer_, printout_, true);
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
  if (messages_ == 0) redrawLines();
  showLegend();
  if (WaitForExitKey(console_) == ui::key::kF10) PrintRequest(console_, printer_, printout_, false);
  close();
}

void ReportScreen::close() {
  for (; messages_ > 0; --messages_) console_.closePopup();
  if (legendRow_) CloseRow25(console_);
  legendRow_ = false;
  console_.restoreSlot(2);
  console_.freeSlot(2);
  console_.hideCursor();
  closed_ = true;
}

// ---- Printed reports ----

namespace {
constexpr int kCentre = 42;
constexpr int kPageBreakCount = 58;
constexpr int kTimeDateGap = 40;
}  // namespace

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

PagedPrintout::PagedPrintout(const ui::LocalTime& now, std::string title, int firstCount,
                             std::function<void(Printout&, bool)> heads)
    : timeLine_(ui::TimeText(now) + std::string(kTimeDateGap, ' ') + ui::DateText(now)),
      title_(std::move(title)),
      firstCount_(firstCount),
      counter_(firstCount),
      heads_(std::move(heads)) {
  header(true);
}

void PagedPrintout::header(bool firstPage) {
  out_.line();
  out_.line(timeLine_);
  out_.line();
  out_.centred(title_);
  out_.line();
  if (heads_) heads_(out_, firstPage);
  counter_ = firstCount_;
}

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

std::string PagedPrintout::finish() {
  out_.formFeedLine();
  return out_.text();
}

}  // namespace frame
