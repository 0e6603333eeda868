// SPDX-License-Identifier: GPL-3.0-or-later
// The file picker driven through the scripted terminal, over temporary directories and an in-memory tree.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "picker/file_picker.h"
#include "picker/picker_texts.h"
#include "picker_rig.h"
#include "support/picture.h"
#include "testing/faulty_file_system.h"
#include "testing/platform_doubles.h"
#include "platform/keys.h"

namespace {

using namespace picker_test;
namespace key = platform::key;

// Two digits keep the order of the names the same as the order of the numbers. Tests count files
// from 0 but entries from 1, so entry 29 of a listing is A28.DAT.
std::string Numbered(const char* prefix, int n, const char* suffix) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%s%02d%s", prefix, n, suffix);
  return buffer;
}

// The info line without the blanks that centre it.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  // A blank line gives an empty string. Past this check some character is not a blank, so the
  // search from the end cannot fail: "  AB " has its first at 2 and its last at 3, a length of 2.
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Makes A00.DAT upwards under relative names; each caller builds its PickerRig first. With the
// mask *.DAT file n becomes entry n + 1, and 28 of them fill a page.
void MakeNumberedFiles(int count) {
  for (int n = 0; n < count; ++n) MakeFile(Numbered("A", n, ".DAT"));
}

// The window with its shadow and a column of the pattern on either side: rows 5 to 14 (below the top edge,
// which shows the temporary directory's path), and with the top edge.
constexpr ui::Rect kAroundWindow{11, 5, 68, 14};
// The attributes can be compared with the top edge included, because title and frame share one
// attribute there and the length of the temporary path makes no difference. The characters cannot.
constexpr ui::Rect kWindowAndTop{11, 4, 68, 14};

// Covers the whole 80 by 25 screen with a character and colours that the window does not use, so a
// cell the picker failed to draw, or drew outside its window, stands out in a picture.
void FillWithPattern(ui::Screen& screen) { screen.fill(1, 1, 80, 25, 'x', Attr(platform::kGreen, platform::kMagenta)); }

TEST(FilePickerWindow, FrameShadowTitleEntriesAndInfoLineInBothSchemes) {
  for (bool colour : {true, false}) {
    PickerRig rig(colour);
    // B.DAT becomes entry 2 and so gets the highlight and the info line. OLD.DAT is a directory
    // whose name matches the mask, and NOTES.TXT is there to be filtered out. The odd date shows
    // that month, day, hour and minute are written without leading zeros.
    MakeFile("A.DAT", 3);
    MakeFile("B.DAT", 100);
    SetModified("B.DAT", 1989, 7, 3, 9, 5);
    MakeDirectory("OLD.DAT");
    MakeFile("NOTES.TXT");
    FillWithPattern(rig.console.screen);
    rig.terminal.keys({key::kEsc});

    EXPECT_EQ(rig.run("*.DAT"), kCancelled);

    const ui::Screen& s = rig.atKey(0);
    const std::uint8_t frame = colour ? kFrameColour : kBlackOnGrey;
    // Monochrome has no colour to mark the bar with, so it is white on black, while the rest of
    // the window, directories included, stays black on grey.
    const std::uint8_t highlight = colour ? kHighlightColour : Attr(platform::kWhite, platform::kBlack);
    const std::uint8_t shadow = Attr(platform::kLightGrey, platform::kBlack);
    // The window from (13, 4) to (67, 13) over the pattern, its shadow one column left and one row down
    // (stopping two columns short of the right edge), the info line on row 5, the entries from row 6 in
    // columns 13 apart: a plain file, the highlighted one (its arrows on the cells it shares with its
    // neighbours), a directory; NOTES.TXT does not match. The top edge holds the path: it is checked below.
    EXPECT_EQ(testing_support::Picture(s, kAroundWindow), testing_support::Drawn(R"(
x │              B.DAT  100  7-3-89  9:5                │x
x │ A.DAT       ►B.DAT       ◄OLD.DAT                   │x
x │                                                     │x
x │                                                     │x
x │                                                     │x
x │                                                     │x
x │                                                     │x
x │                                                     │x
x └─────────────────────────────────────────────────────┘x
x                                                      xxx
)"));
    // f black on grey (the entries; on monochrome everything but the bar), F frame and title, d directory,
    // h highlight, i the info line, s shadow, x the pattern.
    const testing_support::AttrLegend legend = {{'f', kBlackOnGrey}, {'F', kFrameColour}, {'d', kDirectoryColour},
                                                {'h', highlight},    {'i', kWhiteOnGrey}, {'s', shadow},
                                                {'x', Attr(platform::kGreen, platform::kMagenta)}};
    // The info line covers 52 of the 53 inner columns, 14 to 65, which is why the colour picture
    // has a plain cell before the right frame on that row. The d cells start at column 41, since
    // the cell OLD.DAT shares with the highlight carries the bar's closing arrow and attribute.
    const char* const attributes = colour ? R"(
xxFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFx
xsFiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiifFx
xsFfffffffffffffhhhhhhhhhhhhhhdddddddddddddfffffffffffffFx
xsFfffffffffffffffffffffffffffffffffffffffffffffffffffffFx
xsFfffffffffffffffffffffffffffffffffffffffffffffffffffffFx
xsFfffffffffffffffffffffffffffffffffffffffffffffffffffffFx
xsFfffffffffffffffffffffffffffffffffffffffffffffffffffffFx
xsFfffffffffffffffffffffffffffffffffffffffffffffffffffffFx
xsFfffffffffffffffffffffffffffffffffffffffffffffffffffffFx
xsFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFx
xssssssssssssssssssssssssssssssssssssssssssssssssssssssxxx
)" : R"(
xxfffffffffffffffffffffffffffffffffffffffffffffffffffffffx
xsfffffffffffffffffffffffffffffffffffffffffffffffffffffffx
xsffffffffffffffhhhhhhhhhhhhhhfffffffffffffffffffffffffffx
xsfffffffffffffffffffffffffffffffffffffffffffffffffffffffx
xsfffffffffffffffffffffffffffffffffffffffffffffffffffffffx
xsfffffffffffffffffffffffffffffffffffffffffffffffffffffffx
xsfffffffffffffffffffffffffffffffffffffffffffffffffffffffx
xsfffffffffffffffffffffffffffffffffffffffffffffffffffffffx
xsfffffffffffffffffffffffffffffffffffffffffffffffffffffffx
xsfffffffffffffffffffffffffffffffffffffffffffffffffffffffx
xssssssssssssssssssssssssssssssssssssssssssssssssssssssxxx
)";
    EXPECT_EQ(testing_support::AttrPicture(s, kWindowAndTop, legend), testing_support::Drawn(attributes));
    EXPECT_EQ(s.at(13, 4), (platform::Cell{218, frame}));
    EXPECT_EQ(s.at(67, 4), (platform::Cell{191, frame}));
    // Built after the run, because the picker adds the trailing slash to the path it was given;
    // before the run the directory and the mask would join without one. The check after it expects
    // the frame line to go on in the very next cell.
    const std::string title = " Directory " + rig.path + "*.DAT ";
    EXPECT_TRUE(testing_support::Shows(s, 14, 4, title, frame));
    EXPECT_TRUE(testing_support::Shows(s, 14 + static_cast<int>(title.size()), 4, "\xc4", frame));
  }
}

// The text is 27 characters long, so in 52 columns it gets (52 - 27) / 2 = 12 blanks on the left,
// starts at column 26 and leaves 13 blanks on the right: the odd one goes to the right.
TEST(FilePickerInfoLine, ALuckyPickFileShowsItsSizeDateAndTimeCentred) {
  PickerRig rig;
  MakeFile("LUCKY.PIK", 100);
  SetModified("LUCKY.PIK", 1989, 7, 3, 9, 5);
  rig.terminal.keys({key::kEnter});

  EXPECT_EQ(rig.run("*.PIK"), Chosen("LUCKY.PIK"));

  const ui::Screen& s = rig.atKey(0);
  EXPECT_EQ(HighlightedEntries(s), std::vector<int>{1}) << "a single entry is highlighted even outside the root";
  EXPECT_EQ(s.text(14, kInfoRow, 12), std::string(12, ' '));
  EXPECT_TRUE(testing_support::Shows(s, 26, kInfoRow, "LUCKY.PIK  100  7-3-89  9:5", kWhiteOnGrey));
  EXPECT_EQ(s.text(53, kInfoRow, 13), std::string(13, ' '));
}

TEST(FilePickerPaging, ThirtyFilesMakeAFullPageAndTwoAndPageUpReadsTheFirstAgain) {
  PickerRig rig;
  MakeNumberedFiles(30);
  // Screen n is captured as key n is read, before that key acts. Screen 1 therefore shows the
  // result of the first PgDn, and screen 2 that of the second, which has no page left to go to.
  rig.terminal.keys({key::kPgDn, key::kPgDn, key::kPgUp, key::kPgUp, key::kEsc});

  EXPECT_EQ(rig.run("*.DAT"), kCancelled);

  const ui::Screen& first = rig.atKey(0);
  for (int entry = 1; entry <= 28; ++entry) EXPECT_EQ(ShownName(first, entry), Numbered("A", entry - 1, ".DAT"));
  EXPECT_EQ(HighlightedEntries(first), std::vector<int>{2});

  const ui::Screen& second = rig.atKey(1);
  EXPECT_EQ(ShownName(second, 1), "A28.DAT");
  EXPECT_EQ(ShownName(second, 2), "A29.DAT");
  // Entry 3 does not exist, yet its first cell is also the last cell of entry 2, so the arrow that
  // closes the highlight appears there.
  EXPECT_EQ(EntryCells(second, 3), "\x11" + std::string(13, ' ')) << "the highlight's closing arrow";
  for (int entry = 4; entry <= 28; ++entry) EXPECT_EQ(EntryCells(second, entry), std::string(14, ' ')) << entry;
  EXPECT_EQ(HighlightedEntries(second), std::vector<int>{2});
  // rfind with position 0 tests for a prefix. The date and time are left out because these files
  // carry whatever time the test ran at.
  EXPECT_EQ(Trimmed(InfoLine(second)).rfind("A29.DAT  0  ", 0), 0u);

  EXPECT_TRUE(rig.atKey(2) == second) << "PgDn on the last page does nothing";
  EXPECT_TRUE(rig.atKey(3) == first) << "PgUp shows the first page as it was";
  EXPECT_TRUE(rig.atKey(4) == first) << "PgUp on the first page does nothing";
}

TEST(FilePickerPaging, PagingBackSearchesFromTheStartAndPassesTheEarlierPagesBy) {
  TreeRig rig;
  std::vector<platform::DirEntry>& listing = rig.tree.directories["/data"];
  listing.push_back(Directory("."));
  for (int n = 0; n < 3000; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "F%04d.DAT", n);
    listing.push_back(File(name));
  }
  rig.tree.directories["/"] = {Directory("data")};
  rig.path = "/data/";
  // 3000 files at 28 to a page make 107 full pages and one of 4. The 107th PgDn reaches the last
  // page, which starts at file 107 * 28 = 2996, and the 108th has to leave it as it is. PgUp then
  // shows page 107, which starts at file 106 * 28 = 2968.
  for (int n = 0; n < 108; ++n) rig.terminal.keys({key::kPgDn});
  rig.terminal.keys({key::kPgUp, key::kEsc});

  EXPECT_EQ(rig.run("*.DAT"), kCancelled);

  EXPECT_EQ(ShownName(rig.atKey(0), 1), "F0000.DAT") << "the entry \".\" is not listed";
  const ui::Screen& last = rig.atKey(107);
  EXPECT_EQ(ShownName(last, 1), "F2996.DAT");
  EXPECT_EQ(ShownName(last, 4), "F2999.DAT");
  EXPECT_EQ(EntryCells(last, 5), std::string(14, ' '));
  EXPECT_TRUE(rig.atKey(108) == last);
  const ui::Screen& back = rig.atKey(109);
  EXPECT_EQ(ShownName(back, 1), "F2968.DAT");
  EXPECT_EQ(ShownName(back, 28), "F2995.DAT");
  // Paging forward goes on with the search already running, so 108 presses of PgDn add nothing to
  // the count. Going back starts a new search at the first entry and skips to the page wanted.
  EXPECT_EQ(rig.tree.searches, 2) << "one search at the start, one for paging back";
}

// A directory listed by name costs a look-up only for the entries of the pages shown, each once per
// showing; the pages passed by on the way back cost none.
TEST(FilePickerPaging, OnlyTheEntriesOfPagesShownAreLookedUp) {
  TreeRig rig;
  rig.tree.listByName = true;
  std::vector<platform::DirEntry>& listing = rig.tree.directories["/data"];
  listing.push_back(Directory("."));
  std::vector<std::string> names;
  for (int n = 0; n < 3000; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "F%04d.DAT", n);
    names.push_back(name);
    // Each size is tied to the file's number, so the size on the info line shows that the right
    // entry was looked up: F0001.DAT has 101 bytes.
    listing.push_back(File(name, 100 + static_cast<std::uint64_t>(n)));
  }
  rig.tree.directories["/"] = {Directory("data")};
  rig.path = "/data/";
  rig.terminal.keys({key::kPgDn, key::kPgDn, key::kPgUp, key::kEsc});

  EXPECT_EQ(rig.run("*.DAT"), kCancelled);

  // Pages count from 1, so page 2 is files 28 to 55. The range is not clipped, so the page asked
  // for must be a full one.
  const auto page = [&names](int number) {
    return std::vector<std::string>(names.begin() + 28 * (number - 1), names.begin() + 28 * number);
  };
  std::vector<std::string> expected;
  // The pages in the order they come on screen: the start, two PgDn and one PgUp. Page 2 is looked
  // up again when it comes back, but page 1, passed on the way to it, is not, and "." never
  // appears among the look-ups.
  for (const int shown : {1, 2, 3, 2}) {
    const std::vector<std::string> entries = page(shown);
    expected.insert(expected.end(), entries.begin(), entries.end());
  }
  EXPECT_EQ(rig.tree.lookedUp, expected);
  EXPECT_EQ(Trimmed(InfoLine(rig.atKey(0))).rfind("F0001.DAT  101  ", 0), 0u) << "the looked-up size";
  EXPECT_EQ(ShownName(rig.atKey(3), 1), "F0028.DAT");
}

// Keeps what the terminal showed at the moment each directory search started.
class WatchedTree : public TreeFileSystem {
 public:
  // Keeps a reference to the terminal, which must therefore outlive the tree; the test declares
  // the terminal first for that reason.
  explicit WatchedTree(const platform::ScriptedTerminal& terminal) : terminal_(terminal) {}
  int findFirst(const std::string& mask, std::uint8_t attrs, platform::DirSearch& search) override {
    // The copy is taken before the search is handed on, so it holds what a user would look at
    // while a slow directory is being read. Taken afterwards, it could not tell whether the
    // message came in time.
    shownAtSearch.push_back(terminal_.shown);
    return TreeFileSystem::findFirst(mask, attrs, search);
  }
  std::vector<ui::Screen> shownAtSearch;

 private:
  const platform::ScriptedTerminal& terminal_;
};

TEST(FilePickerPaging, ReadingDirectoryShowsInTheDirectoryColourWhileTheSearchRuns) {
  for (bool colour : {true, false}) {
    SCOPED_TRACE(colour ? "colour" : "monochrome");
    platform::ScriptedTerminal terminal(colour);
    ui::Console console(terminal);
    WatchedTree tree(terminal);
    platform::LimitedMemory memory;
    std::vector<platform::DirEntry>& listing = tree.directories["/"];
    for (int n = 0; n < 30; ++n) listing.push_back(File(Numbered("A", n, ".DAT")));
    std::string path = "/";
    // 30 files make two pages. PgDn continues the running search and PgUp starts a new one, so two
    // searches are expected, and the message must be up at both.
    terminal.keys({key::kPgDn, key::kPgUp, key::kEsc});

    EXPECT_EQ(picker::FilePicker(console, tree, memory, picker::PickerSettings{}, path, "*.DAT"), kCancelled);

    ASSERT_EQ(tree.shownAtSearch.size(), 2u) << "the start, and PgUp searching from the first entry";
    const std::uint8_t directory = colour ? kDirectoryColour : kBlackOnGrey;
    for (const ui::Screen& shown : tree.shownAtSearch) {
      EXPECT_TRUE(testing_support::Shows(shown, 14, 4, "Reading Directory...", directory));
      EXPECT_EQ(shown.at(13, 4).ch, 218) << "on the window drawn afresh";
    }
    EXPECT_TRUE(testing_support::Shows(console.screen, 14, 4, " Directory /*.DAT ", colour ? kFrameColour : kBlackOnGrey));
    // "Reading Directory..." takes 20 cells, columns 14 to 33, but the title that replaces it only
    // 18, up to column 31. The last two cells must be drawn as frame again or the end of the
    // message would stay visible.
    EXPECT_EQ(console.screen.text(32, 4, 2), "\xc4\xc4") << "the rest of the text covered by the frame";
  }
}

// A page has 4 columns and 7 rows, numbered along the rows, so Up and Down step by 4. The arrow
// keys wrap, while the mouse movements stop at the edges of the page.
TEST(FilePickerKeys, MovesWrapOnFullAndPartialPages) {
  struct Case {
    const char* what;
    int files;
    std::vector<int> keys;
    int expected;
  };
  // Up from the first row goes to the lowest entry of the column on the left: from 2 to 25, and
  // from 1, with no column on its left, to 28. On a page of 10 the second column ends at 10, where
  // Up from 3 lands. Mouse down goes from 2 to 6 to 10 and stops, as there is no entry 14.
  const Case cases[] = {
      {"starts on entry 2 outside the root", 30, {}, 2},
      {"Left from 2", 30, {key::kLeft}, 1},
      {"Up on entry 1 goes to 28", 30, {key::kLeft, key::kUp}, 28},
      {"Up on entry 2 goes to 25", 30, {key::kUp}, 25},
      {"Left on entry 1 goes to the last", 30, {key::kLeft, key::kLeft}, 28},
      {"Down from 28 goes to 1", 30, {key::kLeft, key::kLeft, key::kDown}, 1},
      {"Down from 25 goes to 2", 30, {key::kUp, key::kDown}, 2},
      {"Right on the last goes to 1", 30, {key::kLeft, key::kLeft, key::kRight}, 1},
      {"Up from 3 on a page of 10 goes to 10", 10, {key::kRight, key::kUp}, 10},
      {"Left on entry 1 of 10 goes to 10", 10, {key::kLeft, key::kLeft}, 10},
      {"Right on entry 10 of 10 goes to 1", 10, {key::kLeft, key::kLeft, key::kRight}, 1},
      {"mouse up in the first row stays", 10, {key::kMouseUp}, 2},
      {"mouse down twice", 10, {key::kMouseDown, key::kMouseDown}, 10},
      {"mouse down stops at the last row", 10, {key::kMouseDown, key::kMouseDown, key::kMouseDown}, 10},
      {"mouse left stops at the first column", 10, {key::kMouseLeft, key::kMouseLeft}, 1},
      {"mouse right stops at the last column", 10, {key::kMouseRight, key::kMouseRight, key::kMouseRight}, 4},
      {"other keys do nothing", 10, {'x', key::kF1, key::kHome, key::kTab}, 2},
  };
  for (const Case& c : cases) {
    PickerRig rig;
    MakeNumberedFiles(c.files);
    for (int k : c.keys) rig.terminal.keys({k});
    rig.terminal.keys({key::kEsc});

    EXPECT_EQ(rig.run("*.DAT"), kCancelled) << c.what;

    const ui::Screen& s = rig.screen();
    EXPECT_EQ(HighlightedEntries(s), std::vector<int>{c.expected}) << c.what;
    const std::string name = Numbered("A", c.expected - 1, ".DAT");
    EXPECT_EQ(Trimmed(InfoLine(s)).rfind(name + "  0  ", 0), 0u) << c.what << ": " << InfoLine(s);
    // Files beyond the first page are not on screen, hence the limit of 28. The other names are
    // checked to show that moving the highlight away restores the cells it covered; the
    // highlighted one is confirmed by the info line.
    for (int entry = 1; entry <= c.files && entry <= 28; ++entry) {
      if (entry != c.expected) {
        EXPECT_EQ(ShownName(s, entry), Numbered("A", entry - 1, ".DAT")) << c.what;
      }
    }
  }
}

TEST(FilePickerKeys, EnterOrTheLeftButtonTakesAFileEscOrTheRightButtonCancels) {
  struct Case {
    int key;
    picker::PickResult expected;
  };
  const Case cases[] = {{key::kEnter, Chosen("A01.DAT")},
                        {key::kLeftButton, Chosen("A01.DAT")},
                        {key::kEsc, kCancelled},
                        {key::kRightButton, kCancelled}};
  for (const Case& c : cases) {
    PickerRig rig;
    MakeNumberedFiles(3);
    rig.terminal.keys({c.key});
    EXPECT_EQ(rig.run("*.DAT"), c.expected) << c.key;
    EXPECT_EQ(rig.terminal.pendingKeys(), 0u);
    // Neither taking a file nor cancelling may change the current directory when no directory was
    // stepped into.
    EXPECT_EQ(rig.files->currentDirectory(), rig.dir.path());
  }
}

TEST(FilePickerKeys, WithoutEscAllowedEscAndTheRightButtonDoNothing) {
  PickerRig rig;
  MakeNumberedFiles(3);
  rig.settings.escAllowed = false;
  // Enter comes last to end the run, as the two keys before it must have no effect. It takes entry
  // 2, so the highlight has not moved either.
  rig.terminal.keys({key::kEsc, key::kRightButton, key::kEnter});

  EXPECT_EQ(rig.run("*.DAT"), Chosen("A01.DAT"));

  EXPECT_TRUE(rig.atKey(1) == rig.atKey(0));
  EXPECT_TRUE(rig.atKey(2) == rig.atKey(0));
}

TEST(FilePickerEmpty, NoMatchingFileSaysSoAndEveryWayOutCancels) {
  for (bool colour : {true, false}) {
    for (int ending : {key::kEnter, key::kEsc, key::kLeftButton, key::kRightButton}) {
      PickerRig rig(colour);
      MakeFile("A.DAT");
      // The four keys before the ending one have nothing to act on and must be swallowed. Had one
      // of them ended the run, keys would be left over and the check for pending keys would fail.
      rig.terminal.keys({key::kUp, key::kPgDn, key::kPgUp, 'x', ending});

      EXPECT_EQ(rig.run("*.PIK"), kCancelled) << ending;

      const ui::Screen& s = rig.screen();
      // The message is 10 characters long, so (52 - 10) / 2 = 21 blanks stand on either side and
      // it starts at column 35. It is white on grey in both schemes, unlike a file's info line,
      // which is black on grey on monochrome.
      EXPECT_EQ(InfoLine(s), std::string(21, ' ') + "No File(s)" + std::string(21, ' '));
      EXPECT_TRUE(testing_support::Shows(s, 35, kInfoRow, "No File(s)", kWhiteOnGrey)) << colour;
      EXPECT_EQ(HighlightedEntries(s), std::vector<int>{});
      EXPECT_EQ(s.text(14, 4, 11), " Directory ");
      EXPECT_EQ(rig.terminal.pendingKeys(), 0u);
    }
  }
}

TEST(FilePickerEmpty, WithoutEscAllowedOnlyEnterOrTheLeftButtonLeaves) {
  PickerRig rig;
  rig.settings.escAllowed = false;
  // With nothing to take, Enter has to remain a way out, or the user could not leave an empty page
  // when Esc is not allowed. The unread 'x' shows that Enter was the key that ended it.
  rig.terminal.keys({key::kEsc, key::kRightButton, key::kEnter, 'x'});
  EXPECT_EQ(rig.run("*.PIK"), kCancelled);
  EXPECT_EQ(rig.terminal.pendingKeys(), 1u);
}

TEST(FilePickerEmpty, ADirectoryThatCannotBeReadListsNothing) {
  PickerRig rig;
  MakeNumberedFiles(3);
  platform::FaultyFileSystem faulty(*rig.files);
  faulty.directoryUnreadable(true);
  rig.terminal.keys({key::kEnter});
  // Calls the picker directly to put the faulty file system in place of the rig's own. An
  // unreadable directory at the start gives an empty page, as there is no earlier listing to stay
  // on; one met while stepping in is refused instead.
  EXPECT_EQ(picker::FilePicker(rig.console, faulty, rig.memory, rig.settings, rig.path, "*.DAT"), kCancelled);
  EXPECT_NE(InfoLine(rig.screen()).find("No File(s)"), std::string::npos);
}

TEST(FilePickerDirectories, SteppingInListsEverythingAndTheWayUpGoesBack) {
  PickerRig rig;
  const std::string top = rig.path;
  MakeDirectory("GAMES");
  MakeFile("GAMES/LUCKY.PIK", 100);
  MakeFile("GAMES/README");
  MakeFile("NOTES.TXT");
  // Left and Right first visit ".." and come back to GAMES, so screen 1 shows the info line for
  // the way up. Enter opens GAMES, screen 3, and Left and Enter leave it through "..", giving
  // screens 4 and 5.
  rig.terminal.keys({key::kLeft, key::kRight, key::kEnter, key::kLeft, key::kEnter, key::kEsc});

  EXPECT_EQ(rig.run("*.*"), kCancelled);

  const ui::Screen& start = rig.atKey(0);
  EXPECT_EQ(ShownName(start, 1), "..");
  EXPECT_EQ(ShownName(start, 2), "GAMES");
  EXPECT_EQ(ShownName(start, 3), "NOTES.TXT");
  EXPECT_EQ(HighlightedEntries(start), std::vector<int>{2});
  const std::string gamesInfo = "Directory " + top + "/GAMES";
  EXPECT_EQ(InfoLine(start), picker::CentredKeepingMiddle(gamesInfo, kInfoWidth));
  // The cell where the centred text begins, with the same 52 columns and the same rounding down as
  // for files. Only the attribute is checked here, the text having been compared just above.
  EXPECT_EQ(start.at(14 + (52 - static_cast<int>(gamesInfo.size())) / 2, kInfoRow).attr, kDirectoryColour);
  EXPECT_TRUE(testing_support::Shows(start, 27, 6, "\x10GAMES       \x11", Attr(platform::kYellow, platform::kBlue)));

  // For ".." the info line names the directory it leads to, which is the current path without its
  // last part.
  const std::string parentInfo = "Directory " + top.substr(0, top.rfind('/'));
  EXPECT_EQ(InfoLine(rig.atKey(1)), picker::CentredKeepingMiddle(parentInfo, kInfoWidth));

  const ui::Screen& inside = rig.atKey(3);
  EXPECT_EQ(inside.text(14, 4, static_cast<int>(top.size()) + 22), " Directory " + top + "/GAMES/*.* ");
  EXPECT_EQ(ShownName(inside, 1), "..");
  EXPECT_EQ(ShownName(inside, 2), "LUCKY.PIK");
  EXPECT_EQ(ShownName(inside, 3), "README");
  EXPECT_EQ(ShownName(inside, 4), "");
  EXPECT_EQ(HighlightedEntries(inside), std::vector<int>{2});

  const ui::Screen& up = rig.atKey(4);
  EXPECT_EQ(InfoLine(up), picker::CentredKeepingMiddle("Directory " + top, kInfoWidth));

  const ui::Screen& back = rig.atKey(5);
  EXPECT_EQ(back.text(14, 4, static_cast<int>(top.size()) + 16), " Directory " + top + "/*.* ");
  EXPECT_EQ(ShownName(back, 2), "GAMES");
  EXPECT_EQ(HighlightedEntries(back), std::vector<int>{2});
  EXPECT_EQ(rig.path, top + "/");
  EXPECT_EQ(rig.files->currentDirectory(), top);
}

TEST(FilePickerDirectories, AFileTakenInASubdirectoryLeavesUsThere) {
  PickerRig rig;
  const std::string top = rig.path;
  MakeDirectory("GAMES");
  MakeFile("GAMES/LUCKY.PIK", 100);
  MakeFile("GAMES/README");
  MakeFile("NOTES.TXT");
  // The mask G* hides even "..", so GAMES is entry 1 and the first Enter opens it. Inside, the
  // mask has become *.*, the highlight starts on LUCKY.PIK as entry 2, and Right moves it to
  // README.
  rig.terminal.keys({key::kEnter, key::kRight, key::kEnter});

  EXPECT_EQ(rig.run("G*"), Chosen("README"));

  EXPECT_EQ(HighlightedEntries(rig.atKey(0)), std::vector<int>{1}) << "GAMES is the only match";
  EXPECT_EQ(ShownName(rig.atKey(1), 3), "README") << "the mask is now *.*";
  // The result holds only the file's name, so the caller finds the file through the path, which
  // has been updated and ends in a slash, or through the current directory, which has moved along.
  EXPECT_EQ(rig.path, top + "/GAMES/");
  EXPECT_EQ(rig.files->currentDirectory(), top + "/GAMES");
}

TEST(FilePickerDirectories, OnAMonochromeTerminalAHighlightedDirectoryIsWhiteOnBlack) {
  PickerRig rig(false);
  MakeDirectory("GAMES");
  rig.terminal.keys({key::kEsc});
  EXPECT_EQ(rig.run("*.*"), kCancelled);
  // Entry 2 starts at column 27, and its 14 cells are an arrow, 12 cells of name and an arrow. The
  // directory above keeps the plain attribute, since monochrome does not set directories apart.
  EXPECT_TRUE(testing_support::Shows(rig.screen(), 27, 6, "\x10GAMES       \x11", Attr(platform::kWhite, platform::kBlack)));
  EXPECT_TRUE(testing_support::Shows(rig.screen(), 14, 6, " ..", kBlackOnGrey));
}

TEST(FilePickerDirectories, ADirectoryThatCannotBeEnteredBeepsAndStays) {
  TreeRig rig;
  rig.tree.directories["/"] = {Directory("home")};
  rig.tree.directories["/home"] = {Directory("."), Directory(".."), Directory("LOCKED"), File("B.DAT")};
  rig.tree.directories["/home/LOCKED"] = {File("SECRET.DAT")};
  rig.tree.refused = {"/home/LOCKED"};
  rig.tree.cwd = "/home";
  rig.path = "/home/";
  // LOCKED is entry 2, as "." is not listed, so the first Enter is refused. Right and Enter then
  // take B.DAT, which shows that the listing can still be used after the refusal.
  rig.terminal.keys({key::kEnter, key::kRight, key::kEnter});

  EXPECT_EQ(rig.run("*.*"), Chosen("B.DAT"));

  // The list is compared whole, so the refusal must sound exactly once and nothing else in the run
  // may beep.
  EXPECT_EQ(rig.terminal.tones, (std::vector<std::pair<int, int>>{{800, 150}, {600, 100}}));
  EXPECT_TRUE(rig.atKey(1) == rig.atKey(0)) << "same listing, same highlight";
  EXPECT_EQ(HighlightedEntries(rig.atKey(0)), std::vector<int>{2});
  EXPECT_EQ(rig.path, "/home/");
  EXPECT_EQ(rig.tree.cwd, "/home");
}

TEST(FilePickerDirectories, ADirectoryThatCannotBeListedBeepsAndStays) {
  TreeRig rig;
  rig.tree.directories["/"] = {Directory("home")};
  rig.tree.directories["/home"] = {Directory(".."), Directory("SEALED"), File("B.DAT")};
  rig.tree.directories["/home/SEALED"] = {File("SECRET.DAT")};
  // Unlike a refused directory, this one can be made current but not listed, so the picker learns
  // of the failure only after moving there and has to return to /home.
  rig.tree.unreadable = {"/home/SEALED"};
  rig.tree.cwd = "/home";
  rig.path = "/home/";
  rig.terminal.keys({key::kEnter, key::kRight, key::kEnter});

  EXPECT_EQ(rig.run("*.*"), Chosen("B.DAT")) << "not an empty listing that only lets the user cancel";

  EXPECT_EQ(rig.terminal.tones, (std::vector<std::pair<int, int>>{{800, 150}, {600, 100}}));
  EXPECT_TRUE(rig.atKey(1) == rig.atKey(0)) << "same listing, same highlight";
  EXPECT_EQ(rig.path, "/home/");
  EXPECT_EQ(rig.tree.cwd, "/home");
}

// One listing per page built: stepping into a directory lists it once, and a directory that cannot be
// listed leaves the search of the page on screen as it was, so paging goes on from it.
TEST(FilePickerDirectories, SteppingInListsTheDirectoryOnce) {
  const auto homeWithFiles = [](TreeRig& rig) {
    rig.tree.directories["/"] = {Directory("home")};
    std::vector<platform::DirEntry>& home = rig.tree.directories["/home"];
    home = {Directory(".."), Directory("SEALED"), Directory("SUB")};
    // Numbers from 10 keep the names at two digits. With "..", SEALED and SUB there are 43
    // entries: page 1 holds those three and F10 to F34, so page 2 begins with F35.DAT.
    for (int n = 0; n < 40; ++n) home.push_back(File("F" + std::to_string(10 + n) + ".DAT"));
    rig.tree.directories["/home/SUB"] = {Directory(".."), File("X.DAT")};
    rig.tree.directories["/home/SEALED"] = {File("SECRET.DAT")};
    rig.tree.unreadable = {"/home/SEALED"};
    rig.tree.cwd = "/home";
    rig.path = "/home/";
  };
  {
    TreeRig rig;
    homeWithFiles(rig);
    rig.terminal.keys({key::kEnter, key::kPgDn, key::kEsc});  // the highlight starts on SEALED
    EXPECT_EQ(rig.run("*.*"), kCancelled);
    EXPECT_EQ(ShownName(rig.atKey(2), 1), "F35.DAT") << "page 2 of the listing still on screen";
    // One search for the start and one for the failed attempt on SEALED. PgDn adds none, which it
    // would if the attempt had spoiled the search behind the page on screen.
    EXPECT_EQ(rig.tree.searches, 2);
  }
  {
    TreeRig rig;
    homeWithFiles(rig);
    // Right moves from SEALED, entry 2, to SUB, entry 3, before Enter opens it.
    rig.terminal.keys({key::kRight, key::kEnter, key::kEsc});
    EXPECT_EQ(rig.run("*.*"), kCancelled);
    EXPECT_EQ(ShownName(rig.atKey(2), 2), "X.DAT");
    EXPECT_EQ(rig.tree.searches, 2) << "one for the start, one for the directory stepped into";
  }
}

TEST(FilePickerDirectories, TheWayUpToTheRootGivesTheRootPath) {
  TreeRig rig;
  rig.tree.directories["/"] = {Directory("."), Directory("bin"), Directory("home"), File("A.DAT")};
  rig.tree.directories["/home"] = {Directory("."), Directory(".."), File("B.DAT")};
  rig.tree.cwd = "/home";
  rig.path = "/home/";
  rig.terminal.keys({key::kLeft, key::kEnter, key::kEsc});

  EXPECT_EQ(rig.run("*.*"), kCancelled);

  EXPECT_EQ(Trimmed(InfoLine(rig.atKey(1))), "Directory /");
  const ui::Screen& root = rig.atKey(2);
  // The title takes 16 cells and the seventeenth is frame again. The root is written as a single
  // slash, with no second one added before the mask.
  EXPECT_EQ(root.text(14, 4, 17), " Directory /*.* \xc4");
  EXPECT_EQ(HighlightedEntries(root), std::vector<int>{1}) << "the root has no way up to skip";
  EXPECT_EQ(Trimmed(InfoLine(root)), "Directory /bin");
  EXPECT_EQ(rig.path, "/");
  EXPECT_EQ(rig.tree.cwd, "/");
}

TEST(FilePickerStart, TheHighlightStartsOnTheFirstEntryInTheRootOrWithTheSkipOff) {
  struct Case {
    const char* what;
    std::string path;
    bool skip;
    std::vector<platform::DirEntry> listing;
    int expected;
  };
  const Case cases[] = {
      {"the root", "/", true, {File("A.DAT"), File("B.DAT"), File("C.DAT")}, 1},
      {"elsewhere", "/games/", true, {File("A.DAT"), File("B.DAT"), File("C.DAT")}, 2},
      {"elsewhere with the skip off", "/games/", false, {File("A.DAT"), File("B.DAT")}, 1},
      {"elsewhere with one entry", "/games/", true, {File("A.DAT")}, 1},
      {"\".\" does not count", "/games/", true, {Directory("."), File("A.DAT")}, 1},
  };
  for (const Case& c : cases) {
    TreeRig rig;
    rig.tree.directories["/"] = {Directory("games")};
    rig.tree.directories["/games"] = {};
    // The case's listing goes to the directory its path names. In the root case it replaces the
    // entry for "games", so the files are counted from entry 1.
    rig.tree.directories[c.path == "/" ? "/" : "/games"] = c.listing;
    rig.path = c.path;
    rig.settings.skipFirstEntry = c.skip;
    rig.terminal.keys({key::kEnter});
    // The files are named in order from A and "." is dropped, so the expected entry gives the
    // name: entry 2 is B.DAT. Enter as the only key takes whatever the highlight starts on.
    EXPECT_EQ(rig.run("*.*"), Chosen(std::string(1, static_cast<char>('A' + c.expected - 1)) + ".DAT")) << c.what;
    EXPECT_EQ(HighlightedEntries(rig.atKey(0)), std::vector<int>{c.expected}) << c.what;
  }
}

TEST(FilePickerStart, APathThatCannotBeMadeCurrentOrTooLittleMemoryIsReportedAndDrawsNothing) {
  {
    PickerRig rig;
    FillWithPattern(rig.console.screen);
    // A copy, not a reference, as the picker works on this same screen; the comparison would
    // otherwise hold whatever it drew.
    const ui::Screen before = rig.console.screen;
    rig.path += "/missing";
    EXPECT_EQ(rig.run("*.DAT").outcome, picker::PickOutcome::DirectoryUnavailable);
    EXPECT_TRUE(rig.console.screen == before);
    EXPECT_EQ(rig.files->currentDirectory(), rig.dir.path());
  }
  {
    PickerRig rig;
    MakeDirectory("GAMES");
    FillWithPattern(rig.console.screen);
    const ui::Screen before = rig.console.screen;
    // One less than the amount that is enough in the last block, so the two together pin the limit
    // exactly.
    rig.memory.largestBlock = 3035;
    rig.path += "/GAMES";
    EXPECT_EQ(rig.run("*.DAT").outcome, picker::PickOutcome::NotEnoughMemory);
    EXPECT_TRUE(rig.console.screen == before);
    // The order of the steps shows here: the path is completed and made current before the memory
    // is checked, and this failure does not undo it. A caller that gets NotEnoughMemory is already
    // in the new directory.
    EXPECT_EQ(rig.path, rig.dir.path() + "/GAMES/");
    EXPECT_EQ(rig.files->currentDirectory(), rig.dir.path() + "/GAMES") << "the path was made current first";
  }
  {
    PickerRig rig;
    MakeFile("A.DAT");
    rig.memory.largestBlock = 3036;
    rig.terminal.keys({key::kEnter});
    EXPECT_EQ(rig.run("*.DAT"), Chosen("A.DAT"));
    EXPECT_EQ(rig.path, rig.dir.path() + "/") << "the path gains its trailing slash";
  }
}

TEST(FilePickerNames, OddAndLongNamesAreCutToTheCellAndTakenAsTheyAre) {
  PickerRig rig;
  const std::string longName = "this is a file name far longer than any window could ever hold.dat";
  const std::string accented = "caf\xc3\xa9.dat";
  const std::string control = "ctl\x01x.dat";
  MakeFile(longName);
  MakeFile(accented);
  MakeFile(control);
  // Sorted after "..", the names are entries 2, 3 and 4. The keys go right as far as the long
  // name, so screen 2 shows its info line, and back to entry 2, so the accented name is the one
  // taken.
  rig.terminal.keys({key::kRight, key::kRight, key::kLeft, key::kLeft, key::kEnter});

  EXPECT_EQ(rig.run("*.*"), Chosen(accented));

  const ui::Screen& s = rig.atKey(0);
  EXPECT_EQ(EntryCells(s, 1), " ..          \x10");
  // Each byte that cannot be shown becomes one question mark, so the two bytes of the accented
  // letter give two. The literal is split because the c, a and f after the escape are hex digits
  // and would be read as part of it.
  EXPECT_EQ(EntryCells(s, 2), "\x10" "caf??.dat   \x11");
  EXPECT_EQ(EntryCells(s, 3), "\x11" "ctl?x.dat    ");
  // The name is cut to its first 12 characters, leaving the shared cells on both sides blank for
  // the arrows.
  EXPECT_EQ(EntryCells(s, 4), " this is a fi ");
  for (int row = 5; row <= 12; ++row) EXPECT_EQ(s.at(67, row).ch, 179) << "the right edge stays whole on row " << row;
  EXPECT_EQ(Trimmed(InfoLine(s)).rfind("caf??.dat  0  ", 0), 0u) << InfoLine(s);

  const ui::Screen& onLong = rig.atKey(2);
  EXPECT_EQ(HighlightedEntries(onLong), std::vector<int>{4});
  const std::string info = InfoLine(onLong);
  // The name alone is 66 characters, more than the 52 columns, so both ends are cut off, and the
  // beginning of the name goes with them. Column 66 and the frame next to it must stay untouched.
  EXPECT_EQ(info.find("this is"), std::string::npos) << "a long info text keeps its middle part";
  EXPECT_NE(info.find("longer than any window"), std::string::npos) << info;
  EXPECT_EQ(onLong.at(66, kInfoRow).ch, ' ');
  EXPECT_EQ(onLong.at(67, kInfoRow).ch, 179);
  EXPECT_EQ(onLong.at(67, 4).ch, 191);
}

TEST(FilePickerNames, ControlCharacterNamesReturnTheRealName) {
  PickerRig rig;
  const std::string control = "ctl\x01x.dat";
  MakeFile(control);
  rig.terminal.keys({key::kEnter});
  // The question mark is only for display: the result must carry the original byte, or the caller
  // could not open the file.
  EXPECT_EQ(rig.run("*.dat"), Chosen(control));
}

TEST(FilePickerTitle, ALongPathLeavesTheMaskAloneOnTheTopEdge) {
  TreeRig rig;
  const std::string deep = "/" + std::string(40, 'd');
  rig.tree.directories["/"] = {Directory(deep.substr(1))};
  rig.tree.directories[deep] = {File("A.DAT")};
  rig.path = deep + "/";
  rig.terminal.keys({key::kEsc});
  EXPECT_EQ(rig.run("*.DAT"), kCancelled);
  // With the path the title would need 59 cells, more than the 53 inside the frame, so only the
  // mask is kept. Its 7 cells and 46 of frame line fill the 53, and the two corners make 55.
  EXPECT_EQ(rig.console.screen.text(13, 4, 55), "\xda *.DAT " + std::string(46, '\xc4') + "\xbf");
}

TEST(FilePickerLayout, OtherSettingsMoveTheEntriesAndANarrowWindowKeepsItsTitleInside) {
  TreeRig rig;
  rig.tree.directories["/"] = {File("A.DAT"), File("B.DAT"), File("C.DAT"), File("D.DAT"),
                               File("E.DAT"), File("F.DAT"), File("G.DAT")};
  // Without the info line the entries move up to row 5. One column makes the inside 13 + 1 = 14
  // cells wide, against 4 * 13 + 1 = 53 for four, too narrow for the 18 cells of the full title,
  // so the mask stands alone here too.
  rig.settings.infoLine = false;
  rig.settings.columns = 1;
  rig.settings.rows = 3;
  rig.settings.frame = ui::FrameStyle::Double;
  // Seven files at three to a page give pages of 3, 3 and 1. PgDn shows D to F with D highlighted,
  // Down moves to E, and the next PgDn has to put the highlight on G, the only entry there, though
  // it stood on the second row before.
  rig.terminal.keys({key::kPgDn, key::kDown, key::kPgDn, key::kEsc});

  EXPECT_EQ(rig.run("*.DAT"), kCancelled);

  // Frame from (13, 4) to (28, 8); entries on rows 5 to 7 at column 14.
  const ui::Screen& s = rig.atKey(0);
  EXPECT_EQ(s.text(13, 4, 16), "\xc9 *.DAT \xcd\xcd\xcd\xcd\xcd\xcd\xcd\xbb");
  EXPECT_EQ(s.at(13, 8).ch, 200);
  EXPECT_EQ(s.at(28, 8).ch, 188);
  EXPECT_EQ(s.text(14, 5, 14), "\x10" "A.DAT       \x11");
  EXPECT_EQ(s.text(14, 6, 14), " B.DAT        ");
  EXPECT_EQ(s.text(14, 7, 14), " C.DAT        ");
  EXPECT_EQ(rig.atKey(1).text(14, 5, 14), "\x10" "D.DAT       \x11");
  EXPECT_EQ(rig.atKey(2).text(14, 6, 14), "\x10" "E.DAT       \x11");
  EXPECT_EQ(rig.atKey(3).text(14, 5, 14), "\x10" "G.DAT       \x11");
  EXPECT_EQ(rig.atKey(3).text(14, 6, 14), std::string(14, ' '));
}

}  // namespace
