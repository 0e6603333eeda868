// SPDX-License-Identifier: GPL-3.0-or-later
#include "winners/matches.h"

#include <algorithm>

#include "text/numbers.h"

namespace winners {

namespace {

// Keeps the count a valid offset into a ticket, since begin() + k must not pass the end: -1
// becomes 0, and a count above kTicketSize becomes kTicketSize.
int Clamped(int countDrawn) { return std::clamp(countDrawn, 0, static_cast<int>(store::kTicketSize)); }

}  // namespace

std::string TicketText(const store::Ticket& ticket, int countDrawn) {
  const int k = Clamped(countDrawn);
  // Sorts a copy, so the caller's ticket keeps its stored order; positions from k on are neither
  // sorted nor written.
  store::Ticket sorted = ticket;
  std::sort(sorted.begin(), sorted.begin() + k);
  std::string text;
  for (int j = 0; j < k; ++j) text += store::TicketNumberText(sorted[j]) + " ";
  return text;
}

int MatchCount(const store::Ticket& ticket, int countDrawn, const DrawnNumbers& drawn) {
  const int k = Clamped(countDrawn);
  int matches = 0;
  for (int d = 0; d < k && d < static_cast<int>(drawn.size()); ++d) {
    // A drawn number stored twice in a damaged drawing is still one number.
    if (std::find(drawn.begin(), drawn.begin() + d, drawn[d]) != drawn.begin() + d) continue;
    // Numbers are compared as text, in the form TicketNumberText gives, because the drawing holds
    // texts rather than values.
    const bool onTicket = std::any_of(ticket.begin(), ticket.begin() + k, [&](std::uint8_t number) {
      return store::IsLotteryNumber(number) && store::TicketNumberText(number) == drawn[d];
    });
    if (onTicket) ++matches;
  }
  return matches;
}

void Count(MatchTally& tally, int matches) {
  ++tally.tickets;
  // The clamp keeps the index inside counts, so the counts add up to tickets.
  ++tally.counts[static_cast<std::size_t>(std::clamp(matches, 0, store::kMaxNumbers))];
}

std::string CounterText(int value) {
  return text::ZeroPadTwo(std::to_string(value));
}

}  // namespace winners
