// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The wheel file: 20 slots of 953-byte number systems. A system lists, per ticket, which positions of the
// picked numbers go on that ticket.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/files.h"

namespace store {

constexpr std::size_t kNumberSystemSize = 953;
constexpr int kSystemSlots = 20;
constexpr int kMaxSystemTickets = 120;
constexpr int kTicketRowWidth = 7;
constexpr int kDescriptionLines = 3;
constexpr std::size_t kDescriptionWidth = 36;
constexpr std::size_t kSystemLabelWidth = 23;
constexpr int kMostNumbersWheeled = 99;  // what a system may spread; more marks a damaged slot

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

// "06 NUMBERS, 010 TICKETS"; 23 blanks for an empty slot; "DAMAGED: 120 NUMBERS" for a W above 99.
std::string SystemLabel(const NumberSystem& system);
enum class SlotWrite {
  Written,
  NotConfirmed,  // the file holds the new slot, but the directory could not be flushed (error kNotConfirmed)
  CannotOpen,    // the file could not be opened or read
  NotWheelFile,  // it is too short for 20 systems
  CannotWrite,   // the new file could not be written or put in place; the old one is as it was
};

// The one way a slot is saved (Edit and pickwell-wheels): the file is replaced by one with slot 0..19
// changed and every other byte as it was, through platform::WriteFileWhole. Bytes past the 20 systems are copied
// in pieces, never held in memory whole.
SlotWrite WriteSystemSlot(platform::FileSystem& files, const std::string& name, int slot, const NumberSystem& system);

// "WHEEL5.SYS", "WHEEL6.SYS" or "WHEEL7.SYS" by the count of numbers drawn.
std::string WheelFileName(int countDrawn);

}  // namespace store
