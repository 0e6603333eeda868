// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers for the drawing-maintenance tests: lottery files of any count of numbers, the program as the shell
// leaves it on the MainMenu, and the keys a user types into the forms.
#include <cstdint>
#include <string>
#include <vector>

#include "frame/conventions.h"
#include "frame/current_lottery.h"
#include "store/drawing_table.h"
#include "store/lottery_file.h"
#include "support/rig.h"
#include "support/store_files.h"
#include "platform/keys.h"

namespace drawings_test {

using testing_support::FileImage;
using testing_support::InUseImage;
using testing_support::FreeImage;
using testing_support::LotteryBytes;
using testing_support::LotteryHeader;
using testing_support::ReadFileBytes;
using testing_support::Rig;

using platform::Attr;
inline const std::uint8_t kBoxText = platform::Attr(platform::kBlack, platform::kLightGrey);
inline const std::uint8_t kGreenBox = platform::Attr(platform::kWhite, platform::kGreen);

inline void WriteLotteryFile(const std::string& upperName, int count, const std::vector<store::RecordImage>& records,
                             int freeHead = 0) {
  testing_support::WriteFileBytes(upperName + ".DAT", LotteryBytes(upperName, count, records, freeHead));
}

// The program as start-up leaves it with this lottery loaded: values from the file, History Mode off,
// the StatusLine on its row-25 pop-up.
inline void StartWith(Rig& rig, const std::string& capitalisedName) {
  frame::Program& program = rig.program;
  program.lottery.config.name = capitalisedName;
  frame::LoadCurrentLottery(program);
  program.lottery.historyLast = program.lottery.latest;
  program.lottery.currentNumbers = program.lottery.latest.numbers;
  frame::TurnHistoryOff(program);
  frame::OpenStatusRow(program);
  frame::DrawStatusLine(program);
}

// Keys for one field: the text typed (nothing typed for an empty text keeps what the field holds).
inline void TypeField(Rig& rig, const std::string& text) {
  if (!text.empty()) rig.terminal.type(text);
}

// Fills a DrawingForm from its first field: date, then the numbers, each left with Tab; End accepts.
inline void TypeDrawing(Rig& rig, const std::string& month, const std::string& day, const std::string& year,
                        const std::vector<std::string>& numbers) {
  for (const std::string& text : {month, day, year}) {
    TypeField(rig, text);
    rig.terminal.keys({platform::key::kTab});
  }
  for (const std::string& number : numbers) {
    TypeField(rig, number);
    rig.terminal.keys({platform::key::kTab});
  }
  rig.terminal.keys({platform::key::kEnd});
}

// The date prompt of Modify and Delete: month, day, year; Enter on the year accepts.
inline void TypeDate(Rig& rig, const std::string& month, const std::string& day, const std::string& year) {
  TypeField(rig, month);
  rig.terminal.keys({platform::key::kTab});
  TypeField(rig, day);
  rig.terminal.keys({platform::key::kTab});
  TypeField(rig, year);
  rig.terminal.keys({platform::key::kEnter});
}

// The screen as it was when the program read key number `index` (0-based).
inline const ui::Screen& ScreenAtKey(const Rig& rig, std::size_t index) { return rig.terminal.atKey.at(index); }

inline std::string TextAt(const ui::Screen& screen, int col, int row, int length) {
  return screen.text(col, row, length);
}

inline bool Shows(const ui::Screen& screen, int col, int row, const std::string& text, std::uint8_t attr) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const platform::Cell cell = screen.at(col + static_cast<int>(i), row);
    if (cell.ch != static_cast<std::uint8_t>(text[i]) || cell.attr != attr) return false;
  }
  return true;
}

// Whether any screen the program waited on showed the text at the position.
inline bool EverShown(const Rig& rig, int col, int row, const std::string& text) {
  for (const ui::Screen& screen : rig.terminal.atKey) {
    if (screen.text(col, row, static_cast<int>(text.size())) == text) return true;
  }
  return false;
}

// The index of the first key read while the text stood at the position, or -1.
inline int FirstKeyShowing(const Rig& rig, int col, int row, const std::string& text) {
  for (std::size_t i = 0; i < rig.terminal.atKey.size(); ++i) {
    if (rig.terminal.atKey[i].text(col, row, static_cast<int>(text.size())) == text) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace drawings_test
