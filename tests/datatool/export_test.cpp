// SPDX-License-Identifier: GPL-3.0-or-later
// Exporting drawings as CSV: date order across 2000, ISO dates, what cannot be read, and the way back in.
#include <algorithm>

#include "datatool_rig.h"
#include "robustness/lottery_dirs.h"

namespace datatool_tests {
namespace {

// Years are two digits on file and stand for 1969 to 2068: 69 is 1969 and comes first, 68 is 2068
// and comes last, whatever the order of the records. 13/45/99 is no date, so its row is left out
// and the status drops to kPartly while the readable drawings are still exported.
TEST_F(DataToolTest, ExportListsEveryDrawingInDateOrderWithIsoDates) {
  writeLottery("LOTTO.DAT", 5, 1, 39,
               {store::LaidOutDrawing("01/01/00", {1, 2, 3, 4, 5}), store::LaidOutDrawing("12/31/99", {6, 7, 8, 9, 10}),
                robustness::FreeRecordImage(0), store::LaidOutDrawing("13/45/99", {1, 2, 3, 4, 5}),
                store::LaidOutDrawing("06/12/68", {11, 12, 13, 14, 15}), store::LaidOutDrawing("06/12/69", {16, 17, 18, 19, 20})});
  const ToolRun r = run({"export", "LOTTO.DAT"});
  EXPECT_EQ(r.status, datatool::kPartly);
  EXPECT_EQ(r.out,
            "Date,Number 1,Number 2,Number 3,Number 4,Number 5\n"
            "1969-06-12,16,17,18,19,20\n"
            "1999-12-31,6,7,8,9,10\n"
            "2000-01-01,1,2,3,4,5\n"
            "2068-06-12,11,12,13,14,15\n");
  // Records count from 1 and the free record counts too, so the bad date is record 4. The message
  // goes to err, which keeps out plain CSV.
  EXPECT_TRUE(holds(r.err, "record 4 left out: 13/45/99 01 02 03 04 05")) << r.err;
}

// Sorts a copy as text. That is not date order, but it is enough to compare two files whose
// records lie in different orders, and a lost or doubled drawing still shows.
std::vector<std::string> Sorted(std::vector<std::string> drawings) {
  std::sort(drawings.begin(), drawings.end());
  return drawings;
}

TEST_F(DataToolTest, ExportToAFileThenImportIntoAnEmptyLotteryGivesTheSameDrawings) {
  // A history across 2000 with freed records among the drawings, no number drawn twice.
  std::vector<store::RecordImage> records;
  // One date a month, so no date occurs twice. For i = 59 the year is 95 + 4 = 99, the month 12
  // and the day 1 + 649 % 28 = 6; the day stays within 28 and fits every month.
  for (int i = 0; i < 60; ++i) {
    const int year = (95 + i / 12) % 100, month = 1 + i % 12, day = 1 + (i * 11) % 28;
    const std::string date = robustness::TwoDigit(month) + "/" + robustness::TwoDigit(day) + "/" + robustness::TwoDigit(year);
    // i % 9 == 4 holds for 7 values of i (4, 13 and so on to 58), which leaves the 53 drawings
    // expected below. The run of five numbers ends at 44 at most, so it never meets the fixed 49.
    records.push_back(i % 9 == 4 ? robustness::FreeRecordImage(0)
                                 : store::LaidOutDrawing(date, {1 + i % 40, 2 + i % 40, 3 + i % 40, 4 + i % 40, 5 + i % 40, 49}));
  }
  std::reverse(records.begin(), records.end());
  writeLottery("LOTTO.DAT", 6, 1, 49, records);
  const ToolRun exported = run({"export", "LOTTO.DAT", "-o", "lotto.csv"});
  ASSERT_EQ(exported.status, datatool::kDone) << exported.err;
  EXPECT_EQ(exported.out, "Exported 53 drawings to lotto.csv.\n");
  const std::vector<std::uint8_t> written = testing_support::ReadFileBytes("lotto.csv");
  EXPECT_EQ(run({"export", "LOTTO.DAT"}).out, std::string(written.begin(), written.end()));
  const ToolRun imported =
      run({"import", "--create", "--count", "6", "--lowest", "1", "--highest", "49", "COPY.DAT", "lotto.csv"});
  ASSERT_EQ(imported.status, datatool::kDone) << imported.out << imported.err;
  EXPECT_EQ(Sorted(drawingsOf("COPY.DAT")), Sorted(drawingsOf("LOTTO.DAT")));
  EXPECT_EQ(run({"export", "COPY.DAT"}).out, run({"export", "LOTTO.DAT"}).out);

  // The program stores a number twice when it is typed so; such a history comes back with --allow-repeats.
  testing_support::WriteFileBytes("SAMPLE.DAT", robustness::SampleLottery());
  ASSERT_EQ(run({"export", "SAMPLE.DAT", "-o", "sample.csv"}).status, datatool::kDone);
  const ToolRun again = run({"import", "--allow-repeats", "--create", "--count", "6", "--lowest", "1", "--highest", "49",
                             "AGAIN.DAT", "sample.csv"});
  ASSERT_EQ(again.status, datatool::kDone) << again.out;
  EXPECT_EQ(Sorted(drawingsOf("AGAIN.DAT")), Sorted(drawingsOf("SAMPLE.DAT")));
  // The comparison above would also hold for two empty lists; the count rules that out.
  EXPECT_EQ(drawingsOf("AGAIN.DAT").size(), 37u);
}

// Eight numbers a drawing is over the limit of 7, so the export fails with its reason on err and
// writes nothing to out, not even the heading row.
TEST_F(DataToolTest, ExportRefusesAFileWithoutALotteryToServe) {
  testing_support::WriteFileBytes("KENO.DAT", robustness::SoundLottery("KENO", 6, 8, 1, 80));
  const ToolRun r = run({"export", "KENO.DAT"});
  EXPECT_EQ(r.status, datatool::kFailed);
  EXPECT_TRUE(holds(r.err, "KENO.DAT: the lottery draws 8 numbers a drawing; at most 7 can be served: nothing to export"))
      << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(run({"export", "NONE.DAT"}).err, "pickwell-data: cannot open NONE.DAT: no such file\n");
}

}  // namespace
}  // namespace datatool_tests
