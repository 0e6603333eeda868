// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printed winner's report: a page header, every ticket with its match count in groups of five, 45 a
// page, then the totals and the jackpot line.
#include <string>
#include <vector>

#include "store/ticket_file.h"
#include "platform/clock.h"
#include "winners/matches.h"

namespace winners {

struct WinnersReport {
  platform::LocalTime time;
  std::string title;         // lottery name, " Lottery Winner's Circle For Drawing On ", the date
  DrawnNumbers drawn;
  std::string ticketFileName;  // the file's own name, without a directory
  std::vector<store::Ticket> tickets;
  int countDrawn = 6;
};

// The whole report with CR LF line ends and form-feed lines; the tally of what it printed.
std::string WinnersReportText(const WinnersReport& report, MatchTally& tally);

// What stands between the lottery name and the drawing's date in the title.
inline constexpr const char* kTitleMiddle = " Lottery Winner's Circle For Drawing On ";

// The title on paper, the lottery name cut so the whole title fits in `room`; the screen shows the name
// through ui::ShownName.
std::string WinnersTitle(const std::string& lotteryName, const std::string& date, std::size_t room);

}  // namespace winners
