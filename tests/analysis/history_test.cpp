// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the history from a data file's bytes as the program loads it, and History Mode's depth.
#include <gtest/gtest.h>

#include "analysis/history.h"
#include "analysis_rig.h"

namespace analysis_tests {
namespace {

// Two-digit years are split between the centuries: 00 and 24 are read as 2000 and 2024, 99 as
// 1999. The file lists the drawings out of date order, so the order of the result comes from
// sorting by date.
TEST(History, DrawingsInDateOrderAcrossTheCenturyFreeRecordsLeftOut) {
  testing_support::TempDir dir;
  const analysis::Lottery lottery{3, 1, 9};
  WriteLottery("T.DAT", lottery, {{"01/01/00", {1, 2, 3}}, {"12/31/99", {4, 5, 6}}, {"06/01/24", {7, 8, 9}},
                                  {"03/02/24", {1, 5, 9}}});
  std::vector<std::uint8_t> bytes = testing_support::ReadFileBytes("T.DAT");
  // Record 0 is the file's header, so drawings count from record 1, and the status is the third
  // byte of a record.
  bytes[2 * store::kRecordSize + 2] = store::kStatusFree;  // record 2 (12/31/99) is free
  analysis::History history;
  std::string error;
  ASSERT_TRUE(analysis::HistoryOfFile(bytes, history, error)) << error;
  ASSERT_EQ(history.drawings.size(), 3u);
  EXPECT_EQ(history.drawings[0].date, (store::CalendarDate{2000, 1, 1}));
  EXPECT_EQ(history.drawings[1].date, (store::CalendarDate{2024, 3, 2}));
  EXPECT_EQ(history.drawings[2].numbers[0], 7);
  EXPECT_EQ(history.lottery.highest, 9);

  // Once in use again, the same record moves to the front as the oldest drawing, which shows that
  // only its status kept it out.
  bytes[2 * store::kRecordSize + 2] = store::kStatusInUse;
  ASSERT_TRUE(analysis::HistoryOfFile(bytes, history, error));
  EXPECT_EQ(history.drawings[0].date, (store::CalendarDate{1999, 12, 31}));
}

// The file still loads. The drawing with 12, above the highest number 9, is dropped and named by
// its record number in the file.
TEST(History, ADrawingOutsideTheRangeIsLeftOutAndSaid) {
  testing_support::TempDir dir;
  WriteLottery("T.DAT", analysis::Lottery{3, 1, 9}, {{"01/01/24", {1, 2, 3}}, {"01/02/24", {1, 2, 12}}});
  analysis::History history;
  std::string error;
  ASSERT_TRUE(analysis::HistoryOfFile(testing_support::ReadFileBytes("T.DAT"), history, error));
  EXPECT_EQ(history.drawings.size(), 1u);
  ASSERT_EQ(history.leftOut.size(), 1u);
  EXPECT_NE(history.leftOut[0].find("record 2"), std::string::npos);
}

TEST(History, NotALotteryFile) {
  analysis::History history;
  std::string error;
  EXPECT_FALSE(analysis::HistoryOfFile({1, 2, 3}, history, error));
  EXPECT_FALSE(error.empty());
}

TEST(History, TheDepthHidesTheLatestDrawings) {
  analysis::History history;
  history.drawings = Drawings({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
  EXPECT_EQ(analysis::Visible(history, 0).size(), 3u);
  // Drawings are held oldest first, so the depth cuts from the end: hiding one leaves 4 5 6 as the
  // latest.
  EXPECT_EQ(analysis::Visible(history, 1).back().numbers[0], 4);
  EXPECT_TRUE(analysis::Visible(history, 3).empty());
  // A depth beyond the history's length gives an empty history, the same as a depth equal to it.
  EXPECT_TRUE(analysis::Visible(history, 150).empty());
}

// Without a repeat a history of digits looks like any other lottery and counts as drawing
// different numbers; a single 5 0 5 is enough to change the answer.
TEST(History, GamesOfDigitsShowThemselvesByARepeat) {
  const analysis::Lottery digits{3, 0, 9};
  EXPECT_TRUE(analysis::DrawsDifferentNumbers(digits, Drawings({{1, 2, 3}})));
  EXPECT_FALSE(analysis::DrawsDifferentNumbers(digits, Drawings({{1, 2, 3}, {5, 0, 5}})));
  // A lottery with no more numbers than it draws cannot draw without replacement.
  EXPECT_FALSE(analysis::DrawsDifferentNumbers(analysis::Lottery{3, 1, 3}, Drawings({{1, 2, 3}})));
}

}  // namespace
}  // namespace analysis_tests
