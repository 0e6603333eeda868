// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers for the Quick Picks tests: lotteries written as files, the program as start-up leaves it on the
// MainMenu, the keys a user types into the count prompts, and the screens the program waited on.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frame/conventions.h"
#include "frame/current_lottery.h"
#include "store/drawing_table.h"
#include "store/lottery_file.h"
#include "support/rig.h"
#include "support/store_files.h"
#include "ui/dialogs.h"
#include "platform/keys.h"
#include "text/numbers.h"
#include "text/names.h"

namespace quick_test {

using testing_support::Rig;
using platform::Attr;

inline constexpr std::uint8_t kBoxText = Attr(platform::kBlack, platform::kLightGrey);
inline constexpr std::uint8_t kTitle = Attr(platform::kRed, platform::kLightGrey);
inline constexpr std::uint8_t kCount = Attr(platform::kLightGrey, platform::kBlue);
inline constexpr std::uint8_t kNumber = Attr(platform::kWhite, platform::kGreen);
inline constexpr std::uint8_t kEditing = Attr(platform::kWhite, platform::kRed);
inline constexpr std::uint8_t kGreenBox = Attr(platform::kWhite, platform::kGreen);
// Monochrome.
inline constexpr std::uint8_t kMonoNumber = Attr(platform::kLightGrey, platform::kBlack);
inline constexpr std::uint8_t kMonoEditing = Attr(platform::kWhite, platform::kBlack);

inline std::string Two(int number) { return text::TwoDigitText(number); }

struct Lottery {
  std::string name = "OHIO";  // upper case, the file's stem
  int lowest = 1;
  int highest = 49;
  int count = 6;
  std::vector<std::vector<int>> drawings;  // oldest first, one a day
};

inline void WriteLottery(const Lottery& lottery) {
  std::vector<store::RecordImage> records;
  for (std::size_t k = 0; k < lottery.drawings.size(); ++k) {
    const int day = static_cast<int>(k);
    const std::string date = Two(day / 28 % 12 + 1) + "/" + Two(day % 28 + 1) + "/" + Two(90 + day / 336);
    std::vector<std::string> texts;
    for (int n : lottery.drawings[k]) texts.push_back(Two(n));
    records.push_back(testing_support::InUseImage(date, texts));
  }
  store::HeaderRecord header;
  header.recordCount = static_cast<std::int16_t>(records.size() + 1);
  header.name = lottery.name;
  header.highest = static_cast<std::uint8_t>(lottery.highest);
  header.lowest = static_cast<std::uint8_t>(lottery.lowest);
  header.count = static_cast<std::uint8_t>(lottery.count);
  testing_support::WriteFileBytes(lottery.name + ".DAT", testing_support::FileImage(header, records));
}

// The program as start-up leaves it with the lottery loaded: History Mode off, the StatusLine on its row-25
// pop-up, every screen the program waits on kept.
inline void StartWith(Rig& rig, const Lottery& lottery) {
  WriteLottery(lottery);
  frame::Program& program = rig.program;
  program.lottery.config.name = text::CapitalisedName(lottery.name);
  ASSERT_TRUE(frame::LoadCurrentLottery(program));
  program.lottery.historyLast = program.lottery.latest;
  program.lottery.currentNumbers = program.lottery.latest.numbers;
  program.history.depth = 0;
  program.history.text = "Off      ";
  frame::OpenStatusRow(program);
  frame::DrawStatusLine(program);
  rig.terminal.keepScreensAtKeys = true;
  rig.random.seed(20240611u);
}

// Drawings of the numbers 1 to 30 only, so that 31 and up are never drawn: after 10 drawings they are cold.
inline std::vector<std::vector<int>> LowDrawings(int howMany) {
  std::vector<std::vector<int>> drawings;
  for (int k = 0; k < howMany; ++k) {
    std::vector<int> numbers;
    for (int i = 0; i < 6; ++i) numbers.push_back((k * 7 + i * 5) % 30 + 1);
    drawings.push_back(numbers);
  }
  return drawings;
}

// A count typed into a prompt and taken with Enter; an empty text takes what the field shows.
inline void Answer(Rig& rig, const std::string& text) {
  rig.terminal.type(text);
  rig.terminal.keys({platform::key::kEnter});
}

inline void Answers(Rig& rig, const std::vector<std::string>& texts) {
  for (const std::string& text : texts) Answer(rig, text);
}

// The index of the first key read while the text stood at the position, or -1.
inline int KeyShowing(const Rig& rig, int col, int row, const std::string& text, int from = 0) {
  for (std::size_t i = static_cast<std::size_t>(from); i < rig.terminal.atKey.size(); ++i) {
    if (rig.terminal.atKey[i].text(col, row, static_cast<int>(text.size())) == text) return static_cast<int>(i);
  }
  return -1;
}

// The screen as the program read key `index` (0-based).
inline const ui::Screen& AtKey(const Rig& rig, int index) {
  return rig.terminal.atKey.at(static_cast<std::size_t>(index));
}

inline bool Shows(const ui::Screen& screen, int col, int row, const std::string& text, std::uint8_t attr) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const platform::Cell cell = screen.at(col + static_cast<int>(i), row);
    if (cell.ch != static_cast<std::uint8_t>(text[i]) || cell.attr != attr) return false;
  }
  return true;
}

// The two-digit numbers written on a row from column 27, three columns apart, up to the first blank.
inline std::vector<int> NumbersOnRow(const ui::Screen& screen, int row) {
  std::vector<int> numbers;
  for (int col = 27; col + 1 <= 76; col += 3) {
    const std::string text = screen.text(col, row, 2);
    if (text == "  ") break;
    numbers.push_back(std::stoi(text));
  }
  return numbers;
}

// The numbers of a pick file: byte 0 the count, then the numbers.
inline std::vector<int> PickNumbers(const std::vector<std::uint8_t>& bytes) {
  std::vector<int> numbers;
  if (bytes.empty()) return numbers;
  for (std::size_t i = 1; i <= bytes[0] && i < bytes.size(); ++i) numbers.push_back(bytes[i]);
  return numbers;
}

}  // namespace quick_test
