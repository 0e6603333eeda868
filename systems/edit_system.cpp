// SPDX-License-Identifier: GPL-3.0-or-later
// Edit a number system: its counts, its description and the positions on every ticket, written back to
// its slot after a question.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "frame/conventions.h"
#include "systems/session.h"
#include "systems/system_files.h"
#include "systems/systems_look.h"
#include "systems/tickets.h"
#include "ui/boxes.h"
#include "ui/colours.h"
#include "ui/dialogs.h"
#include "ui/form.h"
#include "platform/keys.h"
#include "text/numbers.h"

namespace systems {

namespace {

// Used both for cutting the texts and for the width of the form's fields. It is one less than the
// 36 characters a slot can hold.
constexpr int kDescriptionWidth = 35;
constexpr int kTicketHelpCol = 30;
constexpr int kTicketHelpRow = 24;
constexpr int kHeaderHelpCol = 22;
constexpr int kHeaderHelpRow = 21;
constexpr int kFieldsPerColumn = 20;
constexpr int kSaveCursorCol = 62;
constexpr int kSaveCursorRow = 23;

struct TicketLayout {
  int firstCol;
  int colStep;
};

// The ticket form of each game: 10, 12 or 14 digits a field, 20 fields a column.
TicketLayout LayoutFor(int countDrawn) {
  // Six columns of 20 hold 120 tickets: with 5 numbers the fields start at columns 6 to 66 and the
  // last ends at 75, with 6 numbers they start at 3 to 68 and the last ends at 79.
  if (countDrawn == 5) return {6, 12};
  if (countDrawn == 7) return {4, 15};
  return {3, 13};
}

// The strings the header form edits in place. Its fields hold pointers to them, so this object
// must outlive the form.
struct HeaderTexts {
  std::string tickets;
  std::string wheeled;
  std::array<std::string, store::kDescriptionLines> description;
};

HeaderTexts TextsOf(const store::NumberSystem& system) {
  HeaderTexts texts;
  texts.tickets = std::to_string(system.ticketCount);
  // A damaged slot can hold a three-digit count, but the field has room for two.
  texts.wheeled = ui::Cut(std::to_string(system.numbersWheeled), 2);
  for (int line = 0; line < store::kDescriptionLines; ++line) {
    texts.description[line] = ui::Cut(system.description[line], kDescriptionWidth);
  }
  return texts;
}

// The field takes two digits, hence the limit of 99. With a highest number of 0 or less no count
// passes, because EditHeader also asks for at least 1.
int HighestWheeled(const Session& session) { return std::clamp(session.highest, 0, 99); }

// The targets are field numbers counted from 1. Up and back share one target, down and forward the
// other, so both pairs of keys walk the same ring.
ui::FormField Field(int col, int row, std::string picture, std::string* text, int up, int down, std::string help) {
  ui::FormField field;
  field.col = col;
  field.row = row;
  field.picture = std::move(picture);
  field.text = text;
  field.up = field.back = up;
  field.down = field.forward = down;
  field.help = std::move(help);
  return field;
}

ui::Form HeaderForm(Session& session, HeaderTexts& texts) {
  ui::Form form = frame::MakeForm(session.program.console, kHeaderHelpCol, kHeaderHelpRow);
  const std::string line(kDescriptionWidth, '!');
  // The links close a ring: up from field 1 leads to 5, and down from field 5 to 1.
  form.fields = {
      Field(55, 15, "###", &texts.tickets, 5, 2,
            "Enter a number between 1 and " + std::to_string(MostTickets(session.countDrawn))),
      Field(56, 16, "##", &texts.wheeled, 1, 3, "Enter a number between 1 and " + std::to_string(HighestWheeled(session))),
      Field(23, 17, line, &texts.description[0], 2, 4, "Enter line 1 of the system description"),
      Field(23, 18, line, &texts.description[1], 3, 5, "Enter line 2 of the system description"),
      Field(23, 19, line, &texts.description[2], 4, 1, "Enter line 3 of the system description"),
  };
  return form;
}

ui::Popup OpenHeaderBox(ui::Console& console) {
  const std::uint8_t attr = ui::Colour(console, ui::Role::MessageBox);
  ui::Popup box = ui::OpenFramedPopup(console, kHeaderFormBox, ui::FrameStyle::Single, attr);
  console.screen.write(23, 15, "Enter the number of tickets: ", attr);
  console.screen.write(23, 16, "How many numbers will you wheel: ", attr);
  console.screen.write(23, 17, "Enter the system description:", attr);
  return box;
}

// The header form until its counts are within bounds (true) or it is abandoned (false). On acceptance the
// counts and the description are in session.current.
bool EditHeader(Session& session) {
  ui::Console& console = session.program.console;
  ui::Popup box = OpenHeaderBox(console);
  bool rejected = false;
  for (;;) {
    // Built anew from session.current in each round, so after a rejected entry the form shows the
    // values from before the edit, not what was typed.
    HeaderTexts texts = TextsOf(session.current);
    if (rejected) console.beep();
    console.showCursor();
    ui::Form form = HeaderForm(session, texts);
    const int end = ui::RunForm(console, form, 1);
    if (!ui::FormAccepted(end)) {
      console.hideCursor();
      return false;
    }
    const int tickets = text::TextToInt(texts.tickets);
    const int wheeled = text::TextToInt(texts.wheeled);
    // An empty or non-numeric field reads as 0 and fails the lower bound, so it needs no check of
    // its own.
    if (tickets >= 1 && tickets <= MostTickets(session.countDrawn) && wheeled >= 1 &&
        wheeled <= HighestWheeled(session)) {
      box.close();
      // The session changes only once both counts have passed. EditTickets then takes its number
      // of fields and its highest allowed position from these values.
      session.current.ticketCount = static_cast<std::uint8_t>(tickets);
      session.current.numbersWheeled = static_cast<std::uint8_t>(wheeled);
      session.current.description = texts.description;
      return true;
    }
    rejected = true;
  }
}

// Each ticket's positions as the form edits them: two digits a position, the game's first k.
std::string PositionsText(const store::TicketRow& row, int countDrawn) {
  std::string text;
  for (int j = 0; j < countDrawn; ++j) {
    const int position = row[j];
    // Two characters in every case keep position j at text offset 2 * j, which is where RowFrom
    // looks for it.
    if (position > 99) {
      text += "??";
    } else {
      text += static_cast<char>('0' + position / 10);
      text += static_cast<char>('0' + position % 10);
    }
  }
  return text;
}

// The positions of an edited text; an empty or non-numeric pair is 0. Bytes behind k keep the row's own.
store::TicketRow RowFrom(const std::string& text, const store::TicketRow& old, int countDrawn) {
  store::TicketRow row = old;
  for (int j = 0; j < countDrawn; ++j) {
    const std::size_t at = static_cast<std::size_t>(2 * j);
    // With five numbers drawn, "0712" gives 7 and 12, and the three missing pairs become 0.
    const int value = at < text.size() ? text::TextToInt(text.substr(at, 2)) : 0;
    row[j] = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
  }
  return row;
}

// Each field points into texts, so the vector must not grow or go away while the form is in use.
ui::Form TicketForm(Session& session, std::vector<std::string>& texts) {
  ui::Form form = frame::MakeForm(session.program.console, kTicketHelpCol, kTicketHelpRow);
  const TicketLayout layout = LayoutFor(session.countDrawn);
  const std::string picture(static_cast<std::size_t>(2 * session.countDrawn), '#');
  const int count = static_cast<int>(texts.size());
  for (int r = 1; r <= count; ++r) {
    // Tickets run down a column before moving right: ticket 20 is the last in the first column,
    // and ticket 21 has (21 - 1) / 20 = 1 and 20 % 20 = 0, the top of the second.
    const int col = layout.firstCol + layout.colStep * ((r - 1) / kFieldsPerColumn);
    const int row = kListArea.top + (r - 1) % kFieldsPerColumn;
    // The first and last tickets link to each other; with a single ticket both links lead back to
    // itself.
    const int up = r == 1 ? count : r - 1;
    const int down = r == count ? 1 : r + 1;
    form.fields.push_back(Field(col, row, picture, &texts[r - 1], up, down, "Enter ticket number " + std::to_string(r)));
  }
  return form;
}

void ReportRefusedTicket(ui::Console& console, int ticket, const SystemCheck& check, int wheeled) {
  const std::string holds = "Ticket " + std::to_string(ticket) + " holds position " + std::to_string(check.position);
  const char* const again = "Press any key to correct the ticket...";
  // EditTickets calls this only for a fault, so whatever is not a repeated position is reported as
  // one out of range.
  if (check.fault == SystemFault::PositionTwice) {
    ui::ErrorBox(console, holds + " twice.", "A position may stand once on a ticket.", again);
  } else {
    ui::ErrorBox(console, holds + ", outside", "the positions 1 to " + std::to_string(wheeled) + " of this system.", again);
  }
}

// The ticket form until every ticket holds positions the system can fill (true) or it is abandoned
// (false). On acceptance the new rows are in `rows`.
bool EditTickets(Session& session, std::array<store::TicketRow, store::kMaxSystemTickets>& rows) {
  ui::Console& console = session.program.console;
  const int count = session.current.ticketCount;
  std::vector<std::string> texts;
  // All texts are in place before TicketForm takes their addresses; a later push_back could move
  // the strings.
  for (int r = 0; r < count; ++r) texts.push_back(PositionsText(session.current.rows[r], session.countDrawn));
  ui::Form form = TicketForm(session, texts);
  console.showCursor();
  int start = 1;
  for (;;) {
    // The texts are kept between rounds, unlike in EditHeader, so a refused ticket is shown as
    // typed and only needs correcting.
    const int end = ui::RunForm(console, form, start);
    if (!ui::FormAccepted(end)) return false;
    // Each round starts from the session's rows, so the rows behind the ticket count reach the
    // caller unchanged.
    rows = session.current.rows;
    // Zero means no ticket refused. A refusal sets the ticket's number counted from 1, which ends
    // the check at the first fault and makes the next RunForm start in that field.
    start = 0;
    for (int r = 0; r < count && start == 0; ++r) {
      // The old row comes from the session, not from the last attempt, so the bytes behind the
      // game's numbers stay the stored ones.
      rows[r] = RowFrom(texts[r], session.current.rows[r], session.countDrawn);
      const SystemCheck check = CheckTicketRow(rows[r], session.countDrawn, session.current.numbersWheeled);
      if (check.fault == SystemFault::None) continue;
      ReportRefusedTicket(console, r + 1, check, session.current.numbersWheeled);
      start = r + 1;
    }
    if (start == 0) return true;
  }
}

bool AskToSave(ui::Console& console) {
  console.showCursor();
  console.beep();
  console.placeCursor(kSaveCursorCol, kSaveCursorRow);
  const int key = ui::PromptBox(console, kSaveQuestionBox.left, kSaveQuestionBox.top, kSaveQuestionBox.right,
                                kSaveQuestionBox.bottom, "Do you want to save this system? (y/n)  ",
                                ui::Colour(console, ui::Role::ReportBox));
  console.hideCursor();
  // Any key other than y or Y counts as no.
  return key == 'y' || key == 'Y';
}

void DrawEditScreen(Session& session, const std::string& label) {
  ui::Console& console = session.program.console;
  DrawWorkScreen(console, "EDIT A NUMBER SYSTEM - " + label);
  const std::uint8_t key = ui::Colour(console, ui::Role::KeyName);
  const std::uint8_t action = ui::Colour(console, ui::Role::KeyAction);
  console.screen.write(3, kRow25, "Esc", key);
  console.screen.write(14, kRow25, "End", key);
  console.screen.write(6, kRow25, "-Abort", action);
  console.screen.write(17, kRow25, "-Update", action);
}

void Run(Session& session) {
  const int item = RunSelectionMenu(session, "Edit a Number System Menu");
  // The item counts from 1, while the labels and the slots count from 0, hence item - 1 below.
  if (item == kQuitItem) return;
  if (!ReadChosenSlot(session, item)) {
    ShowError(session, "There was an error reading the system", "file.");
    return;
  }
  ui::Console& console = session.program.console;
  // Held in a local so that it lasts until Run returns, whichever way it leaves.
  const ui::Popup legendRow = frame::OpenRow25(console);
  DrawEditScreen(session, session.labels[item - 1]);
  std::array<store::TicketRow, store::kMaxSystemTickets> rows{};
  // Abandoning the header form leaves session.current as it was read, and nothing is written.
  if (!EditHeader(session)) return;
  // Taken after the header form because the counts may have changed. The session's own label keeps
  // the old text until the slot is written.
  const std::string label = store::SystemLabel(session.current);
  DrawWorkTitle(console, "EDIT A NUMBER SYSTEM - " + label);
  const bool accepted = EditTickets(session, rows);
  console.hideCursor();
  if (accepted) {
    const bool save = AskToSave(console);
    // WriteSlot below writes session.current, so the edited rows must be in it first. Copying
    // ticketCount rows is enough, since EditTickets left the others equal.
    std::copy_n(rows.begin(), session.current.ticketCount, session.current.rows.begin());
    if (save) {
      platform::FileSystem& files = session.program.platform.files;
      if (WriteSlot(files, session.wheelFile, item - 1, session.current)) {
        // The file holds the new system from the rename on: the label follows it even when the disk
        // did not confirm the write.
        session.labels[item - 1] = label;
        // WriteSlot returns true in this case too, so only the error code tells an unconfirmed
        // save from a confirmed one.
        if (files.error() == platform::doserr::kNotConfirmed) {
          files.clearError();
          ShowError(session, "The number system was saved, but the", "disk did not confirm it was written.");
        }
      } else {
        // Cleared once reported here, so that the failed write does not linger as the file
        // system's current error.
        session.program.platform.files.clearError();
        ShowError(session, "There was an error writing to the", "system file.");
      }
    }
  }
}

}  // namespace

void EditNumberSystem(Session& session) {
  // Lives until Run has returned, so its clean-up also follows each of Run's early returns.
  const SubFunctionScreen screen(session);
  Run(session);
}

}  // namespace systems
