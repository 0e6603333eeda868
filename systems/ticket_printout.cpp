// SPDX-License-Identifier: GPL-3.0-or-later
#include "systems/ticket_printout.h"

#include <algorithm>

#include "frame/report.h"
#include "systems/tickets.h"
#include "ui/dialogs.h"
#include "ui/screen.h"
#include "text/names.h"
#include "ui/time_texts.h"
#include "text/numbers.h"

namespace systems {

namespace {

// Turns a played system into printer text. TicketPrintoutText feeds a frame::Printout line by
// line: PageHeader at the top and again after each full page, TicketLine for the numbers of a
// ticket. The helpers format single pieces and keep no state, so the page position lives only in
// that loop's counter.
constexpr const char* kLineEnd = "\r\n";
constexpr int kTicketsPerPage = 40;
constexpr int kTicketsPerGroup = 5;
// With two characters and a blank per number, 16 + 21 * 3 = 79 columns, so the first line stays
// within the 80 of the paper.
constexpr int kNumbersOnFirstLine = 21;
constexpr std::size_t kPrintedNameWidth = 12;
constexpr std::size_t kPaperWidth = 80;

// The list comes by value, so sorting it leaves the caller's file order alone.
std::string PlayedNumbersLines(std::vector<std::uint8_t> played) {
  std::sort(played.begin(), played.end());
  std::string text = "Numbers Played: ";
  for (std::size_t i = 0; i < played.size(); ++i) {
    // The 16 blanks are as wide as "Numbers Played: ", which puts the 22nd number under the first.
    if (i == kNumbersOnFirstLine) text += kLineEnd + std::string(16, ' ');
    text += store::TicketNumberText(played[i]) + " ";
  }
  return text;
}

// The lottery name in capitals, cut so the title line stays on the paper.
std::string TitleLine(const TicketPrintout& printout) {
  const std::string rest = " LOTTERY - " + printout.label;
  // The sizes are unsigned: std::min stops the subtraction from wrapping. A rest of 25 characters
  // leaves 35 for the name, one of 60 or more leaves 0.
  const std::size_t room = kPaperWidth - 20 - std::min(rest.size(), kPaperWidth - 20);
  return std::string(20, ' ') + ui::Cut(ui::UpperCase(printout.lotteryName), room) + rest;
}

void PageHeader(frame::Printout& out, const TicketPrintout& printout) {
  out.line("");
  out.line(ui::TimeText(printout.time) + std::string(42, ' ') + ui::DateText(printout.time));
  out.line("");
  out.line(TitleLine(printout));
  out.line("");
  out.line("Pick File     : " + PrintedFileName(printout.pickFileName));
  out.line(PlayedNumbersLines(printout.played));
  out.line("");
  std::string first = printout.description[0];
  while (!first.empty() && first.back() == ' ') first.pop_back();
  out.line(first + " " + printout.description[1]);
  out.line(printout.description[2]);
  out.line("");
}

std::string TicketNumber(int number) {
  return text::ZeroPadTwo(std::to_string(number));
}

}  // namespace

std::string PrintedFileName(const std::string& fileName) {
  std::string name = fileName.substr(0, kPrintedNameWidth);
  const std::size_t point = name.find('.');
  if (point != std::string::npos) name.erase(point);
  return text::CapitalisedName(name);
}

std::string TicketPrintoutText(const TicketPrintout& printout) {
  frame::Printout out;
  PageHeader(out, printout);
  int onPage = 0;
  for (std::size_t r = 0; r < printout.tickets.size(); ++r) {
    // The test for 0 keeps a blank line from opening a page.
    if (onPage > 0 && onPage % kTicketsPerGroup == 0) out.line();
    out.line(std::string(26, ' ') + "Ticket " + TicketNumber(static_cast<int>(r) + 1) + ". " + " " +
                  TicketLine(printout.tickets[r], printout.countDrawn));
    if (++onPage == kTicketsPerPage) {
      out.formFeedLine();
      PageHeader(out, printout);
      onPage = 0;
    }
  }
  out.formFeedLine();
  return out.text();
}

}  // namespace systems
