// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Screen tests of the statistics: a lottery file on disk, the program as start-up leaves it, the keys a user
// presses, and what the screen and the printer showed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/conventions.h"
#include "stats/statistics.h"
#include "stats/stats_fixture.h"
#include "store/drawing_table.h"
#include "store/lottery_file.h"
#include "support/picture.h"
#include "support/rig.h"
#include "support/store_files.h"
#include "ui/dialogs.h"
#include "platform/keys.h"
#include "text/names.h"

namespace stats_test {

using testing_support::Rig;
using testing_support::TrimRight;
using platform::Attr;
using platform::key::kEnter;
using platform::key::kEsc;
using platform::key::kF10;

inline constexpr std::uint8_t kListing = Attr(platform::kBlack, platform::kLightGrey);
inline constexpr std::uint8_t kRed = Attr(platform::kRed, platform::kLightGrey);
inline constexpr std::uint8_t kFrame = Attr(platform::kBlue, platform::kLightGrey);
inline constexpr std::uint8_t kAlarm = Attr(platform::kRed + platform::kBlink, platform::kLightGrey);
inline constexpr std::uint8_t kGreenBox = Attr(platform::kWhite, platform::kGreen);

struct Lottery {
  std::string upperName = "OHIO";
  int count = 6;
  int lowest = 1;
  int highest = 49;
  // Drawings in file order: date and number texts ("00" for those not given).
  std::vector<std::pair<std::string, std::vector<std::string>>> drawings;
};

inline void WriteLottery(const Lottery& lottery) {
  store::HeaderRecord header;
  header.recordCount = static_cast<std::int16_t>(lottery.drawings.size() + 1);
  header.name = lottery.upperName;
  header.highest = static_cast<std::uint8_t>(lottery.highest);
  header.lowest = static_cast<std::uint8_t>(lottery.lowest);
  header.count = static_cast<std::uint8_t>(lottery.count);
  std::vector<store::RecordImage> records;
  for (const auto& [date, numbers] : lottery.drawings) records.push_back(testing_support::InUseImage(date, numbers));
  testing_support::WriteFileBytes(lottery.upperName + ".DAT", testing_support::FileImage(header, records));
}

// Drawings one a day from 01/01/89, each given as its numbers.
inline Lottery DailyLottery(const std::vector<std::vector<int>>& numbers, int count = 6, int highest = 49) {
  Lottery lottery;
  lottery.count = count;
  lottery.highest = highest;
  for (std::size_t k = 0; k < numbers.size(); ++k) {
    std::vector<std::string> texts;
    for (int n : numbers[k]) texts.push_back(Two(n));
    lottery.drawings.emplace_back(DayDate(static_cast<int>(k)), texts);
  }
  return lottery;
}

// The program as start-up leaves it with the lottery on disk, optionally in History Mode: the values of the
// file, the StatusLine on its row-25 pop-up over the standard background.
inline void StartWith(Rig& rig, const Lottery& lottery, int historyDepth = 0,
                      frame::Program* other = nullptr) {
  WriteLottery(lottery);
  frame::Program& program = other != nullptr ? *other : rig.program;
  program.lottery.config.name = text::CapitalisedName(lottery.upperName);
  store::DrawingTable table;
  if (store::OpenLotteryFile(program.fileMessages, program.data, program.lottery.config) &&
      store::LoadDrawingTable(program.fileMessages, rig.memory, program.data, table, program.lottery.drawingCount)) {
    store::SortDrawingTable(table, store::SortOrder::Ascending);
    program.lottery.latest = store::LatestOf(table);
    const int visible = static_cast<int>(table.drawings.size()) - historyDepth;
    program.lottery.historyLast =
        visible > 0 ? table.drawings[static_cast<std::size_t>(visible - 1)] : store::EmptyDrawing();
  }
  store::CloseLotteryFile(program.data);
  program.lottery.currentNumbers = program.lottery.historyLast.numbers;
  program.history.depth = historyDepth;
  program.history.text = historyDepth > 0 ? "On (-" + std::to_string(historyDepth) + ") " : "Off      ";
  ui::DrawStandardBackground(rig.console);
  frame::OpenStatusRow(program);
  frame::DrawStatusLine(program);
  rig.terminal.keepScreensAtKeys = true;
  rig.clock.time = platform::LocalTime{1990, 3, 5, 14, 7, 9, 1};  // Monday March 5, 1990, 2:07:09 p.m.
}

// Runs the statistics on the keys queued so far; every key the program reads is recorded with its screen.
inline void RunStatistics(Rig& rig, std::initializer_list<int> keys) {
  rig.terminal.keys(keys);
  stats::DrawingStatistics(rig.program);
}

// A printer whose answers are scripted: ready() and print() give their queued answers in turn, then the
// last one again. What it accepted is kept.
class ScriptedPrinter : public platform::Printer {
 public:
  std::vector<bool> readyAnswers{true};
  std::vector<bool> printAnswers{true};
  std::vector<std::string> printed;
  int readyCalls = 0;
  int printCalls = 0;

  bool ready() override { return Answer(readyAnswers, readyCalls++); }
  bool print(const std::string& text) override {
    if (!Answer(printAnswers, printCalls++)) return false;
    printed.push_back(text);
    return true;
  }

 private:
  static bool Answer(const std::vector<bool>& answers, int call) {
    return answers[std::min(static_cast<std::size_t>(call), answers.size() - 1)];
  }
};

// The rig with a program of its own that prints on a scripted printer.
struct PrinterRig {
  PrinterRig() : platform{rig.terminal, rig.files, printer, rig.clock, rig.random, rig.memory},
                 program(platform, rig.console) {}
  void start(const Lottery& lottery) { StartWith(rig, lottery, 0, &program); }
  void run(std::initializer_list<int> keys) {
    rig.terminal.keys(keys);
    stats::DrawingStatistics(program);
  }

  Rig rig;
  ScriptedPrinter printer;
  platform::Platform platform;
  frame::Program program;
};

inline const ui::Screen& AtKey(const Rig& rig, std::size_t index) { return rig.terminal.atKey.at(index); }

// The screen at the last key read, where the run ended.
inline const ui::Screen& AtLastKey(const Rig& rig) { return rig.terminal.atKey.back(); }

inline bool Shows(const ui::Screen& screen, int col, int row, const std::string& text, std::uint8_t attr) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const platform::Cell cell = screen.at(col + static_cast<int>(i), row);
    if (cell.ch != static_cast<std::uint8_t>(text[i]) || cell.attr != attr) return false;
  }
  return true;
}

inline std::string Text(const ui::Screen& screen, int col, int row, int length) { return screen.text(col, row, length); }

// The rows of a listing column, trimmed, from row 4 down to the first empty one.
inline std::vector<std::string> ColumnLines(const ui::Screen& screen, int col, int width) {
  std::vector<std::string> lines;
  for (int row = 4; row <= 23; ++row) {
    const std::string line = TrimRight(screen.text(col, row, width));
    if (line.empty()) break;
    lines.push_back(line);
  }
  return lines;
}

// A printed text from its lines: each ends with CR LF.
inline std::string PrintedLines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The time and date line of a printed page header at the rig's clock.
inline std::string TimeDateLine() { return " 2:07:09 p.m." + std::string(40, ' ') + "Monday March 5, 1990"; }

}  // namespace stats_test
