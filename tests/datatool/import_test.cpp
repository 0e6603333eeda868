// SPDX-License-Identifier: GPL-3.0-or-later
// Importing results files: the shapes they come in, the rows refused, dates already on file, the layout
// of the records written, and a data file that stays whole whatever fails.
#include <filesystem>

#include "data/import_rows.h"
#include "datatool_rig.h"
#include "robustness/lottery_dirs.h"
#include "store/lottery_file.h"
#include "support/platform_rig.h"
#include "support/store_files.h"

namespace datatool_tests {
namespace {

using Drawings = std::vector<std::string>;

// One results file and what importing it into a new lottery must give. The count and range go to
// --create, and they matter to the outcome: they decide how many columns are taken as numbers and
// which values can be one.
struct ShapeCase {
  const char* name;
  int count, lowest, highest;
  std::string csv;
  // File order is oldest drawing first, even where the CSV lists the newest first.
  Drawings expected;  // in the data file afterwards, in file order
  std::string detected;  // a part of the report of what was found
};
// A failing case is named in gtest's messages by its name, not by its bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

// Built on DataToolTest and not on Import, because each case makes its own NEW.DAT with its own
// count and range and has no use for the LOTTO.DAT that Import sets up.
class ImportShapes : public DataToolTest, public ::testing::WithParamInterface<ShapeCase> {};

// Runs the import with no option about the shape, so separator, heading, date and number columns
// must all be found from the file itself. kDone also means that no row was refused.
TEST_P(ImportShapes, ResultsFileGivesItsDrawings) {
  const ShapeCase& c = GetParam();
  writeText("results.csv", c.csv);
  const ToolRun r = run({"import", "--create", "--count", std::to_string(c.count), "--lowest", std::to_string(c.lowest),
                     "--highest", std::to_string(c.highest), "NEW.DAT", "results.csv"});
  EXPECT_EQ(r.status, datatool::kDone) << r.out << r.err;
  EXPECT_EQ(drawingsOf("NEW.DAT"), c.expected) << r.out;
  EXPECT_TRUE(holds(r.out, c.detected)) << r.out;
  // The text stops before the plural s, so it fits both "1 drawing" and "2 drawings".
  EXPECT_TRUE(holds(r.out, "Imported " + std::to_string(c.expected.size()) + " drawing")) << r.out;
}

// The drawing most cases share, in the form drawingsOf gives: the date as it is stored, MM/DD/YY,
// then the numbers with two digits each.
const std::string kSix = "06/12/82 03 17 22 31 40 45";

// Many cases turn on one telling value. In 13/06/1982 the 13 can be no month, so the day comes
// first and 01/07/1982 is July 1. In 20210001 the month would be 00, so that column holds draw
// numbers and the dates are in the next one. In the rows 2021,1,2 and 2021,1,13 the 13 must be a
// day, which makes column 2 the month. Bonus columns hold values that would pass as numbers; the
// lottery's count and the column names keep them out.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ImportShapes,
    ::testing::Values(
        ShapeCase{"HeaderSlashesExtraColumns", 6, 1, 49,
                  "Draw Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus,Jackpot\n"
                  "06/12/1982,3,17,22,31,40,45,9,\"$1,000,000\"\n",
                  {kSix}, "ignored: column 8 \"Bonus\" (number), column 9 \"Jackpot\" (money)"},
        ShapeCase{"NoHeaderTwoDigitYearsAcross2000", 6, 1, 49, "01/01/00,7,8,9,10,11,12\n12/31/99,1,2,3,4,5,6\n",
                  {"12/31/99 01 02 03 04 05 06", "01/01/00 07 08 09 10 11 12"}, "header:  none"},
        ShapeCase{"IsoNewestFirst", 6, 1, 49, "Date,N1,N2,N3,N4,N5,N6\n2001-01-06,1,2,3,4,5,6\n1998-05-02,3,17,22,31,40,45\n",
                  {"05/02/98 03 17 22 31 40 45", "01/06/01 01 02 03 04 05 06"}, "written YYYY-MM-DD"},
        ShapeCase{"DotsSemicolonsNumbersTogether", 6, 1, 49, "Datum;Zahlen;Superzahl\n12.06.1982;3 17 22 31 40 45;7\n",
                  {kSix}, "together in column 2 \"Zahlen\""},
        ShapeCase{"DayMonthNameYearHyphens", 6, 1, 49, "12-Jun-1982,3-17-22-31-40-45\n", {kSix}, "written DD-Mon-YYYY"},
        ShapeCase{"MonthNameQuotedNumbersWithCommas", 6, 1, 49, "\"June 12, 1982\",\"3, 17, 22, 31, 40, 45\"\n", {kSix},
                  "written Month DD, YYYY"},
        ShapeCase{"WeekdayAndMonthNameWithoutQuotes", 6, 1, 49, "Sat, June 12, 1982,3,17,22,31,40,45\n", {kSix},
                  "numbers: columns 2-7"},
        ShapeCase{"MonthDayYearColumnsNamed", 3, 0, 9, "Month,Day,Year,Num1,Num2,Num3\n6,12,1982,1,2,3\nJun,13,82,4,5,6\n",
                  {"06/12/82 01 02 03", "06/13/82 04 05 06"}, "month in column 1 \"Month\", day in column 2 \"Day\""},
        ShapeCase{"DayMonthYearColumnsByValue", 3, 0, 9, "25,12,1999,1,2,3\n1,1,2000,4,5,6\n",
                  {"12/25/99 01 02 03", "01/01/00 04 05 06"}, "month in column 2, day in column 1"},
        ShapeCase{"DayFirstTold by values", 6, 1, 49, "13/06/1982,1,2,3,4,5,6\n01/07/1982,3,17,22,31,40,45\n",
                  {"06/13/82 01 02 03 04 05 06", "07/01/82 03 17 22 31 40 45"}, "day first: 1 dates start with"},
        ShapeCase{"TabsAndTimeOfDay", 6, 1, 49, "Date\tB1\tB2\tB3\tB4\tB5\tB6\n06/12/1982 12:00:00 AM\t3\t17\t22\t31\t40\t45\n",
                  {kSix}, "separated by tab"},
        ShapeCase{"BlanksOnly", 6, 1, 49, "1982-06-12  3 17 22 31 40 45\n", {kSix}, "separated by blanks"},
        ShapeCase{"PowerballNamesLeaveBonusOut", 5, 1, 69,
                  "Draw Date,WB1,WB2,WB3,WB4,WB5,PB,PP\n01/06/2021,5,6,7,8,9,10,2\n",
                  {"01/06/21 05 06 07 08 09"}, "ignored: column 7 \"PB\" (number), column 8 \"PP\" (number)"},
        ShapeCase{"DrawNumberBeforeTheDate", 6, 1, 49, "Draw Number,Draw Date,Winning Numbers\n12,06/12/1982,03 17 22 31 40 45\n",
                  {kSix}, "ignored: column 1 \"Draw Number\""},
        ShapeCase{"TitleLineByteOrderMarkCrLf", 6, 1, 49,
                  "\xEF\xBB\xBFOhio Lotto\r\nDate,1,2,3,4,5,6\r\n06/12/1982,3,17,22,31,40,45\r\n", {kSix},
                  "line 2 (1 line of title above it skipped)"},
        ShapeCase{"LeadingGameNameThenMonthDayYear", 6, 1, 49,
                  "Game Name,Month,Day,Year,Num1,Num2,Num3,Num4,Num5,Num6\nLotto,1,2,2021,1,2,3,4,5,6\n"
                  "Lotto,1,6,2021,3,17,22,31,40,45\n",
                  {"01/02/21 01 02 03 04 05 06", "01/06/21 03 17 22 31 40 45"}, "ignored: column 1 \"Game Name\" (text)"},
        ShapeCase{"DrawNumberWeekdayDayMonthNameYearBonusJackpot", 6, 1, 49,
                  "Draw Number,Day,DD,MMM,YYYY,N1,N2,N3,N4,N5,N6,BN,Jackpot,Wins\n"
                  "2601,Sat,02,Jan,2021,3,17,22,31,40,45,9,\"$1,000,000\",Roll\n"
                  "2600,Wed,30,Dec,2020,1,2,3,4,5,6,7,\"$800,000\",Roll\n",
                  {"12/30/20 01 02 03 04 05 06", "01/02/21 03 17 22 31 40 45"},
                  "ignored: column 1 \"Draw Number\" (draw number), column 2 \"Day\" (weekday), column 12 \"BN\" (number), "
                  "column 13 \"Jackpot\" (money), column 14 \"Wins\" (text)"},
        ShapeCase{"SameWithoutHeader", 6, 1, 49,
                  "2601,Sat,02,Jan,2021,3,17,22,31,40,45,\"$1,000,000\"\n2600,Wed,30,Dec,2020,1,2,3,4,5,6,\"$800,000\"\n"
                  "2599,Sat,26,Dec,2020,7,8,9,10,11,12,\"$600,000\"\n",
                  {"12/26/20 07 08 09 10 11 12", "12/30/20 01 02 03 04 05 06", "01/02/21 03 17 22 31 40 45"},
                  "month in column 4, day in column 3, year in column 5"},
        ShapeCase{"CompactDates", 6, 1, 49, "DrawDate;Numbers\n20241221;3 17 22 31 40 45\n20241218;1 2 3 4 5 6\n",
                  {"12/18/24 01 02 03 04 05 06", "12/21/24 03 17 22 31 40 45"}, "written YYYYMMDD"},
        ShapeCase{"CompactDrawNumbersBeforeCompactDates", 6, 1, 49,
                  "20210001,20210102,3,17,22,31,40,45\n20210002,20210106,1,2,3,4,5,6\n20210003,20210109,7,8,9,10,11,12\n",
                  {"01/02/21 03 17 22 31 40 45", "01/06/21 01 02 03 04 05 06", "01/09/21 07 08 09 10 11 12"},
                  "ignored: column 1 (draw number)"},
        ShapeCase{"YearFirstThenMonthThenDayColumns", 5, 1, 39, "2021,1,2,5,6,7,8,9\n2021,1,13,1,2,3,4,5\n",
                  {"01/02/21 05 06 07 08 09", "01/13/21 01 02 03 04 05"}, "month in column 2, day in column 3, year in column 1"},
        ShapeCase{"GermanWeekdayAndDateLatin1", 6, 1, 49,
                  "Datum;Zahlen\nSamstag, 2. Januar 2021;3 17 22 31 40 45\nMittwoch, 3. M\xE4rz 2021;1 2 3 4 5 6\n",
                  {"01/02/21 03 17 22 31 40 45", "03/03/21 01 02 03 04 05 06"}, "together in column 2"},
        ShapeCase{"FrenchOrdinalUtf8", 6, 1, 49, "1er f\xC3\xA9vrier 2021,3,17,22,31,40,45\n10 d\xC3\xA9" "c. 2021,1,2,3,4,5,6\n",
                  {"02/01/21 03 17 22 31 40 45", "12/10/21 01 02 03 04 05 06"}, "numbers: columns 2-7"},
        ShapeCase{"SpanishWithDe", 6, 1, 49, "Fecha,Combinaci\xC3\xB3n\n\"s\xC3\xA1" "bado, 2 de enero de 2021\",3-17-22-31-40-45\n",
                  {"01/02/21 03 17 22 31 40 45"}, "date:    column 1 \"Fecha\""},
        ShapeCase{"PortugueseWeekdayColumnAndMonthNames", 6, 1, 60,
                  "Concurso,Dia,Data,N1,N2,N3,N4,N5,N6\n2350,s\xE1" "bado,2 de janeiro de 2021,3,17,22,31,40,45\n"
                  "2351,quarta-feira,6 de janeiro de 2021,1,2,3,4,5,60\n",
                  {"01/02/21 03 17 22 31 40 45", "01/06/21 01 02 03 04 05 60"}, "column 2 \"Dia\" (weekday)"},
        ShapeCase{"ItalianAndDutchShortNames", 5, 1, 90, "3 gen 2021|1|2|3|4|5\n5 mrt 2021|6|7|8|9|90\n4 MAG 2021|11|12|13|14|15\n",
                  {"01/03/21 01 02 03 04 05", "03/05/21 06 07 08 09 90", "05/04/21 11 12 13 14 15"}, "separated by \"|\""},
        ShapeCase{"EnglishOrdinalMonthFirst", 3, 0, 9, "Date,Pick 3\n\"January 2nd, 2021\",\"4 5 6\"\n",
                  {"01/02/21 04 05 06"}, "together in column 2 \"Pick 3\""},
        ShapeCase{"MonthNameColumnInDutch", 6, 1, 45, "dag,maand,jaar,1,2,3,4,5,6\n2,januari,2021,1,2,3,4,5,6\n9,oktober,2021,7,8,9,10,11,12\n",
                  {"01/02/21 01 02 03 04 05 06", "10/09/21 07 08 09 10 11 12"}, "month in column 2 \"maand\""}),
    [](const ::testing::TestParamInfo<ShapeCase>& param) {
      std::string name = param.param.name;
      // gtest takes only letters, digits and underscores in a test name, so the blanks of
      // "DayFirstTold by values" have to go.
      std::erase(name, ' ');
      return name;
    });

// Fixture for importing into a lottery that exists already: six numbers from 1 to 49, with no
// drawings until a test adds some. A test that needs other contents writes LOTTO.DAT again.
class Import : public DataToolTest {
 protected:
  void SetUp() override { writeLottery("LOTTO.DAT", 6, 1, 49); }
  // Saves csv as results.csv and imports it into LOTTO.DAT. The extra options follow the two file
  // names, so this also relies on the tool taking options after them.
  ToolRun import(const std::string& csv, std::vector<std::string> more = {}) {
    writeText("results.csv", csv);
    std::vector<std::string> args{"import", "LOTTO.DAT", "results.csv"};
    args.insert(args.end(), more.begin(), more.end());
    return run(args);
  }
  // Gives the lines of text that begin with start, in order and without their line ends. With
  // "line " it picks the notes on single rows out of the report and leaves the description of the
  // shape and the totals behind.
  static std::vector<std::string> lines(const std::string& text, const std::string& start) {
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      // rfind with position 0 can match only at the very beginning, so "line " further inside a
      // line does not count.
      if (line.rfind(start, 0) == 0) found.push_back(line);
    }
    return found;
  }
};

TEST_F(Import, BadRowsAreRefusedWithTheirLineAndReason) {
  const ToolRun r = import(
      "Date,N1,N2,N3,N4,N5,N6,Note\n"
      "02/30/2020,1,2,3,4,5,6\n"
      "06/12/1950,1,2,3,4,5,6\n"
      "06/13/2020,1,2,3,4,5\n"
      "06/14/2020,1,2,3,4,5,50\n"
      "06/15/2020,0,2,3,4,5,6\n"
      "06/16/2020,1,2,3,4,5,5\n"
      "06/17/2020,1,2,x,4,5,6\n"
      ",1,2,3,4,5,6\n"
      "06/18/2020,1,2,3,4,5,6,\"a note\nover two lines\"\n"
      "06/19/2020,1,2,3,4,5,49\n");
  // Eight rows were refused and two written, so the result is neither kDone nor kFailed.
  EXPECT_EQ(r.status, datatool::kPartly);
  // The whole list is compared, so an extra note fails the test as much as a missing one. The row
  // with five numbers is told of column 7, because the date is column 1 and the sixth number would
  // stand there.
  EXPECT_EQ(lines(r.out, "line "),
            (std::vector<std::string>{
                "line 2: refused: \"02/30/2020\" names no day of the calendar (read as MM/DD/YYYY)",
                "line 3: refused: \"06/12/1950\" is outside 1969 to 2068, the years a data file can hold",
                "line 4: refused: column 7 is empty, and the lottery draws 6 numbers",
                "line 5: refused: 50 is above the highest number, 49",
                "line 6: refused: 0 is below the lowest number, 1",
                "line 7: refused: 5 is drawn twice",
                "line 8: refused: column 4 holds \"x\", no number",
                "line 9: refused: no date in column 1",
            }));
  EXPECT_TRUE(holds(r.out, "Imported 2 drawings, skipped 0 already on file, refused 8.\n"
                           "Latest drawing: 06/19/20 (2020-06-19).\n")) << r.out;
  EXPECT_EQ(drawingsOf("LOTTO.DAT"), (Drawings{"06/18/20 01 02 03 04 05 06", "06/19/20 01 02 03 04 05 49"}));
}

// Importing the same results again must be harmless: rows whose date and numbers are both on file
// are skipped, the status stays kDone and the file keeps its bytes.
TEST_F(Import, SecondImportOfTheSameFileAddsNothing) {
  const std::string csv = "Date,N1,N2,N3,N4,N5,N6\n06/12/1982,3,17,22,31,40,45\n06/16/1982,1,2,3,4,5,6\n";
  ASSERT_EQ(import(csv).status, datatool::kDone);
  const auto before = testing_support::ReadFileBytes("LOTTO.DAT");
  // Skipped rows that match the file are listed one by one with --verbose; the totals count them
  // in any case.
  const ToolRun again = import(csv, {"--verbose"});
  EXPECT_EQ(again.status, datatool::kDone);
  EXPECT_TRUE(holds(again.out, "line 2: skipped: the drawing of 06/12/82 is on file already")) << again.out;
  EXPECT_TRUE(holds(again.out, "Imported 0 drawings, skipped 2 already on file, refused 0.")) << again.out;
  EXPECT_EQ(testing_support::ReadFileBytes("LOTTO.DAT"), before);
}

TEST_F(Import, DateOnFileWithOtherNumbersIsSkippedAndSaid) {
  // The date is stored without its leading zero. It must still be known as the same day as
  // 06/12/1982, so dates are compared by their value and not as text; the old record keeps its
  // spelling.
  writeLottery("LOTTO.DAT", 6, 1, 49, {store::LaidOutDrawing("6/12/82", {1, 2, 3, 4, 5, 6})});
  const ToolRun r = import("06/12/1982,3,17,22,31,40,45\n06/16/1982,1,2,3,4,5,6\n06/16/1982,1,2,3,4,5,7\n");
  EXPECT_EQ(lines(r.out, "line "),
            (std::vector<std::string>{
                "line 1: skipped: a drawing of 06/12/82 is on file already, with other numbers (1 2 3 4 5 6, here 3 17 22 31 40 45)",
                "line 3: skipped: a drawing of 06/16/82 is on file already, with other numbers (1 2 3 4 5 6, here 1 2 3 4 5 7)"}));
  EXPECT_EQ(drawingsOf("LOTTO.DAT"), (Drawings{"6/12/82 01 02 03 04 05 06", "06/16/82 01 02 03 04 05 06"}));
  // Written, but rows were not taken: said with how many.
  EXPECT_EQ(r.status, datatool::kPartly);
  EXPECT_TRUE(holds(r.out, "2 dates are on file already with other numbers; the file's stay.")) << r.out;
}

// A dry run goes through the same reading and counting and reports what it would do, but leaves an
// existing file byte for byte alone and, with --create, makes no new one. Both spellings,
// --dry-run and -n, are used.
TEST_F(Import, DryRunWritesNothing) {
  const auto before = testing_support::ReadFileBytes("LOTTO.DAT");
  const ToolRun r = import("06/12/1982,3,17,22,31,40,45\n", {"--dry-run"});
  EXPECT_EQ(r.status, datatool::kDone);
  EXPECT_TRUE(holds(r.out, "Would import 1 drawing, skipped 0 already on file, refused 0.")) << r.out;
  EXPECT_TRUE(holds(r.out, "Dry run: LOTTO.DAT was not written.")) << r.out;
  EXPECT_EQ(testing_support::ReadFileBytes("LOTTO.DAT"), before);
  writeText("more.csv", "06/12/1982,3,17,22,31,40,45\n");
  EXPECT_EQ(run({"import", "-n", "--create", "--count", "6", "--lowest", "1", "--highest", "49", "NEW.DAT", "more.csv"}).status,
            datatool::kDone);
  EXPECT_FALSE(testing_support::FileExists("NEW.DAT"));
}

// One results file, the options given with it and the drawings that must then be in LOTTO.DAT,
// which starts empty.
struct OverrideCase {
  const char* name;
  std::string csv;
  std::vector<std::string> options;
  Drawings expected;
};
void PrintTo(const OverrideCase& c, std::ostream* os) { *os << c.name; }

// Built on Import, so every case has the lottery of six numbers from 1 to 49 and the import
// helper.
class ImportOverrides : public Import, public ::testing::WithParamInterface<OverrideCase> {};

// The status must be kDone: an option that selected the wrong columns would fail or refuse rows
// even before the drawings are compared.
TEST_P(ImportOverrides, OptionsOverrideWhatIsFound) {
  const OverrideCase& c = GetParam();
  const ToolRun r = import(c.csv, c.options);
  EXPECT_EQ(r.status, datatool::kDone) << r.out << r.err;
  EXPECT_EQ(drawingsOf("LOTTO.DAT"), c.expected) << r.out;
}

// Columns count from 1 and ranges include both ends: with the row 06/12/1982,7,3,17,22,31,40,45
// the range 3-8 passes over the 7 and takes 3 to 45. --date-columns lists month, day and year in
// that order, so 3,2,1 reads 1982,12,6 as June 12, 1982. 03/04/2021 could be read either way: it
// is March 4 unless --date-order dmy makes it April 3. Two cases give an option against a column
// name that says otherwise, and the option wins.
INSTANTIATE_TEST_SUITE_P(
    Options, ImportOverrides,
    ::testing::Values(
        OverrideCase{"NoOrderInTheValuesTakesMonthFirst", "03/04/2021,1,2,3,4,5,6\n", {}, {"03/04/21 01 02 03 04 05 06"}},
        OverrideCase{"DateOrder", "03/04/2021,1,2,3,4,5,6\n", {"--date-order", "dmy"}, {"04/03/21 01 02 03 04 05 06"}},
        OverrideCase{"NumberColumns", "06/12/1982,7,3,17,22,31,40,45\n", {"--numbers", "3-8"}, {kSix}},
        OverrideCase{"NumberColumnsListed", "06/12/1982,3,9,17,22,31,40,45\n", {"--numbers", "2,4,5,6,7,8"}, {kSix}},
        OverrideCase{"OneColumnOfNumbers", "06/12/1982,1 2 3 4 5 6,3 17 22 31 40 45\n", {"--numbers", "3"}, {kSix}},
        OverrideCase{"DateColumn", "1 2 3 4 5 6,01/01/2000,06/12/1982,3,17,22,31,40,45\n",
                     {"--date-column", "3", "--numbers", "4-9"}, {kSix}},
        OverrideCase{"DateColumns", "1982,12,6,3,17,22,31,40,45\n", {"--date-columns", "3,2,1", "--numbers", "4-9"}, {kSix}},
        OverrideCase{"NoHeader", "Jun 12 1982,3,17,22,31,40,45\n", {"--no-header"}, {kSix}},
        OverrideCase{"HeaderAndSeparator", "a|b|c|d|e|f|g\n06/12/1982|3|17|22|31|40|45\n", {"--header", "--separator", "|"},
                     {kSix}},
        OverrideCase{"DateColumnsAndNumbersWithoutHeader",
                     "Draw Number,Day,DD,MMM,YYYY,N1,N2,N3,N4,N5,N6,BN\n2601,Sat,12,Jun,1982,3,17,22,31,40,45,9\n",
                     {"--date-columns", "4,3,5", "--numbers", "6-11"}, {kSix}},
        OverrideCase{"NumbersWinOverNames", "Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus\n06/12/1982,1,3,17,22,31,40,45\n",
                     {"--numbers", "3-8"}, {kSix}},
        OverrideCase{"DateColumnWinsOverADateNamedColumn", "Date,Drawn,A,B,C,D,E,F\n01/01/2000,06/12/1982,3,17,22,31,40,45\n",
                     {"--date-column", "2"}, {kSix}},
        OverrideCase{"RepeatsAllowed", "06/12/1982,3,3,22,31,40,45\n", {"--allow-repeats"}, {"06/12/82 03 03 22 31 40 45"}}),
    [](const ::testing::TestParamInfo<OverrideCase>& param) { return std::string(param.param.name); });

// When the columns cannot be told, the whole import fails before anything is written, unlike a
// single bad row, which is refused while others go in.
TEST_F(Import, ShapeThatCannotBeFoundIsSaidAndNothingWritten) {
  const auto before = testing_support::ReadFileBytes("LOTTO.DAT");
  const ToolRun noDate = import("N1,N2,N3,N4\n1,2,3,4\n5,6,7,8\n");
  EXPECT_EQ(noDate.status, datatool::kFailed);
  EXPECT_TRUE(holds(noDate.err, "no column holds dates")) << noDate.err;
  // Five numbers for a lottery of six. Among good rows this would be one refused row; as the only
  // row it leaves no sixth number column to be found.
  const ToolRun fewNumbers = import("06/12/1982,3,17,22,31,40\n");
  EXPECT_EQ(fewNumbers.status, datatool::kFailed);
  EXPECT_TRUE(holds(fewNumbers.err, "the lottery draws 6 numbers, and only columns 2-6 holds numbers from 1 to 49"))
      << fewNumbers.err;
  EXPECT_EQ(testing_support::ReadFileBytes("LOTTO.DAT"), before);
}

// A column option that does not fit the data fails the import as a whole, instead of refusing row
// after row, and the message names the option, the column and the cell it met.
TEST_F(Import, OverrideThatNamesTheWrongColumnNamesTheRowAndCell) {
  const std::string csv = "Draw Number,Day,DD,MMM,YYYY,N1,N2,N3,N4,N5,N6\n2601,Sat,02,Jan,2021,3,17,22,31,40,45\n";
  // Column 2 holds the weekday "Sat", which is tried in turn as a date, as a month and as a
  // number. The last case fails on the count alone, 6-10 being five columns for six numbers, so
  // its message names no line.
  const struct {
    std::vector<std::string> options;
    std::string message;
  } cases[] = {
      {{"--date-column", "2"}, "line 2: --date-column 2 names column 2, which holds \"Sat\", no date"},
      {{"--date-columns", "2,3,5"}, "line 2: --date-columns 2,3,5 names month \"Sat\", day \"02\" and year \"2021\", no day of the calendar"},
      {{"--date-columns", "4,3,5", "--numbers", "2-7"}, "line 2: --numbers names column 2, which holds \"Sat\", no number"},
      {{"--date-columns", "4,3,5", "--numbers", "6-10"}, "--numbers names 5 columns, and the lottery draws 6 numbers"},
  };
  const auto before = testing_support::ReadFileBytes("LOTTO.DAT");
  for (const auto& c : cases) {
    const ToolRun r = import(csv, c.options);
    EXPECT_EQ(r.status, datatool::kFailed) << c.message;
    EXPECT_TRUE(holds(r.err, c.message)) << r.err;
  }
  // Checked once after the loop: had any of the four runs written to the file, the bytes would
  // differ here.
  EXPECT_EQ(testing_support::ReadFileBytes("LOTTO.DAT"), before);
}

// When the import gives up, its message must hold enough to write the right command: what each
// column contains in the first rows and, where there is a likely reading, the options for it.
TEST_F(Import, GivingUpShowsEachColumnAndTheOptionsThatWouldTakeIt) {
  // Each case looks for one unbroken piece of the message. The "Drawn" file therefore stands here
  // twice, once for the description of its columns and once for the options offered at the end.
  const struct {
    std::string csv;
    std::string message;
  } cases[] = {
      // Two-digit years in columns of their own, with no names to tell: too weak to be taken unasked.
      {"x,1,2,21,3,17,22,31,40,45\nx,1,9,21,1,2,3,4,5,6\n",
       "no row among the first 2 looks like a drawing (a date or numbers)\n"
       "  the first rows, column by column:\n"
       "    column 1: text: \"x\" \"x\"\n"
       "    column 2: number 1: \"1\" \"1\"\n"
       "    column 3: numbers 2 to 9: \"2\" \"9\"\n"
       "    column 4: number 21: \"21\" \"21\"\n"},
      // Most rows hold no date: the one column that holds one is offered, with the numbers beside it.
      {"Drawn,1,2,3,4,5,6\n06/12/1982,3,17,22,31,40,45\nsoon,1,2,3,4,5,6\nsoon,1,2,3,4,5,6\n",
       "no column holds dates: name it with --date-column, or --date-columns for month, day and year\n"
       "  the first rows, column by column:\n"
       "    column 1 \"Drawn\": text: \"06/12/1982\" \"soon\" \"soon\"\n"},
      {"Drawn,1,2,3,4,5,6\n06/12/1982,3,17,22,31,40,45\nsoon,1,2,3,4,5,6\nsoon,1,2,3,4,5,6\n",
       "  these options would take them: --date-column 1 --numbers 2-7"},
      {"Date,Numbers\n06/12/1982,3/17/22/31/40/45\n", "    column 2 \"Numbers\": text: \"3/17/22/31/40/45\""},
  };
  for (const auto& c : cases) {
    const ToolRun r = import(c.csv);
    EXPECT_EQ(r.status, datatool::kFailed) << c.csv;
    EXPECT_TRUE(holds(r.err, c.message)) << r.err;
  }
}

// A results file named "-" means standard input, which the second argument of run supplies.
TEST_F(Import, ResultsFromStandardInput) {
  const ToolRun r = run({"import", "LOTTO.DAT", "-"}, "06/12/1982,3,17,22,31,40,45\n");
  EXPECT_EQ(r.status, datatool::kDone) << r.err;
  EXPECT_EQ(drawingsOf("LOTTO.DAT"), (Drawings{kSix}));
}

using History = std::vector<std::pair<std::string, std::vector<int>>>;

// The program's own record operations (Add: ReserveRecord then TakeFreeRecord; Delete: FreeRecord) on a
// data file at `path`, made anew when it is missing.
void ProgramChanges(const std::string& path, const History& added, const std::vector<int>& freed = {}) {
  namespace fs = std::filesystem;
  // The changes are made to a copy named OHIO.DAT and brought back to path at the end. Callers
  // give a full path, which names the same file whatever the working directory is.
  testing_support::PlatformRig rig;
  store::ReasonList reasons;
  store::LotteryFile data(rig.files);
  // The figures go highest, lowest, count here, the reverse of the 6, 1, 49 given to writeLottery.
  store::LotteryConfig config{"Ohio", 49, 1, 6};
  if (fs::exists(path)) {
    fs::copy_file(path, "OHIO.DAT");
  } else {
    // A failed ASSERT leaves this helper but not the test that called it. The copy back to path is
    // the last step, so path then keeps what it had.
    ASSERT_TRUE(store::CreateLotteryFile(reasons, data, "OHIO", config));
  }
  ASSERT_TRUE(store::OpenLotteryFile(reasons, data, config));
  for (const auto& [date, numbers] : added) {
    store::DrawingRecord drawing = store::EmptyDrawing();
    drawing.date = date;
    // Every slot of the record is filled, since the results are compared byte for byte: with six
    // numbers given, any slot from k = 6 on holds "00".
    for (std::size_t k = 0; k < drawing.numbers.size(); ++k) {
      drawing.numbers[k] = k < numbers.size() ? robustness::TwoDigit(numbers[k]) : "00";
    }
    store::RecordImage image = store::EncodeDrawing(drawing);
    int number = 0;
    // ReserveRecord sets number to the record to use and TakeFreeRecord then puts the image there,
    // so the two go in this order for each drawing, one drawing after the other.
    ASSERT_TRUE(store::ReserveRecord(reasons, data, number));
    ASSERT_TRUE(store::TakeFreeRecord(reasons, data, image, number));
  }
  // Records are freed after all the drawings are added, so none of these additions can reuse them.
  // The one freed last heads the list: freeing 3 and then 1 gives 1, 3.
  for (int record : freed) ASSERT_TRUE(store::FreeRecord(reasons, data, record));
  // Closed before it is copied, so that the copy is taken from a finished file.
  ASSERT_TRUE(store::CloseLotteryFile(data));
  // Without overwrite_existing, copy_file fails when path exists, as it does when drawings are
  // added to a file made earlier.
  fs::copy_file("OHIO.DAT", path, fs::copy_options::overwrite_existing);
}

// Takes the program's own record operations as the measure: the same three drawings are added once
// by them and once by the import, and the two files must agree in every byte, not only in the
// drawings they list.
TEST_F(Import, RecordsAreLaidOutAsAddLaysThemFreedRecordsFirst) {
  const std::string lotto = dir.path() + "/LOTTO.DAT", expected = dir.path() + "/EXPECTED.DAT";
  // Removes the lottery that SetUp wrote, so that ProgramChanges makes the file itself.
  std::filesystem::remove(lotto);
  // Two deleted drawings: the FreeList is 1, then 3.
  ProgramChanges(lotto, {{"01/02/99", {1, 2, 3, 4, 5, 6}}, {"01/09/99", {7, 8, 9, 10, 11, 12}}, {"01/16/99", {13, 14, 15, 16, 17, 18}}},
                 {3, 1});
  // Both ways of adding must start from the same bytes, free list included.
  std::filesystem::copy_file(lotto, expected);
  // Added oldest first: the freed records 1 and 3 take the first two, the third is a new record.
  ProgramChanges(expected, {{"12/30/99", {3, 17, 22, 31, 40, 45}}, {"01/01/00", {1, 9, 17, 25, 33, 41}}, {"01/08/00", {2, 4, 6, 8, 10, 12}}});
  // The rows run from newest to oldest while ProgramChanges added the oldest first. The files can
  // be equal only if the import orders its rows by date before it hands out records: 12/30/99 to
  // record 1, 01/01/00 to record 3 and 01/08/00 to a new record 4.
  const ToolRun r = import("Date,1,2,3,4,5,6\n2000-01-08,2,4,6,8,10,12\n2000-01-01,1,9,17,25,33,41\n1999-12-30,3,17,22,31,40,45\n");
  ASSERT_EQ(r.status, datatool::kDone) << r.out << r.err;
  EXPECT_EQ(testing_support::ReadFileBytes("LOTTO.DAT"), testing_support::ReadFileBytes("EXPECTED.DAT"));
  EXPECT_TRUE(holds(r.out, "Latest drawing: 01/08/00 (2000-01-08).")) << r.out;
}

// A free list that runs in a circle gives no sound record to write to, so the import stops before
// writing. The fault found is reported on out, the refusal and the way to repair it on err.
TEST_F(Import, DamagedFileIsNotTouched) {
  testing_support::WriteFileBytes("LOTTO.DAT", robustness::FreeListLoopLottery());
  const auto before = testing_support::ReadFileBytes("LOTTO.DAT");
  const ToolRun r = import("06/12/1982,3,17,22,31,40,45\n");
  EXPECT_EQ(r.status, datatool::kFailed);
  EXPECT_TRUE(holds(r.out, "fault: the list of free records runs in a circle through record 3")) << r.out;
  EXPECT_TRUE(holds(r.err, "LOTTO.DAT is damaged: `pickwell-data repair LOTTO.DAT` makes it sound first")) << r.err;
  EXPECT_EQ(testing_support::ReadFileBytes("LOTTO.DAT"), before);
}

TEST_F(Import, FileLockedElsewhereIsLeftAlone) {
  const auto before = testing_support::ReadFileBytes("LOTTO.DAT");
  // A file system object of its own plays the other program, apart from the one the tool under
  // test uses.
  std::unique_ptr<platform::FileSystem> other = platform::MakePosixFileSystem();
  const int handle = other->open("LOTTO.DAT");
  // The lock must be held before the import starts. The import then fails at once with a message
  // instead of waiting for it.
  ASSERT_TRUE(other->lock(handle));
  const ToolRun r = import("06/12/1982,3,17,22,31,40,45\n");
  EXPECT_EQ(r.status, datatool::kFailed);
  EXPECT_TRUE(holds(r.err, "LOTTO.DAT is in use: another program (Pickwell, or pickwell-data) is writing it")) << r.err;
  EXPECT_EQ(testing_support::ReadFileBytes("LOTTO.DAT"), before);
  // Closing the handle gives up the lock. The same import then succeeds, which shows that the lock
  // was all that stood in its way.
  other->close(handle);
  EXPECT_EQ(import("06/12/1982,3,17,22,31,40,45\n").status, datatool::kDone);
}

// The rename is the commit point: the drawings are in the file, and the unconfirmed flush is a warning.
TEST_F(Import, ADirectoryFlushThatFailsAfterTheRenameImportsAndWarns) {
  writeLottery("LOTTO.DAT", 6, 1, 49, {store::LaidOutDrawing("01/02/99", {1, 2, 3, 4, 5, 6})});
  // The 1 lets the first Sync through, the flush of the new file's contents, and fails the next
  // one, the flush of the directory after the rename. With no number, as in ImportWriteFaults, the
  // first call fails, and the old file stays.
  files.failAfter(platform::FileOp::Sync, 1);
  const ToolRun r = import("02/01/1999,1,2,3,4,5,6\n");
  EXPECT_EQ(r.status, datatool::kDone) << r.err;
  EXPECT_TRUE(holds(r.out, "Imported 1 drawing")) << r.out;
  EXPECT_TRUE(holds(r.err, "pickwell-data: warning: LOTTO.DAT was written, but the system could not confirm it is on "
                           "the disk")) << r.err;
  // "is as it was" belongs to failures before the rename; here the new drawing is already in the
  // file, and saying so would be untrue.
  EXPECT_FALSE(holds(r.err, "is as it was")) << r.err;
  // Three records of 33 bytes: the drawing that was there, the imported one and one record besides
  // the drawings.
  EXPECT_EQ(testing_support::ReadFileBytes("LOTTO.DAT").size(), 3u * 33u);
}

// One way for writing the data file to go wrong at or before the rename.
struct WriteFault {
  const char* name;
  platform::FileOp op;  // the call that fails; Write with diskFull for a full disk
  bool diskFull;
};
void PrintTo(const WriteFault& c, std::ostream* os) { *os << c.name; }

class ImportWriteFaults : public Import, public ::testing::WithParamInterface<WriteFault> {};

// The import writes a new file and renames it over the old one, so a failure at any step up to the
// rename must leave the old bytes in place, report that nothing was imported and leave no
// half-written file behind.
TEST_P(ImportWriteFaults, FailedWriteLeavesTheFileAsItWas) {
  writeLottery("LOTTO.DAT", 6, 1, 49, {store::LaidOutDrawing("01/02/99", {1, 2, 3, 4, 5, 6})});
  const auto before = testing_support::ReadFileBytes("LOTTO.DAT");
  if (GetParam().diskFull) {
    // Room for 330 bytes, ten records of 33. The 28 new drawings and the one on file need far
    // more, so the disk fills up partway through the writing and not at its start.
    files.diskFullAfter(33 * 10);
  } else {
    files.failAfter(GetParam().op);
  }
  std::string csv;
  // Days 1 to 28 of February 1999 are all real dates and none is on file yet, so nothing but the
  // fault can stop a row.
  for (int day = 1; day <= 28; ++day) csv += "02/" + robustness::TwoDigit(day) + "/1999,1,2,3,4,5,6\n";
  const ToolRun r = import(csv);
  EXPECT_EQ(r.status, datatool::kFailed);
  EXPECT_TRUE(holds(r.err, "nothing imported; LOTTO.DAT is as it was")) << r.err;
  EXPECT_FALSE(holds(r.out, "Imported")) << r.out;
  EXPECT_EQ(testing_support::ReadFileBytes("LOTTO.DAT"), before);
  // The exact list of names shows that the unfinished new file was removed as well.
  EXPECT_EQ(testing_support::DirectoryNames(), (std::vector<std::string>{"LOTTO.DAT", "results.csv"}));
}

// The cases follow the steps of a write in turn: making the new file, filling it, flushing it and
// renaming it. DiskFull gives Write as its call, but the test goes by the flag and does not read
// the call for it.
INSTANTIATE_TEST_SUITE_P(Faults, ImportWriteFaults,
                         ::testing::Values(WriteFault{"NewFile", platform::FileOp::Create, false},
                                           WriteFault{"Write", platform::FileOp::Write, false},
                                           WriteFault{"DiskFull", platform::FileOp::Write, true},
                                           WriteFault{"Flush", platform::FileOp::Sync, false},
                                           WriteFault{"Rename", platform::FileOp::Rename, false}),
                         [](const ::testing::TestParamInfo<WriteFault>& param) { return std::string(param.param.name); });

// The tool asks through interrupted whether to stop. Here the very first answer is yes, which
// comes before the write, so nothing is changed.
TEST_F(Import, InterruptBeforeTheWriteLeavesTheFileAsItWas) {
  const auto before = testing_support::ReadFileBytes("LOTTO.DAT");
  interrupted = [] { return true; };
  const ToolRun r = import("06/12/1982,3,17,22,31,40,45\n");
  EXPECT_EQ(r.status, datatool::kInterrupted);
  EXPECT_TRUE(holds(r.out, "Interrupted: nothing imported; LOTTO.DAT is as it was.")) << r.out;
  EXPECT_EQ(testing_support::ReadFileBytes("LOTTO.DAT"), before);
}

TEST_F(Import, InterruptDuringTheWriteKeepsTheWholeImport) {
  int asked = 0;
  // The first answer is no (1 > 1) and the later ones are yes (2 > 1), so the interrupt arrives
  // once the write is under way. The test relies on the tool asking just once before that point;
  // another question earlier on would end the import with nothing written.
  interrupted = [&asked] { return ++asked > 1; };
  const ToolRun r = import("06/12/1982,3,17,22,31,40,45\n06/16/1982,1,2,3,4,5,6\n");
  // The status tells of the interrupt even though the import is complete; the message is what says
  // that the file holds all of it.
  EXPECT_EQ(r.status, datatool::kInterrupted);
  EXPECT_TRUE(holds(r.out, "Interrupted after the import was written: LOTTO.DAT holds all of it.")) << r.out;
  EXPECT_EQ(drawingsOf("LOTTO.DAT").size(), 2u);
}

// Ctrl-C is asked for between the pieces of the file, not only once the whole file has been parsed.
TEST_F(Import, InterruptDuringTheParseStopsWithinAPiece) {
  std::string csv;
  // Each row is 28 bytes, so the text comes to 4,200,000 bytes, about four times the limit checked
  // below. A shorter text could be read whole before the first question and still pass.
  for (int i = 0; i < 150000; ++i) csv += "06/12/1982,3,17,22,31,40,45\n";
  const auto before = testing_support::ReadFileBytes("LOTTO.DAT");
  std::istringstream in(csv);
  std::ostringstream out, err;
  // -2 means not asked yet. tellg itself gives -1 when it fails, so that value could not serve as
  // the mark.
  std::streamoff readWhenAsked = -2;
  // The environment is built by hand and not through run, because the callback has to look at the
  // input stream to see how far it has been read.
  datatool::ToolEnvironment env{files, in, out, err, [&] {
                                  // Only the first question is recorded; later ones must not move
                                  // the position on.
                                  if (readWhenAsked == -2) readWhenAsked = in.tellg();
                                  return true;
                                }};
  const char* argv[] = {"pickwell-data", "import", "LOTTO.DAT", "-"};
  EXPECT_EQ(datatool::RunDataTool(4, argv, env), datatool::kInterrupted);
  EXPECT_TRUE(holds(out.str(), "Interrupted: nothing imported; LOTTO.DAT is as it was.")) << out.str();
  // Fails both when the tool never asked (-2) and when the stream had already failed at its end by
  // the time it did (-1).
  EXPECT_GE(readWhenAsked, 0);
  EXPECT_LE(readWhenAsked, 1 << 20) << "of " << csv.size() << " bytes";
  EXPECT_EQ(testing_support::ReadFileBytes("LOTTO.DAT"), before);
}

// A line of 16 MB among the drawings is refused with its cell cut short, and the rest are imported.
TEST_F(Import, SixteenMegabyteLineIsRefusedAndTheRestImported) {
  const std::string csv = "Date,1,2,3,4,5,6\n06/12/1982,3,17,22,31,40,45\n" + std::string(std::size_t{16} << 20, '7') +
                          "\n06/16/1982,1,2,3,4,5,6\n";
  const ToolRun r = import(csv);
  EXPECT_EQ(r.status, datatool::kPartly) << r.err;
  // The cell is shown as 37 characters and three dots, 40 in all, so one bad line cannot flood the
  // report.
  EXPECT_EQ(lines(r.out, "line "), (std::vector<std::string>{"line 3: refused: \"" + std::string(37, '7') + "...\" is no date"}));
  EXPECT_EQ(drawingsOf("LOTTO.DAT"), (Drawings{kSix, "06/16/82 01 02 03 04 05 06"}));
}

// A file of many bad rows, or of many rows of a day on file with other numbers, lists the first thousand
// and counts the rest.
TEST_F(Import, ManyNotesAreCountedPastTheFirstThousand) {
  const struct {
    std::string row;
    std::string lastListed;
    std::string counts;
  } cases[] = {
      {"06/13/1982,1,1,3,4,5,6\n", "line 1002: refused: 1 is drawn twice", "Imported 1 drawing, skipped 0 already on file, refused 1500."},
      {"06/12/1982,1,2,3,4,5,6\n",
       "line 1002: skipped: a drawing of 06/12/82 is on file already, with other numbers (3 17 22 31 40 45, here 1 2 3 4 5 6)",
       "Imported 1 drawing, skipped 1500 already on file, refused 0."},
  };
  for (const auto& c : cases) {
    // A fresh, empty lottery for each case: otherwise the drawing of 06/12/82 from the first would
    // already be on file in the second, and its count of imported drawings would be 0.
    writeLottery("LOTTO.DAT", 6, 1, 49);
    std::string csv = "Date,1,2,3,4,5,6\n06/12/1982,3,17,22,31,40,45\n";
    for (int i = 0; i < 1500; ++i) csv += c.row;
    const ToolRun r = import(csv);
    const std::vector<std::string> listed = lines(r.out, "line ");
    // ASSERT and not EXPECT, because back() in the next check needs a list that is not empty.
    ASSERT_EQ(listed.size(), datatool::kListedNotes) << c.row;
    EXPECT_EQ(listed.back(), c.lastListed);
    // The totals still cover all 1500 rows; the limit holds for the listing alone, which leaves
    // 500 unlisted. On a failure only the end of the long report is shown.
    EXPECT_TRUE(holds(r.out, "(500 more rows refused or skipped are not listed)\n" + c.counts)) << r.out.substr(r.out.size() - 300);
  }
}

// --create and the state of the disk must agree: with it the file must not exist yet, without it
// the file must. A mistyped name then neither starts a new lottery unnoticed nor adds to the wrong
// one.
TEST_F(Import, NewLotteryNeedsAFitNameAndItsNumbers) {
  writeText("results.csv", "06/12/1982,3,17,22,31,40,45\n");
  const ToolRun exists = run({"import", "--create", "--count", "6", "--lowest", "1", "--highest", "49", "LOTTO.DAT", "results.csv"});
  EXPECT_TRUE(holds(exists.err, "LOTTO.DAT exists already: leave out --create to add to it")) << exists.err;
  // TOOLONGNAME has 11 characters, over the 8 that a lottery name may have.
  const ToolRun longName = run({"import", "--create", "--count", "6", "--lowest", "1", "--highest", "49", "TOOLONGNAME.DAT", "results.csv"});
  EXPECT_TRUE(holds(longName.err, "a lottery file is named NAME.DAT, with a name of 1 to 8 characters")) << longName.err;
  const ToolRun noCount = run({"import", "--create", "NEW.DAT", "results.csv"});
  EXPECT_TRUE(holds(noCount.err, "--create needs --count, --lowest and --highest")) << noCount.err;
  const ToolRun missing = run({"import", "MISSING.DAT", "results.csv"});
  EXPECT_TRUE(holds(missing.err, "MISSING.DAT does not exist: add --create")) << missing.err;
  // All four are complete failures, and the checks after this one make sure that the refused names
  // left no file behind.
  for (const ToolRun& r : {exists, longName, noCount, missing}) EXPECT_EQ(r.status, datatool::kFailed);
  EXPECT_FALSE(testing_support::FileExists("NEW.DAT"));
  EXPECT_FALSE(testing_support::FileExists("TOOLONGNAME.DAT"));
}

}  // namespace
}  // namespace datatool_tests
