// SPDX-License-Identifier: GPL-3.0-or-later
#include "systems/tickets.h"

#include <algorithm>
#include <array>

#include "ui/screen.h"

namespace systems {

namespace {

// Checks stored systems, turns their rows into tickets and formats those. CheckSystem applies
// CheckTicketRow to the used rows and stops at the first fault; PlayTickets then replaces
// positions by picked numbers without reporting faults, so a caller who wants them named runs the
// check first. TicketLine prints through SortedTicket, and the two name functions stand apart.
constexpr int kFormRows = 20;
constexpr std::size_t kTicketNameWidth = 8;

}  // namespace

int MostTickets(int countDrawn) { return countDrawn == 7 ? 5 * kFormRows : 6 * kFormRows; }

SystemCheck CheckTicketRow(const store::TicketRow& row, int countDrawn, int numbersWheeled) {
  // One flag for each value a byte can have, indexed by the position itself.
  std::array<bool, 256> seen{};
  for (int j = 0; j < countDrawn && j < store::kTicketRowWidth; ++j) {
    const int position = row[j];
    if (position < 1 || position > numbersWheeled) return {SystemFault::PositionOutside, 0, position};
    if (seen[position]) return {SystemFault::PositionTwice, 0, position};
    seen[position] = true;
  }
  return {};
}

SystemCheck CheckSystem(const store::NumberSystem& system, int countDrawn) {
  // This comes before the loop, which would otherwise index rows beyond those the record holds.
  if (system.ticketCount > store::kMaxSystemTickets) return {SystemFault::TooManyTickets, system.ticketCount, 0};
  for (int r = 0; r < system.ticketCount; ++r) {
    SystemCheck check = CheckTicketRow(system.rows[r], countDrawn, system.numbersWheeled);
    if (check.fault != SystemFault::None) {
      // CheckTicketRow knows only its own row and leaves ticket at 0; the 1-based number is filled
      // in here.
      check.ticket = r + 1;
      return check;
    }
  }
  return {};
}

std::vector<store::Ticket> PlayTickets(const store::NumberSystem& system, const store::PickFileImage& picks) {
  const int count = std::min<int>(system.ticketCount, store::kMaxSystemTickets);
  std::vector<store::Ticket> tickets(static_cast<std::size_t>(count));
  for (int r = 0; r < count; ++r) {
    for (int j = 0; j < store::kTicketRowWidth; ++j) {
      const std::size_t position = system.rows[r][j];
      // The position is used without taking 1 off, because the record's byte 0 is not a picked
      // number: position 1 reads picks[1].
      tickets[r][j] = position < picks.size() ? picks[position] : 0;
    }
  }
  return tickets;
}

store::Ticket SortedTicket(const store::Ticket& ticket, int countDrawn) {
  store::Ticket sorted = ticket;
  // Only the first k places are sorted; with k = 6 the seventh byte stays where it is.
  const int k = std::clamp(countDrawn, 0, static_cast<int>(store::kTicketSize));
  std::sort(sorted.begin(), sorted.begin() + k);
  return sorted;
}

std::string TicketLine(const store::Ticket& ticket, int countDrawn) {
  const store::Ticket sorted = SortedTicket(ticket, countDrawn);
  std::string line;
  for (int j = 0; j < countDrawn && j < static_cast<int>(store::kTicketSize); ++j) {
    if (j > 0) line += ' ';
    line += store::TicketNumberText(sorted[j]);
  }
  return line;
}

std::string DefaultTicketName(const std::string& pickFileName) {
  // Shown as the picker showed the pick file: a byte it cannot show is a "?", which a name cannot hold,
  // so such a default is refused with its message instead of making a name the user never saw.
  std::string name = ui::ShownName(pickFileName, kTicketNameWidth);
  const std::size_t point = name.find('.');
  if (point != std::string::npos) name.erase(point);
  return ui::UpperCase(name);
}

TicketNameProblem CheckTicketName(const std::string& name) {
  if (name.empty()) return TicketNameProblem::Empty;
  for (const char c : name) {
    // Where char is signed, a byte above 127 would be negative and fall under the test for less
    // than 32, so the comparison is made unsigned.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || c == '*' || c == '?' || byte < 32 || byte == 127) {
      return TicketNameProblem::RefusedCharacter;
    }
  }
  return TicketNameProblem::None;
}

}  // namespace systems
