// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/wins.h"

#include <algorithm>
#include <array>

namespace analysis {

// Compares tickets with drawings and tallies the results. WinsOf takes each ticket through all the
// drawings; SharedWithDrawing gives the count for one pair, and that count is the index into the
// ticket's matches. Finished tickets are added to the totals. The best dates follow the order of
// the drawings passed in, so these must come oldest first.
int SharedWithDrawing(const store::Ticket& ticket, const Drawing& drawing, int count) {
  std::array<bool, 256> drawn{};
  for (int s = 0; s < count; ++s) drawn[drawing.numbers[static_cast<std::size_t>(s)]] = true;
  int shared = 0;
  for (int s = 0; s < count && s < static_cast<int>(store::kTicketSize); ++s) {
    const std::uint8_t number = ticket[static_cast<std::size_t>(s)];
    if (!store::IsLotteryNumber(number) || !drawn[number]) continue;
    drawn[number] = false;  // counted once however often the ticket holds it
    ++shared;
  }
  return shared;
}

Wins WinsOf(const Lottery& lottery, std::span<const Drawing> drawings, const std::vector<store::Ticket>& tickets) {
  // Capped so that begin() + k stays within the ticket. For k = 6 the tallies need seven slots, 0
  // to 6.
  const int k = std::min<int>(lottery.count, static_cast<int>(store::kTicketSize));
  Wins wins;
  wins.drawings = static_cast<int>(drawings.size());
  wins.totals.assign(static_cast<std::size_t>(k) + 1, 0);
  wins.tickets.reserve(tickets.size());
  for (const store::Ticket& ticket : tickets) {
    TicketWins ticketWins;
    ticketWins.numbers.assign(ticket.begin(), ticket.begin() + k);
    ticketWins.matches.assign(static_cast<std::size_t>(k) + 1, 0);
    for (const Drawing& drawing : drawings) {
      const int shared = SharedWithDrawing(ticket, drawing, k);
      ++ticketWins.matches[static_cast<std::size_t>(shared)];
      // A better result drops the earlier dates, and the next test then records this one: shared
      // counts 2, 3, 3, 1 leave the second and third dates. Since best starts at 0, a ticket that
      // never matches keeps an empty list.
      if (shared > ticketWins.best) {
        ticketWins.best = shared;
        ticketWins.bestDates.clear();
      }
      if (shared == ticketWins.best && shared > 0) ticketWins.bestDates.push_back(drawing.date);
    }
    // The totals and the overall best are taken before ticketWins is moved from.
    for (std::size_t j = 0; j < ticketWins.matches.size(); ++j) wins.totals[j] += ticketWins.matches[j];
    wins.best = std::max(wins.best, ticketWins.best);
    wins.tickets.push_back(std::move(ticketWins));
  }
  return wins;
}

}  // namespace analysis
