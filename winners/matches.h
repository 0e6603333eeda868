// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Checking tickets against a drawing: the ticket text, the match count, the tally of match counts.
#include <array>
#include <string>

#include "store/records.h"
#include "store/ticket_file.h"

namespace winners {

// The drawn numbers as the drawing stores them: two-character texts.
using DrawnNumbers = std::array<std::string, store::kMaxNumbers>;

struct MatchTally {
  std::array<int, store::kMaxNumbers + 1> counts{};  // tickets by match count 0 to 7
  int tickets = 0;
};

// The first k numbers ascending, each two characters and a blank: "04 11 17 25 33 41 ".
std::string TicketText(const store::Ticket& ticket, int countDrawn);
// How many different drawn numbers stand among the ticket's first k. A number the ticket holds twice
// counts once, and a byte that is no lottery number never matches.
int MatchCount(const store::Ticket& ticket, int countDrawn, const DrawnNumbers& drawn);
void Count(MatchTally& tally, int matches);

// The counter as the summary and the paper show it: at least two digits.
std::string CounterText(int value);

}  // namespace winners
