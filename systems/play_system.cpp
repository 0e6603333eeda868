// SPDX-License-Identifier: GPL-3.0-or-later
// Play a number system: a pick file spread over the system's tickets, listed, saved and printed.
#include <string>
#include <vector>

#include "frame/choose_file.h"
#include "frame/conventions.h"
#include "frame/report.h"
#include "store/pick_file.h"
#include "systems/session.h"
#include "systems/system_files.h"
#include "systems/systems_look.h"
#include "systems/ticket_printout.h"
#include "systems/tickets.h"
#include "ui/boxes.h"
#include "ui/colours.h"
#include "ui/dialogs.h"
#include "platform/keys.h"

namespace systems {

namespace {

using platform::key::kEsc;
using platform::key::kF10;
using platform::key::kF8;
using platform::key::kF9;

// Carries one play from the choice of a system to its saved or printed tickets. Run loads the
// system and checks it, lets the user pick a file, builds the tickets once and hands them to the
// listing, whose closing key tells Act what to do. Helpers share a Play, which adds the pick
// file's data and the tickets to the Session. Order matters: the system is read while the current
// directory is still the wheel file's, because the picker may move to another one, where the pick
// file is then read and the tickets are saved.
constexpr int kListColumns[] = {3, 29, 55};
constexpr int kHintCol = 53;
constexpr int kContinueCol = 66;

// State of one play. Run fills it in stages: the file name, then the record and its decoded
// numbers, then the tickets, each stage needing the one before.
struct Play {
  Session& session;
  ui::Console& console;
  std::string pickFileName;
  // The raw record is kept beside its decoded form because PlayTickets works from the record,
  // while the count check and the printout use picks.
  store::PickFileImage pickRecord{};
  store::PickSet picks;
  std::vector<store::Ticket> tickets;
};

bool IsActionKey(int key) { return key == kEsc || key == kF8 || key == kF9 || key == kF10; }

void WriteKey(ui::Console& console, int col, const char* text) {
  console.screen.write(col, kRow25, text, ui::Colour(console, ui::Role::KeyName));
}
void WriteAction(ui::Console& console, int col, const char* text) {
  console.screen.write(col, kRow25, text, ui::Colour(console, ui::Role::KeyAction));
}

bool AnyPickFile(platform::FileSystem& files) {
  platform::DirSearch search;
  const int result = files.findFirst("*.PIK", platform::fattr::kArchive | platform::fattr::kReadOnly, search);
  // Finding no match is an ordinary answer here, so the error it may leave is cleared once the
  // result is held.
  files.clearError();
  return result == platform::doserr::kNone;
}

// The hint box and the picker; false when no pick file was taken.
bool ChoosePickFile(Play& play) {
  ui::Console& console = play.console;
  ui::DrawStandardBackground(console);
  const picker::PickResult result = frame::ChooseFile(
      play.session.program,
      {"*.PIK", {"Highlight the name of the Pick file you", "wish to use and press ENTER"}, "-Abort"});
  if (!result.chosen()) {
    // Leaving the picker on purpose needs no message; every other outcome without a file is
    // reported.
    if (result.outcome != picker::PickOutcome::Cancelled) {
      frame::ReportPickerUnavailable(console, result.outcome, frame::BoxKind::Error, kBackToMenu);
    }
    return false;
  }
  play.pickFileName = result.name;
  DrawWorkScreen(console, "PLAY A NUMBER SYSTEM - " + store::SystemLabel(play.session.current));
  return true;
}

// The first record of the chosen file; false after the message when it cannot be read or holds too few
// numbers for the system.
bool ReadPickFile(Play& play) {
  platform::FileSystem& files = play.session.program.platform.files;
  // Decoding runs only when a whole record was read, so it never sees a partly filled one.
  const bool read = ReadPickRecord(files, play.pickFileName, play.pickRecord) &&
                    store::DecodePickFile(play.pickRecord.data(), play.pickRecord.size(), play.picks);
  if (!read) {
    ShowError(play.session, "There was an error reading the pick file", "that you selected.");
    return false;
  }
  // An equal count is enough: a system of 10 numbers accepts a file of 10 and refuses one of 9.
  // PrintTickets relies on this check when it takes the first numbersWheeled entries of the list.
  if (play.picks.numbers.size() < play.session.current.numbersWheeled) {
    ShowError(play.session, "The pick file you have selected does not", "contain enough numbers for this system.");
    return false;
  }
  return true;
}

void DrawDividers(Play& play) {
  // Each number drawn beyond 5 widens a ticket line, so the dividers move two columns right: 22
  // and 48 for 5 numbers, 24 and 50 for 6.
  const int shift = 2 * (play.session.countDrawn - 5);
  for (int col : {22 + shift, 48 + shift}) DrawListingLine(play.console, col);
}

void DrawListingLegend(Play& play) {
  ui::Console& console = play.console;
  WriteKey(console, 3, "Esc");
  WriteKey(console, 14, "F8");
  WriteKey(console, 33, "F9");
  WriteKey(console, 42, "F10");
  WriteAction(console, 6, "-Abort");
  WriteAction(console, 16, "-Save and Print");
  WriteAction(console, 35, "-Save");
  WriteAction(console, 45, "-Print");
  DrawDividers(play);
}

void ClearList(Play& play) {
  // The fill covers the whole list area, dividers included, so they are drawn again after it.
  play.console.screen.fill(kListArea, ' ', ui::Colour(play.console, ui::Role::ReportListing));
  DrawDividers(play);
}

// Lists the tickets page by page; returns the key that chose what to do: Esc, F8, F9 or F10.
int ListTickets(Play& play) {
  ui::Console& console = play.console;
  const std::uint8_t text = ui::Colour(console, ui::Role::ReportListing);
  int column = 0;
  int row = kListArea.top;
  for (const store::Ticket& ticket : play.tickets) {
    console.screen.write(kListColumns[column], row, TicketLine(ticket, play.session.countDrawn), text);
    // Tickets run down a column before moving right. Rows 4 to 23 hold 20 tickets, so ticket 21
    // starts the second column and a page of three columns holds 60.
    if (++row <= kListArea.bottom) continue;
    row = kListArea.top;
    if (++column < 3) continue;
    column = 0;
    WriteKey(console, kHintCol, "Any other key");
    WriteAction(console, kContinueCol, "-Continue");
    const int key = console.readKey();
    // The user may act before seeing the last page; saving and printing still take the full ticket
    // list, not just the pages shown.
    if (IsActionKey(key)) return key;
    ClearList(play);
  }
  // The 23 blanks cover columns 53 to 75, where the continue hint stood, since from here on other
  // keys do nothing.
  console.screen.write(kHintCol, kRow25, std::string(23, ' '), ui::Colour(console, ui::Role::Row25));
  for (;;) {
    const int key = console.readKey();
    if (IsActionKey(key)) return key;
  }
}

// ---- Save ----

void ReportRefusedName(ui::Console& console, TicketNameProblem problem) {
  const char* const again = "Press any key to type another name...";
  if (problem == TicketNameProblem::Empty) {
    ui::ErrorBox(console, "The ticket file needs a name.", "", again);
  } else {
    ui::ErrorBox(console, "A ticket file name cannot hold / \\ * ?", "or control characters.", again);
  }
}

// The pieces fit the box exactly: the 27-character prompt starts at column 23 and ends just before
// the field at 50, whose 8 characters end at 57, one short of the box's right edge at 58. The
// extension is not typed; SaveTickets adds it.
ui::LineReader TicketNameReader(const ui::Console& console) {
  ui::LineReader reader;
  reader.left = kTicketNameBox.left;
  reader.top = kTicketNameBox.top;
  reader.right = kTicketNameBox.right;
  reader.bottom = kTicketNameBox.bottom;
  reader.boxAttr = ui::Colour(console, ui::Role::NameBox);
  reader.fieldAttr = ui::Colour(console, ui::Role::NameField);
  reader.fill = ui::NameFieldFill(console);
  reader.prompt = "Enter the ticket filename: ";
  reader.promptCol = 23;
  reader.promptRow = 20;
  reader.fieldCol = 50;
  reader.fieldRow = 20;
  reader.width = 8;
  reader.capitals = true;
  return reader;
}

// False when the user left with Esc; true once the ticket file is written.
bool SaveTickets(Play& play) {
  ui::Console& console = play.console;
  platform::FileSystem& files = play.session.program.platform.files;
  const ui::LineReader reader = TicketNameReader(console);
  // The name derived from the pick file is offered once. After a refused name or a failed write
  // the text is cleared, so the next round starts with an empty field.
  std::string text = DefaultTicketName(play.pickFileName);
  for (;;) {
    console.showCursor();
    const bool entered = ui::ReadLine(console, reader, text);
    console.hideCursor();
    if (!entered) return false;
    if (const TicketNameProblem problem = CheckTicketName(text); problem != TicketNameProblem::None) {
      ReportRefusedName(console, problem);
      text.clear();
      continue;
    }
    // A file whose name differs only in case is the one replaced, so no two ticket files differ by case.
    const std::vector<std::uint8_t> bytes = store::EncodeTickets(play.tickets);
    const platform::WholeWrite written = platform::WriteFileWhole(files, text + ".TIK", bytes.data(), bytes.size());
    files.clearError();
    // An unconfirmed write still counts as saved: the user is told, then true is returned, so F8
    // goes on to print.
    if (written && !written.confirmed()) {
      ui::ErrorBox(console, "The ticket file was saved, but the", "disk did not confirm it was written.",
                   "Press any key to continue...");
    }
    if (written) return true;
    ui::ErrorBox(console, "There was an error writing the ticket", "file. Nothing was saved.",
                 "Press any key to type another name...");
    text.clear();
  }
}

// ---- Print ----

void PrintTickets(Play& play) {
  frame::Program& program = play.session.program;
  // The wait offers the same F8 and F10 that lead here as its retry keys. Giving up prints
  // nothing, and a ticket file already saved through F8 stays.
  if (!frame::WaitForPrinter(play.console, program.platform.printer, "Press F8 or F10 to try again, ESC to abort",
                             {kF8, kF10})) {
    return;
  }
  TicketPrintout printout;
  printout.time = program.platform.clock.now();
  printout.lotteryName = program.lottery.config.name;
  printout.label = store::SystemLabel(play.session.current);
  printout.pickFileName = play.pickFileName;
  // Only the numbers the system uses are listed: with 12 in the file and a system of 10, the first
  // 10 are printed. ReadPickFile has made sure there are that many.
  printout.played.assign(play.picks.numbers.begin(),
                         play.picks.numbers.begin() + play.session.current.numbersWheeled);
  printout.description = play.session.current.description;
  printout.tickets = play.tickets;
  printout.countDrawn = play.session.countDrawn;
  if (!program.platform.printer.print(TicketPrintoutText(printout))) {
    frame::NotPrintedBox(play.console, "The tickets were not printed");
  }
}

void Act(Play& play, int key) {
  if (key == kF9) {
    SaveTickets(play);
  } else if (key == kF10) {
    PrintTickets(play);
  } else if (key == kF8) {
    // Printing follows only a finished save, so Esc at the file name cancels both. Esc in the
    // listing matches no branch here and simply ends the play.
    if (SaveTickets(play)) PrintTickets(play);
  }
}

// A stored system that cannot be played as it stands: say so instead of printing numbers never picked.
bool Playable(Session& session) {
  if (CheckSystem(session.current, session.countDrawn).fault == SystemFault::None) return true;
  ShowError(session, "This number system must be edited first:", "its tickets hold unusable positions.");
  return false;
}

void Run(Session& session) {
  platform::FileSystem& files = session.program.platform.files;
  // Asked before the menu, so that the user does not choose a system when there is nothing to play
  // it with.
  if (!AnyPickFile(files)) {
    ShowError(session, "No pick files were found. Use Quick Pick", "from the Main Menu to create a pick file.");
    return;
  }
  const int item = RunSelectionMenu(session, "Play a Number System Menu");
  if (item == kQuitItem) return;
  if (!ReadChosenSlot(session, item)) {
    ShowError(session, "There was an error reading the number", "systems file.");
    return;
  }
  // A slot with no numbers or no tickets has nothing to play; it leads back to the menu without a
  // box.
  if (session.current.numbersWheeled == 0 || session.current.ticketCount == 0) return;
  if (!Playable(session)) return;

  Play play{session, session.program.console, {}, {}, {}, {}};
  // The order is fixed: ReadPickFile opens the name that ChoosePickFile stores, and is skipped
  // when no file was chosen.
  if (!ChoosePickFile(play) || !ReadPickFile(play)) return;
  play.tickets = PlayTickets(session.current, play.pickRecord);
  // Row 25 is opened before the legend is written into it, and the object is named so that it
  // lives until Run returns, after Act.
  const ui::Popup legendRow = frame::OpenRow25(play.console);
  DrawListingLegend(play);
  const int key = ListTickets(play);
  Act(play, key);
}

}  // namespace

void PlayNumberSystem(Session& session) {
  // Built before Run and destroyed after it, so each early return in Run still brings back the
  // starting directory and the saved screen.
  const SubFunctionScreen screen(session);
  Run(session);
}

}  // namespace systems
