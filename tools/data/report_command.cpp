// SPDX-License-Identifier: GPL-3.0-or-later
// pickwell-data report: the history as one self-contained HTML page, to a file or standard output.
#include <ostream>

#include "analysis/backtest.h"
#include "analysis/figures.h"
#include "analysis_commands.h"
#include "data_files.h"
#include "report_page.h"

namespace datatool {

int RunReport(const AnalysisRequest& request, ToolEnvironment& env) {
  AnalysedHistory read;
  std::string error;
  if (!ReadAnalysedHistory(request, env, read, error)) {
    env.err << "pickwell-data: " << error << "\n";
    return kFailed;
  }
  const analysis::Figures figures = analysis::FiguresOf(read.history.lottery, read.visible);
  const analysis::Backtest backtest =
      analysis::RunBacktest(read.history.lottery, read.visible, request.from, request.seed);
  const std::string page = ReportPage(read, figures, backtest);
  if (request.output.empty()) {
    env.out << page;
    env.out.flush();
    if (!env.out) {
      env.err << "pickwell-data: cannot write the standard output\n";
      return kFailed;
    }
    return kDone;
  }
  if (!WriteWhole(env.files, request.output, page, error)) {
    env.err << "pickwell-data: " << error << "\n";
    return kFailed;
  }
  env.out << "Wrote the report of " << read.name << " (" << figures.drawings << " drawings) to " << request.output << ".\n";
  return kDone;
}

}  // namespace datatool
