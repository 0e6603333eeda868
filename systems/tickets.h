// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Playing a number system on a pick file: the check that a stored system can be played, the tickets it
// yields, and how a ticket is written on screen.
#include <string>
#include <vector>

#include "store/pick_file.h"
#include "store/ticket_file.h"
#include "store/wheel_file.h"

namespace systems {

// The most tickets the ticket form can hold: six columns of 20, five for pick-7 games.
int MostTickets(int countDrawn);

// What keeps a stored system from being played: its rows hold positions of the picked list, and a
// position outside 1 to W would fetch the pick file's count byte or filler instead of a picked number.
enum class SystemFault { None, TooManyTickets, PositionOutside, PositionTwice };
struct SystemCheck {
  SystemFault fault = SystemFault::None;
  int ticket = 0;    // 1-based row at fault
  int position = 0;  // the position at fault
};

// The first k positions of one row.
SystemCheck CheckTicketRow(const store::TicketRow& row, int countDrawn, int numbersWheeled);
// Every used row of the system; a ticket count above the rows the record holds is a fault too.
SystemCheck CheckSystem(const store::NumberSystem& system, int countDrawn);

// Each ticket's byte j is the byte of the pick record at the position row[j]. All seven bytes of a row
// are mapped; a position past the record (only possible behind the game's k) yields 0.
std::vector<store::Ticket> PlayTickets(const store::NumberSystem& system, const store::PickFileImage& picks);

// The first k numbers ascending.
store::Ticket SortedTicket(const store::Ticket& ticket, int countDrawn);
// The first k numbers ascending, two characters each, one blank between them: "04 11 17 25 33 41".
std::string TicketLine(const store::Ticket& ticket, int countDrawn);

// The pick file name as the default ticket file name: at most 8 characters, cut before its first ".",
// in capitals (LUCKY.PIK gives LUCKY), a byte outside printable ASCII shown as "?".
std::string DefaultTicketName(const std::string& pickFileName);

// A name the user typed for a ticket file: not empty, and none of the characters that would reach another
// directory, act as a wildcard, or could not be typed again ("/", "\\", "*", "?", control characters).
enum class TicketNameProblem { None, Empty, RefusedCharacter };
TicketNameProblem CheckTicketName(const std::string& name);

}  // namespace systems
