// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ticket file: 7-byte records, one ticket each, no header; a short tail is not a ticket.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "store/records.h"

namespace store {

constexpr std::size_t kTicketSize = 7;
// The numbers in the order of the system's ticket row; only the game's first 5, 6 or 7 count.
using Ticket = std::array<std::uint8_t, kTicketSize>;

std::vector<std::uint8_t> EncodeTickets(const std::vector<Ticket>& tickets);
std::vector<Ticket> DecodeTickets(const std::uint8_t* bytes, std::size_t size);

// Pick, ticket and wheel files come from disk and may hold any byte. A lottery number is 1 to 99.
constexpr bool IsLotteryNumber(std::uint8_t number) { return number >= 1 && number <= kHighestNumberServed; }
// Two digits with a leading zero ("07"); "??" for a byte that is no lottery number, so layouts hold.
std::string TicketNumberText(std::uint8_t number);

}  // namespace store
