#include "systems/ticket_printout.h"

#include <algorithm>

#include "systems/tickets.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

namespace systems {

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr const char* kFormFeedLine = "\f\r\n";
constexpr int kTicketsPerPage = 40;
constexpr int kTicketsPerGroup = 5;
constexpr int kNumbersOnFirstLine = 21;
constexpr std::size_t kPrintedNameWidth = 12;
constexpr std::size_t kPaperWidth = 80;

void Line(std::string& out, const std::string& text) {
  out += text;
  out += kLineEnd;
}

std::string PlayedNumbersLines(std::vector<std::uint8_t> played) {
  std::sort(played.begin(), played.end());
  std::string text = "Numbers Played: ";
  for (std::size_t i = 0; i < played.size(); ++i) {
    if (i == kNumbersOnFirstLine) text += kLineEnd + std::string(16, ' ');
    text += store::NumberText(played[i]) + " ";
  }
  return text;
}

// The lottery name in capitals, cut so the title line stays on the paper.
std::string TitleLine(const TicketPrintout& printout) {
  const std::string rest = " LOTTERY - " + printout.label;
  const std::size_t room = kPaperWidth - 20 - std::min(rest.size(), kPaperWidth - 20);
  return std::string(20, ' ') + ui::Cut(ui::UpperCase(printout.lotteryName), room) + rest;
}

void PageHeader(std::string& out, const TicketPrintout& printout) {
  Line(out, "");
  Line(out, ui::TimeText(printout.time) + std::string(42, ' ') + ui::DateText(printout.time));
  Line(out, "");
  Line(out, TitleLine(printout));
  Line(out, "");
  Line(out, "Pick File     : " + PrintedFileName(printout.pickFileName));
  Line(out, PlayedNumbersLines(printout.played));
  Line(out, "");
  std::string first = printout.description[0];
  while (!first.empty() && first.back() == ' ') first.pop_back();
  Line(out, first + " " + printout.description[1]);
  Line(out, printout.description[2]);
  Line(out, "");
}

std::string TicketNumber(int number) {
  std::string text = std::to_string(number);
  return text.size() < 2 ? "0" + text : text;
}

}  // namespace

std::string PrintedFileName(const std::string& fileName) {
  std::string name = fileName.substr(0, kPrintedNameWidth);
  const std::size_t point = name.find('.');
  if (point != std::string::npos) name.erase(point);
  return ui::CapitalisedName(name);
}

std::string TicketPrintoutText(const TicketPrintout& printout) {
  std::string out;
  PageHeader(out, printout);
  int onPage = 0;
  for (std::size_t r = 0; r < printout.tickets.size(); ++r) {
    if (onPage > 0 && onPage % kTicketsPerGroup == 0) Line(out, "");
    Line(out, std::string(26, ' ') + "Ticket " + TicketNumber(static_cast<int>(r) + 1) + ". " + " " +
                  TicketLine(printout.tickets[r], printout.countDrawn));
    if (++onPage == kTicketsPerPage) {
      out += kFormFeedLine;
      PageHeader(out, printout);
      onPage = 0;
    }
  }
  out += kFormFeedLine;
  return out;
}

}  // namespace systems
