// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/summary.h"

#include <algorithm>

#include "stats/tallies.h"
#include "text/strings.h"
#include "text/rounding.h"

namespace stats {

namespace {

constexpr int kLowTop = 12;   // 1 to 12
constexpr int kMidTop = 31;   // 13 to 31

// Running counts of the walk: what the drawings before the current one hold.
struct Running {
  NumberCounts earlier{};   // appearances in all drawings before
  NumberCounts window{};    // appearances in the (up to) ten drawings before
  NumberCounts previous{};  // appearances in the drawing just before
  NumberCounts old{};       // appearances in the drawings before those ten
  int most = 0;             // the largest of `earlier`
};

using Values = std::array<int, store::kMaxNumbers>;

Values ValuesOf(const store::DrawingRecord& drawing, int slots) {
  Values values{};
  for (int slot = 0; slot < slots; ++slot) values[slot] = NumberValue(drawing, slot);
  return values;
}

// Counted without branches: on real draws which class a number falls in is as good as random.
void CountRanges(const Values& values, int slots, SummaryRow& row) {
  for (int slot = 0; slot < slots; ++slot) {
    const int value = values[slot];
    row.low += static_cast<int>(value <= kLowTop);
    row.mid += static_cast<int>(value > kLowTop && value <= kMidTop);
  }
  row.high = slots - row.low - row.mid;
}

void ClassByRecency(const Values& values, int slots, const Running& running, SummaryRow& row) {
  const int overdueFloor = OverdueThreshold(running.most);
  for (int slot = 0; slot < slots; ++slot) {
    const int value = values[slot];
    const bool last = running.previous[value] > 0;
    const bool recent = running.window[value] > 0;
    row.last += static_cast<int>(last);
    row.hot += static_cast<int>(recent && !last);
    row.overdue += static_cast<int>(!recent && running.old[value] >= overdueFloor);
  }
  row.cold = slots - row.hot - row.last - row.overdue;
}

void Add(NumberCounts& counts, const Values& values, int slots, int by) {
  for (int slot = 0; slot < slots; ++slot) counts[values[slot]] += by;
}

}  // namespace

void ClassifyDrawings(const store::DrawingTable& ascending, int visible, int count, std::vector<SummaryRow>& rows) {
  const int slots = DrawnSlots(count);
  const std::vector<store::DrawingRecord>& drawings = ascending.drawings;
  visible = std::clamp(visible, 0, static_cast<int>(drawings.size()));
  Running running;
  // The values of the drawings the window still holds, its oldest first: each text is converted once.
  std::array<Values, kSummaryWindow> window{};
  for (int g = 0; g < visible; ++g) {
    const store::DrawingRecord& drawing = drawings[static_cast<std::size_t>(g)];
    const Values values = ValuesOf(drawing, slots);
    SummaryRow row;
    row.date = std::string(DateOf(drawing));
    CountRanges(values, slots, row);
    if (g >= kSummaryWindow) ClassByRecency(values, slots, running, row);
    rows.push_back(std::move(row));

    // Move the counts on to the next drawing.
    Add(running.earlier, values, slots, 1);
    for (int slot = 0; slot < slots; ++slot) running.most = std::max(running.most, running.earlier[values[slot]]);
    Values& oldest = window[static_cast<std::size_t>(g % kSummaryWindow)];
    if (g > 0) Add(running.previous, window[static_cast<std::size_t>((g - 1) % kSummaryWindow)], slots, -1);
    Add(running.previous, values, slots, 1);
    if (g >= kSummaryWindow) {
      Add(running.window, oldest, slots, -1);
      Add(running.old, oldest, slots, 1);
    }
    Add(running.window, values, slots, 1);
    oldest = values;
  }
}

SummaryFigures SummaryFiguresOf(const std::vector<SummaryRow>& rows, int count) {
  SummaryFigures figures;
  figures.visible = static_cast<int>(rows.size());
  std::array<long long, kSummaryColumns> totals{};
  for (const SummaryRow& row : rows) {
    totals[kLowRange] += row.low;
    totals[kMidRange] += row.mid;
    totals[kHighRange] += row.high;
    totals[kHot] += row.hot;
    totals[kCold] += row.cold;
    totals[kLast] += row.last;
    totals[kOverdue] += row.overdue;
  }
  const int visible = figures.visible;
  const int classed = visible - kSummaryWindow;
  for (int column = 0; column < kSummaryColumns; ++column) {
    const bool range = column <= kHighRange;
    const int drawings = range ? visible : classed;
    const double average = drawings > 0 ? static_cast<double>(totals[column]) / drawings : 0.0;
    figures.averages[column] = average;
    figures.percents[column] = count > 0 ? average / count * 100.0 : 0.0;
  }
  return figures;
}

namespace {

// Halves away from zero, as the counts suggested from these figures round.
std::string OneDecimal(double value) { return text::OneDecimalText(value); }

// The class percentages take exactly four characters: 05.0, 12.5, and 100. for a full column.
std::string FourWide(const std::string& text) { return text::Cut(text::PadLeft(text, 4, '0'), 4); }

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

}  // namespace

std::string SummaryRowText(const SummaryRow& row) {
  auto digit = [](int n) { return std::to_string(n); };
  return " " + text::Fit(row.date, 8) + Blanks(7) + digit(row.low) + Blanks(9) + digit(row.mid) + Blanks(9) +
         digit(row.high) + Blanks(10) + digit(row.hot) + Blanks(7) + digit(row.last) + Blanks(7) +
         digit(row.cold) + Blanks(6) + digit(row.overdue);
}

std::string AverageLine(const SummaryFigures& figures) {
  const auto& a = figures.averages;
  auto text = [&a](int column) { return OneDecimal(a[column]); };
  return " Average:       " + text(kLowRange) + Blanks(7) + text(kMidRange) + Blanks(7) + text(kHighRange) +
         Blanks(8) + text(kHot) + Blanks(5) + text(kLast) + Blanks(5) + text(kCold) + Blanks(4) + text(kOverdue);
}

std::string PercentLine(const SummaryFigures& figures) {
  const auto& p = figures.percents;
  auto text = [&figures, &p](int column) {
    if (figures.visible == 0) return std::string("00.0");
    const std::string plain = OneDecimal(p[column]);
    return column <= kHighRange ? plain : FourWide(plain);
  };
  return " Percent:      " + text(kLowRange) + Blanks(6) + text(kMidRange) + Blanks(6) + text(kHighRange) +
         Blanks(7) + text(kHot) + Blanks(4) + text(kLast) + Blanks(4) + text(kCold) + Blanks(3) + text(kOverdue);
}

}  // namespace stats
