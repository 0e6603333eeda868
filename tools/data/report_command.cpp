// SPDX-License-Identifier: GPL-3.0-or-later
// pickwell-data report: the history as one self-contained HTML page, to a file or standard output.
#include <ostream>

#include "analysis/backtest.h"
#include "analysis/figures.h"
#include "analysis_commands.h"
#include "data_files.h"
#include "report_page.h"

namespace datatool {

// Reads a lottery's drawings, works out the figures and the backtest from the visible ones and
// builds the whole page in memory before a byte is written. With no output path the page alone
// goes to standard output; the closing message is written only after a page has gone to a file.
int RunReport(const AnalysisRequest& request, ToolEnvironment& env) {
  AnalysedHistory read;
  if (!ReadAnalysedHistory(request, env, read)) return kFailed;
  const analysis::Figures figures = analysis::FiguresOf(read.history.lottery, read.visible);
  const analysis::Backtest backtest =
      analysis::RunBacktest(read.history.lottery, read.visible, request.from, request.seed);
  const std::string page = ReportPage(read, figures, backtest);
  if (request.output.empty()) {
    env.out << page;
    return FinishStandardOutput(env);
  }
  std::string error;
  if (!WriteWhole(env.files, request.output, page, error)) return AnalysisFailed(env, error);
  // The text is handed on after a successful write too, as WriteWhole takes it by reference.
  WarnAboutWrite(env, error);
  env.out << "Wrote the report of " << read.name << " (" << figures.drawings << " drawings) to " << request.output << ".\n";
  return kDone;
}

}  // namespace datatool
