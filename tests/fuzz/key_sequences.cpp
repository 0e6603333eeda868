// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the whole program with arbitrary keys and file faults: it must never crash, hang or touch memory
// out of range, and the lottery and pick files it leaves must be sound (a pick file: 100 bytes, a count of
// 1 to 99, numbers of the lottery, none twice). The random numbers of Quick Picks come from a fixed seed.
//
// Input: the first byte chooses the starting directory (its low five bits, modulo the count of
// robustness::Start) and the colour scheme (bit 7 set: monochrome); every further byte is a key code of its own value, but for E0 to
// EF, which inject a file fault (robustness::Fault) at that moment. When the keys run out every fault is
// lifted and Esc and Enter are answered for a while, so whatever the program was writing gets finished,
// as a user leaving the program would; then the files are judged.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/robustness/monkey_harness.h"

namespace {

void Fail(const std::string& what, const robustness::MonkeyRun& run) {
  std::fprintf(stderr, "\nkey_sequences: %s\n", what.c_str());
  for (int row = 1; row <= ui::Screen::kRows; ++row) {
    std::fprintf(stderr, "|%s|\n", run.lastScreen().rowText(row).c_str());
  }
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size == 0) return 0;
  const auto start = static_cast<robustness::Start>((bytes[0] & 0x1F) % robustness::kStartCount);
  const bool colour = (bytes[0] & 0x80) == 0;
  robustness::MonkeyRun run(start, robustness::StepsFromBytes(bytes + 1, size - 1), colour);
  const robustness::Ending ending = run.run();
  if (ending == robustness::Ending::Looping) Fail("the program looped without reading a key", run);
  for (const std::string& name : run.namesWithPaths()) {
    Fail("a file name reached past the current directory: " + name, run);
  }
  const std::vector<std::string> problems = run.fileViolations();
  if (!problems.empty()) Fail(std::string("start ") + robustness::StartName(start) + ": " + problems.front(), run);
  return 0;
}
