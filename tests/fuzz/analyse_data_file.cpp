// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the analyses as a lottery's data file: reading the history, every figure, the
// backtest, the wins of a ticket file made of the same bytes and the report page must never crash, hang or
// touch memory out of range, whatever the file holds.
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/backtest.h"
#include "analysis/figures.h"
#include "analysis/wins.h"
#include "data/analysis_commands.h"
#include "data/report_page.h"
#include "store/ticket_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  datatool::AnalysedHistory read;
  std::string error;
  if (!analysis::HistoryOfFile(bytes, read.history, error)) return 0;
  read.name = "Fuzz";
  const int depth = size > 40 ? data[40] % 8 : 0;
  read.visible = analysis::Visible(read.history, depth);
  const analysis::Figures figures = analysis::FiguresOf(read.history.lottery, read.visible);
  const analysis::Backtest backtest = analysis::RunBacktest(read.history.lottery, read.visible, analysis::kLeastFrom, 1);
  const std::vector<store::Ticket> tickets = store::DecodeTickets(data, size < 70 ? size : 70);
  const analysis::Wins wins = analysis::WinsOf(read.history.lottery, read.visible, tickets);
  const std::string page = datatool::ReportPage(read, figures, backtest);
  // A page always has its head, and the totals a place for 0 matches.
  if (page.empty() || wins.totals.empty()) __builtin_trap();
  return 0;
}
