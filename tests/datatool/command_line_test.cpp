// SPDX-License-Identifier: GPL-3.0-or-later
// pickwell-data's command line: --help and --version answer with status 0; every usage error exits 2 with
// a message that names what was wrong.
#include "datatool_rig.h"

namespace datatool_tests {
namespace {

TEST_F(DataToolTest, VersionIsOneLineWithTheReleaseAndLicence) {
  // With both options given, --version wins: the one-line answer must be the same. The first
  // element spells out its type so that the list's element type can be deduced.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--version"}, {"--version", "--help"}}) {
    const ToolRun r = run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out.rfind("pickwell-data ", 0) == 0) << r.out;
    EXPECT_TRUE(holds(r.out, "(licence GPL-3.0-or-later)\n")) << r.out;
    // One line break in all, together with the licence text that ends in one, means nothing
    // follows the licence.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
  }
}

TEST_F(DataToolTest, HelpListsTheCommandsAndExitStatuses) {
  const ToolRun help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* part : {"import", "export", "check", "repair", "--version", "Exit status", "usage error"}) {
    EXPECT_TRUE(holds(help.out, part)) << part;
  }
  // A command has help of its own, which lists options the general help need not show.
  const ToolRun importHelp = run({"import", "--help"});
  EXPECT_EQ(importHelp.status, 0);
  EXPECT_TRUE(holds(importHelp.out, "--date-order")) << importHelp.out;
}

// An empty args stands for the program called with no words at all.
struct UsageCase {
  std::vector<std::string> args;
  std::string named;  // what the message must name
};

TEST_F(DataToolTest, UsageErrorsExit2AndNameTheirCause) {
  // Nothing here creates A.DAT or b.csv, so status 2 has to come from the command line alone,
  // before any file matters. Some rows hold whole sentences, others only the word to be named,
  // since named is searched for as a part of the message.
  const UsageCase cases[] = {
      {{}, "a command is needed: import, export, check, repair"},
      {{"bogus"}, "\"bogus\" is no command of pickwell-data; the commands are import, export, check, repair"},
      {{"--frob"}, "\"--frob\" is no option"},
      {{"--help", "bogus"}, "\"bogus\""},
      {{"import", "LOTTO.DAT"}, "RESULTS.csv is required"},
      {{"import", "--frob", "A.DAT", "b.csv"}, "--frob"},
      {{"import", "--count", "6", "A.DAT", "b.csv"}, "--count requires --create"},
      {{"import", "--create", "--count", "9", "A.DAT", "b.csv"}, "--count: Value 9 not in range 3 to 7"},
      {{"import", "--date-order", "ydm", "A.DAT", "b.csv"}, "--date-order"},
      {{"import", "--date-columns", "1,2", "A.DAT", "b.csv"}, "--date-columns"},
      {{"import", "--date-column", "0", "A.DAT", "b.csv"}, "--date-column"},
      {{"import", "--header", "--no-header", "A.DAT", "b.csv"}, "--header excludes --no-header"},
      {{"check"}, "LOTTERY.DAT is required"},
      {{"check", "A.DAT", "B.DAT"}, "B.DAT"},
      {{"export", "-o"}, "-o"},
  };
  for (const UsageCase& c : cases) {
    // The words are joined only to label a failure; the tool gets them as separate arguments.
    std::string words;
    for (const std::string& arg : c.args) words += arg + " ";
    const ToolRun r = run(c.args);
    EXPECT_EQ(r.status, datatool::kUsage) << words << r.err;
    EXPECT_TRUE(holds(r.err, c.named)) << words << "\n" << r.err;
    // Beside the cause, the message must point to --help, and it goes to the error stream:
    // standard output stays empty for whoever reads results from it.
    EXPECT_TRUE(holds(r.err, "--help")) << words << r.err;
    EXPECT_TRUE(r.out.empty()) << words << r.out;
  }
}

}  // namespace
}  // namespace datatool_tests
