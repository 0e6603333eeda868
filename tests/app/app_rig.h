// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers for the shell's tests: lottery files written byte by byte, whole runs on the rig, and the
// colours the shell's screens use.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/shell.h"
#include "store/records.h"
#include "support/picture.h"
#include "support/rig.h"
#include "support/store_files.h"
#include "platform/keys.h"
#include "ui/screen.h"

namespace app_test {

using testing_support::Rig;
using testing_support::TrimRight;
using platform::Attr;

inline constexpr std::uint8_t kRedOnGrey = Attr(platform::kRed, platform::kLightGrey);
inline constexpr std::uint8_t kBlackOnGrey = Attr(platform::kBlack, platform::kLightGrey);
inline constexpr std::uint8_t kWhiteOnGreen = Attr(platform::kWhite, platform::kGreen);

struct Drawing {
  std::string date;
  store::DrawingNumbers numbers{"00", "00", "00", "00", "00", "00", "00"};
};

// A pick-`count` lottery for numbers 1 to 49 holding the drawings in the order given.
inline void WriteLottery(const std::string& fileName, const std::vector<Drawing>& drawings, int count = 6) {
  std::vector<store::RecordImage> records;
  for (const Drawing& d : drawings) {
    store::DrawingRecord record;
    record.status = store::kStatusInUse;
    record.date = d.date;
    record.numbers = d.numbers;
    records.push_back(store::EncodeDrawing(record));
  }
  const std::string upperName = ui::UpperCase(fileName.substr(0, fileName.rfind('.')));
  testing_support::WriteFileBytes(fileName, testing_support::LotteryBytes(upperName, count, records));
}

// Runs the program until its script of keys is used up, leaving the rig's screen as it was when the program
// asked for one more key. False when the run ended before that.
inline bool RunUntilKeysRunOut(Rig& rig) {
  try {
    app::RunPickwell(rig.program);
  } catch (const platform::ScriptExhausted&) {
    return true;
  }
  return false;
}

// Runs the program to its end; the script must hold every key it asks for.
inline app::RunEnd RunToEnd(Rig& rig) { return app::RunPickwell(rig.program); }

inline bool ScreenIsClear(const ui::Screen& screen) {
  for (int r = 1; r <= ui::Screen::kRows; ++r) {
    for (int c = 1; c <= ui::Screen::kCols; ++c) {
      if (!(screen.at(c, r) == platform::Cell{})) return false;
    }
  }
  return true;
}

}  // namespace app_test
