// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printed tickets of a played system: a page header, then the tickets in groups of five, 40 a page.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "store/ticket_file.h"
#include "store/wheel_file.h"
#include "platform/clock.h"

namespace systems {

struct TicketPrintout {
  platform::LocalTime time;
  std::string lotteryName;              // the capitalised name; printed in capitals
  std::string label;                    // the slot's SystemLabel
  std::string pickFileName;             // the file's own name, without a directory
  std::vector<std::uint8_t> played;     // the first W picked numbers, in file order
  std::array<std::string, store::kDescriptionLines> description;
  std::vector<store::Ticket> tickets;
  int countDrawn = 6;
};

// The whole printout: CR LF line ends, a form-feed line after every 40th ticket and at the end.
std::string TicketPrintoutText(const TicketPrintout& printout);

// A file name as paper shows it: at most 12 characters, cut before its first ".", in lower case with
// each word's first letter in capitals (LUCKY.PIK gives Lucky).
std::string PrintedFileName(const std::string& fileName);

}  // namespace systems
