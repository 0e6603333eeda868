// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing summary on screen and on paper; it leaves its percentages for Quick Picks.
#include <string>
#include <vector>

#include "frame/conventions.h"
#include "frame/report.h"
#include "stats/session.h"
#include "stats/summary.h"
#include "frame/file_messages.h"
#include "store/drawing_table.h"
#include "ui/colours.h"

namespace stats {

namespace {

constexpr frame::ReportLayout kSummaryLayout{3, 0, 3, 78, false};
constexpr int kHeadsCol = 3;
constexpr int kListCol = 3;
constexpr int kDividerCols[] = {15, 24, 34, 46, 54, 62, 70};
// The dividers fall between the figures of SummaryRowText: a row written at column 3 has its
// digits at 19, 29, 39, 50, 58, 66 and 73, so changing the row's blanks means moving these too.
constexpr int kDividerTop = 2;
// With the listing past this row the closing lines wait for the next page.
constexpr int kLastRowBeforeClosing = 20;
constexpr int kPrintedFirstCount = 9;
constexpr int kFirstRuleLength = 73;
constexpr int kLaterRuleLength = 72;

std::string ScreenHeads(int highest) {
  return "Drawing Date  1 to 12  13 to 31  32 to " + std::to_string(highest) + "      Hot    Last    Cold   Overdue";
}
// Last stands before Cold here, as in the row text, although SummaryColumn keeps Cold first.
std::string PrintedHeads(int highest) {
  return "Drawing Date  1 to 12  13 to 31  32 to " + std::to_string(highest) + "      Hot    Last  Cold  Overdue";
}

void DrawDividers(ui::Console& console) {
  frame::DrawReportRule(console);
  for (int col : kDividerCols) frame::DrawDivider(console, col, kDividerTop, frame::kLastListRow);
}

std::string Printed(const Session& session, const std::vector<SummaryRow>& rows, const SummaryFigures& figures) {
  const int highest = session.program.lottery.config.highest;
  // One blank row gives the indent for all of them: the date is fitted to 8 characters and each
  // count is a single digit, since a drawing has at most seven numbers.
  const std::string indent = frame::CentringBlanks(SummaryRowText(SummaryRow{}).size());
  auto heads = [indent, highest](frame::Printout& out, bool firstPage) {
    out.line(indent + PrintedHeads(highest));
    out.line(indent + std::string(firstPage ? kFirstRuleLength : kLaterRuleLength, '-'));
    out.line();
  };
  frame::PagedPrintout paper(session.now(), session.lotteryName() + " Lottery Drawing Summary", kPrintedFirstCount,
                             heads);
  for (const SummaryRow& row : rows) paper.line(indent + SummaryRowText(row));
  frame::Printout& out = paper.printout();
  out.line();
  const std::string average = AverageLine(figures);
  // The closing lines are centred by their own width; the percent line takes the average line's
  // indent so that their columns stay together.
  const std::string averageIndent = frame::CentringBlanks(average.size());
  out.line(averageIndent + average);
  out.line(averageIndent + PercentLine(figures));
  return paper.finish();
}

void PauseBeforeClosingLines(Session& session, frame::ReportScreen& report) {
  frame::PauseOnRow25(session.console(), "Press any key to continue                        ");
  report.setRow(frame::kFirstListRow);
  report.clearPage();
}

}  // namespace

void DrawingSummaryReport(Session& session) {
  frame::Program& program = session.program;
  ui::Console& console = session.console();
  if (!frame::PickSizeGuard(program)) return;

  frame::ReportScreen report(console, program.platform.printer, kSummaryLayout);
  report.open("");
  console.screen.write(kHeadsCol, frame::kReportTitleRow, ScreenHeads(program.lottery.config.highest),
                       ui::Colour(console, ui::Role::ReportTitle));
  report.openLegendRow();
  report.showWaitBox();

  // ClassifyDrawings walks from the front and takes the first `visible` entries, so the oldest
  // must lead and the drawings hidden by the depth must be at the end.
  session.sortAs(store::SortOrder::Ascending);
  const int visible = session.visible();
  // Asked before the rows are built; on refusal the stored percentages and summaryReady stay as
  // they were.
  if (!program.platform.memory.canAllocate(static_cast<std::size_t>(visible) * sizeof(SummaryRow))) {
    report.closeWaitBox();
    frame::NotEnoughMemoryBox(console);
    report.close();
    return;
  }
  std::vector<SummaryRow> rows;
  rows.reserve(static_cast<std::size_t>(visible));
  ClassifyDrawings(session.table, visible, session.scope.count, rows);
  const SummaryFigures figures = SummaryFiguresOf(rows, session.scope.count);
  // Stored before the listing starts, so leaving the report part-way still hands the figures on.
  program.stats.summaryPercents = figures.percents;
  program.stats.summaryReady = true;
  report.closeWaitBox();

  report.setRedraw([&console] { DrawDividers(console); });
  // Both rows and figures are locals held by reference, so this callback must not run after the
  // function returns.
  report.setPrintout([&session, &rows, &figures] { return Printed(session, rows, figures); });
  for (const SummaryRow& row : rows) {
    report.write(kListCol, SummaryRowText(row));
    if (!report.nextLine()) return;
  }
  if (report.row() > kLastRowBeforeClosing) PauseBeforeClosingLines(session, report);
  // Read after the possible pause, which sets the row back to the top of the list. At the limit of
  // 20 the closing lines go to rows 21 and 22.
  const int row = report.row();
  report.setRow(row + 1);
  report.write(kListCol, AverageLine(figures));
  report.setRow(row + 2);
  report.write(kListCol, PercentLine(figures));
  report.end();
}

}  // namespace stats
