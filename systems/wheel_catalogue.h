// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The systems shipped in WHEEL5.SYS, WHEEL6.SYS and WHEEL7.SYS: which ones, how the generator makes each,
// and the words that state what each guarantees.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "store/wheel_file.h"
#include "systems/wheel_generator.h"
#include "systems/wheel_guarantee.h"

namespace systems::wheel {

struct ShippedSystem {
  CoverTarget target;     // what it guarantees; a full wheel is "k if k" with every k-subset
  int tickets = 0;        // the count the search runs at, found beforehand by lowering the count
  std::uint64_t seed = 1;  // a seed with which the search reaches that count quickly
};

// The 20 systems of the pick-5, pick-6 or pick-7 file in slot order: by guarantee, then by W.
const std::vector<ShippedSystem>& ShippedSystems(int pick);

// The moves the search may spend on one shipped system before it counts as a failure.
constexpr std::uint64_t kShippedSearchMoves = 60'000'000;

// Three lines of at most 35 capitals (what Edit keeps): the headline guarantee and the further steps of the
// proved table in "t IF p" form, then the headline in words.
std::vector<std::string> DescribeSystem(const Wheel& wheel, const Guarantee& guarantee, const CoverTarget& headline);

struct BuiltSystem {
  Wheel wheel;
  Guarantee guarantee;
  store::NumberSystem system;
  std::string problem;  // empty when the system was made at its size and its guarantee proved
};

// Full wheel, construction or search, then the proof of its guarantee.
BuiltSystem BuildShippedSystem(int pick, const ShippedSystem& shipped);

// The 20 records of the pick's wheel file; false with the first problem when a system cannot be made.
// `made` hears of each system as it is made (slot 1..20).
bool BuildWheelFile(int pick, std::vector<std::uint8_t>& bytes, std::string& problem,
                    const std::function<void(int slot, const BuiltSystem&)>& made = {});

}  // namespace systems::wheel
