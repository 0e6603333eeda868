// SPDX-License-Identifier: GPL-3.0-or-later
// Dates: the two-digit-year window of stored dates, and the forms results files write dates in.
#include <gtest/gtest.h>

#include "data/csv_rows.h"
#include "data/result_dates.h"
#include "data/results_shape.h"
#include "store/drawing_dates.h"

namespace datatool_tests {
namespace {

using datatool::DateProblem;
using datatool::DayMonthOrder;

// The window turns between 68 and 69: 0 to 68 belong to the 2000s, 69 to 99 to the 1900s. Both
// edges are tested, as a shift by one would move a drawing by a century.
TEST(StoredDates, TwoDigitYearsNameTheYearsFrom1969To2068) {
  EXPECT_EQ(store::YearOfTwoDigits(0), 2000);
  EXPECT_EQ(store::YearOfTwoDigits(68), 2068);
  EXPECT_EQ(store::YearOfTwoDigits(69), 1969);
  EXPECT_EQ(store::YearOfTwoDigits(99), 1999);
  // Order goes by the full year: 12/31/99 is 1999 and comes before 01/01/00, which is 2000.
  // Comparing the texts would turn them round.
  EXPECT_LT(store::DateOrderKey(*store::ParseStoredDate("12/31/99")), store::DateOrderKey(*store::ParseStoredDate("01/01/00")));
  EXPECT_EQ(store::StoredDateText({2004, 2, 29}), "02/29/04");
  EXPECT_EQ(store::IsoDateText({1969, 7, 20}), "1969-07-20");
}

// Two readers are compared on the same texts. The strict one takes only the exact form; the loose
// one also takes single digits, as in 5/7/89 or 05/07/9. Neither takes a day that does not exist
// or a four-digit year.
TEST(StoredDates, OnlyRealDaysWrittenMMDDYYAreStrictlyStored) {
  struct Case {
    const char* text;
    bool strict;
    bool loose;
  };
  // 02/29/04 passes since 2004 is a leap year, while 02/29/03 fails both readers: being loose is
  // about form, not about the calendar.
  for (const Case& c : {Case{"02/29/04", true, true}, Case{"02/29/03", false, false}, Case{"5/7/89", false, true},
                        Case{"05/07/9", false, true}, Case{"05/07/", false, false}, Case{"13/01/99", false, false},
                        Case{"00/10/99", false, false}, Case{"ab/cd/ef", false, false}, Case{"05/07/1989", false, false},
                        Case{"", false, false}}) {
    EXPECT_EQ(store::ParseStoredDate(c.text).has_value(), c.strict) << c.text;
    EXPECT_EQ(store::ReadStoredDateLoosely(c.text).has_value(), c.loose) << c.text;
  }
}

// order tells how to read a date whose day and month are both digits; form is the pattern the
// reader must report. For a cell with a problem, date and form are not compared.
struct CellCase {
  const char* cell;
  DayMonthOrder order;
  DateProblem problem;
  store::CalendarDate date;
  const char* form;
};

// One table covers accepted forms and refusals, since the risk lies between them: a cell wrongly
// read as a date does as much harm as a date not recognised.
TEST(ResultDates, TheFormsResultsFilesUse) {
  // 06/12/1982 month first and 12/06/1982 day first are the same June 12, while 1982-06-12 ignores
  // the order. 13/12/2021 month first is NoSuchDay and is not turned round to fit. 1950 and 2070
  // are refused because two stored digits would bring them back as 2050 and 1970. Eight bare
  // digits that make no day, like 20241321, are NotADate, for they may be a plain number. An
  // accented month must read the same from UTF-8 and from single-byte text, as both spellings of
  // the German March show.
  const CellCase cases[] = {
      {"06/12/1982", DayMonthOrder::MonthFirst, DateProblem::None, {1982, 6, 12}, "MM/DD/YYYY"},
      {"06/12/82", DayMonthOrder::MonthFirst, DateProblem::None, {1982, 6, 12}, "MM/DD/YY"},
      {"6/1/05", DayMonthOrder::MonthFirst, DateProblem::None, {2005, 6, 1}, "MM/DD/YY"},
      {"12/06/1982", DayMonthOrder::DayFirst, DateProblem::None, {1982, 6, 12}, "DD/MM/YYYY"},
      {"1982-06-12", DayMonthOrder::DayFirst, DateProblem::None, {1982, 6, 12}, "YYYY-MM-DD"},
      {"2020-09-26T00:00:00.000", DayMonthOrder::MonthFirst, DateProblem::None, {2020, 9, 26}, "YYYY-MM-DD"},
      {"12.06.1982", DayMonthOrder::DayFirst, DateProblem::None, {1982, 6, 12}, "DD.MM.YYYY"},
      {"12-Jun-1982", DayMonthOrder::MonthFirst, DateProblem::None, {1982, 6, 12}, "DD-Mon-YYYY"},
      {"12 June 1982", DayMonthOrder::MonthFirst, DateProblem::None, {1982, 6, 12}, "DD Mon YYYY"},
      {"June 12, 1982", DayMonthOrder::MonthFirst, DateProblem::None, {1982, 6, 12}, "Month DD, YYYY"},
      {"Sept. 3, 2001", DayMonthOrder::MonthFirst, DateProblem::None, {2001, 9, 3}, "Mon. DD, YYYY"},
      {"Saturday, June 12, 1982", DayMonthOrder::MonthFirst, DateProblem::None, {1982, 6, 12}, "Month DD, YYYY"},
      {"06/12/1982 12:00:00 AM", DayMonthOrder::MonthFirst, DateProblem::None, {1982, 6, 12}, "MM/DD/YYYY"},
      {"02/29/2021", DayMonthOrder::MonthFirst, DateProblem::NoSuchDay, {}, ""},
      {"13/12/2021", DayMonthOrder::MonthFirst, DateProblem::NoSuchDay, {}, ""},
      {"06/12/1950", DayMonthOrder::MonthFirst, DateProblem::OutsideWindow, {}, ""},
      {"06/12/2070", DayMonthOrder::MonthFirst, DateProblem::OutsideWindow, {}, ""},
      {"03 17 22", DayMonthOrder::MonthFirst, DateProblem::NotADate, {}, ""},
      {"06/12-1982", DayMonthOrder::MonthFirst, DateProblem::NotADate, {}, ""},
      {"Smarch 12, 1982", DayMonthOrder::MonthFirst, DateProblem::NotADate, {}, ""},
      {"06/12/198", DayMonthOrder::MonthFirst, DateProblem::NotADate, {}, ""},
      {"$1,000,000", DayMonthOrder::MonthFirst, DateProblem::NotADate, {}, ""},
      {"20241221", DayMonthOrder::MonthFirst, DateProblem::None, {2024, 12, 21}, "YYYYMMDD"},
      {"20241321", DayMonthOrder::MonthFirst, DateProblem::NotADate, {}, ""},  // a number, not a day
      {"10000101", DayMonthOrder::MonthFirst, DateProblem::NotADate, {}, ""},  // no plausible year
      {"2021 Jan 02", DayMonthOrder::MonthFirst, DateProblem::None, {2021, 1, 2}, "YYYY Mon DD"},
      {"January 2nd, 2021", DayMonthOrder::MonthFirst, DateProblem::None, {2021, 1, 2}, "Month DD, YYYY"},
      {"the 3rd of March 2021", DayMonthOrder::MonthFirst, DateProblem::None, {2021, 3, 3}, "DD Mon YYYY"},
      {"Sa, 2. Januar 2021", DayMonthOrder::MonthFirst, DateProblem::None, {2021, 1, 2}, "DD.Mon YYYY"},
      {"3. M\xC3\xA4rz 2021", DayMonthOrder::MonthFirst, DateProblem::None, {2021, 3, 3}, "DD.Mon YYYY"},
      {"3. M\xE4rz 2021", DayMonthOrder::MonthFirst, DateProblem::None, {2021, 3, 3}, "DD.Mon YYYY"},
      {"3 maerz 2021", DayMonthOrder::MonthFirst, DateProblem::None, {2021, 3, 3}, "DD Mon YYYY"},
      {"1er janvier 2021", DayMonthOrder::MonthFirst, DateProblem::None, {2021, 1, 1}, "DD Mon YYYY"},
      {"mar. 2 f\xC3\xA9vr. 2021", DayMonthOrder::MonthFirst, DateProblem::None, {2021, 2, 2}, "DD Mon.YYYY"},
      {"AO\xC3\x9BT 15, 2021", DayMonthOrder::MonthFirst, DateProblem::None, {2021, 8, 15}, "Month DD, YYYY"},
      {"2 de enero de 2021", DayMonthOrder::MonthFirst, DateProblem::None, {2021, 1, 2}, "DD Mon YYYY"},
      {"1\xC2\xBA de janeiro de 2021", DayMonthOrder::MonthFirst, DateProblem::None, {2021, 1, 1}, "DD Mon YYYY"},
      {"quarta-feira, 6 de janeiro de 2021", DayMonthOrder::MonthFirst, DateProblem::None, {2021, 1, 6}, "DD Mon YYYY"},
      {"sabato 4 settembre 2021", DayMonthOrder::MonthFirst, DateProblem::None, {2021, 9, 4}, "DD Mon YYYY"},
      {"za 5 mrt 2021", DayMonthOrder::MonthFirst, DateProblem::None, {2021, 3, 5}, "DD Mon YYYY"},
      {"Mar 12, 1982", DayMonthOrder::MonthFirst, DateProblem::None, {1982, 3, 12}, "Month DD, YYYY"},  // March, not Tuesday
      {"12 jui 2021", DayMonthOrder::MonthFirst, DateProblem::NotADate, {}, ""},  // juin or juillet
      {"12 Lotto 2021", DayMonthOrder::MonthFirst, DateProblem::NotADate, {}, ""},
      {"", DayMonthOrder::MonthFirst, DateProblem::NotADate, {}, ""},
  };
  for (const CellCase& c : cases) {
    const datatool::DateReading reading = datatool::ReadDateCell(c.cell, c.order);
    EXPECT_EQ(reading.problem, c.problem) << c.cell;
    // Past a refusal there is nothing more to compare; the kind of problem is the whole answer.
    if (c.problem != DateProblem::None) continue;
    EXPECT_EQ(reading.date, c.date) << c.cell;
    // The form is normalised: 6/1/05 reports MM/DD/YY although it has single digits, and a weekday
    // in front or a time behind leaves no trace in it.
    EXPECT_EQ(reading.form, c.form) << c.cell;
  }
}

// A month of 0 means the cell names none. Month and weekday are asked separately because a name
// can be both: mar is March, and also a short Tuesday in French or Spanish.
TEST(ResultDates, MonthAndWeekdayNamesAlone) {
  struct NameCase {
    const char* cell;
    int month;
    bool weekday;
  };
  // The literal with \xE9 is split in two because a hex escape takes every hex digit that follows,
  // and the c would be read as part of it. "ju" could begin more than one month and so names none.
  for (const NameCase& c : {NameCase{"Jan", 1, false}, NameCase{"SEPT.", 9, false}, NameCase{"Dezember", 12, false},
                            NameCase{"d\xE9" "c", 12, false}, NameCase{"Giugno", 6, false}, NameCase{"out", 10, false},
                            NameCase{"mei", 5, false}, NameCase{"mar", 3, true}, NameCase{"Sat", 0, true},
                            NameCase{"Mittwoch", 0, true}, NameCase{"mi\xC3\xA9rcoles", 0, true}, NameCase{"Do", 0, true},
                            NameCase{"segunda-feira", 0, true}, NameCase{"Lotto", 0, false}, NameCase{"ju", 0, false}}) {
    EXPECT_EQ(datatool::MonthNameOfCell(c.cell), c.month) << c.cell;
    EXPECT_EQ(datatool::IsWeekdayCell(c.cell), c.weekday) << c.cell;
  }
}

// The order in which kinds are tried matters, because many cells fit more than one pattern.
TEST(ResultCells, EachCellHasAKind) {
  using datatool::CellKind;
  // Close pairs mark the borders. 2601 is a number but 20210102 a date; 02.01.2021 is a date but
  // 12.50 money; 1,000,000 is money but 3, 17, 22 a group of numbers. Six numbers joined by dashes
  // are a group, joined by slashes only text. Blanks alone count as empty.
  const struct {
    const char* cell;
    CellKind kind;
  } cases[] = {
      {"", CellKind::Empty},           {"  ", CellKind::Empty},           {"07", CellKind::Number},
      {"2601", CellKind::Number},      {"20210102", CellKind::Date},      {"02.01.2021", CellKind::Date},
      {"Sat, Jan 2, 2021", CellKind::Date}, {"Jan", CellKind::MonthName}, {"M\xE4rz", CellKind::MonthName},
      {"Sat", CellKind::Weekday},      {"quarta-feira", CellKind::Weekday}, {"$1,000,000", CellKind::Money},
      {"1.234.567,89 \xE2\x82\xAC", CellKind::Money}, {"EUR 5 Mio", CellKind::Money}, {"12.50", CellKind::Money},
      {"1,000,000", CellKind::Money},  {"3 17 22 31 40 45", CellKind::NumberGroup}, {"3, 17, 22", CellKind::NumberGroup},
      {"3-17-22-31-40-45", CellKind::NumberGroup}, {"Lotto", CellKind::Text}, {"Roll", CellKind::Text},
      {"3/17/22/31/40/45", CellKind::Text},
  };
  for (const auto& c : cases) EXPECT_EQ(datatool::KindOfCell(c.cell), c.kind) << c.cell;
}

// The text mixes three line ends: CR LF, LF inside quotes and a lone CR.
TEST(CsvRows, EachRowKnowsTheLineItStartsOn) {
  std::vector<datatool::CsvRow> rows;
  std::string error;
  ASSERT_TRUE(datatool::ReadCsvRows("a,b\r\n\r\n\"two\nlines\",c\rlast,\"x\"\"y\"", ',', rows, error));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].line, 1);
  EXPECT_EQ(rows[1].line, 3);
  EXPECT_EQ(rows[1].cells, (std::vector<std::string>{"two\nlines", "c"}));
  EXPECT_EQ(rows[2].line, 5);
  EXPECT_EQ(rows[2].cells, (std::vector<std::string>{"last", "x\"y"}));
}

// The reader has to carry its state from one piece to the next; reading the text in one go gives
// the expected rows.
TEST(CsvRows, PiecesOfAnySizeGiveTheSameRows) {
  // Pieces of one byte split everything that belongs together: the three-byte mark at the start,
  // CR from LF, and the two halves of a doubled quote. The literal is cut after the mark because
  // the a would otherwise join the hex escape.
  const std::string text = "\xEF\xBB\xBF" "a,b\r\n\r\n\"two\r\nlines\",c\rlast,\"x\"\"y\"\n\nend";
  std::vector<datatool::CsvRow> whole;
  std::string error;
  ASSERT_TRUE(datatool::ReadCsvRows(text, ',', whole, error));
  ASSERT_EQ(whole.size(), 4u);
  EXPECT_EQ(whole[0].cells, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(whole[3].line, 7);
  for (std::size_t size : {1u, 2u, 3u, 5u}) {
    std::vector<datatool::CsvRow> rows;
    datatool::CsvReader reader(',', [&rows](datatool::CsvRow&& row) { rows.push_back(std::move(row)); });
    // substr shortens the last piece by itself, so the text's length need not be a multiple of
    // size.
    for (std::size_t at = 0; at < text.size(); at += size) ASSERT_TRUE(reader.feed(std::string_view(text).substr(at, size), error));
    // finish is needed for the last row: "end" has no line break after it, so feed cannot know
    // that it is complete.
    ASSERT_TRUE(reader.finish(error));
    // The loop below uses one index for both lists, so their sizes must match before it starts.
    ASSERT_EQ(rows.size(), whole.size()) << size;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].line, whole[i].line) << size << " " << i;
      EXPECT_EQ(rows[i].cells, whole[i].cells) << size << " " << i;
    }
  }
}

// A cell of 16 MB moves its buffer a few dozen times, not once for every few hundred bytes: the line is
// read in time that grows with its length.
TEST(CsvRows, LongCellGrowsItsBufferByDoubling) {
  // 16 shifted by 20 is 16777216 bytes.
  const std::size_t length = std::size_t{16} << 20;
  const std::string line(length, '7');
  // The counter runs on through the whole process, so only the difference from this value belongs
  // to this test.
  const std::size_t before = datatool::CellBufferMoves();
  std::size_t longest = 0;
  datatool::CsvReader reader(',', [&longest](datatool::CsvRow&& row) { longest = row.cells.at(0).size(); });
  std::string error;
  // Pieces of 65536 bytes make 256 calls. A buffer grown just enough for each piece would move
  // about that often, well over the limit below.
  for (std::size_t at = 0; at < line.size(); at += 65536) ASSERT_TRUE(reader.feed(std::string_view(line).substr(at, 65536), error));
  ASSERT_TRUE(reader.finish(error));
  EXPECT_EQ(longest, length);
  // Doubling from a single byte reaches 16 MB in 24 steps, so 40 leaves room for other starting
  // sizes and a few extra moves.
  EXPECT_LE(datatool::CellBufferMoves() - before, 40u);
}

// What counts is how regularly a character appears over the lines, not whether it appears at all:
// dates bring commas and blanks of their own.
TEST(CsvRows, TheSeparatorMostLinesUse) {
  // The title line has no separator, and each date has one comma against three semicolons.
  EXPECT_EQ(datatool::GuessSeparator("Lotto\nJune 12, 1982;1;2;3\nJune 16, 1982;4;5;6\n"), ';');
  // The comma within quotes belongs to the date; those outside settle it.
  EXPECT_EQ(datatool::GuessSeparator("\"June 12, 1982\",1,2,3\n"), ',');
  EXPECT_EQ(datatool::GuessSeparator("a\tb\tc\n"), '\t');
  // Blanks are the answer only where no other separator is found.
  EXPECT_EQ(datatool::GuessSeparator("1982-06-12 1 2 3\n"), datatool::kBlanks);
  // The semicolon stands once in all three lines, the comma in only two, although blanks are more
  // frequent than either.
  EXPECT_EQ(datatool::GuessSeparator("Datum;Zahlen\nSa, 2. Jan 2021;1 2 3\nMi, 6. Jan 2021;4 5 6\n"), ';');
}

}  // namespace
}  // namespace datatool_tests
