// SPDX-License-Identifier: GPL-3.0-or-later
// Number frequency, Hot, Cold and Overdue numbers: on screen and on paper.
#include <algorithm>
#include <string>
#include <vector>

#include "frame/conventions.h"
#include "frame/report.h"
#include "stats/session.h"
#include "stats/tallies.h"
#include "ui/dialogs.h"
#include "text/numbers.h"

namespace stats {

namespace {

// Builds the lines of the frequency, hot, cold and overdue reports and puts them on screen and on
// paper. Each report runs its tallies through the session, lists the numbers that qualify, hands
// over a printout function and then writes the list line by line. All of them share one Tallies
// object that the session's tally methods refill, so the order of those calls decides what
// numberTally means when a line is made. The printout functions hold a copy of the list but read
// the tally values only when they run.
constexpr int kLeastGap = 10;      // drawings missed before a number is cold or overdue
constexpr const char* kRecent = "10";  // the drawings Hot numbers looks at
constexpr int kPrintedFirstCount = 4;

constexpr frame::ReportLayout kFrequencyLayout{3, 0, 5, 76, false};
constexpr frame::ReportLayout kHotLayout{5, 44, 3, 78, true};
constexpr frame::ReportLayout kColdLayout{3, 42, 3, 78, true};
constexpr frame::ReportLayout kOverdueLayout{3, 0, 3, 79, false};
constexpr int kHotTextOffset = 3;  // Hot numbers' lines stand 3 columns right of the listing column

const char* const kFrequencyNote = "      * = Last drawing";
const char* const kHotNote = "     * = Last drawing";

std::string NN(int number) { return text::TwoDigitText(number); }

// Whether the number is among the first `count` numbers of a drawing's texts.
template <typename Texts>
bool AmongDrawn(const Texts& numbers, int count, int number) {
  const int slots = DrawnSlots(count);
  for (int slot = 0; slot < slots; ++slot) {
    const std::string_view text = numbers[static_cast<std::size_t>(slot)];
    // An empty slot is skipped; other texts are padded before they are compared, so a stored "7"
    // is read as "07" and matches 7.
    if (!text.empty() && TwoDigitValue(text::ZeroPadTwo(text)) == number) return true;
  }
  return false;
}

// The mark of a number: "*" when it was drawn in the latest visible drawing; never when none is visible.
std::string MarkOf(const Session& session, const store::DrawingRecord& latest, int number) {
  // The visible count is tested first, so the drawing is not looked at when there is none to show.
  const bool drawn = session.visible() > 0 && AmongDrawn(latest.numbers, session.scope.count, number);
  return drawn ? "*" : " ";
}
// Unlike MarkOf, this takes the drawn numbers from the current lottery and not from the drawing
// kept in the tallies.
std::string HotMarkOf(const Session& session, int number) {
  const bool drawn = session.visible() > 0 &&
                     AmongDrawn(session.program.lottery.currentNumbers, session.scope.count, number);
  return drawn ? "*" : " ";
}

std::string PrintedTitle(const Session& session, const std::string& what) {
  return session.lotteryName() + " Lottery " + what + " (Last Drawing: " + frame::LastDrawingDate(session.program) +
         ")";
}

// ---- Number frequency ----

std::string FrequencyTail(const Tallies& tallies, int number) {
  const int times = tallies.numberTally[number];
  // The text before the date is 23 characters long, so 31 blanks stand for it and an
  // eight-character date. The lines are centred by their length, and equal lengths keep the
  // numbers below one another.
  return times > 0 ? " and was last drawn on " + tallies.lastSeenDate[number] : std::string(31, ' ');
}

std::string FrequencyLine(const Session& session, int number, bool printed) {
  const Tallies& tallies = session.program.stats.tallies;
  const int times = tallies.numberTally[number];
  // The singular ends in a blank to be as long as the plural, which keeps the centred lines
  // aligned.
  const char* word = times == 1 ? (printed ? "Time " : "time ") : (printed ? "Times" : "times");
  return MarkOf(session, tallies.latestVisibleDrawing, number) + NN(number) + " has been drawn " +
         ZeroPadded(times, 3) + " " + word + FrequencyTail(tallies, number);
}

std::string FrequencyTitle(const Session& session) {
  return session.lotteryName() + " Lottery Number Frequency For The Last " +
         std::to_string(session.program.stats.tallies.visibleCount) + " Drawings";
}

// The closing line of the frequency and hot printouts, ended by the closing form feed.
std::string FinishWithMarkNote(frame::PagedPrintout& paper) {
  paper.printout().line();
  paper.printout().raw(std::string(13, ' ') + "* = last drawing");
  return paper.finish();
}

// ---- Hot, Cold and Overdue lines ----

std::string HotText(int number, int times, int width, bool printed) {
  // Only the printed singular is padded: on paper the line is centred by its length, while on
  // screen it starts at a fixed column.
  const char* word = printed ? (times == 1 ? "Time " : "Times") : (times < 2 ? "time" : "times");
  return NN(number) + " has been drawn " + ZeroPadded(times, width) + " " + word;
}

std::string ColdText(int number, int gap, int width) {
  return NN(number) + " has not been drawn for " + ZeroPadded(gap, width) + " drawings";
}

// The widths are minimums, given separately because screen and paper differ: a gap of 7 shows as
// "07" in width 2 and "007" in width 3, and 112 is written in full in both.
std::string OverdueText(int number, int gap, int times, int gapWidth, int timesWidth) {
  return NN(number) + " has not been drawn for " + ZeroPadded(gap, gapWidth) + " Drawings and has been drawn " +
         ZeroPadded(times, timesWidth) + " times";
}

// Call this only after gapTally, when numberTally holds gaps instead of frequencies, and after
// overdueList has been set. A number that is already overdue is left out, so it does not appear in
// both reports.
std::vector<int> ColdList(const Session& session) {
  std::vector<int> cold;
  for (int number : NumbersByValue(session.program.stats.tallies.numberTally, session.scope, kLeastGap)) {
    const auto& overdue = session.overdueList;
    if (std::find(overdue.begin(), overdue.end(), number) == overdue.end()) cold.push_back(number);
  }
  return cold;
}

}  // namespace

void NumberFrequencyReport(Session& session) {
  frame::ReportScreen report(session.console(), session.program.platform.printer, kFrequencyLayout);
  // Opened without a title, because the title contains the visible count, which is read from the
  // tallies and so has to wait for frequencyTally.
  report.open("");
  report.showWaitBox();
  session.frequencyTally();
  report.writeTitle(FrequencyTitle(session));
  report.closeWaitBox();
  report.openLegendRow();
  report.setNote(kFrequencyNote);

  const std::vector<int> listed = NumbersByValue(session.tallies().numberTally, session.scope, 0);
  // The list is copied into the function, but the session is held by reference and must outlive
  // the report.
  report.setPrintout([&session, listed] {
    frame::PagedPrintout paper(session.now(), FrequencyTitle(session), kPrintedFirstCount);
    for (int number : listed) paper.centred(FrequencyLine(session, number, true));
    return FinishWithMarkNote(paper);
  });
  for (int number : listed) {
    report.writeCentred(FrequencyLine(session, number, false));
    // Leaving early shortens only the screen listing; the printout walks the whole list by itself.
    if (!report.nextLine()) return;
  }
  report.end();
}

void HotNumbersReport(Session& session) {
  frame::ReportScreen report(session.console(), session.program.platform.printer, kHotLayout);
  report.open(session.lotteryName() + " Lottery Hot Numbers");
  report.showWaitBox();
  // From here numberTally covers the recent drawings only, so both the selection and the counts
  // shown below refer to them.
  session.recentTally(kRecent);
  report.closeWaitBox();
  report.openLegendRow();
  report.setNote(kHotNote);
  report.showLegend();

  const std::vector<int> listed = NumbersByValue(session.tallies().numberTally, session.scope, 1);
  report.setPrintout([&session, listed] {
    frame::PagedPrintout paper(session.now(), PrintedTitle(session, "Hot Numbers"), kPrintedFirstCount);
    for (int number : listed) {
      const std::string text = HotText(number, session.tallies().numberTally[number], 3, true);
      // The blanks are worked out without the mark, so every line is moved right by the same one
      // column whether it carries a "*" or a blank.
      paper.line(frame::CentringBlanks(text.size()) + HotMarkOf(session, number) + text);
    }
    return FinishWithMarkNote(paper);
  });
  for (int number : listed) {
    const int times = session.tallies().numberTally[number];
    report.write(report.col() + kHotTextOffset, HotMarkOf(session, number) + HotText(number, times, 2, false));
    if (!report.nextLine()) return;
  }
  report.end();
}

void ColdNumbersReport(Session& session) {
  frame::ReportScreen report(session.console(), session.program.platform.printer, kColdLayout);
  report.open(session.lotteryName() + " Lottery Cold Numbers");
  report.showWaitBox();
  // The frequencies first: they touch none of the gaps, and the table then turns once, to newest first.
  session.frequencyTally();
  session.seenGapTally();
  // The overdue list has to be made before gapTally, which puts gaps in numberTally in place of
  // the frequencies counted above.
  session.overdueList = OverdueNumbers(session.tallies(), session.scope, session.overdueThreshold);
  // What numberTally holds from now on is gaps; ColdList selects by them and ColdText prints them.
  session.gapTally();
  report.closeWaitBox();
  report.openLegendRow();
  report.showLegend();

  const std::vector<int> listed = ColdList(session);
  report.setPrintout([&session, listed] {
    frame::PagedPrintout paper(session.now(), PrintedTitle(session, "Cold Numbers"), kPrintedFirstCount);
    for (int number : listed) paper.centred(ColdText(number, session.tallies().numberTally[number], 3));
    return paper.finish();
  });
  for (int number : listed) {
    report.write(report.col(), ColdText(number, session.tallies().numberTally[number], 2));
    if (!report.nextLine()) return;
  }
  // With an empty list the loop above writes nothing, so this message is all the page shows.
  if (listed.empty()) report.showMessage("There are no cold numbers");
  report.end();
}

void OverdueNumbersReport(Session& session) {
  ui::Console& console = session.console();
  frame::ReportScreen report(console, session.program.platform.printer, kOverdueLayout);
  report.open(session.lotteryName() + " Lottery Overdue Numbers");
  report.showWaitBox();
  session.frequencyTally();
  // No gapTally follows here: each line needs the gap from seenGap as well as the frequency still
  // held in numberTally.
  session.seenGapTally();
  report.closeWaitBox();
  report.openLegendRow();
  report.showLegend();

  // This refers to the tallies kept in the program, which outlive the report, so the printout
  // function may hold the reference too.
  const Tallies& tallies = session.tallies();
  const std::vector<int> listed = OverdueNumbers(tallies, session.scope, session.overdueThreshold);
  report.setPrintout([&session, &tallies, listed] {
    frame::PagedPrintout paper(session.now(), PrintedTitle(session, "Overdue Numbers"), kPrintedFirstCount);
    for (int number : listed) {
      paper.centred(OverdueText(number, tallies.seenGap[number], tallies.numberTally[number], 3, 2));
    }
    return paper.finish();
  });
  // This report moves its row by hand and does not call nextLine, because it pauses in its own way
  // when the page is full.
  report.setRow(frame::kFirstListRow);
  for (int number : listed) {
    report.writeCentred(OverdueText(number, tallies.seenGap[number], tallies.numberTally[number], 2, 3));
    report.setRow(report.row() + 1);
    if (report.row() > frame::kLastListRow) {
      // Its own pause: every key goes on with the list, Esc and F10 included.
      frame::PauseOnRow25(console, "Press any key to continue");
      report.setRow(frame::kFirstListRow);
      report.clearPage();
      // The pause has used row 25, so the legend is shown again for the new page.
      report.showLegend();
    }
  }
  if (listed.empty()) report.showMessage("There are no overdue numbers");
  report.end();
}

}  // namespace stats
