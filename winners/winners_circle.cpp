#include "winners/winners_circle.h"

#include <string>
#include <vector>

#include "frame/conventions.h"
#include "frame/report.h"
#include "picker/file_picker.h"
#include "store/drawing_table.h"
#include "ui/boxes.h"
#include "ui/dialogs.h"
#include "ui/keys.h"
#include "winners/matches.h"
#include "winners/ticket_reader.h"
#include "winners/winners_report.h"

namespace winners {

namespace {

using ui::Attr;
using ui::key::kEsc;
using ui::key::kF10;

// ---- Colours and boxes by role ----

struct Colours {
  std::uint8_t frame;       // work screen frame and rule: blue on light grey; black on light grey
  std::uint8_t inside;      // the inside, the listing and the summary: black on light grey
  std::uint8_t title;       // red on light grey; black on light grey
  std::uint8_t matches;     // a ticket's "(m)": blue on light grey; black on light grey
  std::uint8_t box;         // hint and no-file boxes: white on green; black on light grey
  std::uint8_t printerBox;  // white on green; light grey on black
  std::uint8_t jackpotBox;  // light grey on green; black on light grey
  std::uint8_t jackpotText; // white on green; black on light grey
};

Colours ColoursOf(const ui::Console& console) {
  Colours c{};
  // The work screen is the report screen's frame, title and listing.
  const frame::ReportColours report = frame::ReportColoursOf(console);
  c.frame = report.frame;
  c.inside = report.listing;
  c.title = report.title;
  c.matches = console.pick(Attr(ui::kBlue, ui::kLightGrey), Attr(ui::kBlack, ui::kLightGrey));
  c.box = console.pick(Attr(ui::kWhite, ui::kGreen), Attr(ui::kBlack, ui::kLightGrey));
  c.printerBox = console.pick(Attr(ui::kWhite, ui::kGreen), Attr(ui::kLightGrey, ui::kBlack));
  c.jackpotBox = console.pick(Attr(ui::kLightGrey, ui::kGreen), Attr(ui::kBlack, ui::kLightGrey));
  c.jackpotText = console.pick(Attr(ui::kWhite, ui::kGreen), Attr(ui::kBlack, ui::kLightGrey));
  return c;
}

struct Box {
  int left, top, right, bottom;
};

constexpr Box kNoFilesBox{18, 16, 65, 20};
constexpr Box kHintBox{20, 16, 60, 19};
constexpr Box kPrinterBox{18, 16, 62, 22};
constexpr Box kJackpotBox{21, 20, 60, 22};
constexpr int kRow25 = 25;
constexpr int kListTop = 4;
constexpr int kListBottom = 23;
constexpr int kListRight = 79;
constexpr int kListColumns[] = {3, 29, 55};
constexpr int kHintCol = 24;
constexpr int kContinueCol = 37;
constexpr int kDrawnLabelCol = 48;
constexpr int kFirstDrawnCol = 59;
constexpr int kSummaryCol = 3;
constexpr int kJackpotBeeps = 5;
constexpr std::size_t kTitleRoom = 78;
// What the picker needs for one page of entries; below it the picker cannot start.
constexpr std::size_t kPickerStorageBytes = 3036;
constexpr const char* kBackToMenu = "Press any key to return to the menu...";

void OpenFramedBox(ui::Console& console, const Box& box, std::uint8_t attr) {
  console.openPopup(box.left, box.top, box.right, box.bottom);
  console.screen.fill(box.left, box.top, box.right, box.bottom, ' ', attr);
  console.screen.frame(box.left, box.top, box.right, box.bottom, ui::FrameStyle::Single, attr);
}

// ---- One run ----

struct Check {
  explicit Check(frame::Program& p) : program(p), console(p.console) {}
  frame::Program& program;
  ui::Console& console;
  int countDrawn = 6;
  std::string lotteryName;  // capitalised
  std::string date;         // of the reference drawing
  DrawnNumbers drawn;
  std::string ticketFileName;
};

// The latest drawing History Mode does not hide.
const store::DrawingRecord& ReferenceDrawing(const frame::Program& program) {
  return program.history.depth > 0 ? program.lottery.historyLast : program.lottery.latest;
}

void WriteKey(ui::Console& console, int col, const std::string& text) {
  console.screen.write(col, kRow25, text, frame::Colours(console).key);
}
void WriteAction(ui::Console& console, int col, const std::string& text) {
  console.screen.write(col, kRow25, text, frame::Colours(console).action);
}

void ReadingError(Check& check) {
  ui::ErrorBox(check.console, "There was an error reading the ticket", "file that you selected.", kBackToMenu);
}

bool AnyTicketFile(ui::FileSystem& files) {
  ui::DirSearch search;
  const int result = files.findFirst("*.TIK", ui::fattr::kArchive | ui::fattr::kReadOnly, search);
  files.clearError();
  return result == ui::doserr::kNone;
}

void ShowNoTicketFiles(ui::Console& console) {
  const std::uint8_t attr = ColoursOf(console).box;
  console.beep();
  OpenFramedBox(console, kNoFilesBox, attr);
  console.screen.write(20, 17, "No Ticket files were found. Use Number", attr);
  console.screen.write(20, 18, "Systems from the Main menu to create a file.", attr);
  console.screen.write(20, 19, "Press any key to return to menu...", attr);
  console.readKey();
  console.closePopup();
}

void ReportPickerUnavailable(Check& check) {
  if (!check.program.platform.memory.canAllocate(kPickerStorageBytes)) {
    store::NotEnoughMemoryBox(check.console);
    return;
  }
  ui::ErrorBox(check.console, "There was an error reading the", "directory.", kBackToMenu);
}

// The hint box and the picker; false when no ticket file was taken.
bool ChooseTicketFile(Check& check) {
  ui::Console& console = check.console;
  frame::Program& program = check.program;
  console.hideCursor();
  frame::OpenRow25(console);
  const std::uint8_t box = ColoursOf(console).box;
  OpenFramedBox(console, kHintBox, box);
  console.screen.writeCentred(kHintBox.left, kHintBox.right, 17, "Highlight the name of the ticket file", box);
  console.screen.writeCentred(kHintBox.left, kHintBox.right, 18, "you wish to check and press ENTER", box);
  WriteKey(console, 3, "Esc");
  WriteAction(console, 6, "-Exit ");
  std::string path = program.platform.files.currentDirectory();
  check.ticketFileName =
      picker::FilePicker(console, program.platform.files, program.platform.memory, program.picker, path, "*.TIK");
  console.closePopup();
  frame::CloseRow25(console);
  if (check.ticketFileName == picker::kCancelText) return false;
  if (check.ticketFileName.empty()) {
    ReportPickerUnavailable(check);
    return false;
  }
  return true;
}

void DrawWorkScreen(Check& check) {
  ui::Console& console = check.console;
  const Colours colours = ColoursOf(console);
  ui::Screen& screen = console.screen;
  screen.fill(1, 1, ui::Screen::kCols, 24, ' ', colours.inside);
  screen.frame(1, 1, ui::Screen::kCols, 24, ui::FrameStyle::Double, colours.frame);
  frame::DrawReportRule(console);
  screen.writeCentred(1, ui::Screen::kCols, 2, WinnersTitle(check.lotteryName, check.date, kTitleRoom), colours.title);
}

void DrawLegend(Check& check) {
  ui::Console& console = check.console;
  frame::OpenRow25(console);
  frame::ShowKeyLegend(console, frame::Legend::Report);
  WriteKey(console, kDrawnLabelCol, "#'s Drawn:");
  for (int d = 0; d < check.countDrawn; ++d) {
    WriteKey(console, kFirstDrawnCol + 3 * d, ui::Cut(check.drawn[d], 2));
  }
}

void ShowHint(ui::Console& console) {
  WriteKey(console, kHintCol, "Any other key");
  WriteAction(console, kContinueCol, "-Continue");
}

void ClearList(ui::Console& console) {
  console.screen.fill(3, kListTop, kListRight, kListBottom, ' ', ColoursOf(console).inside);
}

void ShowTicket(Check& check, const store::Ticket& ticket, int col, int row, int matches) {
  ui::Console& console = check.console;
  const Colours colours = ColoursOf(console);
  const std::string text = TicketText(ticket, check.countDrawn);
  console.screen.write(col, row, text, colours.inside);
  console.screen.write(col + static_cast<int>(text.size()), row, "(" + std::to_string(matches) + ")", colours.matches);
}

enum class ListEnd { Leave, Print, Summary };

ListEnd EndOnKey(int key) {
  if (key == kEsc) return ListEnd::Leave;
  if (key == kF10) return ListEnd::Print;
  return ListEnd::Summary;
}

// Lists every ticket with its match count, page by page, counting them into the tally.
ListEnd ListTickets(Check& check, MatchTally& tally) {
  ui::Console& console = check.console;
  TicketReader reader(check.program.platform.files);
  if (!reader.open(check.ticketFileName)) {
    ReadingError(check);
    return ListEnd::Leave;
  }
  int column = 0;
  int row = kListTop;
  store::Ticket ticket{};
  TicketReader::Next next;
  while ((next = reader.next(ticket)) == TicketReader::Next::Ticket) {
    const int matches = MatchCount(ticket, check.countDrawn, check.drawn);
    Count(tally, matches);
    ShowTicket(check, ticket, kListColumns[column], row, matches);
    if (++row <= kListBottom) continue;
    row = kListTop;
    if (++column < 3) continue;
    column = 0;
    ShowHint(console);
    const int key = console.readKey();
    if (key == kEsc || key == kF10) {
      reader.close();
      return EndOnKey(key);
    }
    ClearList(console);
  }
  reader.close();
  if (next == TicketReader::Next::Failed) {
    ReadingError(check);
    return ListEnd::Leave;
  }
  ShowHint(console);
  const ListEnd end = EndOnKey(console.readKey());
  if (end == ListEnd::Summary) {
    ClearList(console);
    console.screen.write(kHintCol, kRow25, std::string(13, ' '), frame::Colours(console).row25);
    console.screen.write(kContinueCol, kRow25, std::string(9, ' '), frame::Colours(console).row25);
  }
  return end;
}

std::string ThreeDigits(int value) {
  std::string text = std::to_string(value);
  while (text.size() < 3) text.insert(text.begin(), '0');
  return text;
}

void ShowSummary(Check& check, const MatchTally& tally) {
  ui::Console& console = check.console;
  const std::uint8_t attr = ColoursOf(console).inside;
  console.screen.write(kSummaryCol, 4, "Total tickets: " + ThreeDigits(tally.tickets), attr);
  for (int m = 0; m <= check.countDrawn; ++m) {
    const std::string label = m == 1 ? " match      : " : " matches    : ";
    console.screen.write(kSummaryCol, 6 + 2 * m,
                         std::to_string(m) + label + CounterText(tally.counts[static_cast<std::size_t>(m)]), attr);
  }
}

void AnnounceJackpot(ui::Console& console) {
  const Colours colours = ColoursOf(console);
  ui::GrowBox(console, kJackpotBox.left, kJackpotBox.top, kJackpotBox.right, kJackpotBox.bottom,
              ui::FrameStyle::Single, colours.jackpotBox);
  console.screen.writeCentred(kJackpotBox.left, kJackpotBox.right, 21, "Congratulations, you won the jackpot!!",
                              colours.jackpotText);
  for (int i = 0; i < kJackpotBeeps; ++i) console.beep();
}

// ---- Print ----

bool WaitForPrinter(Check& check) {
  ui::Console& console = check.console;
  ui::Printer& printer = check.program.platform.printer;
  const std::uint8_t attr = ColoursOf(console).printerBox;
  while (!printer.ready()) {
    console.beep();
    OpenFramedBox(console, kPrinterBox, attr);
    console.screen.writeCentred(kPrinterBox.left, kPrinterBox.right, 18, "Printer not ready", attr);
    console.screen.writeCentred(kPrinterBox.left, kPrinterBox.right, 20, "Press F10 to try again or ESC to abort..",
                                attr);
    int key = 0;
    while (key != kEsc && key != kF10) key = console.readKey();
    console.closePopup();
    if (key == kEsc) return false;
  }
  return true;
}

void ReportNotPrinted(ui::Console& console) {
  const std::uint8_t attr = ColoursOf(console).printerBox;
  console.beep();
  OpenFramedBox(console, kPrinterBox, attr);
  console.screen.writeCentred(kPrinterBox.left, kPrinterBox.right, 18, "The report was not printed", attr);
  console.screen.writeCentred(kPrinterBox.left, kPrinterBox.right, 20, "Press any key to continue...", attr);
  console.readKey();
  console.closePopup();
}

void Print(Check& check) {
  if (!WaitForPrinter(check)) return;
  frame::Program& program = check.program;
  WinnersReport report;
  report.time = program.platform.clock.now();
  report.title = WinnersTitle(check.lotteryName, check.date, kTitleRoom);
  report.drawn = check.drawn;
  report.ticketFileName = check.ticketFileName;
  report.countDrawn = check.countDrawn;
  // The report reads the file again: what is printed is the file, whatever the screen showed.
  if (ReadAllTickets(program.platform.files, check.ticketFileName, report.tickets) != ReadAll::Read) {
    ReadingError(check);
    return;
  }
  MatchTally tally;
  const std::string text = WinnersReportText(report, tally);
  if (!program.platform.printer.print(text)) {
    ReportNotPrinted(check.console);
    return;
  }
  if (tally.counts[static_cast<std::size_t>(check.countDrawn)] > 0) {
    for (int i = 0; i < kJackpotBeeps; ++i) check.console.beep();
  }
}

int WaitForEscOrF10(ui::Console& console) {
  for (;;) {
    const int key = console.readKey();
    if (key == kEsc || key == kF10) return key;
  }
}

void Run(Check& check) {
  ui::Console& console = check.console;
  if (!AnyTicketFile(check.program.platform.files)) {
    ShowNoTicketFiles(console);
    return;
  }
  if (!ChooseTicketFile(check)) return;
  DrawWorkScreen(check);
  DrawLegend(check);
  MatchTally tally;
  ListEnd end = ListTickets(check, tally);
  if (end == ListEnd::Summary) {
    ShowSummary(check, tally);
    const bool jackpot = tally.counts[static_cast<std::size_t>(check.countDrawn)] > 0;
    if (jackpot) AnnounceJackpot(console);
    end = EndOnKey(WaitForEscOrF10(console));
    if (jackpot) console.closePopup();
  }
  if (end == ListEnd::Print) Print(check);
  frame::CloseRow25(console);
}

}  // namespace

void WinnersCircle(frame::Program& program) {
  if (!frame::PickSizeGuard(program)) return;
  if (!frame::DriveReadyCheck(program, "drive.")) return;
  frame::TakeOverScreen(program);

  Check check(program);
  check.countDrawn = program.lottery.config.count;
  check.lotteryName = program.lottery.config.name;
  const store::DrawingRecord& reference = ReferenceDrawing(program);
  check.date = reference.date;
  for (int d = 0; d < store::kMaxNumbers; ++d) check.drawn[d] = reference.numbers[d];
  ui::FileSystem& files = program.platform.files;
  const std::string directory = files.currentDirectory();

  Run(check);

  // The picker follows the user into other directories; the lottery's file is back here.
  if (!directory.empty() && files.currentDirectory() != directory) files.changeDirectory(directory);
  files.clearError();
  frame::WipeRestore(program);
  program.console.hideCursor();
}

}  // namespace winners
