#include "winners/winners_report.h"

#include <algorithm>

#include "ui/dialogs.h"
#include "ui/screen.h"

namespace winners {

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr const char* kFormFeedLine = "\f\r\n";
constexpr int kTicketsPerPage = 45;
constexpr int kTicketsPerGroup = 5;
constexpr int kTotalsNeedRoomAfter = 40;
constexpr std::size_t kPrintedNameWidth = 12;
constexpr const char* kJackpotText = "Congratulations, you won the jackpot!!";

void Line(std::string& out, const std::string& text) {
  out += text;
  out += kLineEnd;
}

std::string Centring(std::size_t length) {
  const long blanks = 42 - static_cast<long>(length / 2);
  return std::string(static_cast<std::size_t>(std::max(blanks, 0L)), ' ');
}

std::string PrintedFileName(const std::string& fileName) {
  std::string name = fileName.substr(0, kPrintedNameWidth);
  const std::size_t point = name.find('.');
  if (point != std::string::npos) name.erase(point);
  return ui::CapitalisedName(name);
}

void PageHeader(std::string& out, const WinnersReport& report) {
  Line(out, "");
  Line(out, ui::TimeText(report.time) + std::string(42, ' ') + ui::DateText(report.time));
  Line(out, "");
  Line(out, Centring(report.title.size()) + report.title);
  Line(out, "");
  std::string drawn = "Numbers Drawn: ";
  for (int d = 0; d < report.countDrawn && d < static_cast<int>(report.drawn.size()); ++d) {
    drawn += report.drawn[d] + " ";
  }
  const std::string indent = Centring(drawn.size());
  Line(out, indent + drawn);
  Line(out, indent + "Ticket File  : " + PrintedFileName(report.ticketFileName));
  Line(out, "");
}

std::string Total(int matches, const MatchTally& tally) {
  const char* label = matches == 1 ? " match      : " : " matches    : ";
  return std::to_string(matches) + label + CounterText(tally.counts[static_cast<std::size_t>(matches)]);
}

void Totals(std::string& out, const MatchTally& tally, int countDrawn) {
  const std::string gap(10, ' ');
  Line(out, Total(0, tally) + gap + Total(1, tally) + gap + Total(2, tally));
  Line(out, Total(3, tally) + gap + Total(4, tally) + gap + Total(5, tally));
  if (countDrawn >= 6) out += Total(6, tally) + gap;
  if (countDrawn == 7) Line(out, Total(7, tally));
  out += kLineEnd;
  out += kLineEnd;
}

}  // namespace

std::string WinnersTitle(const std::string& lotteryName, const std::string& date, std::size_t room) {
  const std::string rest = " Lottery Winner's Circle For Drawing On " + date;
  const std::size_t nameRoom = room > rest.size() ? room - rest.size() : 0;
  return ui::Cut(lotteryName, nameRoom) + rest;
}

std::string WinnersReportText(const WinnersReport& report, MatchTally& tally) {
  tally = MatchTally{};
  std::string out;
  PageHeader(out, report);
  int onPage = 0;
  for (std::size_t i = 0; i < report.tickets.size(); ++i) {
    if (i > 0 && i % kTicketsPerGroup == 0) Line(out, "");
    const store::Ticket& ticket = report.tickets[i];
    const int matches = MatchCount(ticket, report.countDrawn, report.drawn);
    Count(tally, matches);
    const std::string text = "Ticket " + CounterText(static_cast<int>(i) + 1) + ".  " +
                             TicketText(ticket, report.countDrawn) + " (" + std::to_string(matches) + ")";
    Line(out, Centring(text.size()) + text);
    if (++onPage == kTicketsPerPage) {
      out += kFormFeedLine;
      PageHeader(out, report);
      onPage = 0;
    }
  }
  Line(out, "");
  if (onPage > kTotalsNeedRoomAfter) {
    out += kFormFeedLine;
    PageHeader(out, report);
  }
  Line(out, "");
  Totals(out, tally, report.countDrawn);
  if (tally.counts[static_cast<std::size_t>(std::clamp(report.countDrawn, 0, store::kMaxNumbers))] > 0) {
    Line(out, kJackpotText);
  }
  out += kFormFeedLine;
  return out;
}

}  // namespace winners
