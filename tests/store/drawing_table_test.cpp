// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "frame/file_messages.h"
#include "store_test_support.h"
#include "support/platform_rig.h"
#include "ui/dialogs.h"
#include "text/numbers.h"

namespace {

using store_tests::StoreTest;
using testing_support::FreeImage;
using testing_support::InUseImage;
using testing_support::WriteLottery;

// Pairs each drawing's date with its first number, as in "05/05/05 01", so that one comparison
// checks both the order of the table and which record stands at each place, even where dates
// repeat.
std::vector<std::string> Dates(const store::DrawingTable& table) {
  std::vector<std::string> dates;
  for (const store::DrawingRecord& drawing : table.drawings) dates.push_back(drawing.date + " " + drawing.numbers[0]);
  return dates;
}

// Holds one table and one count for a test, both filled by LoadOpen() from the file that is open
// in the fixture. Load() writes, opens and loads in one go; a test that must act between the open
// and the load, to count reads or to change the file, takes the three steps itself.
class DrawingTableTest : public StoreTest {
 protected:
  // Writes the records as OHIO.DAT, opens it and loads it; false when the load reported no memory.
  bool Load(const std::vector<store::RecordImage>& records, int freeHead = 0) {
    WriteLottery("OHIO.DAT", records, freeHead);
    // EXPECT, because the ASSERT macros return without a value and do not compile in a function
    // that returns bool.
    EXPECT_TRUE(Open());
    return LoadOpen();
  }
  bool LoadOpen() {
    return store::LoadDrawingTable(messages(), rig.memory, data(), table, drawingCount);
  }

  store::DrawingTable table;
  // Starts at a value that no load gives, so a count left unset cannot pass for the 0 of an empty
  // table.
  int drawingCount = -1;
};

// --- Loading ------------------------------------------------------------------------------------------

TEST_F(DrawingTableTest, HeaderOnlyFileLoadsAnEmptyTableWithoutReading) {
  WriteLottery("OHIO.DAT", {});
  ASSERT_TRUE(Open());
  // Taken after the open, which has to read the header; the difference is what the load alone
  // reads.
  const int readsBefore = rig.files.callsOf(platform::FileOp::Read);
  ASSERT_TRUE(LoadOpen());
  EXPECT_EQ(rig.files.callsOf(platform::FileOp::Read), readsBefore);
  EXPECT_EQ(drawingCount, 0);
  EXPECT_TRUE(table.loaded);
  // Sorting and asking for the latest drawing must both cope with an empty table; the latest is
  // then a record with an empty date.
  store::SortDrawingTable(table, store::SortOrder::Ascending);
  EXPECT_TRUE(table.drawings.empty());
  EXPECT_EQ(store::LatestOf(table).date, "");
}

TEST_F(DrawingTableTest, LoadsInUseRecordsInFileOrderInOneRead) {
  // Status 7 is neither free nor in use. The load must take a record for its in-use status, not
  // for the lack of a free one, so this record is left out like the free ones.
  store::RecordImage oddStatus = InUseImage("09/09/99", {"09"});
  store::SetRecordStatus(oddStatus, 7);
  // The records are numbered from 1, so the FreeList starts at record 5, goes on to record 2 and
  // ends there. In use are records 1, 3 and 6.
  WriteLottery("OHIO.DAT",
               {InUseImage("05/05/05", {"01"}), FreeImage(0), InUseImage("01/01/01", {"02"}), oddStatus,
                FreeImage(2), InUseImage("03/03/03", {"03"})},
               5);
  ASSERT_TRUE(Open());
  const int readsBefore = rig.files.callsOf(platform::FileOp::Read);
  ASSERT_TRUE(LoadOpen());
  EXPECT_EQ(rig.files.callsOf(platform::FileOp::Read), readsBefore + 1);
  EXPECT_EQ(drawingCount, 3);
  EXPECT_EQ(Dates(table), (std::vector<std::string>{"05/05/05 01", "01/01/01 02", "03/03/03 03"}));
  EXPECT_EQ(BoxesShown(), 0u);
}

TEST_F(DrawingTableTest, RecordsThatCannotBeReadAreLeftOutWithTheirMessage) {
  const std::vector<store::RecordImage> records = {InUseImage("01/01/01", {"01"}), InUseImage("02/02/02", {"02"}),
                                                   InUseImage("03/03/03", {"03"})};
  // The header counts itself, so it says 4 records here, and it still says so after the file is
  // cut down to two drawings.
  WriteLottery("OHIO.DAT", records);
  ASSERT_TRUE(Open());
  // The file loses its last record after it was opened: the one read fails, the record-by-record reads
  // give the first two.
  testing_support::WriteFileBytes("OHIO.DAT", testing_support::FileImage(testing_support::PickSixHeader(4),
                                                                         {records[0], records[1]}));
  Answer(1);
  ASSERT_TRUE(LoadOpen());
  EXPECT_EQ(drawingCount, 2);
  EXPECT_EQ(Dates(table), (std::vector<std::string>{"01/01/01 01", "02/02/02 02"}));
  ASSERT_EQ(BoxesShown(), 1u);
  EXPECT_EQ(Message(0), store_tests::kReadError);
}

TEST_F(DrawingTableTest, EveryUnreadableRecordGetsItsOwnMessage) {
  WriteLottery("OHIO.DAT", {InUseImage("01/01/01"), InUseImage("02/02/02"), InUseImage("03/03/03")});
  ASSERT_TRUE(Open());
  // Makes every read from here on fail. The one read of the whole table fails first and shows no
  // box of its own; then each of the three records is tried and reported, which gives three boxes
  // and not four.
  rig.files.failAfter(platform::FileOp::Read, 0, true);
  Answer(3);
  // The load still reports success with nothing read: false is kept for the lack of memory.
  ASSERT_TRUE(LoadOpen());
  EXPECT_EQ(drawingCount, 0);
  ASSERT_EQ(BoxesShown(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(Message(i), store_tests::kReadError);
}

TEST(NotEnoughMemory, RefusesTheLoadWithItsBoxInBothColourSchemes) {
  struct Scheme {
    bool colour;
    std::uint8_t frame;
    std::uint8_t text;
  };
  for (const Scheme scheme : {Scheme{true, platform::Attr(platform::kWhite, platform::kGreen), platform::Attr(platform::kWhite, platform::kGreen)},
                              Scheme{false, platform::Attr(platform::kWhite, platform::kLightGrey), platform::Attr(platform::kBlack, platform::kLightGrey)}}) {
    SCOPED_TRACE(scheme.colour ? "colour" : "monochrome");
    testing_support::PlatformRig rig(scheme.colour);
    frame::FileMessages messages(rig.console);
    store::LotteryFile data(rig.files);
    // The box is gone again when the load returns, so its look can be checked only on the screen
    // kept while it waited for the key.
    rig.terminal.keepScreensAtKeys = true;
    WriteLottery("OHIO.DAT", {InUseImage("01/01/01"), InUseImage("02/02/02")});
    store::LotteryConfig config{"Ohio", 0, 0, 0};
    ASSERT_TRUE(store::OpenLotteryFile(messages, data, config));
    const ui::Screen before = rig.console.screen;
    const int readsBefore = rig.files.callsOf(platform::FileOp::Read);

    // The block is measured by the header's record count, not by the drawings: two drawings and
    // the header make 3 * 33 = 99 bytes, and 98 is one too few, although the two drawings alone
    // would fit in 66.
    rig.memory.largestBlock = 3 * 33 - 1;
    rig.terminal.keys({platform::key::kEnter});
    store::DrawingTable table;
    // A refused load must leave the caller's count as it was, so it starts at a value that this
    // file cannot give.
    int drawingCount = 42;
    EXPECT_FALSE(store::LoadDrawingTable(messages, rig.memory, data, table, drawingCount));
    EXPECT_EQ(drawingCount, 42);
    EXPECT_FALSE(table.loaded);
    EXPECT_TRUE(table.drawings.empty());
    // The memory is asked for before anything is read, so a refusal costs no read.
    EXPECT_EQ(rig.files.callsOf(platform::FileOp::Read), readsBefore);
    EXPECT_EQ(rig.terminal.tones, (std::vector<std::pair<int, int>>{{800, 150}, {600, 100}}));

    ASSERT_EQ(rig.terminal.atKey.size(), 1u);
    const ui::Screen& box = rig.terminal.atKey[0];
    // The box spans columns 28 to 52 and rows 17 to 22. Inside the frame that leaves 23 columns
    // from 29 on, the width of the two texts checked below.
    EXPECT_EQ(box.at(28, 17).ch, 218);
    EXPECT_EQ(box.at(52, 22).ch, 217);
    EXPECT_EQ(box.at(28, 17).attr, scheme.frame);
    EXPECT_EQ(box.at(40, 22).attr, scheme.frame);
    EXPECT_EQ(box.at(27, 17), before.at(27, 17));  // no shadow or wider box
    EXPECT_EQ(box.at(53, 22), before.at(53, 22));
    EXPECT_EQ(box.text(29, 18, 23), "  Not enough memory.   ");
    EXPECT_EQ(box.text(29, 20, 23), "     Press any key     ");
    EXPECT_EQ(box.at(31, 18).attr, scheme.text);
    EXPECT_EQ(box.at(29, 21).attr, scheme.text);
    EXPECT_EQ(rig.console.screen, before);  // closed again

    // The block the table needs exactly is enough.
    rig.memory.largestBlock = 3 * 33;
    // The refused load used up the one key in the script, so this load has to get through without
    // a box.
    EXPECT_TRUE(store::LoadDrawingTable(messages, rig.memory, data, table, drawingCount));
    EXPECT_EQ(drawingCount, 2);
  }
}

TEST_F(DrawingTableTest, OddNumberTextsAreKeptAsStored) {
  // Six texts are given for the first record; the seventh place is expected back as "00". The
  // others are no proper two-digit numbers, and the load must neither mend nor reject them.
  ASSERT_TRUE(Load({InUseImage("01/02/03", {"-5", "E", ".", "", "7", "99"}), InUseImage("1/2/3", {"00"}),
                    InUseImage("", {"AB"})}));
  store::SortDrawingTable(table, store::SortOrder::Ascending);
  ASSERT_EQ(drawingCount, 3);
  // No date first, then a date that is not MM/DD/YY, then the valid ones.
  EXPECT_EQ(Dates(table), (std::vector<std::string>{" AB", "1/2/3 00", "01/02/03 -5"}));
  const store::DrawingRecord& odd = table.drawings[2];
  EXPECT_EQ(odd.numbers, (store::DrawingNumbers{"-5", "E", ".", "", "7", "99", "00"}));
}

TEST_F(DrawingTableTest, ReleaseGivesTheTableBack) {
  ASSERT_TRUE(Load({InUseImage("01/01/01")}));
  store::ReleaseDrawingTable(table);
  EXPECT_FALSE(table.loaded);
  EXPECT_TRUE(table.drawings.empty());
  // Clearing a vector keeps its block, so an empty table alone would not show that the memory was
  // given back.
  EXPECT_EQ(table.drawings.capacity(), 0u);
}

// --- Sorting ------------------------------------------------------------------------------------------

TEST_F(DrawingTableTest, AHistoryAcrossTwoThousandSortsByTheFullDate) {
  // 1998 to 2001, shuffled in the file; the number tells the order the dates really have.
  const std::vector<std::string> inDateOrder = {"03/14/98", "12/31/98", "06/15/99", "12/31/99",
                                                "01/01/00", "02/29/00", "07/04/01", "11/30/01"};
  // Places in inDateOrder, in the order the records are written: the file begins with "01/01/00"
  // numbered 04, then "03/14/98" numbered 00.
  const std::vector<std::size_t> fileOrder = {4, 0, 7, 2, 5, 3, 1, 6};
  std::vector<store::RecordImage> records;
  for (std::size_t i : fileOrder) records.push_back(InUseImage(inDateOrder[i], {text::TwoDigitText(static_cast<int>(i))}));
  ASSERT_TRUE(Load(records));

  std::vector<std::string> ascending;
  for (std::size_t i = 0; i < inDateOrder.size(); ++i) ascending.push_back(inDateOrder[i] + " " + text::TwoDigitText(static_cast<int>(i)));
  // Comparing the two-digit years as they stand would put 00 and 01 before 98, and comparing the
  // texts would go by month first. Both orders differ from the numbers 00 to 07 expected here.
  store::SortDrawingTable(table, store::SortOrder::Ascending);
  EXPECT_EQ(Dates(table), ascending);
  EXPECT_EQ(store::LatestOf(table).date, "11/30/01");
  store::SortDrawingTable(table, store::SortOrder::Descending);
  // The plain reverse is right only because no two dates here are equal; equal dates do not change
  // places when the direction does.
  EXPECT_EQ(Dates(table), std::vector<std::string>(ascending.rbegin(), ascending.rend()));
}

TEST_F(DrawingTableTest, EqualDatesKeepFileOrderInBothDirections) {
  // Three dates, each drawn several times, interleaved in the file; the number tells the file order.
  const std::vector<std::string> dates = {"03/01/90", "01/01/90", "02/01/90"};
  std::vector<store::RecordImage> records;
  for (int i = 0; i < 30; ++i) {
    // Record i gets date i % 3, so "03/01/90" carries the numbers 00, 03, 06 and so on to 27, and
    // each date occurs ten times.
    records.push_back(InUseImage(dates[static_cast<std::size_t>(i % 3)], {text::TwoDigitText(i)}));
  }
  ASSERT_TRUE(Load(records));
  // Both directions start from this copy, so the second sort does not work on what the first one
  // left.
  const store::DrawingTable inFileOrder = table;

  for (const store::SortOrder order : {store::SortOrder::Ascending, store::SortOrder::Descending}) {
    table = inFileOrder;
    store::SortDrawingTable(table, order);
    ASSERT_EQ(table.drawings.size(), 30u);
    for (std::size_t i = 1; i < table.drawings.size(); ++i) {
      const store::DrawingRecord& previous = table.drawings[i - 1];
      const store::DrawingRecord& current = table.drawings[i];
      const store::DateKey keyBefore = store::SortKey(previous);
      const store::DateKey key = store::SortKey(current);
      if (keyBefore == key) {
        // The same test for both directions: among equal dates the number rises even when the
        // dates fall.
        EXPECT_LT(text::TextToInt(previous.numbers[0]), text::TextToInt(current.numbers[0])) << i;
      } else if (order == store::SortOrder::Ascending) {
        EXPECT_LT(keyBefore, key) << i;
      } else {
        EXPECT_GT(keyBefore, key) << i;
      }
    }
  }
  // The loop ended with the descending sort, so the latest date leads, with the first of its ten
  // records in front.
  EXPECT_EQ(table.drawings.front().date, "03/01/90");
  EXPECT_EQ(table.drawings.front().numbers[0], "00");
}

// Tables large enough for every pass of the sort, against the standard library's stable sort of the same
// records: each record carries its file place in its link bytes, so any reordering of equal dates shows.
TEST(SortDrawingTableTest, AgreesWithAStableSortOnTablesWithTies) {
  struct Case {
    const char* what;
    int records;
    int days;          // distinct days the dates are drawn from, from 01/01 of `firstYear`
    int firstYear;     // two digits, through the year window
    bool oddDates;     // some records have no date or one that is not MM/DD/YY
  };
  const Case cases[] = {
      {"a few dates, many ties", 5000, 7, 90, false},
      {"across 2000, some ties", 20000, 9000, 95, false},
      {"every year of the window", 32766, 36500, 70, false},
      {"empty and odd dates among them", 3000, 40, 99, true},
      {"one record", 1, 1, 1, false},
  };
  // The seed is fixed and the standard lays down what this generator yields, so a failing entry
  // comes up again on the next run.
  std::mt19937 random(2024u);
  for (const Case& c : cases) {
    std::vector<store::DrawingRecord> drawings(static_cast<std::size_t>(c.records));
    for (std::size_t i = 0; i < drawings.size(); ++i) {
      store::DrawingRecord& drawing = drawings[i];
      drawing.status = store::kStatusInUse;
      // The link is 16 bits with a sign. The largest case has 32766 records, whose last place,
      // 32765, still fits.
      drawing.setLink(static_cast<std::int16_t>(i));
      const int day = static_cast<int>(random() % static_cast<unsigned>(c.days));
      // With firstYear 95, day 1825 gives 95 + 5 = 100, which becomes year 00.
      const int year = (c.firstYear + day / 365) % 100;
      const int month = 1 + day % 365 / 31 % 12;
      // Day 400 from year 90 becomes "02/09/91": 400 / 365 adds one year, the remaining 35 days
      // over 31 give month 2, and 400 % 28 gives day 9. Days stop at 28, so every month has them.
      drawing.date = text::TwoDigitText(month) + "/" + text::TwoDigitText(1 + day % 28) + "/" + text::TwoDigitText(year);
      // Every fifth record is spoilt, in turn with no date (places 0, 10, 20) and with an
      // impossible one (places 5, 15, 25).
      if (c.oddDates && i % 5 == 0) drawing.date = i % 10 == 0 ? "" : "13/45/99";
    }
    for (const store::SortOrder order : {store::SortOrder::Ascending, store::SortOrder::Descending}) {
      std::vector<store::DrawingRecord> expected = drawings;
      // Descending compares with > instead of reversing an ascending result, which would also turn
      // round the records that share a date.
      std::stable_sort(expected.begin(), expected.end(), [order](const auto& a, const auto& b) {
        return order == store::SortOrder::Ascending ? store::SortKey(a) < store::SortKey(b)
                                                    : store::SortKey(a) > store::SortKey(b);
      });
      store::DrawingTable table;
      table.drawings = drawings;
      store::SortDrawingTable(table, order);
      ASSERT_EQ(table.drawings.size(), expected.size()) << c.what;
      for (std::size_t i = 0; i < expected.size(); ++i) {
        // The date alone could not show two equal dates that changed places; the link can.
        ASSERT_EQ(table.drawings[i].link(), expected[i].link())
            << c.what << (order == store::SortOrder::Ascending ? ", ascending" : ", descending") << ", entry " << i;
        ASSERT_EQ(table.drawings[i].date, expected[i].date) << c.what;
      }
    }
  }
}

}  // namespace
