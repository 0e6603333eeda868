#pragma once
// The wheel file: 20 slots of 953-byte number systems. A system lists, per ticket, which positions of the
// picked numbers go on that ticket.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace store {

constexpr std::size_t kNumberSystemSize = 953;
constexpr int kSystemSlots = 20;
constexpr int kMaxSystemTickets = 120;
constexpr int kTicketRowWidth = 7;
constexpr int kDescriptionLines = 3;
constexpr std::size_t kDescriptionWidth = 36;
constexpr std::size_t kSystemLabelWidth = 23;

using NumberSystemImage = std::array<std::uint8_t, kNumberSystemSize>;
using TicketRow = std::array<std::uint8_t, kTicketRowWidth>;  // 1-based positions in the pick list

struct NumberSystem {
  std::uint8_t ticketCount = 0;     // 0 marks an empty slot
  std::uint8_t numbersWheeled = 0;  // W
  std::array<std::string, kDescriptionLines> description;
  std::array<TicketRow, kMaxSystemTickets> rows{};
};

// Bytes after a description's length are written as zeros.
NumberSystemImage EncodeNumberSystem(const NumberSystem& system);
// A description length above 36 reads as 36.
NumberSystem DecodeNumberSystem(const NumberSystemImage& image);

// "06 NUMBERS, 010 TICKETS"; 23 blanks for an empty slot.
std::string SystemLabel(const NumberSystem& system);
// "WHEEL5.SYS", "WHEEL6.SYS" or "WHEEL7.SYS" by the count of numbers drawn.
std::string WheelFileName(int countDrawn);

}  // namespace store
