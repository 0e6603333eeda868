// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// pickwell-data's analyses of a lottery's history: report (an HTML page), stats, backtest and wins.
#include <cstdint>
#include <string>

#include "analysis/backtest.h"
#include "analysis/history.h"
#include "data_tool.h"

namespace CLI {
class App;
}

namespace datatool {

struct AnalysisRequest {
  std::string dataName;
  std::string ticketsName;
  std::string output;   // report: the page's file; empty = standard output
  int depth = 0;        // the latest drawings left out, as History Mode does
  int from = analysis::kDefaultFrom;
  std::uint64_t seed = 1;
  bool json = false;
};

// The history the analyses look at: the file read without a lock (readers never lock), the drawings in date
// order, the `depth` latest left out. A file that cannot be read is reported on env.err: false.
struct AnalysedHistory {
  std::string name;     // the lottery's name as the program shows it ("Lotto")
  analysis::History history;
  std::span<const analysis::Drawing> visible;
};
bool ReadAnalysedHistory(const AnalysisRequest& request, ToolEnvironment& env, AnalysedHistory& read);

// Says why the command failed, on env.err: kFailed.
int AnalysisFailed(ToolEnvironment& env, const std::string& error);
// Ends a command that wrote its result to standard output: kDone only if all of it got there.
int FinishStandardOutput(ToolEnvironment& env);

int RunReport(const AnalysisRequest& request, ToolEnvironment& env);
int RunStats(const AnalysisRequest& request, ToolEnvironment& env);
int RunBacktestCommand(const AnalysisRequest& request, ToolEnvironment& env);
int RunWins(const AnalysisRequest& request, ToolEnvironment& env);

// Adds the four commands to the command line; run() runs the one that was chosen.
class AnalysisCommands {
 public:
  explicit AnalysisCommands(CLI::App& app);
  bool chosen() const;
  int run(ToolEnvironment& env) const;

 private:
  CLI::App* report_;
  CLI::App* stats_;
  CLI::App* backtest_;
  CLI::App* wins_;
  AnalysisRequest request_;
};

}  // namespace datatool
