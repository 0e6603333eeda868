// SPDX-License-Identifier: GPL-3.0-or-later
// pickwell-data report, stats, backtest and wins run in-process on files in a temporary directory.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "analysis_rig.h"
#include "data/data_tool.h"
#include "stats/tallies.h"
#include "store/records.h"
#include "store/ticket_file.h"
#include "platform/files.h"
#include "testing/faulty_file_system.h"

namespace analysis_tests {
namespace {

using Json = nlohmann::json;

// The status starts at -1 and is replaced by what the tool returns.
struct ToolRun {
  int status = -1;
  std::string out, err;
};

// `run` calls the tool's entry point directly, with string streams in place of the terminal and
// the real file system underneath. `json` builds on it for commands that must succeed. The fixture
// is made anew for each test, so files do not carry over between them.
class AnalysisTool : public ::testing::Test {
 protected:
  ToolRun run(std::vector<std::string> args, bool colour = false) {
    // Takes the place of the program's name, argv[0]. It has to go in before the pointers are
    // gathered below, because they point into these strings and an insertion would move them.
    args.insert(args.begin(), "pickwell-data");
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    std::istringstream in;
    std::ostringstream out, err;
    datatool::ToolEnvironment env{*files, in, out, err};
    env.colour = colour;
    ToolRun result;
    result.status = datatool::RunDataTool(static_cast<int>(argv.size()), argv.data(), env);
    result.out = out.str();
    result.err = err.str();
    return result;
  }
  // The status is checked with EXPECT because ASSERT cannot be used in a function that returns a
  // value. If the output is not JSON the parse throws, which fails the test as well.
  Json json(const std::vector<std::string>& args) {
    const ToolRun result = run(args);
    EXPECT_EQ(result.status, 0) << result.err;
    return Json::parse(result.out);
  }

  testing_support::TempDir dir;
  std::unique_ptr<platform::FileSystem> files = platform::MakePosixFileSystem();
};

// Pick-3 of 1 to 6; the file order is not the date order.
void WriteSmall() {
  // In date order these are 1 2 3, 2 4 6, 1 2 5, 3 4 5 and 6 2 1. Numbers 1, 2 and 6 are in the
  // latest drawing, and the tests below depend on that.
  WriteLottery("SMALL.DAT", analysis::Lottery{3, 1, 6},
               {{"01/03/24", {2, 4, 6}}, {"01/01/24", {1, 2, 3}}, {"01/05/24", {1, 2, 5}}, {"01/07/24", {3, 4, 5}},
                {"01/09/24", {6, 2, 1}}});
}

TEST_F(AnalysisTool, StatsJsonHoldsTheFiguresUnderTheirNames) {
  WriteSmall();
  // Five drawings with a start at the eleventh leave the backtest nothing to score, which is how
  // the sources below come to have zero drawings.
  const Json stats = json({"stats", "SMALL.DAT", "--json", "--from", "11"});
  EXPECT_EQ(stats["drawings"], 5);
  EXPECT_EQ(stats["frequency"], Json::parse(R"({"1":3,"2":4,"3":2,"4":2,"5":2,"6":2})"));
  EXPECT_EQ(stats["last_drawn"]["3"], "2024-01-07");
  EXPECT_EQ(stats["last_drawn"]["6"], "2024-01-09");
  // Most often first, then by a and b.
  EXPECT_EQ(stats["pairs"][0], Json::parse("[1,2,3]"));
  // A pair is written as a, b and its count: 2-6 came up in 2 4 6 and 6 2 1.
  EXPECT_EQ(stats["pairs"][1], Json::parse("[2,6,2]"));
  EXPECT_EQ(stats["pairs"][2], Json::parse("[1,3,1]"));
  // Five drawings of three pairs make 15; 1-2 comes three times and 2-6 twice, so 15 - 2 - 1 = 12
  // different pairs remain. Pairs not drawn are not listed.
  EXPECT_EQ(stats["pairs"].size(), 12u);
  EXPECT_EQ(stats["chi_square"]["df"], 5);
  EXPECT_NEAR(stats["chi_square"]["statistic"].get<double>(), 1.4 * 5 / 3, 1e-12);
  // The statistic of about 2.33 lies well under the 5 that chance averages with 5 degrees, so more
  // than half of fair histories would look less even.
  EXPECT_GT(stats["chi_square"]["p_value"].get<double>(), 0.5);
  EXPECT_EQ(stats["backtest"]["from"], 11);
  for (const char* source : {"hot", "frequent", "cold", "overdue", "last", "random"}) {
    const Json& score = stats["backtest"]["sources"][source];
    EXPECT_EQ(score["drawings"], 0) << source;
    // The keys must be there even when nothing was scored, so that a reader of the JSON can count
    // on its shape.
    for (const char* key : {"matches", "mean", "distribution", "expected_mean", "expected_distribution", "z", "p_value"}) {
      EXPECT_TRUE(score.contains(key)) << source << " " << key;
    }
  }
}

TEST_F(AnalysisTool, ANumberNeverDrawnAndTheDepth) {
  WriteSmall();
  // Depth hides the latest drawings by date, not by place in the file: the one left is the file's
  // second record.
  const Json stats = json({"stats", "SMALL.DAT", "--json", "--depth", "4"});
  EXPECT_EQ(stats["drawings"], 1);  // only 01/01/24: 1 2 3
  // A number not drawn keeps its key with a count of zero, while its last date is null.
  EXPECT_EQ(stats["frequency"]["6"], 0);
  EXPECT_TRUE(stats["last_drawn"]["6"].is_null());
  EXPECT_EQ(stats["last_drawn"]["1"], "2024-01-01");
  const Json none = json({"stats", "SMALL.DAT", "--json", "--depth", "5"});
  EXPECT_EQ(none["drawings"], 0);
  EXPECT_TRUE(none["chi_square"].is_null());
}

// Two separate routes have to agree: the records decoded here and counted by the program's own
// tally, and the same file read and counted by the tool.
TEST_F(AnalysisTool, FrequenciesEqualTheProgramsOwnFrequencyTally) {
  const analysis::Lottery lottery{6, 1, 49};
  std::vector<std::pair<std::string, std::vector<int>>> rows;
  for (const analysis::Drawing& d : MadeUpDrawings(lottery, 250, 17)) {
    rows.push_back({StoredDate(d.date), std::vector<int>(d.numbers.begin(), d.numbers.begin() + 6)});
  }
  WriteLottery("SIX.DAT", lottery, rows);
  const std::vector<std::uint8_t> bytes = testing_support::ReadFileBytes("SIX.DAT");
  store::DrawingTable table;
  // Starts one record in, past the header, and steps a whole record at a time.
  for (std::size_t at = store::kRecordSize; at < bytes.size(); at += store::kRecordSize) {
    store::RecordImage image{};
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), store::kRecordSize, image.begin());
    table.drawings.push_back(store::DecodeDrawing(image));
  }
  table.loaded = true;
  // Run once with the full history and once with seven drawings hidden, so that both sides also
  // agree on which drawings the depth takes away.
  for (int depth : {0, 7}) {
    stats::Tallies tallies;
    stats::FrequencyTally(table, stats::TallyScope{6, 1, 49, depth}, tallies);
    const Json stats = json({"stats", "SIX.DAT", "--json", "--depth", std::to_string(depth)});
    EXPECT_EQ(stats["drawings"], tallies.visibleCount);
    for (int v = 1; v <= 49; ++v) {
      // JSON keys are text, so the number is turned into a string on one side, while the tally is
      // indexed by the number itself.
      EXPECT_EQ(stats["frequency"][std::to_string(v)], tallies.numberTally[static_cast<std::size_t>(v)]) << v << " depth " << depth;
    }
  }
}

TEST_F(AnalysisTool, TextFitsEightyColumnsWithoutColourOffATerminal) {
  WriteSmall();
  const analysis::Lottery seven{7, 1, 99};
  std::vector<std::pair<std::string, std::vector<int>>> rows;
  // Seven numbers of up to 99 over 1200 drawings make long rows and large counts, which put the
  // most strain on the width.
  for (const analysis::Drawing& d : MadeUpDrawings(seven, 1200, 8)) {
    rows.push_back({StoredDate(d.date), std::vector<int>(d.numbers.begin(), d.numbers.begin() + 7)});
  }
  WriteLottery("SEVEN.DAT", seven, rows);
  // One ticket has one-digit numbers and the other two-digit ones, so the table of wins is laid
  // out with both.
  testing_support::WriteFileBytes("LUCKY.TIK", store::EncodeTickets({{1, 2, 3, 4, 5, 6, 7}, {91, 92, 93, 94, 95, 96, 97}}));
  const ToolRun small = run({"stats", "SMALL.DAT"});
  ASSERT_EQ(small.status, 0) << small.err;
  EXPECT_NE(small.out.find("Small: pick-3 of 1 to 6, 5 drawings, 2024-01-01 to 2024-01-09"), std::string::npos);
  EXPECT_NE(small.out.find("\u2588"), std::string::npos) << "block-character bars";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"stats", "SMALL.DAT"}, {"stats", "SEVEN.DAT"}, {"backtest", "SEVEN.DAT"},
        {"wins", "SEVEN.DAT", "LUCKY.TIK"}, {"wins", "SMALL.DAT", "LUCKY.TIK"}}) {
    const ToolRun result = run(args);
    ASSERT_EQ(result.status, 0) << result.err;
    // The escape character starts every terminal colour sequence, so its absence means no colour
    // was written.
    EXPECT_EQ(result.out.find('\x1b'), std::string::npos);
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) {
      // Block characters take three bytes and one column.
      std::size_t columns = 0;
      // In UTF-8 the bytes after the first of a character have 10 as their top bits. Leaving them
      // out counts characters: a full block, E2 96 88, adds one.
      for (unsigned char c : line) columns += (c & 0xC0) != 0x80;
      EXPECT_LE(columns, 80u) << args[0] << " " << args[1] << ": " << line;
    }
  }
}

TEST_F(AnalysisTool, StatsTextColoursItsBarsOnlyWhenAsked) {
  WriteSmall();
  const ToolRun coloured = run({"stats", "SMALL.DAT"}, true);
  EXPECT_NE(coloured.out.find("\x1b["), std::string::npos);
  // The same text once the colours are taken out.
  const std::string plain = std::regex_replace(coloured.out, std::regex("\x1b\\[[0-9;]*m"), "");
  // Blanks at the ends of lines are dropped before comparing, since they may be left over once the
  // colour codes around them are gone.
  std::string trimmed;
  std::istringstream lines(plain);
  for (std::string line; std::getline(lines, line);) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    trimmed += line + "\n";
  }
  EXPECT_EQ(trimmed, run({"stats", "SMALL.DAT"}).out);
  // The latest drawing (6 2 1) is marked.
  EXPECT_NE(plain.find("\n* 01"), std::string::npos);
  // Number 3 is not in the latest drawing, so its row has blanks where the mark would be.
  EXPECT_NE(plain.find("\n  03"), std::string::npos);
}

TEST_F(AnalysisTool, BacktestJsonAndItsLimits) {
  const analysis::Lottery lottery{5, 1, 30};
  std::vector<std::pair<std::string, std::vector<int>>> rows;
  for (const analysis::Drawing& d : MadeUpDrawings(lottery, 90, 4)) {
    rows.push_back({StoredDate(d.date), std::vector<int>(d.numbers.begin(), d.numbers.begin() + 5)});
  }
  WriteLottery("FIVE.DAT", lottery, rows);
  const Json backtest = json({"backtest", "FIVE.DAT", "--json"});
  // By default scoring starts at drawing 51, so 90 drawings leave 40 to score. Hiding 30 leaves 60
  // visible and 10 to score.
  EXPECT_EQ(backtest["from"], 51);
  EXPECT_EQ(backtest["sources"]["hot"]["drawings"], 40);
  // A pick of five matches 5 x 5 / 30 numbers of a drawing on average, whatever the source.
  EXPECT_NEAR(backtest["sources"]["last"]["expected_mean"].get<double>(), 25.0 / 30, 1e-12);
  // Six places, for 0 to 5 matches.
  EXPECT_EQ(backtest["sources"]["random"]["distribution"].size(), 6u);
  EXPECT_EQ(json({"backtest", "FIVE.DAT", "--json", "--depth", "30"})["sources"]["cold"]["drawings"], 10);
  // The random source depends on the seed, so two seeds must give different scores over the 40
  // drawings.
  EXPECT_NE(json({"backtest", "FIVE.DAT", "--json", "--seed", "1"})["sources"]["random"],
            json({"backtest", "FIVE.DAT", "--json", "--seed", "2"})["sources"]["random"]);
  // Starting at drawing 10 leaves nine before it. A start that is too early is refused with status
  // 2, unlike the status 1 given for a bad file.
  EXPECT_EQ(run({"backtest", "FIVE.DAT", "--from", "10"}).status, 2) << "the hot source needs ten drawings before";
  const ToolRun text = run({"backtest", "FIVE.DAT"});
  EXPECT_NE(text.out.find("better than chance"), std::string::npos) << text.out;
}

TEST_F(AnalysisTool, WinsJsonOfATicketFile) {
  WriteSmall();
  // A ticket has seven places; a pick-3 uses the first three and the rest are zero.
  const std::vector<std::uint8_t> tickets = store::EncodeTickets({{1, 2, 3, 0, 0, 0, 0}, {4, 5, 6, 0, 0, 0, 0}});
  testing_support::WriteFileBytes("LUCKY.TIK", tickets);
  const Json wins = json({"wins", "SMALL.DAT", "LUCKY.TIK", "--json"});
  EXPECT_EQ(wins["drawings"], 5);
  ASSERT_EQ(wins["tickets"].size(), 2u);
  EXPECT_EQ(wins["tickets"][0]["numbers"], Json::parse("[1,2,3]"));
  EXPECT_EQ(wins["tickets"][0]["best"], 3);
  // 1 2 3 against 1 2 3 / 2 4 6 / 1 2 5 / 3 4 5 / 6 2 1: 3, 1, 2, 1, 2.
  EXPECT_EQ(wins["tickets"][0]["matches"], Json::parse(R"({"0":0,"1":2,"2":2,"3":1})"));
  EXPECT_EQ(wins["tickets"][0]["best_dates"], Json::parse(R"(["2024-01-01"])"));
  // 4 5 6: 0, 2, 1, 2, 1.
  EXPECT_EQ(wins["tickets"][1]["matches"], Json::parse(R"({"0":1,"1":2,"2":2,"3":0})"));
  // The totals add the tickets up by number of matches, 0 + 1, 2 + 2, 2 + 2 and 1 + 0. They sum to
  // 10, two tickets against five drawings.
  EXPECT_EQ(wins["totals"], Json::parse(R"({"0":1,"1":4,"2":4,"3":1})"));
  EXPECT_NE(run({"wins", "SMALL.DAT", "NONE.TIK"}).status, 0);
}

TEST_F(AnalysisTool, ReportIsOnePageThatAsksForNothingOutside) {
  WriteSmall();
  const ToolRun result = run({"report", "SMALL.DAT", "-o", "small.html"});
  ASSERT_EQ(result.status, 0) << result.err;
  const std::vector<std::uint8_t> bytes = testing_support::ReadFileBytes("small.html");
  const std::string page(bytes.begin(), bytes.end());
  EXPECT_NE(page.find("http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'"), std::string::npos);
  for (const char* id : {"frequency", "gaps", "pairs", "sums", "odd-even", "low-high"}) {
    EXPECT_NE(page.find(std::string("<svg id=\"") + id + "\""), std::string::npos) << id;
  }
  // Counts are found through the page's data attributes rather than its visible text. Pair 5-6 was
  // not drawn, yet its cell must be there with a zero.
  for (const char* count : {R"(data-number="1" data-count="3")", R"(data-number="2" data-count="4")",
                            R"(data-number="6" data-count="2")", R"(data-a="1" data-b="2" data-count="3")",
                            R"(data-a="5" data-b="6" data-count="0")"}) {
    EXPECT_NE(page.find(count), std::string::npos) << count;
  }
  EXPECT_NE(page.find("@media print"), std::string::npos);
  // These are the ways a page could fetch something or link elsewhere. The search covers the whole
  // page, so such text fails the test even inside a style or a label.
  for (const char* outside : {"<script", "<link", "<img", "<iframe", "src=", "href=", "url(", "@import"}) {
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  }
  const ToolRun toOutput = run({"report", "SMALL.DAT"});
  // Without -o the page goes to standard output, and it must be the same byte for byte; the page
  // therefore cannot mention the file it is written to.
  EXPECT_EQ(toOutput.out, page);
}

// The rename is the commit point: a report in place whose directory flush failed is written, with a warning.
TEST_F(AnalysisTool, AReportWhoseFlushFailsAfterTheRenameIsWrittenAndWarns) {
  WriteSmall();
  // Wraps the fixture's real file system, so everything but the chosen failure reaches the disk.
  // `run` is bypassed below because it passes the real one.
  platform::FaultyFileSystem faulty(*files);
  faulty.failAfter(platform::FileOp::Sync, 1);
  const char* argv[] = {"pickwell-data", "report", "SMALL.DAT", "-o", "small.html"};
  std::istringstream in;
  std::ostringstream out, err;
  datatool::ToolEnvironment env{faulty, in, out, err};
  // Status 0 even though a sync failed, as the new page is already in place under its name; the
  // trouble is reported on the error stream only.
  EXPECT_EQ(datatool::RunDataTool(5, argv, env), 0) << err.str();
  EXPECT_NE(err.str().find("pickwell-data: warning: small.html was written, but the system could not confirm"),
            std::string::npos)
      << err.str();
  EXPECT_FALSE(testing_support::ReadFileBytes("small.html").empty());
}

// Bytes that are no lottery and a file that does not exist both end with status 1, and for the
// former the message names the file.
TEST_F(AnalysisTool, AFileThatIsNoLotteryIsRefused) {
  testing_support::WriteFileBytes("JUNK.DAT", {1, 2, 3});
  for (const char* command : {"report", "stats", "backtest"}) {
    const ToolRun result = run({command, "JUNK.DAT"});
    EXPECT_EQ(result.status, 1) << command;
    EXPECT_NE(result.err.find("JUNK.DAT"), std::string::npos) << result.err;
  }
  EXPECT_EQ(run({"stats", "MISSING.DAT"}).status, 1);
}

}  // namespace
}  // namespace analysis_tests
