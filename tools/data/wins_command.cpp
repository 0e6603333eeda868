// SPDX-License-Identifier: GPL-3.0-or-later
// pickwell-data wins: every ticket of a ticket file against every drawing of the history.
#include <ostream>

#include "analysis/text.h"
#include "analysis/wins.h"
#include "analysis_commands.h"
#include "analysis_json.h"
#include "analysis_text.h"
#include "data_files.h"
#include "store/ticket_file.h"

namespace datatool {

namespace {

// Reads the drawing history and the ticket file, has the analysis count the matches, and prints
// the result as JSON or as a text table with the latest best dates below it. RunWins leads: a
// failed read ends the run before anything goes to standard output, while leftover bytes at the
// end of the ticket file bring only a warning. The helpers above it just turn counts and dates
// into padded text, so the table lines up only while their widths agree with the heading.
constexpr std::size_t kDatesShown = 3;

std::string TicketNumbers(const std::vector<int>& numbers) {
  std::string text;
  for (int number : numbers) text += (text.empty() ? "" : " ") + store::TicketNumberText(static_cast<std::uint8_t>(number));
  return text;
}

// Six characters to a count, the same width the heading gives the match numbers and the totals row
// gives its sums; change all three together.
std::string Shares(const std::vector<int>& counts) {
  std::string text;
  for (int count : counts) text += Right(std::to_string(count), 6);
  return text;
}

// Reads the dates from the back, as the newest stand last. With five dates it shows entries 4, 3
// and 2 and adds " and 2 earlier". A ticket that never matched has no best date, hence the empty
// text.
std::string BestDates(const analysis::TicketWins& ticket) {
  if (ticket.best == 0) return "";
  std::string text;
  for (std::size_t j = 0; j < ticket.bestDates.size() && j < kDatesShown; ++j) {
    text += (j == 0 ? "" : ", ") + store::IsoDateText(ticket.bestDates[ticket.bestDates.size() - 1 - j]);
  }
  if (ticket.bestDates.size() > kDatesShown) text += " and " + std::to_string(ticket.bestDates.size() - kDatesShown) + " earlier";
  return text;
}

void WriteText(const AnalysisRequest& request, const AnalysedHistory& read, const analysis::Wins& wins,
               std::ostream& out) {
  const int k = read.history.lottery.count;
  out << LotteryLine(read) << "\n";
  const std::string against = request.ticketsName + ": " +
                              analysis::Counted(static_cast<long long>(wins.tickets.size()), "ticket", "tickets") +
                              " against " + analysis::Counted(wins.drawings, "drawing", "drawings") +
                              "; a ticket matches the different drawn numbers it holds.";
  for (const std::string& line : Wrapped(against, 78)) out << line << "\n";
  out << "\n";
  // The heading's length is also the indent of the match numbers and of the "all" row. For a
  // pick-6 lottery it is 7 + 18 + 4 = 29.
  std::string heading = Left("ticket", 7) + Left("numbers", static_cast<std::size_t>(3 * k)) + "best";
  std::string matches;
  // A ticket can match none up to all k numbers, so there are k + 1 columns.
  for (int j = 0; j <= k; ++j) matches += Right(std::to_string(j), 6);
  out << heading << "   drawings matching" << "\n" << Left("", heading.size()) << matches << "\n";
  for (std::size_t t = 0; t < wins.tickets.size(); ++t) {
    const analysis::TicketWins& ticket = wins.tickets[t];
    out << Left(std::to_string(t + 1), 7) << Left(TicketNumbers(ticket.numbers), static_cast<std::size_t>(3 * k))
        << Right(std::to_string(ticket.best), 4) << Shares(ticket.matches) << "\n";
  }
  out << Left("all", heading.size());
  for (long long total : wins.totals) out << Right(std::to_string(total), 6);
  out << "\n\nLatest best matches:\n";
  for (std::size_t t = 0; t < wins.tickets.size(); ++t) {
    const analysis::TicketWins& ticket = wins.tickets[t];
    if (ticket.best == 0) continue;
    out << "  ticket " << t + 1 << ": " << ticket.best << " on " << BestDates(ticket) << "\n";
  }
}

}  // namespace

int RunWins(const AnalysisRequest& request, ToolEnvironment& env) {
  AnalysedHistory read;
  if (!ReadAnalysedHistory(request, env, read)) return kFailed;
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!ReadWholeFile(env.files, request.ticketsName, bytes, error)) return AnalysisFailed(env, error);
  // A remainder is reported on standard error, which keeps the JSON on standard output parseable,
  // and the run goes on.
  if (bytes.size() % store::kTicketSize != 0) {
    env.err << "pickwell-data: " << request.ticketsName << " ends in " << bytes.size() % store::kTicketSize
            << " bytes that make no ticket; they are left out\n";
  }
  const std::vector<store::Ticket> tickets = store::DecodeTickets(bytes.data(), bytes.size());
  const analysis::Wins wins = analysis::WinsOf(read.history.lottery, read.visible, tickets);
  if (request.json) {
    env.out << WinsJson(wins).dump(2) << "\n";
  } else {
    WriteText(request, read, wins, env.out);
  }
  return FinishStandardOutput(env);
}

}  // namespace datatool
