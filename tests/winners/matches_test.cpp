// SPDX-License-Identifier: GPL-3.0-or-later
// Match counts and the printed winner's report, compared in full for a small case.
#include "winners/matches.h"

#include <gtest/gtest.h>

#include "winners/winners_report.h"

namespace {

using winners::DrawnNumbers;

// Checks match counting, ticket text, the report title and the printed report, mostly against
// exact strings. This drawing serves the counting cases and SmallReport, whose copies the other
// report tests change in ticket list or countDrawn. WinnersReportText returns the whole report as
// one string and fills the tally passed to it. Each page ends with a form feed, so page breaks are
// found, and pages counted, by searching for it.
const DrawnNumbers kDrawn = {"04", "11", "17", "25", "33", "41", "00"};

TEST(MatchCount, DifferentDrawnNumbersOnTheTicket) {
  struct Case {
    const char* what;
    store::Ticket ticket;
    int countDrawn;
    DrawnNumbers drawn;
    int matches;
  };
  // The count is of drawn numbers present, so six 4s give 1. In the row of odd bytes, 104, 111 and
  // 117 end in the digits of 04, 11 and 17 and must still not match, which leaves 41 alone. In the
  // pick-5 row 33 was drawn but stands sixth on the ticket, so 4 match and not 5.
  const Case cases[] = {
      {"all six", {41, 33, 25, 17, 11, 4, 0}, 6, kDrawn, 6},
      {"three", {4, 11, 17, 1, 2, 3, 0}, 6, kDrawn, 3},
      {"a number twice counts once", {4, 4, 4, 4, 4, 4, 0}, 6, kDrawn, 1},
      {"bytes outside the lottery never match", {0, 104, 111, 117, 255, 41, 0}, 6, kDrawn, 1},
      {"a pick-6 file read for pick-5 uses its first five", {4, 11, 17, 25, 1, 33, 41}, 5,
       {"04", "11", "17", "25", "33", "", ""}, 4},
      {"no drawing on file", {4, 11, 17, 25, 33, 41, 0}, 6, {}, 0},
      {"a damaged drawing holding a number twice", {4, 11, 1, 2, 3, 5, 0}, 6, {"04", "04", "11", "", "", "", ""}, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(winners::MatchCount(c.ticket, c.countDrawn, c.drawn), c.matches) << c.what;
}

TEST(TicketText, SortedTwoCharactersAndABlankEach) {
  EXPECT_EQ(winners::TicketText({41, 4, 33, 150, 17, 11, 9}, 6), "04 11 17 33 41 ?? ");
  EXPECT_EQ(winners::TicketText({41, 4, 33, 150, 17, 11, 9}, 7), "04 09 11 17 33 41 ?? ");
}

// The three tickets match 6, 1 and 2 of the drawn numbers: all six, then 04 alone, then 11 and 17.
// The first is stored in falling order, so the printed line also proves the sort.
winners::WinnersReport SmallReport() {
  winners::WinnersReport report;
  report.time = platform::LocalTime{1989, 7, 3, 21, 5, 7, 1};
  report.title = "Ohio Lottery Winner's Circle For Drawing On 07/01/89";
  report.drawn = kDrawn;
  report.ticketFileName = "LUCKY.TIK";
  report.countDrawn = 6;
  report.tickets = {{41, 33, 25, 17, 11, 4, 0}, {1, 2, 3, 4, 5, 6, 0}, {11, 17, 20, 21, 22, 23, 0}};
  return report;
}

TEST(WinnersReport, SmallCaseInFull) {
  winners::MatchTally tally;
  const std::string text = winners::WinnersReportText(SmallReport(), tally);
  // Title of 52 characters: 42 - 26 = 16 blanks; "Numbers Drawn: " and six numbers: 33 characters, 26 blanks.
  const std::string b16(16, ' ');
  const std::string b26(26, ' ');
  // Ticket lines of 35 characters: 25 blanks.
  const std::string b25(25, ' ');
  // Hour 21 prints as 9 p.m. after a blank, and LUCKY.TIK loses its extension and becomes Lucky.
  // Counters stand three to a line, and the seventh keeps its trailing blanks because it ends a
  // line that is not full.
  const std::string expected =
      "\r\n"
      " 9:05:07 p.m." + std::string(42, ' ') + "Monday July 3, 1989\r\n"
      "\r\n" +
      b16 + "Ohio Lottery Winner's Circle For Drawing On 07/01/89\r\n"
      "\r\n" +
      b26 + "Numbers Drawn: 04 11 17 25 33 41 \r\n" +
      b26 + "Ticket File  : Lucky\r\n"
      "\r\n" +
      b25 + "Ticket 01.  04 11 17 25 33 41  (6)\r\n" +
      b25 + "Ticket 02.  01 02 03 04 05 06  (1)\r\n" +
      b25 + "Ticket 03.  11 17 20 21 22 23  (2)\r\n"
      "\r\n"
      "\r\n"
      "0 matches    : 00          1 match      : 01          2 matches    : 01\r\n"
      "3 matches    : 00          4 matches    : 00          5 matches    : 00\r\n"
      "6 matches    : 01          \r\n"
      "\r\n"
      "Congratulations, you won the jackpot!!\r\n"
      "\f\r\n";
  EXPECT_EQ(text, expected);
  EXPECT_EQ(tally.tickets, 3);
  EXPECT_EQ(tally.counts[6], 1);
}

// Neither count gives a jackpot. With 5, the first ticket is cut to 41 33 25 17 11 and matches
// four of the first five drawn. With 7, its 0 byte does not match the drawn 00, so it stays at 6.
// Two empty lines then stand where the congratulations would.
TEST(WinnersReport, TotalsOfPickFiveAndPickSevenEndWithTwoEmptyLines) {
  winners::WinnersReport report = SmallReport();
  winners::MatchTally tally;
  report.countDrawn = 5;
  EXPECT_NE(winners::WinnersReportText(report, tally).find("5 matches    : 00\r\n\r\n\r\n\f\r\n"), std::string::npos);
  report.countDrawn = 7;
  EXPECT_NE(winners::WinnersReportText(report, tally)
                .find("6 matches    : 01          7 matches    : 00\r\n\r\n\r\n\f\r\n"),
            std::string::npos);
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(WinnersReport, FortyFiveTicketsFillAPageTheTotalsGoOnTheNext) {
  winners::WinnersReport report = SmallReport();
  report.tickets.assign(45, store::Ticket{1, 2, 3, 4, 5, 6, 0});
  winners::MatchTally tally;
  const std::string text = winners::WinnersReportText(report, tally);
  EXPECT_EQ(Occurrences(text, "Ticket File  : "), 2u);
  const std::size_t pageBreak = text.find("\f\r\n");
  EXPECT_NE(text.substr(0, pageBreak).find("Ticket 45."), std::string::npos);
  // Ticket numbers from 40 to 45 would all contain this text, so none of them may have moved past
  // the form feed.
  EXPECT_EQ(text.substr(pageBreak).find("Ticket 4"), std::string::npos);
  EXPECT_NE(text.substr(pageBreak).find("Ticket File  : Lucky\r\n\r\n\r\n\r\n0 matches    : 00"), std::string::npos);
  // Groups of five through the whole file.
  EXPECT_NE(text.find("(1)\r\n\r\n" + std::string(25, ' ') + "Ticket 06."), std::string::npos);
  EXPECT_EQ(tally.counts[1], 45);
}

// A page holds 45 tickets, and the totals share the last page only if it has at most 40. So 85 is
// 45 + 40 and takes two pages, while 86 is 45 + 41 and needs a third for the totals.
TEST(WinnersReport, MoreThanFortyOnTheLastPageMovesTheTotalsOn) {
  winners::WinnersReport report = SmallReport();
  winners::MatchTally tally;
  for (const auto& [tickets, pages] : {std::pair{40, 1u}, {41, 2u}, {86, 3u}, {85, 2u}}) {
    report.tickets.assign(static_cast<std::size_t>(tickets), store::Ticket{1, 2, 3, 4, 5, 6, 0});
    EXPECT_EQ(Occurrences(winners::WinnersReportText(report, tally), "\f\r\n"), pages) << tickets;
  }
}

// Both the ticket number and the counter are at least two digits wide and grow to three from 100
// on. The 4 is the one drawn number on each ticket.
TEST(WinnersReport, HundredTwentyTicketsAndCountersOfThreeDigits) {
  winners::WinnersReport report = SmallReport();
  report.tickets.assign(120, store::Ticket{4, 2, 3, 7, 5, 6, 0});
  winners::MatchTally tally;
  const std::string text = winners::WinnersReportText(report, tally);
  EXPECT_NE(text.find("Ticket 120.  02 03 04 05 06 07  (1)"), std::string::npos);
  EXPECT_NE(text.find("1 match      : 120"), std::string::npos);
}

// The name gives way and not the end of the title: 78 is the greatest length, and the last eight
// characters must still be the whole date.
TEST(WinnersTitle, ALongLotteryNameIsCutSoTheDateStays) {
  EXPECT_EQ(winners::WinnersTitle("Ohio", "07/01/89", 78), "Ohio Lottery Winner's Circle For Drawing On 07/01/89");
  const std::string cut = winners::WinnersTitle(std::string(100, 'x'), "07/01/89", 78);
  EXPECT_EQ(cut.size(), 78u);
  EXPECT_EQ(cut.substr(cut.size() - 8), "07/01/89");
}

}  // namespace
