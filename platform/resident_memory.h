// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How much memory the process holds, for the benchmarks that weigh a command's peak against its input.
#include <cstddef>
#include <string>
#include <vector>

namespace platform::resident_memory {

// Bytes resident now, and the most since the start or the last ResetPeak; 0 where the system cannot tell.
std::size_t Now();
std::size_t Peak();
// Starts the peak again from what is resident now; false where the system cannot.
bool ResetPeak();

// Runs a program (argv[0] a path) with its output thrown away, waits for it and gives its exit status and
// the peak of its resident set in bytes; -1 when it could not be run or did not exit.
int RunForPeak(const std::vector<std::string>& argv, std::size_t& peak);

}  // namespace platform::resident_memory
