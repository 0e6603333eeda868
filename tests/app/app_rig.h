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
#include "support/rig.h"
#include "ui/platform/keys.h"
#include "ui/screen.h"

namespace app_test {

using testing_support::Rig;
using ui::Attr;

inline constexpr std::uint8_t kRedOnGrey = Attr(ui::kRed, ui::kLightGrey);
inline constexpr std::uint8_t kBlackOnGrey = Attr(ui::kBlack, ui::kLightGrey);
inline constexpr std::uint8_t kWhiteOnGreen = Attr(ui::kWhite, ui::kGreen);

struct Drawing {
  std::string date;
  store::DrawingNumbers numbers{"00", "00", "00", "00", "00", "00", "00"};
};

// A pick-`count` lottery for numbers 1 to 49 holding the drawings in the order given.
inline void WriteLottery(const std::string& fileName, const std::vector<Drawing>& drawings, int count = 6) {
  store::HeaderRecord header;
  header.recordCount = static_cast<std::int16_t>(drawings.size() + 1);
  header.name = ui::UpperCase(fileName.substr(0, fileName.rfind('.')));
  header.highest = 49;
  header.lowest = 1;
  header.count = static_cast<std::uint8_t>(count);
  const store::RecordImage headerImage = store::EncodeHeader(header);
  std::vector<std::uint8_t> bytes(headerImage.begin(), headerImage.end());
  for (const Drawing& d : drawings) {
    store::DrawingRecord record;
    record.status = store::kStatusInUse;
    record.date = d.date;
    record.numbers = d.numbers;
    const store::RecordImage image = store::EncodeDrawing(record);
    bytes.insert(bytes.end(), image.begin(), image.end());
  }
  testing_support::WriteFileBytes(fileName, bytes);
}

// Runs the program until its script of keys is used up, leaving the rig's screen as it was when the program
// asked for one more key. False when the run ended before that.
inline bool RunUntilKeysRunOut(Rig& rig) {
  try {
    app::RunPickwell(rig.program);
  } catch (const ui::ScriptExhausted&) {
    return true;
  }
  return false;
}

// Runs the program to its end; the script must hold every key it asks for.
inline app::RunEnd RunToEnd(Rig& rig) { return app::RunPickwell(rig.program); }

inline std::string TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

inline bool ScreenIsClear(const ui::Screen& screen) {
  for (int r = 1; r <= ui::Screen::kRows; ++r) {
    for (int c = 1; c <= ui::Screen::kCols; ++c) {
      if (!(screen.at(c, r) == ui::Cell{})) return false;
    }
  }
  return true;
}

}  // namespace app_test
