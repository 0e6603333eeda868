// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Lottery files and a main screen as the shell leaves them, for the selection and History Mode tests.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "frame/conventions.h"
#include "frame/program.h"
#include "store/records.h"
#include "support/rig.h"
#include "support/store_files.h"
#include "support/widgets.h"
#include "ui/colours.h"
#include "ui/dialogs.h"
#include "text/numbers.h"

namespace selection_tests {

// Drawing i (1-based) of a generated history: dates rise with i, 40 drawings a year from 1998 on, so a
// history of more than 80 drawings runs into 2000 (drawing 81 is 01/01/00).
inline std::string DateOf(int i) {
  constexpr int kPerYear = 40;
  const int month = 1 + ((i - 1) % kPerYear) / 28;
  const int day = 1 + ((i - 1) % kPerYear) % 28;
  const int year = (98 + (i - 1) / kPerYear) % 100;
  return text::TwoDigitText(month) + "/" + text::TwoDigitText(day) + "/" + text::TwoDigitText(year);
}

inline store::DrawingRecord DrawingOf(int i) {
  store::DrawingRecord drawing;
  drawing.status = store::kStatusInUse;
  drawing.date = DateOf(i);
  for (int k = 0; k < store::kMaxNumbers; ++k) {
    drawing.numbers[static_cast<std::size_t>(k)] = k < 6 ? text::TwoDigitText((i * 7 + k * 5) % 49 + 1) : "00";
  }
  return drawing;
}

// A pick-6 lottery file with drawings 1..count, stored newest first so that only a sort puts them in order.
inline void WriteLotteryFile(const std::string& name, int count) {
  std::vector<store::RecordImage> records;
  for (int i = count; i >= 1; --i) records.push_back(store::EncodeDrawing(DrawingOf(i)));
  const std::string upperName = ui::UpperCase(name.substr(0, name.find('.')).substr(0, 8));
  testing_support::WriteFileBytes(name, testing_support::LotteryBytes(upperName, 6, records));
}

// The run-long values as start-up leaves them after loading a lottery of `count` generated drawings.
inline void TakeLoadedValues(frame::Program& program, const std::string& name, int count) {
  store::LotteryState& lottery = program.lottery;
  lottery.config.name = name;
  lottery.config.highest = 49;
  lottery.config.lowest = 1;
  lottery.config.count = 6;
  lottery.drawingCount = count;
  lottery.latest = count > 0 ? DrawingOf(count) : store::EmptyDrawing();
  lottery.historyLast = lottery.latest;
  lottery.currentNumbers = lottery.latest.numbers;
  program.history.depth = 0;
  program.history.text = "Off      ";
}

// History Mode on with a depth, its values derived as History Mode derives them.
inline void TakeHistoryValues(frame::Program& program, int depth, const std::string& typed) {
  const int visible = program.lottery.drawingCount - depth;
  program.history.depth = depth;
  program.history.text = "On (-" + typed + ") ";
  program.lottery.historyLast = visible > 0 ? DrawingOf(visible) : store::EmptyDrawing();
  program.lottery.currentNumbers = program.lottery.historyLast.numbers;
}

// The main screen with the MainMenu's row-25 pop-up holding the StatusLine.
inline void DrawMainScreen(frame::Program& program) {
  ui::DrawStandardBackground(program.console);
  program.console.screen.write(30, 22, "MAIN MENU STAND-IN", platform::Attr(platform::kWhite, platform::kBlue));
  program.console.screen.fill(1, 25, 80, 25, ' ', ui::Colour(program.console, ui::Role::Row25));
  frame::OpenStatusRow(program);
  frame::DrawStatusLine(program);
}

// What the StatusLine shows for the values held now, drawn afresh on a copy of the screen.
inline std::string FreshStatusLineText(frame::Program& program) {
  const ui::Screen before = program.console.screen;
  frame::DrawStatusLine(program);
  const std::string text = program.console.screen.rowText(25);
  program.console.screen = before;
  return text;
}

// The run-long values a selection or History Mode may change, for comparing before and after.
struct Values {
  std::string name;
  int drawingCount;
  std::string latestDate;
  std::string historyLastDate;
  store::DrawingNumbers currentNumbers;
  int depth;
  std::string historyText;
  std::string countText;
  bool summaryReady;
  bool operator==(const Values&) const = default;
};

inline Values ValuesOf(const frame::Program& program) {
  const store::LotteryState& lottery = program.lottery;
  return {lottery.config.name, lottery.drawingCount, lottery.latest.date.str(), lottery.historyLast.date.str(),
          lottery.currentNumbers, program.history.depth, program.history.text, frame::CountText(program),
          program.stats.summaryReady};
}

inline void PrintTo(const Values& v, std::ostream* os) {
  *os << "{" << v.name << ", count " << v.drawingCount << ", latest " << v.latestDate << ", historyLast "
      << v.historyLastDate << ", depth " << v.depth << ", \"" << v.historyText << "\", countText " << v.countText
      << ", summaryReady " << v.summaryReady << "}";
}

inline const store::DrawingNumbers kNoNumbers{};

// A Program over the rig's platform but with a terminal that keeps every grid it is shown, for boxes that
// are on screen only while no key is read. The file system can be swapped for a wrapper.
struct RecordingProgram {
  RecordingProgram(testing_support::Rig& rig, bool colour) : RecordingProgram(rig, colour, rig.files) {}
  RecordingProgram(testing_support::Rig& rig, bool colour, platform::FileSystem& files)
      : terminal(colour),
        console(terminal),
        platform{terminal, files, rig.printer, rig.clock, rig.random, rig.memory},
        program(platform, console) {}
  testing_support::FrameRecordingTerminal terminal;
  ui::Console console;
  platform::Platform platform;
  frame::Program program;
};

inline bool AnyFrameShows(const std::vector<ui::Screen>& frames, int col, int row, const std::string& text,
                          std::uint8_t attr) {
  for (const ui::Screen& frame : frames) {
    if (testing_support::Shows(frame, col, row, text, attr)) return true;
  }
  return false;
}

}  // namespace selection_tests
