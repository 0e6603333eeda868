// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A number system seen as a design: each ticket is the set of pick-list positions it holds. Free of screen
// code, so the wheel tool and the tests use it without a terminal.
#include <string>
#include <vector>

#include "store/wheel_file.h"

namespace systems::wheel {

// Sorted, distinct positions 1..W.
using Ticket = std::vector<int>;

struct Wheel {
  int pick = 0;     // k: numbers on a ticket, the count a drawing has
  int numbers = 0;  // W: picked numbers the system spreads
  std::vector<Ticket> tickets;
};

// Something in a stored row that keeps a ticket from holding k distinct picked numbers.
struct RowFault {
  enum class Kind { OutsidePicks, Repeated };
  int ticket = 0;    // 1-based
  int position = 0;  // the byte as stored
  Kind kind = Kind::OutsidePicks;
};

// Most tickets Edit lets a system have: 120, and 100 for pick-7 games.
int TicketLimit(int pick);

// The used rows of a stored system as position sets. A position outside 1..W or repeated on its ticket is
// left out of the ticket (it cannot help the guarantee) and reported in faults.
Wheel WheelFromSystem(const store::NumberSystem& system, int pick, std::vector<RowFault>* faults = nullptr);

// The stored form: rows in ticket order, bytes behind position k and unused rows zero.
store::NumberSystem SystemFromWheel(const Wheel& wheel, const std::vector<std::string>& description);

// Tickets sorted by their positions, so a design has one stored form whatever order a search left it in.
void SortTickets(Wheel& wheel);

// "position 23 on ticket 4 is outside 1 to 12" and the like.
std::string FaultText(const RowFault& fault, int numbers);

}  // namespace systems::wheel
