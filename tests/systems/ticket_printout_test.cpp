// SPDX-License-Identifier: GPL-3.0-or-later
// The printed tickets, compared in full for a small case, and the page structure of a long one.
#include "systems/ticket_printout.h"

#include <gtest/gtest.h>

#include "systems/tickets.h"
#include "systems_rig.h"

namespace systems_test {
namespace {

// Checks the text of the ticket printout against literal strings, line ends and form feeds
// included. The function here builds a valid small printout; the first test compares its text in
// full, and others change one field of it to reach page breaks, line wrapping and the cutting of a
// long name. The shortening of file names for the heading is checked separately.
systems::TicketPrintout SmallPrintout() {
  systems::TicketPrintout p;
  // 9:05:07 on July 3, 1989; the final 1 is printed as Monday.
  p.time = platform::LocalTime{1989, 7, 3, 9, 5, 7, 1};
  p.lotteryName = "Ohio";
  p.label = "07 NUMBERS, 003 TICKETS";
  p.pickFileName = "LUCKY.PIK";
  p.played = {23, 7, 41, 15, 2, 38, 44};
  p.description = {"ALL SIX OF SEVEN   ", "LINE TWO", "LINE THREE"};
  // Seven bytes a ticket, unsorted; with countDrawn at 6 the last byte is not printed. The first
  // row comes out as 02 07 15 23 38 41.
  p.tickets = {{23, 7, 41, 15, 2, 38, 0}, {44, 7, 41, 15, 2, 38, 0}, {44, 23, 41, 15, 2, 38, 0}};
  p.countDrawn = 6;
  return p;
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(TicketPrintout, SmallSystemInFull) {
  const std::string b26(26, ' ');
  // Numbers are sorted, each played number is followed by a blank, and the trailing blanks of the
  // first description line shrink to one before the second.
  const std::string expected =
      "\r\n"
      "9:05:07 a.m." + std::string(42, ' ') + "Monday July 3, 1989\r\n"
      "\r\n" +
      std::string(20, ' ') + "OHIO LOTTERY - 07 NUMBERS, 003 TICKETS\r\n"
      "\r\n"
      "Pick File     : Lucky\r\n"
      "Numbers Played: 02 07 15 23 38 41 44 \r\n"
      "\r\n"
      "ALL SIX OF SEVEN LINE TWO\r\n"
      "LINE THREE\r\n"
      "\r\n" +
      b26 + "Ticket 01.  02 07 15 23 38 41\r\n" +
      b26 + "Ticket 02.  02 07 15 38 41 44\r\n" +
      b26 + "Ticket 03.  02 15 23 38 41 44\r\n"
      "\f\r\n";
  EXPECT_EQ(systems::TicketPrintoutText(SmallPrintout()), expected);
}

TEST(TicketPrintout, HundredTwentyTicketsOnFourPagesTheLastOnlyAHeader) {
  systems::TicketPrintout p = SmallPrintout();
  p.tickets.assign(120, store::Ticket{1, 2, 3, 4, 5, 6, 0});
  const std::string text = systems::TicketPrintoutText(p);
  // Forty tickets fill a page, so 120 fill three; the break after ticket 120 opens a fourth page,
  // which ends with a break of its own.
  EXPECT_EQ(Occurrences(text, "\f\r\n"), 4u);
  EXPECT_EQ(Occurrences(text, "Pick File     : "), 4u);
  EXPECT_NE(text.find("Ticket 120.  01 02 03 04 05 06\r\n\f\r\n"), std::string::npos);
  // Groups of five on each page, starting over after a page break.
  EXPECT_NE(text.find("Ticket 05.  01 02 03 04 05 06\r\n\r\n" + std::string(26, ' ') + "Ticket 06."), std::string::npos);
  // Ticket 40 also ends a group of five, but the page break takes the place of the blank line.
  EXPECT_NE(text.find("Ticket 40.  01 02 03 04 05 06\r\n\f\r\n\r\n"), std::string::npos);
  EXPECT_NE(text.find("LINE THREE\r\n\r\n" + std::string(26, ' ') + "Ticket 41."), std::string::npos);
  // The last page holds the header and nothing else.
  const std::size_t lastBreak = text.rfind("\f\r\n", text.size() - 4);
  // The closing break starts at size - 3, so searching back from size - 4 finds the one after
  // ticket 120. The heading's capital TICKETS does not match.
  EXPECT_EQ(Occurrences(text.substr(lastBreak), "Ticket "), 0u);
}

TEST(TicketPrintout, TwentySecondPlayedNumberStartsASecondLine) {
  systems::TicketPrintout p = SmallPrintout();
  p.played.clear();
  // Handed over in descending order, so the text must sort them.
  for (int n = 30; n >= 1; --n) p.played.push_back(static_cast<std::uint8_t>(n));
  const std::string text = systems::TicketPrintoutText(p);
  std::string first = "Numbers Played: ";
  // 16 characters of heading and 21 numbers of 3 make 79; a 22nd would pass column 80.
  for (int n = 1; n <= 21; ++n) first += store::TicketNumberText(static_cast<std::uint8_t>(n)) + " ";
  EXPECT_NE(text.find(first + "\r\n" + std::string(16, ' ') + "22 23 24 25 26 27 28 29 30 \r\n"), std::string::npos);
}

TEST(PrintedFileName, TheFilesOwnNameCutAndCapitalised) {
  const std::pair<const char*, const char*> cases[] = {
      {"LUCKY.PIK", "Lucky"}, {"my week.pik", "My Week"}, {"ABCDEFGHIJKLMNOP.PIK", "Abcdefghijkl"},
      {"WEEK.1.TIK", "Week"},
  };
  // Everything from the first point on is dropped, at most 12 characters remain, and each word
  // gets a capital.
  for (const auto& [name, printed] : cases) EXPECT_EQ(systems::PrintedFileName(name), printed) << name;
}

TEST(TicketPrintout, LongLotteryNameIsCutToThePaper) {
  systems::TicketPrintout p = SmallPrintout();
  p.lotteryName = std::string(100, 'x');
  const std::string text = systems::TicketPrintoutText(p);
  const std::size_t start = text.find(std::string(20, ' ') + "XXX");
  const std::size_t end = text.find("\r\n", start);
  EXPECT_EQ(end - start, 80u);
  // 20 blanks and the 23-character label leave 37 columns between them, so the cut falls on the
  // name and never on the label.
  EXPECT_EQ(text.substr(end - 23, 23), "07 NUMBERS, 003 TICKETS");
}

}  // namespace
}  // namespace systems_test
