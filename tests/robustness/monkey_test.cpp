// SPDX-License-Identifier: GPL-3.0-or-later
// Random keys from every starting directory: whatever is pressed, the program neither crashes nor hangs, a
// user can always leave it with Esc and Enter, and the lottery files stay sound.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "monkey_checks.h"

namespace robustness {
namespace {

using namespace platform::key;

constexpr int kKeysPerRun = 400;
constexpr std::uint32_t kSeeds = 5;

// Keys by weight, heavy on those that lead into the flows and through them (F1 for Update, F2 for the
// statistics and F10 to print, digits for their items and the fields, End to accept, Esc to leave, y to
// confirm, Enter), light on the rest.
struct Weighted {
  int weight;
  std::vector<int> keys;  // one of them, with equal chance
};

const std::vector<Weighted>& KeyWeights() {
  static const std::vector<Weighted> weights = {
      {80, {kF1}},
      {150, {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'}},
      {70, {kEnd}},
      {60, {kEsc}},
      {40, {'y', 'Y'}},
      {100, {kEnter}},
      {30, {kTab}},
      {10, {kShiftTab}},
      {60, {kF2, kF3, kF4, kF5, kF6, kF6, kF7, kF7, kF8, kF8, kF10}},
      {25, {kF2, kF10}},  // the statistics and printing their reports
      {3, {kF9}},
      {40, {kUp, kDown, kLeft, kRight}},
      {30, {kHome, kPgUp, kPgDn, kIns, kDel}},
      {20, {kBackspace}},
      {20, {kAltD}},
      {30, {'A', 'n', 'z', ' ', '/', '-', '.', 'E', 'e', '*', '?', '~'}},
      {20, {kMouseUp, kMouseDown, kMouseLeft, kMouseRight, kRightButton, kLeftButton}},
  };
  return weights;
}

constexpr int kOddKeyWeight = 10;  // any byte as a key code
constexpr int kFaultWeight = 12;   // one of the injected file faults
constexpr int kDateWeight = 25;    // a date some starting file holds, typed field by field
constexpr int kQuickWeight = 8;    // Quick Picks from its total to the save question

// Dates of the starting files (and an empty one), so Modify and Delete find what they look for.
const std::vector<std::vector<int>>& KnownDates() {
  static const std::vector<std::vector<int>> dates = {
      {'0', '1', kEnter, '0', '1', kEnter, '8', '8', kEnter}, {'2', kEnter, '8', kEnter, '8', '8', kEnter},
      {'0', '1', kEnter, '0', '1', kEnter, '9', '0', kEnter}, {'1', '2', kEnter, '3', '1', kEnter, '9', '9', kEnter},
      {'0', '1', kEnter, '0', '1', kEnter, '0', '0', kEnter}, {kEnter, kEnter, kEnter},
  };
  return dates;
}

// The engine's own output picks, not a standard distribution, so a seed gives the same keys everywhere.
int Below(std::mt19937& engine, int bound) { return static_cast<int>(engine() % static_cast<std::uint32_t>(bound)); }

template <typename T>
const T& OneOf(std::mt19937& engine, const std::vector<T>& choices) {
  return choices[static_cast<std::size_t>(Below(engine, static_cast<int>(choices.size())))];
}

// Quick Picks with counts that reach the numbers: a total, the ranges, a few sources, then Enter through
// the rest; the save question and the name are left to the keys that follow.
const std::vector<std::vector<int>>& QuickWalks() {
  static const std::vector<std::vector<int>> walks = {
      {kF3, '6', kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, '6', kEnter, 'y'},
      {kF3, '1', '0', kEnter, '3', kEnter, '4', kEnter, '2', kEnter, '2', kEnter, '2', kEnter, '2', kEnter},
      {kF3, '5', kEnter, '5', kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, '5', kEnter, '1', kEnter, '7', kEnter},
  };
  return walks;
}

// One key, a typed date, a walk into Quick Picks, or a fault, appended to the steps.
void AddRandomSteps(std::mt19937& engine, std::vector<Step>& steps) {
  int total = kOddKeyWeight + kFaultWeight + kDateWeight + kQuickWeight;
  for (const Weighted& w : KeyWeights()) total += w.weight;
  int pick = Below(engine, total);
  for (const Weighted& w : KeyWeights()) {
    if (pick < w.weight) {
      steps.push_back(KeyStep(OneOf(engine, w.keys)));
      return;
    }
    pick -= w.weight;
  }
  if (pick < kOddKeyWeight) {
    steps.push_back(KeyStep(Below(engine, 256)));
  } else if (pick < kOddKeyWeight + kFaultWeight) {
    steps.push_back(FaultStep(static_cast<Fault>(Below(engine, kFaultCount))));
  } else if (pick < kOddKeyWeight + kFaultWeight + kQuickWeight) {
    for (int key : OneOf(engine, QuickWalks())) steps.push_back(KeyStep(key));
  } else {
    for (int key : OneOf(engine, KnownDates())) steps.push_back(KeyStep(key));
    // Half the time the deletion question that may follow is answered yes.
    if (Below(engine, 2) == 0) steps.push_back(KeyStep('y'));
  }
}

std::vector<Step> RandomSteps(std::uint32_t seed) {
  std::mt19937 engine(seed);
  std::vector<Step> steps;
  while (static_cast<int>(steps.size()) < kKeysPerRun) AddRandomSteps(engine, steps);
  return steps;
}

class MonkeyFromStart : public ::testing::TestWithParam<Start> {};

// Every session on the largest file reads all its 32,766 records; one seed there is enough.
std::uint32_t SeedsFor(Start start) { return start == Start::NearlyFull ? 1 : kSeeds; }

TEST_P(MonkeyFromStart, RandomKeysLeaveTheProgramWhole) {
  const Start start = GetParam();
  for (std::uint32_t seed = 1; seed <= SeedsFor(start); ++seed) {
    const std::uint32_t runSeed = seed * 7919u + static_cast<std::uint32_t>(start);
    RunAndCheck("seed " + std::to_string(runSeed), start, RandomSteps(runSeed), seed % 3 != 0);
  }
}

std::vector<Start> AllStarts() {
  std::vector<Start> starts;
  for (int s = 0; s < kStartCount; ++s) starts.push_back(static_cast<Start>(s));
  return starts;
}

std::string StartParamName(const ::testing::TestParamInfo<Start>& param) { return StartName(param.param); }

INSTANTIATE_TEST_SUITE_P(EveryStart, MonkeyFromStart, ::testing::ValuesIn(AllStarts()), StartParamName);

}  // namespace
}  // namespace robustness
