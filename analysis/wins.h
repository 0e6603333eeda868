// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every ticket of a ticket file against every drawing of the history, by the Winner's Circle's rule.
#include <span>
#include <vector>

#include "analysis/history.h"
#include "store/ticket_file.h"

namespace analysis {

struct TicketWins {
  std::vector<int> numbers;               // the ticket's first k numbers, as stored
  int best = 0;                           // the most numbers it shared with one drawing
  std::vector<int> matches;               // drawings by numbers shared, 0..k
  std::vector<store::CalendarDate> bestDates;  // the drawings of its best, oldest first
};

struct Wins {
  int drawings = 0;
  std::vector<TicketWins> tickets;
  std::vector<long long> totals;          // ticket-drawings by numbers shared, 0..k, over all tickets
  int best = 0;
};

// How many different drawn numbers stand among the ticket's first k: a number the ticket holds twice counts
// once, and a byte that is no lottery number never matches.
int SharedWithDrawing(const store::Ticket& ticket, const Drawing& drawing, int count);

Wins WinsOf(const Lottery& lottery, std::span<const Drawing> drawings, const std::vector<store::Ticket>& tickets);

}  // namespace analysis
