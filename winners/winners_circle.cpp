// SPDX-License-Identifier: GPL-3.0-or-later
#include "winners/winners_circle.h"

#include <optional>
#include <string>
#include <vector>

#include "frame/choose_file.h"
#include "frame/conventions.h"
#include "frame/file_messages.h"
#include "frame/report.h"
#include "store/drawing_table.h"
#include "ui/boxes.h"
#include "ui/colours.h"
#include "ui/dialogs.h"
#include "platform/keys.h"
#include "ui/screen.h"
#include "winners/matches.h"
#include "winners/ticket_reader.h"
#include "winners/winners_report.h"

namespace winners {

namespace {

using platform::key::kEsc;
using platform::key::kF10;

// ---- Boxes ----

constexpr ui::Rect kNoFilesBox{18, 16, 65, 20};
constexpr ui::Rect kJackpotBox{21, 20, 60, 22};
// Rows 4 to 23 in three columns make a page of 60 tickets.
constexpr ui::Rect kListArea{3, 4, 79, 23};
constexpr int kRow25 = 25;
// Columns start 26 apart: a seven-number ticket takes 21 characters and its "(7)" three more,
// which leaves two blanks before the next column.
constexpr int kListColumns[] = {3, 29, 55};
// The hint's 13 characters fill columns 24 to 36, so its action text follows directly at 37.
constexpr int kHintCol = 24;
constexpr int kContinueCol = 37;
constexpr int kDrawnLabelCol = 48;
constexpr int kFirstDrawnCol = 59;
constexpr int kSummaryCol = 3;
constexpr int kJackpotBeeps = 5;
constexpr std::size_t kTitleRoom = 78;
// A ticket in memory and its line on paper.
constexpr std::size_t kReportBytesPerTicket = store::kTicketSize + 96;
constexpr const char* kBackToMenu = "Press any key to return to the menu...";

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
  console.screen.write(col, kRow25, text, ui::Colour(console, ui::Role::KeyName));
}
void WriteAction(ui::Console& console, int col, const std::string& text) {
  console.screen.write(col, kRow25, text, ui::Colour(console, ui::Role::KeyAction));
}

void ReadingError(Check& check) {
  ui::ErrorBox(check.console, "There was an error reading the ticket", "file that you selected.", kBackToMenu);
}

// Any result but kNone counts as no file found. The error state is cleared so that an empty search
// does not show up in a later file call.
bool AnyTicketFile(platform::FileSystem& files) {
  platform::DirSearch search;
  const int result = files.findFirst("*.TIK", platform::fattr::kArchive | platform::fattr::kReadOnly, search);
  files.clearError();
  return result == platform::doserr::kNone;
}

void ShowNoTicketFiles(ui::Console& console) {
  const std::uint8_t attr = ui::Colour(console, ui::Role::MessageBox);
  console.beep();
  const ui::Popup box = ui::OpenFramedPopup(console, kNoFilesBox, ui::FrameStyle::Single, attr);
  console.screen.write(20, 17, "No Ticket files were found. Use Number", attr);
  console.screen.write(20, 18, "Systems from the Main menu to create a file.", attr);
  console.screen.write(20, 19, "Press any key to return to menu...", attr);
  ui::ReadKeyWithoutCursor(console);
}

// The hint box and the picker; false when no ticket file was taken.
bool ChooseTicketFile(Check& check) {
  check.console.hideCursor();
  const frame::FileChoice choice{
      "*.TIK", {"Highlight the name of the ticket file", "you wish to check and press ENTER"}, "-Exit "};
  const picker::PickResult result = frame::ChooseFile(check.program, choice);
  // A cancelled pick returns quietly; any other outcome without a file is reported to the user
  // first.
  if (!result.chosen()) {
    if (result.outcome != picker::PickOutcome::Cancelled) {
      frame::ReportPickerUnavailable(check.console, result.outcome, frame::BoxKind::Error, kBackToMenu);
    }
    return false;
  }
  // The name carries no directory and the picker may have changed the current one, so the file
  // must be opened before WinnersCircle changes back.
  check.ticketFileName = result.name;
  return true;
}

// The report screen's frame, rule and title.
void DrawWorkScreen(Check& check) {
  frame::DrawReportFrame(check.console,
                         ui::ShownName(check.lotteryName, kTitleRoom, std::string(kTitleMiddle) + check.date));
}

void DrawLegend(Check& check) {
  ui::Console& console = check.console;
  frame::ShowKeyLegend(console, frame::Legend::Report);
  WriteKey(console, kDrawnLabelCol, "#'s Drawn:");
  // Each number takes two characters and a blank: the first stands at column 59, the seventh at 59
  // + 18 = 77.
  for (int d = 0; d < check.countDrawn; ++d) {
    WriteKey(console, kFirstDrawnCol + 3 * d, ui::Cut(check.drawn[d], 2));
  }
}

void ShowHint(ui::Console& console) {
  WriteKey(console, kHintCol, "Any other key");
  WriteAction(console, kContinueCol, "-Continue");
}

void ClearList(ui::Console& console) { console.screen.fill(kListArea, ' ', ui::Colour(console, ui::Role::ReportListing)); }

void ShowTicket(Check& check, const store::Ticket& ticket, int col, int row, int matches) {
  ui::Console& console = check.console;
  const std::string text = TicketText(ticket, check.countDrawn);
  console.screen.write(col, row, text, ui::Colour(console, ui::Role::ReportListing));
  // The text already ends in a blank, so the match count goes right after it: for six numbers, 18
  // columns past the start.
  console.screen.write(col + static_cast<int>(text.size()), row, "(" + std::to_string(matches) + ")",
                       ui::Colour(console, ui::Role::MatchCount));
}

enum class ListEnd { Leave, Print, Summary };

// Every key other than ESC and F10 means going on to the summary; the page stops in ListTickets
// test for those two keys before calling this.
ListEnd EndOnKey(int key) {
  if (key == kEsc) return ListEnd::Leave;
  if (key == kF10) return ListEnd::Print;
  return ListEnd::Summary;
}

// Lists every ticket with its match count, page by page, counting them into the tally.
ListEnd ListTickets(Check& check, MatchTally& tally) {
  ui::Console& console = check.console;
  // Opened by the bare name, in whatever directory the picker left current.
  TicketReader reader(check.program.platform.files);
  if (!reader.open(check.ticketFileName)) {
    ReadingError(check);
    return ListEnd::Leave;
  }
  int column = 0;
  int row = kListArea.top;
  store::Ticket ticket{};
  TicketReader::Next next;
  while ((next = reader.next(ticket)) == TicketReader::Next::Ticket) {
    const int matches = MatchCount(ticket, check.countDrawn, check.drawn);
    // Counted as it is listed, so leaving at a page stop yields a tally of the tickets shown so
    // far. Print does not use this tally but makes its own.
    Count(tally, matches);
    ShowTicket(check, ticket, kListColumns[column], row, matches);
    // Fills a column downwards before moving right: ticket 20 lands on row 23, ticket 21 at the
    // top of the second column, and ticket 60 completes the page.
    if (++row <= kListArea.bottom) continue;
    row = kListArea.top;
    if (++column < 3) continue;
    column = 0;
    ShowHint(console);
    const int key = console.readKey();
    // ESC and F10 end the listing here, so the rest of the file is neither shown nor counted; any
    // other key clears the list and goes on at the first column.
    if (key == kEsc || key == kF10) {
      reader.close();
      return EndOnKey(key);
    }
    ClearList(console);
  }
  reader.close();
  // A read error leaves the tally incomplete, so the run ends here without a summary or a
  // printout.
  if (next == TicketReader::Next::Failed) {
    ReadingError(check);
    return ListEnd::Leave;
  }
  ShowHint(console);
  const ListEnd end = EndOnKey(console.readKey());
  if (end == ListEnd::Summary) {
    ClearList(console);
    // 13 and 9 blanks cover the two hint texts exactly. The hint has to go because the summary no
    // longer accepts any other key.
    console.screen.write(kHintCol, kRow25, std::string(13, ' '), ui::Colour(console, ui::Role::Row25));
    console.screen.write(kContinueCol, kRow25, std::string(9, ' '), ui::Colour(console, ui::Role::Row25));
  }
  return end;
}

// Pads to at least three digits and cuts nothing: 7 gives "007", 1234 stays "1234".
std::string ThreeDigits(int value) {
  std::string text = std::to_string(value);
  while (text.size() < 3) text.insert(text.begin(), '0');
  return text;
}

void ShowSummary(Check& check, const MatchTally& tally) {
  ui::Console& console = check.console;
  const std::uint8_t attr = ui::Colour(console, ui::Role::ReportListing);
  console.screen.write(kSummaryCol, 4, "Total tickets: " + ThreeDigits(tally.tickets), attr);
  // One line for each possible count including 0, two rows apart: a pick-6 game uses rows 6 to 18.
  // With seven numbers the last line is on row 20, where a two-digit counter ends at column 19,
  // just left of the jackpot box.
  for (int m = 0; m <= check.countDrawn; ++m) {
    const std::string label = m == 1 ? " match      : " : " matches    : ";
    console.screen.write(kSummaryCol, 6 + 2 * m,
                         std::to_string(m) + label + CounterText(tally.counts[static_cast<std::size_t>(m)]), attr);
  }
}

// Returns the popup so that the caller decides how long it lives; Run holds it until the closing
// key is read.
ui::Popup AnnounceJackpot(ui::Console& console) {
  ui::Popup box = ui::GrowBox(console, kJackpotBox.left, kJackpotBox.top, kJackpotBox.right, kJackpotBox.bottom,
                              ui::FrameStyle::Single, ui::Colour(console, ui::Role::JackpotBox));
  console.screen.writeCentred(kJackpotBox, 21, "Congratulations, you won the jackpot!!",
                              ui::Colour(console, ui::Role::JackpotText));
  for (int i = 0; i < kJackpotBeeps; ++i) console.beep();
  return box;
}

// ---- Print ----

void Print(Check& check) {
  frame::Program& program = check.program;
  // Runs before any file work, so giving up on the printer costs no reading and shows no further
  // message here.
  if (!frame::WaitForPrinter(check.console, program.platform.printer, "Press F10 to try again or ESC to abort..",
                             {kF10})) {
    return;
  }
  WinnersReport report;
  report.time = program.platform.clock.now();
  report.title = WinnersTitle(check.lotteryName, check.date, kTitleRoom);
  report.drawn = check.drawn;
  report.ticketFileName = check.ticketFileName;
  report.countDrawn = check.countDrawn;
  // The report reads the file again: what is printed is the file, whatever the screen showed. A foreign
  // file may be far longer than any system writes; its report must fit in memory first.
  TicketReader reader(program.platform.files);
  // This first open only learns the number of tickets, so that the memory check comes before the
  // vector grows. The file is closed again because ReadAllTickets opens it with a reader of its
  // own.
  const bool opened = reader.open(check.ticketFileName);
  const std::int64_t tickets = reader.tickets();
  reader.close();
  // The test of opened must come first: when the size could not be told, the count is negative and
  // would turn into a huge size in the cast, giving the memory message instead of the reading
  // error.
  if (opened && !program.platform.memory.canAllocate(static_cast<std::size_t>(tickets) * kReportBytesPerTicket)) {
    frame::NotEnoughMemoryBox(check.console);
    return;
  }
  // Anything short of a complete read prints nothing, so paper does not carry a partial list with
  // wrong totals.
  if (!opened || ReadAllTickets(program.platform.files, check.ticketFileName, report.tickets) != ReadAll::Read) {
    ReadingError(check);
    return;
  }
  MatchTally tally;
  // Fills the tally from the whole file, even when F10 was pressed on the first page of the
  // listing.
  const std::string text = WinnersReportText(report, tally);
  if (!program.platform.printer.print(text)) {
    frame::NotPrintedBox(check.console, "The report was not printed");
    return;
  }
  // The jackpot means all drawn numbers matched, so it is the count at index countDrawn: counts[6]
  // in a pick-6 game. The beeps wait until printing has succeeded.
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

// Goes from picker to listing, then to the summary if the user asks for it, and prints last. F10
// leads to Print from a page stop, from the end of the list or from the summary; ESC skips it.
void Run(Check& check) {
  ui::Console& console = check.console;
  if (!AnyTicketFile(check.program.platform.files)) {
    ShowNoTicketFiles(console);
    return;
  }
  if (!ChooseTicketFile(check)) return;
  DrawWorkScreen(check);
  // Opened before DrawLegend writes on row 25, and kept as a local so that it lives through the
  // listing, the summary and the printing.
  const ui::Popup legendRow = frame::OpenRow25(console);
  DrawLegend(check);
  MatchTally tally;
  ListEnd end = ListTickets(check, tally);
  if (end == ListEnd::Summary) {
    ShowSummary(check, tally);
    // Declared outside the condition so that the box outlives the test and stays until the key is
    // read; it is gone before Print starts.
    std::optional<ui::Popup> jackpotBox;
    if (tally.counts[static_cast<std::size_t>(check.countDrawn)] > 0) jackpotBox.emplace(AnnounceJackpot(console));
    // Replaces Summary with Leave or Print, since the wait returns no other key.
    end = EndOnKey(WaitForEscOrF10(console));
  }
  if (end == ListEnd::Print) Print(check);
}

}  // namespace

void WinnersCircle(frame::Program& program) {
  // Both checks come before the screen is taken over, so a refusal has nothing to restore.
  if (!frame::PickSizeGuard(program)) return;
  if (!frame::DriveReadyCheck(program, "drive.")) return;
  frame::TakenScreen taken = frame::TakeOverScreen(program);

  Check check(program);
  check.countDrawn = program.lottery.config.count;
  check.lotteryName = program.lottery.config.name;
  const store::DrawingRecord& reference = ReferenceDrawing(program);
  check.date = reference.date;
  // Copies all the slots, used or not; later code reads just the first countDrawn of them.
  for (int d = 0; d < store::kMaxNumbers; ++d) check.drawn[d] = reference.numbers[d];
  platform::FileSystem& files = program.platform.files;
  // Noted before Run, because the picker in it can change the current directory.
  const std::string directory = files.currentDirectory();

  Run(check);

  // The picker follows the user into other directories; the lottery's file is back here.
  if (!directory.empty() && files.currentDirectory() != directory) files.changeDirectory(directory);
  files.clearError();
  frame::WipeRestore(taken);
  program.console.hideCursor();
}

}  // namespace winners
