// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "store/wheel_file.h"
#include "support/rig.h"
#include "systems/wheel_check.h"
#include "systems/wheel_generator.h"

namespace {

using systems::wheel::CheckStatus;
using systems::wheel::CheckWheelFile;

// Slot A: the 10-ticket "3 if 3" of 10 numbers, slot C: the full wheel of 7; the rest empty.
std::vector<store::NumberSystem> SoundSystems() {
  // Slots left untouched keep their default value, and the checker takes those as empty.
  std::vector<store::NumberSystem> systems(store::kSystemSlots);
  systems::wheel::SearchSettings settings;
  // The target reads numbers, pick, match, drawn: 10 picks on tickets of 6, at least 3 right
  // whenever 3 of the picks are drawn, asked for in exactly 10 tickets.
  const auto cover = systems::wheel::SearchAtCount({10, 6, 3, 3}, 10, settings);
  systems[0] = systems::wheel::SystemFromWheel(*cover, {"10 NUMBERS: 3 IF 3", "3 RIGHT ON A TICKET WHEN 3 OF THE",
                                                        "DRAWN NUMBERS ARE AMONG YOUR 10"});
  // Lower-case "if" is deliberate test data: the report still has to read it as "6 IF 6". Leaving
  // out one of 7 picks per ticket gives the 7 tickets expected below.
  systems[2] = systems::wheel::SystemFromWheel(systems::wheel::FullWheel(7, 6), {"FULL WHEEL, 6 if 6", "", ""});
  return systems;
}

void WriteFile(const std::string& name, const std::vector<store::NumberSystem>& systems, std::size_t extra = 0) {
  std::ofstream out(name, std::ios::binary);
  for (const store::NumberSystem& system : systems) {
    // Images go out back to back with nothing between them, so a system's place in the vector
    // decides its slot letter. Binary mode keeps newline translation from shifting the bytes.
    const store::NumberSystemImage image = store::EncodeNumberSystem(system);
    out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
  }
  out << std::string(extra, 'x');
}

// Status and report travel together so that a failed expectation on the status can print the
// report.
struct Checked {
  CheckStatus status;
  std::string report;
};

// The pick is handed over here, not taken from the file name, so a pick-7 file needs an explicit
// 7.
Checked Check(const std::string& name, int pick = 6) {
  std::ostringstream out;
  const CheckStatus status = CheckWheelFile(name, pick, out);
  return {status, out.str()};
}

TEST(CheckWheelFile, SoundFileShowsEachUsedSlotWithItsProvedTable) {
  testing_support::TempDir dir;
  WriteFile("WHEEL6.SYS", SoundSystems(), 100);
  const Checked checked = Check("WHEEL6.SYS");
  EXPECT_EQ(checked.status, CheckStatus::Sound) << checked.report;
  const std::string& r = checked.report;
  EXPECT_NE(r.find("A  10 NUMBERS, 010 TICKETS\n   10 NUMBERS: 3 IF 3\n"), std::string::npos) << r;
  // The lower row is what the best ticket is sure to have: under 4 drawn it still says 3, because
  // this system promises triples and not fours.
  EXPECT_NE(r.find("   drawn among the picks    1  2  3  4  5  6\n"
                   "   sure right on a ticket   1  2  3  3  3  4\n"),
            std::string::npos)
      << r;
  EXPECT_NE(r.find("C  07 NUMBERS, 007 TICKETS"), std::string::npos);
  EXPECT_NE(r.find("states 6 IF 6: proved"), std::string::npos) << r;
  EXPECT_EQ(r.find("B  "), std::string::npos) << "empty slots are not listed";
  // The 100 extra bytes earn a remark in the report but leave the status at Sound.
  EXPECT_NE(r.find("bytes after the 20th system are never read"), std::string::npos);
  EXPECT_NE(r.find("WHEEL6.SYS: sound, 2 systems, every stated guarantee proved"), std::string::npos) << r;
}

TEST(CheckWheelFile, DamagedSlotsAreFaultsWithTheirReasons) {
  testing_support::TempDir dir;
  std::vector<store::NumberSystem> systems = SoundSystems();
  // Indexes count from 0 and the report from 1, so row 3 is reported as ticket 4.
  systems[0].rows[3][2] = 11;                // outside 1 to 10
  // The search chose the copied position, so the expected text below leaves out its number.
  systems[0].rows[5][1] = systems[0].rows[5][0];  // repeated
  // One line with two claims: 6 right from 5 drawn is impossible, while 4 IF 4 holds because any
  // four of 7 positions fit on a ticket that leaves out one of the others. A bad claim must not
  // stop the good one from being proved.
  systems[2].description[1] = "ALSO 6 IF 5 AND 4 IF 4";
  systems[2].description[2] = "YOUR 8 NUMBERS";
  systems[4] = systems[2];
  // One above the limit of 120; only the stored count changes, not the rows.
  systems[4].ticketCount = 121;
  WriteFile("WHEEL6.SYS", systems);
  const Checked checked = Check("WHEEL6.SYS");
  EXPECT_EQ(checked.status, CheckStatus::Faulty);
  const std::string& r = checked.report;
  // Slots A, C and E are the used ones, hence "3 of 3": empty slots do not enter the total.
  for (const char* expected : {
           "fault: position 11 on ticket 4 is outside 1 to 10",
           "repeated on ticket 6",
           "fault: states 6 IF 5, which no pick-6 system can mean",
           "states 4 IF 4: proved",
           "fault: the description names 8 numbers, the system wheels 7",
           "fault: 121 tickets, more than the 120 a pick-6 system may have",
           "WHEEL6.SYS: 3 of 3 systems have faults",
       }) {
    EXPECT_NE(r.find(expected), std::string::npos) << expected << "\n" << r;
  }
}

TEST(CheckWheelFile, AGuaranteeTheSystemDoesNotKeepIsAFault) {
  testing_support::TempDir dir;
  std::vector<store::NumberSystem> systems = SoundSystems();
  // No 10 tickets of 6 could keep this: each holds 15 fours, 150 in all, while 10 picks have 210.
  // Three right stays sure, since every triple is covered.
  systems[0].description[0] = "10 NUMBERS: 4 IF 4";
  WriteFile("WHEEL6.SYS", systems);
  const Checked checked = Check("WHEEL6.SYS");
  EXPECT_EQ(checked.status, CheckStatus::Faulty);
  EXPECT_NE(checked.report.find("fault: states 4 IF 4, but it is not kept: with 4 drawn among the picks only 3 right is sure"),
            std::string::npos)
      << checked.report;
}

TEST(CheckWheelFile, ShortMissingAndEmptyFiles) {
  testing_support::TempDir dir;
  // The stream is a temporary, so it is closed and flushed at the end of this statement, before
  // the check reads the file. Its 953 * 19 = 18107 bytes are too few for 20 systems.
  std::ofstream("LOTTO.DAT", std::ios::binary) << std::string(953 * 19, '\0');
  Checked checked = Check("LOTTO.DAT");
  EXPECT_EQ(checked.status, CheckStatus::NotWheelFile);
  EXPECT_NE(checked.report.find("LOTTO.DAT: not a wheel file: 18107 bytes, a wheel file holds 20 systems"),
            std::string::npos)
      << checked.report;

  // A missing file shares its status with one of the wrong size; only the report tells them apart.
  checked = Check("NONE.SYS");
  EXPECT_EQ(checked.status, CheckStatus::NotWheelFile);
  EXPECT_NE(checked.report.find("NONE.SYS: cannot be read"), std::string::npos);

  // All slots present but unused is a sound file, unlike one that is too short.
  WriteFile("WHEEL7.SYS", std::vector<store::NumberSystem>(store::kSystemSlots));
  checked = Check("WHEEL7.SYS", 7);
  EXPECT_EQ(checked.status, CheckStatus::Sound);
  EXPECT_NE(checked.report.find("every slot is empty"), std::string::npos);
}

TEST(CheckWheelFile, StatedGuaranteesAndNumbersAreReadFromTheWords) {
  // The third line yields no claim because "3IF3" has no spaces; the three claims come from the
  // first two lines, in reading order.
  const auto claims = systems::wheel::StatedGuarantees({"12 NUMBERS: 3 IF 3, 4 if 6", "NO 10 IF 100 HERE", "3IF3"});
  ASSERT_EQ(claims.size(), 3u);
  EXPECT_EQ(claims[0].match, 3);
  EXPECT_EQ(claims[1].match, 4);
  EXPECT_EQ(claims[1].drawn, 6);
  EXPECT_EQ(claims[2].match, 10);  // read, and then judged impossible
  // Repeats are kept, "AMONG YOUR" counts as well as "NUMBERS", and 112 is read whole, not as 12.
  EXPECT_EQ(systems::wheel::StatedNumbers({"12 NUMBERS: 3 IF 3", "AMONG YOUR 12", "112 NUMBERS"}),
            (std::vector<int>{12, 12, 112}));
}

TEST(CheckWheelFile, PickComesFromTheName) {
  // Letter case and leading directories do not matter. A result of 0 means the name gives no pick,
  // either because the digit is not accepted or because the base name does not begin with WHEEL.
  EXPECT_EQ(systems::wheel::PickFromFileName("WHEEL6.SYS"), 6);
  EXPECT_EQ(systems::wheel::PickFromFileName("some/dir/wheel5.sys"), 5);
  EXPECT_EQ(systems::wheel::PickFromFileName("WHEEL8.SYS"), 0);
  EXPECT_EQ(systems::wheel::PickFromFileName("MYWHEEL6.SYS"), 0);
}

}  // namespace
