// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing history: every visible drawing, oldest first, in two columns; numbers ascending for pick-5 to 7.
#include <algorithm>
#include <string>
#include <vector>

#include "frame/report.h"
#include "stats/session.h"
#include "stats/tallies.h"

namespace stats {

namespace {

constexpr frame::ReportLayout kHistoryLayout{3, 42, 3, 78, true};
constexpr int kNumbersOffset = 15;  // the numbers stand 15 columns right of the running number
constexpr int kPrintedFirstCount = 2;
constexpr int kLeastSortedCount = 5;

// The drawn numbers as listed: ascending for games of 5 or more numbers, else as stored; each followed by
// a blank but the seventh.
std::string NumbersPart(const store::DrawingRecord& drawing, int count) {
  const int slots = DrawnSlots(count);
  std::vector<std::string> numbers;
  for (int slot = 0; slot < slots; ++slot) numbers.emplace_back(NumberText(drawing, slot));
  if (count >= kLeastSortedCount) std::sort(numbers.begin(), numbers.end());
  std::string part;
  for (int slot = 0; slot < slots; ++slot) {
    part += numbers[static_cast<std::size_t>(slot)];
    if (slot < store::kMaxNumbers - 1) part += ' ';
  }
  return part;
}

std::string Lead(int running, const store::DrawingRecord& drawing) {
  return ZeroPadded(running, 3) + ") " + std::string(DateOf(drawing)) + "  ";
}

std::string Title(const Session& session) { return session.lotteryName() + " Lottery Drawing History"; }

}  // namespace

void DrawingHistoryReport(Session& session) {
  frame::ReportScreen report(session.console(), session.program.platform.printer, kHistoryLayout);
  report.open(Title(session));
  report.showWaitBox();
  session.sortAs(store::SortOrder::Ascending);
  report.closeWaitBox();
  report.openLegendRow();

  const int visible = session.visible();
  const int count = session.scope.count;
  // Every drawing prints with its numbers in the listed order, however far the screen got.
  report.setPrintout([&session, visible, count] {
    frame::PagedPrintout paper(session.now(), Title(session), kPrintedFirstCount);
    for (int i = 0; i < visible; ++i) {
      const store::DrawingRecord& drawing = session.table.drawings[static_cast<std::size_t>(i)];
      paper.centred(Lead(i + 1, drawing) + NumbersPart(drawing, count));
    }
    return paper.finish();
  });
  for (int i = 0; i < visible; ++i) {
    const store::DrawingRecord& drawing = session.table.drawings[static_cast<std::size_t>(i)];
    report.write(report.col(), Lead(i + 1, drawing));
    report.write(report.col() + kNumbersOffset, NumbersPart(drawing, count));
    if (!report.nextLine()) return;
  }
  report.end();
}

}  // namespace stats
