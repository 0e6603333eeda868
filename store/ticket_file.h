#pragma once
// The ticket file: 7-byte records, one ticket each, no header; a short tail is not a ticket.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace store {

constexpr std::size_t kTicketSize = 7;
// The numbers in the order of the system's ticket row; only the game's first 5, 6 or 7 count.
using Ticket = std::array<std::uint8_t, kTicketSize>;

std::vector<std::uint8_t> EncodeTickets(const std::vector<Ticket>& tickets);
std::vector<Ticket> DecodeTickets(const std::uint8_t* bytes, std::size_t size);

}  // namespace store
