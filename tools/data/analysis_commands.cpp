// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis_commands.h"

#include <CLI/CLI.hpp>

#include "data_files.h"
#include "text/names.h"

namespace datatool {

namespace {

// Puts the four analysis subcommands on the command line and loads the history they look at. The
// constructor ties the options of all four to one shared AnalysisRequest, parsing fills it,
// chosen() tells whether one of the four was given, and run() passes the request to that command's
// function. The helpers for failures and for the end of the output turn what happened into the
// exit code.
std::string LotteryNameOfPath(const std::string& path) {
  // Without a "/" the whole path is the base name; "data/LOTTO.DAT" gives "LOTTO.DAT".
  std::string base = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
  // More than four characters, so that a file called just ".DAT" does not end up with an empty
  // name. The ending is compared in upper case: "lotto.dat" loses it too.
  if (base.size() > 4) {
    std::string tail = base.substr(base.size() - 4);
    for (char& c : tail) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    if (tail == ".DAT") base.resize(base.size() - 4);
  }
  return text::CapitalisedName(base);
}

// CLI11 keeps references to the request's fields and writes to them while parsing, so the request
// must live at least that long. An option not given leaves its field at the default.
CLI::App* AddCommand(CLI::App& app, const char* name, const char* description, AnalysisRequest& request) {
  CLI::App* command = app.add_subcommand(name, description);
  command->add_option("LOTTERY.DAT", request.dataName, "The lottery's data file")->required();
  command->add_option("--depth", request.depth, "Leave out the latest N drawings, as History Mode does")
      ->check(CLI::Range(0, 32767));
  return command;
}

void AddBacktestOptions(CLI::App& command, AnalysisRequest& request) {
  command.add_option("--from", request.from, "Score the drawings from the N-th in date order on (at least 11)")
      ->check(CLI::Range(analysis::kLeastFrom, 32767));
  command.add_option("--seed", request.seed, "Seed of the random source, so a run can be repeated");
}

}  // namespace

int AnalysisFailed(ToolEnvironment& env, const std::string& error) {
  env.err << "pickwell-data: " << error << "\n";
  return kFailed;
}

int FinishStandardOutput(ToolEnvironment& env) {
  // Buffered output may fail only once it is written, so the flush comes before the stream's state
  // is tested.
  env.out.flush();
  if (!env.out) return AnalysisFailed(env, "cannot write the standard output");
  return kDone;
}

// On false the reason is already on env.err, so a caller only has to return kFailed. Left-out
// lines and faults in the file are reported there as well, but the analysis goes on.
bool ReadAnalysedHistory(const AnalysisRequest& request, ToolEnvironment& env, AnalysedHistory& read) {
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!ReadWholeFile(env.files, request.dataName, bytes, error)) {
    AnalysisFailed(env, error);
    return false;
  }
  if (!analysis::HistoryOfFile(bytes, read.history, error)) {
    AnalysisFailed(env, request.dataName + ": " + error);
    return false;
  }
  for (const std::string& line : read.history.leftOut) env.err << "pickwell-data: " << line << "\n";
  if (read.history.fileHasFaults) {
    env.err << "pickwell-data: " << request.dataName << " has faults; `pickwell-data check " << request.dataName
            << "` lists them\n";
  }
  read.name = LotteryNameOfPath(request.dataName);
  // The span does not own its drawings. It is taken once the history is filled, and the history
  // must stay unchanged while the span is in use.
  read.visible = analysis::Visible(read.history, request.depth);
  return true;
}

// The options refer to this object's own request_, so the object must stay where it is until the
// command line has been parsed.
AnalysisCommands::AnalysisCommands(CLI::App& app) {
  report_ = AddCommand(app, "report", "Write a page of charts and figures of the history (HTML, self-contained)",
                       request_);
  report_->add_option("-o,--output", request_.output, "Write the page to this file instead of standard output");
  AddBacktestOptions(*report_, request_);
  stats_ = AddCommand(app, "stats", "Show the figures of the history as text, or as JSON", request_);
  stats_->add_flag("--json", request_.json, "One JSON object instead of text");
  AddBacktestOptions(*stats_, request_);
  backtest_ = AddCommand(app, "backtest", "Score hot, frequent, cold, overdue, last and random picks against chance",
                         request_);
  backtest_->add_flag("--json", request_.json, "One JSON object instead of text");
  AddBacktestOptions(*backtest_, request_);
  wins_ = AddCommand(app, "wins", "Check every ticket of a ticket file against every drawing", request_);
  wins_->add_option("TICKETS.TIK", request_.ticketsName, "The ticket file")->required();
  wins_->add_flag("--json", request_.json, "One JSON object instead of text");
}

bool AnalysisCommands::chosen() const {
  return report_->parsed() || stats_->parsed() || backtest_->parsed() || wins_->parsed();
}

// RunWins is what remains when none of the other three was parsed, so call this only after
// chosen() has returned true.
int AnalysisCommands::run(ToolEnvironment& env) const {
  if (report_->parsed()) return RunReport(request_, env);
  if (stats_->parsed()) return RunStats(request_, env);
  if (backtest_->parsed()) return RunBacktestCommand(request_, env);
  return RunWins(request_, env);
}

}  // namespace datatool
