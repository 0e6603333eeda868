// SPDX-License-Identifier: GPL-3.0-or-later
#include "winners/winners_report.h"

#include <algorithm>

#include "frame/report.h"
#include "ui/dialogs.h"
#include "ui/screen.h"
#include "text/names.h"
#include "ui/time_texts.h"

namespace winners {

namespace {

constexpr int kTicketsPerPage = 45;
constexpr int kTicketsPerGroup = 5;
// A page with 41 to 44 tickets has too little room left, so the totals move to a new one; 45 has
// already started a new page.
constexpr int kTotalsNeedRoomAfter = 40;
constexpr std::size_t kPrintedNameWidth = 12;
constexpr const char* kJackpotText = "Congratulations, you won the jackpot!!";

std::string PrintedFileName(const std::string& fileName) {
  // Twelve characters hold eight, a point and three more. The name is then cut at its first point,
  // so "MYPICKS1.TIK" leaves "MYPICKS1" to be capitalised.
  std::string name = fileName.substr(0, kPrintedNameWidth);
  const std::size_t point = name.find('.');
  if (point != std::string::npos) name.erase(point);
  return text::CapitalisedName(name);
}

void PageHeader(frame::Printout& out, const WinnersReport& report) {
  out.line();
  out.line(ui::TimeText(report.time) + std::string(42, ' ') + ui::DateText(report.time));
  out.line();
  out.centred(report.title);
  out.line();
  std::string drawn = "Numbers Drawn: ";
  for (int d = 0; d < report.countDrawn && d < static_cast<int>(report.drawn.size()); ++d) {
    drawn += report.drawn[d] + " ";
  }
  // Computed once from the numbers line and used for both, so the ticket file line starts in the
  // same column instead of being centred by its own length.
  const std::string indent = frame::CentringBlanks(drawn.size());
  out.line(indent + drawn);
  out.line(indent + "Ticket File  : " + PrintedFileName(report.ticketFileName));
  out.line();
}

std::string Total(int matches, const MatchTally& tally) {
  // Both labels are 14 characters long, which keeps the counters aligned.
  const char* label = matches == 1 ? " match      : " : " matches    : ";
  return std::to_string(matches) + label + CounterText(tally.counts[static_cast<std::size_t>(matches)]);
}

void Totals(frame::Printout& out, const MatchTally& tally, int countDrawn) {
  const std::string gap(10, ' ');
  out.line(Total(0, tally) + gap + Total(1, tally) + gap + Total(2, tally));
  out.line(Total(3, tally) + gap + Total(4, tally) + gap + Total(5, tally));
  // The "6 matches" line of a pick-6 game is ended by the first of the two line ends that close the totals.
  if (countDrawn >= 6) out.raw(Total(6, tally) + gap);
  // Shares the line left open by the six-match total; the two line ends below then give two blank
  // lines.
  if (countDrawn == 7) out.line(Total(7, tally));
  out.line();
  out.line();
}

}  // namespace

std::string WinnersTitle(const std::string& lotteryName, const std::string& date, std::size_t room) {
  const std::string rest = kTitleMiddle + date;
  // The middle and date are kept whole and the name gives way: with a ten-character date they take
  // 50 of 78, leaving 28. The test stops the unsigned subtraction from wrapping when they alone
  // exceed the room.
  const std::size_t nameRoom = room > rest.size() ? room - rest.size() : 0;
  return ui::Cut(lotteryName, nameRoom) + rest;
}

std::string WinnersReportText(const WinnersReport& report, MatchTally& tally) {
  // Starts from zero, so counts already in the caller's tally are not added to.
  tally = MatchTally{};
  frame::Printout out;
  PageHeader(out, report);
  int onPage = 0;
  for (std::size_t i = 0; i < report.tickets.size(); ++i) {
    // Goes by the ticket's place in the file, not on the page: blank lines come before tickets 6,
    // 11 and so on, and before 46 under its new header.
    if (i > 0 && i % kTicketsPerGroup == 0) out.line();
    const store::Ticket& ticket = report.tickets[i];
    const int matches = MatchCount(ticket, report.countDrawn, report.drawn);
    Count(tally, matches);
    const std::string text = "Ticket " + CounterText(static_cast<int>(i) + 1) + ".  " +
                             TicketText(ticket, report.countDrawn) + " (" + std::to_string(matches) + ")";
    out.centred(text);
    // Breaks right after the 45th ticket even if it is the last one, so the totals then stand
    // alone under a fresh header.
    if (++onPage == kTicketsPerPage) {
      out.formFeedLine();
      PageHeader(out, report);
      onPage = 0;
    }
  }
  out.line();
  if (onPage > kTotalsNeedRoomAfter) {
    out.formFeedLine();
    PageHeader(out, report);
  }
  out.line();
  Totals(out, tally, report.countDrawn);
  // Clamped like the index in Count, so an odd countDrawn cannot read outside counts.
  if (tally.counts[static_cast<std::size_t>(std::clamp(report.countDrawn, 0, store::kMaxNumbers))] > 0) {
    out.line(kJackpotText);
  }
  out.formFeedLine();
  return out.text();
}

}  // namespace winners
