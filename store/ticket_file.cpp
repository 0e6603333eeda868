// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/ticket_file.h"
#include "text/numbers.h"

#include <algorithm>

namespace store {

std::vector<std::uint8_t> EncodeTickets(const std::vector<Ticket>& tickets) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(tickets.size() * kTicketSize);
  for (const Ticket& ticket : tickets) bytes.insert(bytes.end(), ticket.begin(), ticket.end());
  return bytes;
}

std::vector<Ticket> DecodeTickets(const std::uint8_t* bytes, std::size_t size) {
  // The division drops a short tail: 20 bytes give two tickets and the last 6 are ignored. Null
  // bytes give no tickets, so the loop never touches the pointer.
  std::vector<Ticket> tickets(bytes == nullptr ? 0 : size / kTicketSize);
  for (std::size_t i = 0; i < tickets.size(); ++i) {
    std::copy_n(bytes + i * kTicketSize, kTicketSize, tickets[i].begin());
  }
  return tickets;
}

}  // namespace store

namespace store {

std::string TicketNumberText(std::uint8_t number) {
  // Refusing 100 and up also keeps the text at two characters.
  if (!IsLotteryNumber(number)) return "??";
  return text::ZeroPad(number, 2);
}

}  // namespace store
