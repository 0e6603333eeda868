// SPDX-License-Identifier: GPL-3.0-or-later
#include "systems/wheel_system.h"

#include <algorithm>
#include <cstdint>

namespace systems::wheel {

int TicketLimit(int pick) { return pick == 7 ? 100 : store::kMaxSystemTickets; }

Wheel WheelFromSystem(const store::NumberSystem& system, int pick, std::vector<RowFault>* faults) {
  Wheel wheel;
  wheel.pick = pick;
  wheel.numbers = system.numbersWheeled;
  // A stored count above kMaxSystemTickets is cut to it, so the loop stays within that many rows.
  const int used = std::min<int>(system.ticketCount, store::kMaxSystemTickets);
  const int width = std::clamp(pick, 0, store::kTicketRowWidth);
  for (int r = 0; r < used; ++r) {
    Ticket ticket;
    for (int j = 0; j < width; ++j) {
      const int position = system.rows[r][j];
      // Range is tested before repetition, so a zero byte counts as outside even when it occurs
      // twice. With pick 6 and 12 numbers, the row 3 5 5 0 14 1 gives the ticket 1 3 5 and three
      // faults: 5 repeated, 0 and 14 outside.
      if (position < 1 || position > wheel.numbers) {
        if (faults) faults->push_back({r + 1, position, RowFault::Kind::OutsidePicks});
      } else if (std::find(ticket.begin(), ticket.end(), position) != ticket.end()) {
        if (faults) faults->push_back({r + 1, position, RowFault::Kind::Repeated});
      } else {
        ticket.push_back(position);
      }
    }
    std::sort(ticket.begin(), ticket.end());
    // A ticket left short or empty by faults is still added, so ticket r + 1 in a fault stays the
    // wheel's ticket at index r.
    wheel.tickets.push_back(std::move(ticket));
  }
  return wheel;
}

store::NumberSystem SystemFromWheel(const Wheel& wheel, const std::vector<std::string>& description) {
  store::NumberSystem system;
  system.ticketCount = static_cast<std::uint8_t>(wheel.tickets.size());
  system.numbersWheeled = static_cast<std::uint8_t>(wheel.numbers);
  // Description lines beyond what the stored form holds are dropped, and lines not given keep
  // their default.
  for (std::size_t line = 0; line < system.description.size() && line < description.size(); ++line) {
    system.description[line] = description[line];
  }
  for (std::size_t r = 0; r < wheel.tickets.size() && r < system.rows.size(); ++r) {
    const Ticket& ticket = wheel.tickets[r];
    for (std::size_t j = 0; j < ticket.size() && j < system.rows[r].size(); ++j) {
      system.rows[r][j] = static_cast<std::uint8_t>(ticket[j]);
    }
  }
  return system;
}

void SortTickets(Wheel& wheel) {
  // Each ticket is sorted first because the tickets are then compared position by position: 5 1
  // and 2 4 become 1 5 and 2 4, in that order.
  for (Ticket& ticket : wheel.tickets) std::sort(ticket.begin(), ticket.end());
  std::sort(wheel.tickets.begin(), wheel.tickets.end());
}

std::string FaultText(const RowFault& fault, int numbers) {
  const std::string where = " on ticket " + std::to_string(fault.ticket);
  if (fault.kind == RowFault::Kind::Repeated) {
    return "position " + std::to_string(fault.position) + " repeated" + where;
  }
  return "position " + std::to_string(fault.position) + where + " is outside 1 to " + std::to_string(numbers);
}

}  // namespace systems::wheel
