// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Designs as the hunting tools read and write them: a ticket a line, its numbers 1..W separated by blanks.
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "systems/wheel_system.h"

namespace hunt {

// The tickets of blocks given as bits, point 0 the lowest.
inline systems::wheel::Wheel WheelOfBlocks(int numbers, int pick, const std::vector<std::uint32_t>& blocks) {
  systems::wheel::Wheel wheel;
  wheel.numbers = numbers;
  wheel.pick = pick;
  for (std::uint32_t block : blocks) {
    systems::wheel::Ticket ticket;
    for (int p = 0; p < numbers; ++p) {
      if (block >> p & 1u) ticket.push_back(p + 1);
    }
    wheel.tickets.push_back(ticket);
  }
  return wheel;
}

// The tickets in `path` (numbers outside 1..numbers left out), or nothing when it cannot be read.
inline std::optional<systems::wheel::Wheel> ReadTickets(const std::string& path, int numbers, int pick) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  systems::wheel::Wheel wheel;
  wheel.numbers = numbers;
  wheel.pick = pick;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    systems::wheel::Ticket ticket;
    int n = 0;
    while (words >> n) {
      if (n >= 1 && n <= numbers) ticket.push_back(n);
    }
    if (!ticket.empty()) wheel.tickets.push_back(ticket);
  }
  return wheel;
}

// Whether every ticket was written.
inline bool WriteTickets(const std::string& path, const systems::wheel::Wheel& wheel) {
  std::ofstream out(path);
  for (const systems::wheel::Ticket& ticket : wheel.tickets) {
    for (std::size_t i = 0; i < ticket.size(); ++i) out << (i ? " " : "") << ticket[i];
    out << "\n";
  }
  out.close();
  return static_cast<bool>(out);
}

}  // namespace hunt
