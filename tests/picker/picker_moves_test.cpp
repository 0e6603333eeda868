// SPDX-License-Identifier: GPL-3.0-or-later
// The picker's pure rules: highlight moves, the first highlight, the settings and the texts it shows.
#include <gtest/gtest.h>

#include <ctime>
#include <limits>
#include <string>

#include "picker/file_picker.h"
#include "picker/picker_moves.h"
#include "picker/picker_texts.h"
#include "platform/keys.h"
#include "platform/clock.h"

namespace {

using picker::PageShape;
namespace key = platform::key;

// Checks the picker's rules that work on plain values, so no terminal or directory listing is
// needed. Rules with many combinations run over tables: a row holds the inputs and the expected
// result, and a loop feeds it to the function under test. The text rules are compared with literal
// strings, blanks included, because the cells have fixed widths. The last test goes through the C
// library's clock, building a moment with std::mktime and reading its fields back. Entries are
// numbered from 1, row by row, and the tests share no state, so they can run in any order.
struct MoveCase {
  const char* what;
  int key;
  int entry;
  // Entries on the page, which may be fewer than the shape has cells, or 0 for an empty page.
  int count;
  int expected;
  // A row that leaves this out gets 4 columns by 7 rows, 28 cells; only the largest page, 6 by 23
  // = 138 cells, names its own shape.
  PageShape shape = PageShape{4, 7};
};

// With 4 columns the entry below is 4 higher. Up from entry 1 on a page of 10 tries the bottom of
// column 4 and climbs past 28, 24, 20, 16 and 12 to 8, the first that exists. Down from entry 10
// would need 14, which is missing, and 10 stands in column 2, so it goes to 3.
TEST(PickerMoves, ArrowKeysAndMouseMovesFollowTheWrapRules) {
  const MoveCase cases[] = {
      // Up: one row up, else to the bottom of the previous column, past rows a partial page lacks.
      {"Up on entry 1 of a full page goes to the bottom of the last column", key::kUp, 1, 28, 28},
      {"Up on entry 2 goes to the bottom of column 1", key::kUp, 2, 28, 25},
      {"Up on entry 4 goes to the bottom of column 3", key::kUp, 4, 28, 27},
      {"Up below the first row moves one row", key::kUp, 5, 28, 1},
      {"Up from 3 on a page of 10 passes 26, 22, 18 and 14", key::kUp, 3, 10, 10},
      {"Up on entry 1 of a page of 10 lands on the last row of column 4", key::kUp, 1, 10, 8},
      {"Up on the only entry stays", key::kUp, 1, 1, 1},
      {"Up on entry 2 of two goes to entry 1", key::kUp, 2, 2, 1},
      {"Up on entry 1 of a page of 3 takes the last entry", key::kUp, 1, 3, 3},
      {"Up on entry 1 of the largest page", key::kUp, 1, 138, 138, PageShape{6, 23}},
      // Down: one row down, else to the top of the next column, from the last column to entry 1.
      {"Down from entry 28 goes to entry 1", key::kDown, 28, 28, 1},
      {"Down from entry 25 goes to entry 2", key::kDown, 25, 28, 2},
      {"Down from entry 27 goes to entry 4", key::kDown, 27, 28, 4},
      {"Down moves one row", key::kDown, 1, 28, 5},
      {"Down from entry 10 of 10 goes to entry 3", key::kDown, 10, 10, 3},
      {"Down from entry 9 of 10 goes to entry 2", key::kDown, 9, 10, 2},
      {"Down from the last column of a partial page goes to entry 1", key::kDown, 8, 10, 1},
      {"Down to a column the page lacks goes to entry 1", key::kDown, 2, 2, 1},
      {"Down on the only entry stays", key::kDown, 1, 1, 1},
      // Left and Right run through the page and wrap at its ends.
      {"Left on entry 1 goes to the last entry", key::kLeft, 1, 28, 28},
      {"Left on entry 1 of 10 goes to entry 10", key::kLeft, 1, 10, 10},
      {"Left crosses to the row above", key::kLeft, 5, 28, 4},
      {"Right on the last entry goes to entry 1", key::kRight, 28, 28, 1},
      {"Right on entry 10 of 10 goes to entry 1", key::kRight, 10, 10, 1},
      {"Right crosses to the row below", key::kRight, 4, 28, 5},
      // The mouse moves stop at the edges of the page.
      {"Mouse up in the first row stays", key::kMouseUp, 3, 28, 3},
      {"Mouse up moves one row", key::kMouseUp, 7, 28, 3},
      {"Mouse down in the last row stays", key::kMouseDown, 25, 28, 25},
      {"Mouse down where no entry stands below stays", key::kMouseDown, 7, 10, 7},
      {"Mouse down moves one row", key::kMouseDown, 6, 10, 10},
      {"Mouse left in the first column stays", key::kMouseLeft, 5, 28, 5},
      {"Mouse left moves one entry", key::kMouseLeft, 6, 28, 5},
      {"Mouse right in the last column stays", key::kMouseRight, 4, 28, 4},
      {"Mouse right on the last entry stays", key::kMouseRight, 10, 10, 10},
      {"Mouse right moves one entry", key::kMouseRight, 9, 10, 10},
      // Other keys and impossible positions leave the highlight alone.
      {"A key that is no move", 'x', 6, 28, 6},
      {"An entry beyond the page", key::kDown, 12, 10, 12},
      {"An empty page", key::kUp, 1, 0, 1},
  };
  for (const MoveCase& c : cases) {
    // EXPECT rather than ASSERT lets the loop go on after a failure, so one run reports all the
    // broken rows by their text.
    EXPECT_EQ(picker::MovedBy(c.key, c.entry, c.count, c.shape), c.expected) << c.what;
  }
}

TEST(PickerMoves, EntriesStandRowByRow) {
  struct Case {
    int entry, columns, column, row;
  };
  // Columns and rows count from 1 too: entry 28 in 4 columns has 27 = 6 * 4 + 3 entries before it,
  // so it stands in column 4 of row 7. With a single column the row equals the entry.
  const Case cases[] = {{1, 4, 1, 1}, {4, 4, 4, 1}, {5, 4, 1, 2}, {28, 4, 4, 7}, {25, 4, 1, 7}, {7, 1, 1, 7}};
  for (const Case& c : cases) {
    EXPECT_EQ(picker::EntryColumn(c.entry, c.columns), c.column) << c.entry;
    EXPECT_EQ(picker::EntryRow(c.entry, c.columns), c.row) << c.entry;
  }
}

TEST(PickerMoves, FirstHighlightSkipsTheWayUpOutsideTheRoot) {
  struct Case {
    int count;
    bool atRoot, skip;
    int expected;
  };
  // Entry 2 is expected only when three things hold together: the directory is not the root,
  // skipping is on, and a second entry exists. A list of one entry therefore keeps the highlight
  // on 1, whatever the flags say.
  const Case cases[] = {
      {5, false, true, 2}, {2, false, true, 2}, {1, false, true, 1},
      {5, true, true, 1},  {5, false, false, 1}, {5, true, false, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(picker::FirstHighlight(c.count, c.atRoot, c.skip), c.expected)
        << c.count << " root " << c.atRoot << " skip " << c.skip;
  }
}

// The limits can be read from the rows. The info line takes one of the 23 lines, so 22 rows remain
// with it. Four columns may start at 27 but not at 28, which agrees with left + 13 * columns + 1
// <= 80. Seven rows with the info line may start at 16 but not at 17, which agrees with top + rows
// + info line + 1 <= 25. A position out of bounds is replaced, not moved to the nearest allowed
// one: 28 becomes 13, not 27.
TEST(PickerSettings, NormalisationKeepsTheDefaultsAndMendsTheRest) {
  struct Case {
    const char* what;
    int left, top, columns, rows;
    bool info;
    int wantLeft, wantTop, wantColumns, wantRows;
  };
  const Case cases[] = {
      {"defaults", 13, 4, 4, 7, true, 13, 4, 4, 7},
      {"fewer than 4 columns with the info line", 13, 4, 2, 7, true, 13, 4, 4, 7},
      {"2 columns without the info line stay", 20, 4, 2, 7, false, 20, 4, 2, 7},
      {"no columns without the info line", 1, 4, 0, 7, false, 1, 4, 6, 7},
      {"no columns with the info line: the info line's rule comes first", 13, 4, 0, 7, true, 13, 4, 4, 7},
      {"too many columns", 1, 4, 7, 7, true, 1, 4, 6, 7},
      {"no rows", 13, 1, 4, 0, true, 13, 1, 4, 22},
      {"no rows without the info line", 13, 1, 4, -3, false, 13, 1, 4, 23},
      {"rows and info line above 23", 13, 1, 4, 23, true, 13, 1, 4, 22},
      {"23 rows without the info line", 13, 1, 4, 23, false, 13, 1, 4, 23},
      {"left of the screen, 4 columns", 0, 4, 4, 7, true, 13, 4, 4, 7},
      {"too far right, 4 columns", 28, 4, 4, 7, true, 13, 4, 4, 7},
      {"as far right as allowed", 27, 4, 4, 7, true, 27, 4, 4, 7},
      {"too far right, 5 columns", 15, 4, 5, 7, true, 7, 4, 5, 7},
      {"too far right, 6 columns", 5, 4, 6, 7, true, 1, 4, 6, 7},
      {"above the screen", 13, 0, 4, 7, true, 13, 7, 4, 7},
      {"too low", 13, 17, 4, 7, true, 13, 7, 4, 7},
      {"as low as allowed", 13, 16, 4, 7, true, 13, 16, 4, 7},
      {"23 rows too low", 13, 3, 4, 23, false, 13, 1, 4, 23},
      {"22 rows and the info line too low", 13, 5, 4, 22, true, 13, 1, 4, 22},
  };
  for (const Case& c : cases) {
    // A fresh object for each row keeps a value set for one case from reaching the next.
    picker::PickerSettings s;
    s.left = c.left;
    s.top = c.top;
    s.columns = c.columns;
    s.rows = c.rows;
    s.infoLine = c.info;
    const picker::PickerSettings n = picker::NormalisedSettings(s);
    EXPECT_EQ(n.left, c.wantLeft) << c.what;
    EXPECT_EQ(n.top, c.wantTop) << c.what;
    EXPECT_EQ(n.columns, c.wantColumns) << c.what;
    EXPECT_EQ(n.rows, c.wantRows) << c.what;
  }
}

// A cell is 14 characters: one for the left arrow or a blank, 12 for the name, one for the right
// arrow or a blank. Shorter names are padded and longer ones cut, so drawing one form over the
// other covers the same cells.
TEST(PickerTexts, EntryCellsHoldTwelveCharactersOfTheName) {
  EXPECT_EQ(picker::PlainEntryText("LUCKY.PIK"), " LUCKY.PIK    ");
  EXPECT_EQ(picker::HighlightedEntryText("LUCKY.PIK"), "\x10LUCKY.PIK   \x11");
  EXPECT_EQ(picker::PlainEntryText("a very long name.dat"), " a very long  ");
  // The literal is split because A is a hexadecimal digit: written together, the escape would run
  // on into the name. The L of LUCKY.PIK ends the escape by itself.
  EXPECT_EQ(picker::HighlightedEntryText("ABCDEFGH.DAT"), "\x10" "ABCDEFGH.DAT\x11");
  // Replacement goes byte by byte: the two bytes of the accented letter and the control byte give
  // three question marks.
  EXPECT_EQ(picker::PlainEntryText("caf\xc3\xa9\x01.dat"), " caf???.dat   ");
  EXPECT_EQ(picker::PlainEntryText(""), std::string(14, ' '));
}

TEST(PickerTexts, TitleNamesTheDirectoryWhenItFits) {
  EXPECT_EQ(picker::TitleText("/home/u/games/", "*.DAT", 53), " Directory /home/u/games/*.DAT ");
  const std::string path = "/" + std::string(40, 'd') + "/";  // 11 + 42 + 5 + 1 = 59 cells
  EXPECT_EQ(picker::TitleText(path, "*.DAT", 53), " *.DAT ");
  // The text needs 11 + 1 + 5 + 1 = 18 cells, so 18 is the narrowest width that shows the
  // directory, and at 17 only the mask is left.
  EXPECT_EQ(picker::TitleText("/", "*.DAT", 18), " Directory /*.DAT ");
  EXPECT_EQ(picker::TitleText("/", "*.DAT", 17), " *.DAT ");
  EXPECT_EQ(picker::TitleText("/", std::string(30, '?'), 14).size(), 14u) << "a mask too long is cut to the edge";
}

TEST(PickerTexts, ParentLosesTheLastDirectoryAndTheRootKeepsItsSlash) {
  // The result has no trailing slash although the argument has one; only the root is written with
  // its slash.
  EXPECT_EQ(picker::ParentDirectory("/home/u/games/"), "/home/u");
  EXPECT_EQ(picker::ParentDirectory("/home/"), "/");
  EXPECT_EQ(picker::ParentDirectory("/"), "/");
}

TEST(PickerTexts, InfoTextForFilesDirectoriesAndTheWayUp) {
  platform::LocalTime written;
  written.year = 1989;
  written.month = 7;
  written.day = 3;
  written.hour = 9;
  written.minute = 5;
  // The order is month, day, year, without leading zeros, and the year is cut to its last two
  // digits, so 1989 shows as 89 and 2005 below as 5.
  EXPECT_EQ(picker::FileInfoText("LUCKY.PIK", 100, written), "LUCKY.PIK  100  7-3-89  9:5");
  written.year = 2005;
  written.month = 12;
  written.day = 31;
  written.hour = 23;
  written.minute = 59;
  EXPECT_EQ(picker::FileInfoText("A.DAT", 0, written), "A.DAT  0  12-31-5  23:59");

  platform::DirEntry up{"..", 0, 0, platform::fattr::kDirectory};
  platform::DirEntry games{"GAMES", 0, 0, platform::fattr::kDirectory};
  // The way up shows the directory it leads to, not its own name, whereas an ordinary directory's
  // name is appended to the path, whose trailing slash serves as the separator.
  EXPECT_EQ(picker::EntryInfoText(up, "/home/u/games/"), "Directory /home/u");
  EXPECT_EQ(picker::EntryInfoText(up, "/home/"), "Directory /");
  EXPECT_EQ(picker::EntryInfoText(games, "/home/u/"), "Directory /home/u/GAMES");
}

TEST(PickerTexts, CentringPadsAroundAndKeepsTheMiddleOfALongText) {
  EXPECT_EQ(picker::CentredKeepingMiddle("ab", 6), "  ab  ");
  // An odd spare cell goes to the right: 3 spare cells split into 1 before and 2 after. Cutting
  // follows the same split: 9 characters in 4 cells lose 2 in front and 3 behind, hence "cdef"
  // again.
  EXPECT_EQ(picker::CentredKeepingMiddle("abc", 6), " abc  ");
  EXPECT_EQ(picker::CentredKeepingMiddle("abcdefgh", 4), "cdef");
  EXPECT_EQ(picker::CentredKeepingMiddle("abcdefghi", 4), "cdef");
  EXPECT_EQ(picker::CentredKeepingMiddle("abcd", 4), "abcd");
  EXPECT_EQ(picker::CentredKeepingMiddle("abc", 0), "");
}

TEST(LocalTimeOfAnEntry, GivesTheLocalFieldsAndTheEpochWhenTheMomentCannotBeShown) {
  // std::tm counts years from 1900 and months from 0, so 89 and 6 mean July 1989.
  std::tm parts{};
  parts.tm_year = 89;
  parts.tm_mon = 6;
  parts.tm_mday = 3;
  parts.tm_hour = 9;
  parts.tm_min = 5;
  parts.tm_sec = 7;
  // A negative value lets mktime find out whether summer time applies; a fixed 0 could shift the
  // hour in zones that observe it. Both conversions use the local zone, so the expected fields
  // don't depend on where the test runs.
  parts.tm_isdst = -1;
  const platform::LocalTime t = platform::ToLocalTime(std::mktime(&parts));
  EXPECT_EQ(t.year, 1989);
  EXPECT_EQ(t.month, 7);
  EXPECT_EQ(t.day, 3);
  EXPECT_EQ(t.hour, 9);
  EXPECT_EQ(t.minute, 5);
  EXPECT_EQ(t.second, 7);
  EXPECT_EQ(t.weekday, 1);  // a Monday

  // With a 64-bit time_t the year of this moment is too large for the int in std::tm, so the
  // conversion has no fields to give and the first hour of 1980 is expected instead.
  const platform::LocalTime far = platform::ToLocalTime(std::numeric_limits<std::time_t>::max());
  EXPECT_EQ(far.year, 1980);
  EXPECT_EQ(far.month, 1);
  EXPECT_EQ(far.day, 1);
  EXPECT_EQ(far.hour, 0);
}

}  // namespace
