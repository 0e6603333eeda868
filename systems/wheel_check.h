// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Checks a wheel file: per used slot its label, description, proved guarantee table, faulty positions, and
// whether each guarantee its description states ("3 IF 3") is kept.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "systems/wheel_guarantee.h"
#include "systems/wheel_system.h"

namespace systems::wheel {

enum class CheckStatus {
  Sound = 0,         // every used slot is well formed and every stated guarantee proved
  Faulty = 1,        // a slot has a fault or a stated guarantee is not kept or not proved
  NotWheelFile = 2,  // unreadable, or too short for 20 systems
};

// "t IF p" as a description states it.
struct StatedGuarantee {
  int match = 0;
  int drawn = 0;
};

std::vector<StatedGuarantee> StatedGuarantees(const std::vector<std::string>& description);
// The W a description names ("12 NUMBERS", "YOUR 12"); every one it names.
std::vector<int> StatedNumbers(const std::vector<std::string>& description);

struct SlotReport {
  int slot = 0;  // 1-based
  store::NumberSystem system;
  Guarantee guarantee;
  std::vector<RowFault> rowFaults;
  std::vector<std::string> notes;     // what each stated guarantee came to
  std::vector<std::string> problems;  // faults that make the slot unsound
};

// Checks one stored system of a pick-k file.
SlotReport CheckSystem(const store::NumberSystem& system, int slot, int pick,
                       std::uint64_t stepBudget = kDefaultProofSteps);

// 5, 6 or 7 from a name like WHEEL6.SYS (any directory, any case); 0 otherwise.
int PickFromFileName(const std::string& path);

// Writes the report of the file to `out` and says how it stands.
CheckStatus CheckWheelFile(const std::string& path, int pick, std::ostream& out,
                           std::uint64_t stepBudget = kDefaultProofSteps);

}  // namespace systems::wheel
