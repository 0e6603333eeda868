#pragma once
// The program's run-long values, gathered in one value that start-up creates and hands down.
#include <string>

#include "picker/file_picker.h"
#include "stats/stats_state.h"
#include "store/drawing_table.h"
#include "store/lottery_file.h"
#include "ui/console.h"

namespace frame {

// History Mode.
struct HistoryState {
  int depth = 0;
  std::string text = "Off";  // "Off      " or "On (-" typed ") "
};

// The shell's own values.
struct ShellState {
  std::string currentDirectory;
  std::string countText;   // the count the StatusLine shows
  bool errorFlag = false;  // opening the data file failed, or a selection was stopped
  bool startupMode = false;
  int menuChoice = 1;
};

struct Program {
  Program(ui::Platform p, ui::Console& c) : platform(p), console(c), data(p.files) {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  ui::Platform platform;
  ui::Console& console;
  store::LotteryFile data;       // the one data-file handle
  store::LotteryState lottery;
  HistoryState history;
  ShellState shell;
  picker::PickerSettings picker;
  stats::StatsState stats;
};

}  // namespace frame
