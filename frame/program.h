// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's run-long values, gathered in one value that start-up creates and hands down: one state
// of each subsystem that keeps values for the whole run, the platform and the console.
#include <optional>
#include <string>

#include "frame/file_messages.h"
#include "frame/history_state.h"
#include "frame/shell_state.h"
#include "picker/picker_state.h"
#include "stats/stats_state.h"
#include "store/lottery_file.h"
#include "store/lottery_state.h"
#include "ui/console.h"

namespace frame {

struct Program {
  Program(platform::Platform p, ui::Console& c) : platform(p), console(c), fileMessages(c), data(p.files) {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  platform::Platform platform;
  ui::Console& console;
  FileMessages fileMessages;  // shows the data file's problems as they happen
  store::LotteryFile data;  // the one data-file handle
  store::LotteryState lottery;
  HistoryState history;
  ShellState shell;
  picker::PickerSettings picker;
  stats::StatsState stats;
  // The current screen's row 25, the StatusLine's or a main-menu function's legend row: one pop-up
  // (frame::OpenStatusRow), given back when it is closed or the program ends.
  std::optional<ui::Popup> statusRow;
};

// CountText: the visible drawings (DrawingCount - HistoryDepth), never below 0.
std::string CountText(const Program& program);
// History Mode off, as a newly chosen or created lottery starts.
void TurnHistoryOff(Program& program);
// The drawing summary's percentages belong to the lottery they were computed for.
void ForgetSummary(Program& program);

}  // namespace frame
