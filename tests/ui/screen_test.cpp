// SPDX-License-Identifier: GPL-3.0-or-later
// The screen grid, pop-ups, saved screens and the wipes.
#include <gtest/gtest.h>

#include <map>

#include "support/widgets.h"
#include "testing/platform_doubles.h"
#include "ui/console.h"
#include "ui/screen.h"

namespace {

using testing_support::ConsoleRig;
using testing_support::DrawPattern;
using testing_support::Filled;
using testing_support::Shows;
using platform::Attr;
using platform::Cell;
using ui::Screen;

// Tests the 80 by 25 character grid and what is built on it: clipped drawing, pop-ups that cover
// part of the screen, saved copies of the whole screen, and wipes that bring a copy back step by
// step. Columns and rows count from 1. Pop-ups and saved screens take their copy when constructed
// and give it back once, on request or at the end of their scope, so the tests draw after
// constructing one and compare the grid with an earlier copy. Wipes are judged by the frames and
// pauses the terminal records.
constexpr std::uint8_t kBlank = Attr(platform::kLightGrey, platform::kBlack);
constexpr std::uint8_t kWhiteOnRed = Attr(platform::kWhite, platform::kRed);

// The foreground is in the low four bits, the background in the next three and blinking in the top
// one: blinking white on green gives 0x80 + 0x20 + 0x0F = 0xAF.
TEST(Attributes, PackForegroundBackgroundAndBlink) {
  EXPECT_EQ(Attr(platform::kWhite, platform::kRed), 0x4F);
  EXPECT_EQ(Attr(platform::kBlack, platform::kLightGrey), 0x70);
  const std::uint8_t blinking = Attr(platform::kWhite + platform::kBlink, platform::kGreen);
  EXPECT_EQ(blinking, 0xAF);
  EXPECT_EQ(platform::Foreground(blinking), platform::kWhite);
  EXPECT_EQ(platform::Background(blinking), platform::kGreen);
  EXPECT_TRUE(platform::Blinks(blinking));
  EXPECT_FALSE(platform::Blinks(Attr(platform::kWhite, platform::kGreen)));
}

// Letters off the screen still use up their columns. Five letters from column 78 leave ABC in 78
// to 80, and WXYZ from column -1 loses W and X and shows Y in column 1.
TEST(ScreenWrite, ClipsAtEveryEdgeWithoutWrapping) {
  Screen screen;
  const Screen blank;
  screen.write(78, 3, "ABCDE", kWhiteOnRed);
  EXPECT_TRUE(Shows(screen, 78, 3, "ABC", kWhiteOnRed));
  EXPECT_EQ(screen.at(1, 4), Cell{}) << "the text must not wrap to the next row";

  screen.write(-1, 5, "WXYZ", kWhiteOnRed);
  EXPECT_EQ(screen.text(1, 5, 3), "YZ ");

  Screen untouched = screen;
  screen.write(1, 0, "row 0", kWhiteOnRed);
  screen.write(1, 26, "row 26", kWhiteOnRed);
  screen.put(81, 1, Cell{'x', kWhiteOnRed});
  EXPECT_EQ(screen, untouched);
  EXPECT_EQ(screen.at(0, 1), Cell{});
  EXPECT_EQ(screen.at(81, 25), Cell{});
  EXPECT_EQ(blank.at(1, 1), (Cell{' ', kBlank}));
}

// The spare room is halved and an odd column goes to the right. Columns 18 to 61 are 44 wide and
// the text takes 21, so 23 are spare, 11 go to the left and the text starts at 18 + 11 = 29.
TEST(ScreenWrite, CentresBetweenTwoColumns) {
  struct Case {
    int left, right;
    std::string text;
    int expectedCol;
    std::string expectedText;
  };
  const Case cases[] = {
      {1, 80, "Pickwell", 37, "Pickwell"},
      {18, 61, "Lottery Configuration", 29, "Lottery Configuration"},
      {15, 65, "Press any key to return to menu...", 23, "Press any key to return to menu..."},
      {10, 14, "ABCDEFG", 10, "ABCDE"},  // longer than the room: cut to it
      {10, 10, "XY", 10, "X"},
  };
  for (const Case& c : cases) {
    Screen screen;
    screen.writeCentred(c.left, c.right, 2, c.text, kWhiteOnRed);
    EXPECT_TRUE(Shows(screen, c.expectedCol, 2, c.expectedText, kWhiteOnRed)) << c.text;
    EXPECT_EQ(screen.at(c.expectedCol - 1, 2), Cell{}) << c.text;
    EXPECT_EQ(screen.at(c.expectedCol + static_cast<int>(c.expectedText.size()), 2), Cell{}) << c.text;
  }
}

TEST(ScreenFill, CoversTheRectangleOnly) {
  Screen screen;
  screen.fill(3, 4, 6, 5, 176, kWhiteOnRed);
  EXPECT_TRUE(Filled(screen, 3, 4, 6, 5, 176, kWhiteOnRed));
  for (auto [c, r] : {std::pair{2, 4}, {7, 4}, {3, 3}, {3, 6}}) EXPECT_EQ(screen.at(c, r), Cell{}) << c << "," << r;
  screen.clear(Attr(platform::kBlack, platform::kBlue));
  EXPECT_TRUE(Filled(screen, 1, 1, 80, 25, ' ', Attr(platform::kBlack, platform::kBlue)));
}

TEST(ScreenFrame, DrawsSingleAndDoubleLinesAroundAnUntouchedInside) {
  struct Case {
    ui::FrameStyle style;
    std::uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
  };
  const Case cases[] = {{ui::FrameStyle::Single, 218, 191, 192, 217, 196, 179},
                        {ui::FrameStyle::Double, 201, 187, 200, 188, 205, 186}};
  for (const Case& c : cases) {
    Screen screen;
    screen.fill(1, 1, 80, 25, 'x', kBlank);
    screen.frame(10, 5, 20, 9, c.style, kWhiteOnRed);
    EXPECT_EQ(screen.at(10, 5), (Cell{c.topLeft, kWhiteOnRed}));
    EXPECT_EQ(screen.at(20, 5), (Cell{c.topRight, kWhiteOnRed}));
    EXPECT_EQ(screen.at(10, 9), (Cell{c.bottomLeft, kWhiteOnRed}));
    EXPECT_EQ(screen.at(20, 9), (Cell{c.bottomRight, kWhiteOnRed}));
    EXPECT_TRUE(Filled(screen, 11, 5, 19, 5, c.horizontal, kWhiteOnRed));
    EXPECT_TRUE(Filled(screen, 11, 9, 19, 9, c.horizontal, kWhiteOnRed));
    EXPECT_TRUE(Filled(screen, 10, 6, 10, 8, c.vertical, kWhiteOnRed));
    EXPECT_TRUE(Filled(screen, 20, 6, 20, 8, c.vertical, kWhiteOnRed));
    EXPECT_TRUE(Filled(screen, 11, 6, 19, 8, 'x', kBlank)) << "the inside is left alone";
    EXPECT_TRUE(Filled(screen, 21, 5, 21, 9, 'x', kBlank));
  }
}

// The shadow lies one column to the left and one row down. It runs down column 17 from row 5 to 14
// and along row 14 from column 18 to 60, two columns short of the box's right edge at 62.
TEST(ScreenShadow, ColumnLeftOfTheBoxAndRowUnderIt) {
  // The configuration form's box: columns 18-62, rows 4-13.
  Screen screen;
  screen.fill(1, 1, 80, 25, 176, Attr(platform::kBlack, platform::kBlue));
  screen.shadow(18, 4, 62, 13);
  const std::uint8_t shade = Attr(platform::kBlack, platform::kBlue);
  EXPECT_TRUE(Filled(screen, 17, 5, 17, 14, ' ', kBlank));
  EXPECT_TRUE(Filled(screen, 18, 14, 60, 14, ' ', kBlank));
  EXPECT_EQ(screen.at(17, 4), (Cell{176, shade}));
  EXPECT_EQ(screen.at(61, 14), (Cell{176, shade}));
  EXPECT_EQ(screen.at(17, 15), (Cell{176, shade}));
  EXPECT_EQ(screen.at(18, 13), (Cell{176, shade})) << "the box itself is not touched";
}

// PadRight lengthens but does not cut, Cut does the reverse, and Fit does both, so its result has
// exactly the width asked for.
TEST(TextHelpers, PadCutFitAndUpperCase) {
  EXPECT_EQ(ui::PadRight("ab", 4), "ab  ");
  EXPECT_EQ(ui::PadRight("abcde", 4), "abcde");
  EXPECT_EQ(ui::PadLeft("7", 3, '0'), "007");
  EXPECT_EQ(ui::Cut("abcdef", 3), "abc");
  EXPECT_EQ(ui::Cut("ab", 3), "ab");
  EXPECT_EQ(ui::Fit("abcdef", 4), "abcd");
  EXPECT_EQ(ui::Fit("ab", 4), "ab  ");
  EXPECT_EQ(ui::UpperCase("New York 4cast!"), "NEW YORK 4CAST!");
}

// What follows the name has the first claim on the room: with 68 columns and 8 for the rest, a
// name of 240 letters keeps 60. When the rest alone is too long, as 8 in a room of 5, the name
// vanishes and the rest is cut. An unprintable byte becomes one question mark, so the length does
// not change.
TEST(TextHelpers, ANameIsShownPrintableAndCutToItsRoomBeforeWhatFollowsIt) {
  struct Case {
    std::string name;
    std::size_t room;
    std::string rest;
    std::string shown;
  };
  const std::string longName(240, 'z');
  const Case cases[] = {
      {"Ohio", 68, " Lottery", "Ohio Lottery"},
      {"Oh\xc3\xa9", 68, " Lottery", "Oh?? Lottery"},  // a UTF-8 name: one "?" per byte, as the picker shows it
      {"a\tb\x7f", 10, "", "a?b?"},
      {longName, 68, " Lottery", std::string(60, 'z') + " Lottery"},
      {longName, 12, "", std::string(12, 'z')},
      {"Ohio", 5, " Lottery", " Lott"},  // no room for the name: what follows is cut
      {"Ohio", 0, " Lottery", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ui::ShownName(c.name, c.room, c.rest), c.shown) << testing::PrintToString(c.name) << " in " << c.room;
  }
  EXPECT_EQ(ui::Printable("Oh\xc3\xa9.DAT"), "Oh??.DAT");
}

// Pop-ups have to close in the reverse order of opening, because a later one saves cells the
// earlier one was drawn on. The destructors do that at the inner brace: row25 first, then second,
// which leaves the screen as it was with the first alone.
TEST(Popups, NestAndGiveBackExactlyWhatTheyCovered) {
  ConsoleRig rig;
  Screen& screen = rig.console.screen;
  DrawPattern(screen);
  const Screen original = screen;
  {
    const ui::Popup first(rig.console, ui::Rect{10, 5, 40, 15});
    screen.fill(10, 5, 40, 15, ' ', kWhiteOnRed);
    const Screen withFirst = screen;
    {
      const ui::Popup second(rig.console, ui::Rect{30, 10, 60, 20});  // overlaps the first
      screen.fill(30, 10, 60, 20, '#', Attr(platform::kWhite, platform::kGreen));
      const ui::Popup row25(rig.console, ui::Rect{1, 25, 80, 25});  // a one-row pop-up on row 25
      screen.fill(1, 25, 80, 25, ' ', Attr(platform::kBlack, platform::kLightGrey));
      EXPECT_EQ(rig.console.popupDepth(), 3);
    }
    EXPECT_EQ(screen, withFirst);
  }
  EXPECT_EQ(screen, original);
  EXPECT_EQ(rig.console.popupDepth(), 0);
}

// Closed early, moved, or both: each pop-up gives its cells back once, and only once.
TEST(Popups, CloseOnceWhateverPathTheyTake) {
  ConsoleRig rig;
  Screen& screen = rig.console.screen;
  DrawPattern(screen);
  const Screen original = screen;
  ui::Popup early(rig.console, ui::Rect{5, 5, 20, 10});
  screen.fill(5, 5, 20, 10, '@', kWhiteOnRed);
  early.close();
  EXPECT_EQ(screen, original);
  screen.fill(5, 5, 20, 10, '%', kWhiteOnRed);  // drawn after the close: a second close must keep it
  const Screen drawnAfter = screen;
  early.close();
  EXPECT_EQ(screen, drawnAfter);
  EXPECT_FALSE(early.open());

  // Starts over from the first picture, because the cells drawn after the close belong to no
  // pop-up and would spoil the last comparison.
  screen = original;
  {
    ui::Popup first(rig.console, ui::Rect{30, 5, 50, 10});
    screen.fill(30, 5, 50, 10, '&', kWhiteOnRed);
    // The duty to give the cells back passes to the new object, and the depth stays 1. Both
    // objects are destroyed at the brace, where first must do nothing.
    const ui::Popup moved(std::move(first));
    EXPECT_FALSE(first.open());  // NOLINT(bugprone-use-after-move): the moved-from pop-up is spent
    EXPECT_EQ(rig.console.popupDepth(), 1);
  }
  EXPECT_EQ(screen, original);
  EXPECT_EQ(rig.console.popupDepth(), 0);
}

// Both pop-ups cover the same row. The inner one saves the row with the status text on it, not the
// pattern below, so closing it brings that text back while the outer one is still open.
TEST(Popups, RowTwentyFivePopupGivesBackTheStatusRowUnderIt) {
  ConsoleRig rig;
  Screen& screen = rig.console.screen;
  DrawPattern(screen);
  const std::uint8_t row25 = Attr(platform::kBlack, platform::kLightGrey);
  const ui::Popup status(rig.console, ui::Rect{1, 25, 80, 25});
  screen.fill(1, 25, 80, 25, ' ', row25);
  screen.write(3, 25, "12 Drawings on file", Attr(platform::kRed, platform::kLightGrey));
  const Screen withStatus = screen;

  // A function opens its own row 25 for a legend over the status row, then gives it back.
  {
    const ui::Popup legend(rig.console, ui::Rect{1, 25, 80, 25});
    screen.fill(1, 25, 80, 25, ' ', row25);
    screen.write(3, 25, "Esc", Attr(platform::kRed, platform::kLightGrey));
  }
  EXPECT_EQ(screen, withStatus);
}

TEST(Popups, PartlyOffScreenIsClippedAndStillRestored) {
  ConsoleRig rig;
  Screen& screen = rig.console.screen;
  DrawPattern(screen);
  const Screen original = screen;
  {
    // Columns 70 to 95 and rows 20 to 30 are clipped to 70 to 80 and 20 to 25, which is the area
    // of 11 columns by 6 rows that the loop compares.
    const ui::Popup popup(rig.console, ui::Rect{70, 20, 95, 30});
    screen.fill(60, 15, 80, 25, '*', kWhiteOnRed);  // draws wider than the pop-up on purpose
  }
  for (int r = 20; r <= 25; ++r) EXPECT_EQ(screen.text(70, r, 11), original.text(70, r, 11)) << r;
  EXPECT_EQ(screen.at(60, 15), (Cell{'*', kWhiteOnRed})) << "outside the pop-up nothing is given back";
}

TEST(SavedScreens, RestoreAtOnceKeepsTheCursorAndOnlyOnce) {
  ConsoleRig rig;
  Screen& screen = rig.console.screen;
  DrawPattern(screen);
  const Screen saved = screen;
  Screen cleared;
  {
    ui::SavedScreen picture(rig.console);
    EXPECT_EQ(rig.console.savedScreens(), 1);
    screen.clear();
    rig.console.showCursor();
    rig.console.placeCursor(7, 8);
    // The cells return, but the cursor stays where it was put after the saving.
    picture.restore();
    EXPECT_EQ(screen, saved);
    EXPECT_TRUE(screen.cursor.visible);
    EXPECT_EQ(screen.cursor.col, 7);
    EXPECT_EQ(rig.console.savedScreens(), 0);

    screen.clear();
    cleared = screen;
    picture.restore();
    // Asking for a wipe once the picture is used up must not animate anything, which the empty
    // list of pauses shows.
    picture.restore(ui::Wipe::Upward);
    EXPECT_EQ(screen, cleared) << "a picture comes back once";
    EXPECT_TRUE(rig.terminal.pauses.empty());
  }
  EXPECT_EQ(screen, cleared) << "nor at the end of its scope";
}

TEST(SavedScreens, ComeBackAtTheEndOfTheirScope) {
  ConsoleRig rig;
  Screen& screen = rig.console.screen;
  DrawPattern(screen);
  const Screen saved = screen;
  {
    const ui::SavedScreen picture(rig.console);
    DrawPattern(screen, 2);
  }
  EXPECT_EQ(screen, saved);
  EXPECT_EQ(rig.console.savedScreens(), 0);
}

// A wipe slides the saved screen in by one row or column per frame. Upward enters at row 25 with
// saved row 1; downward enters at row 1 with saved row 25. The 25 row steps have 24 pauses, as
// none follows the last; the 80 column steps have none.
TEST(Wipes, EachEndsWithTheSavedScreenAndSlidesInFromItsEdge) {
  struct Case {
    ui::Wipe wipe;
    const char* name;
    int frames;
    int pauses;  // of 50 ms each
    // After the first step: where the first line of the saved screen shows, and which line it is.
    bool rows;
    int shownAt, savedLine;
  };
  const Case cases[] = {
      {ui::Wipe::Upward, "upward", 25, 24, true, 25, 1},
      {ui::Wipe::Downward, "downward", 25, 24, true, 1, 25},
      {ui::Wipe::FromRight, "from the right", 80, 0, false, 80, 1},
      {ui::Wipe::FromLeft, "from the left", 80, 0, false, 1, 80},
  };
  for (const Case& c : cases) {
    ConsoleRig rig;
    Screen& screen = rig.console.screen;
    DrawPattern(screen, 1);
    ui::SavedScreen picture(rig.console);
    const Screen saved = screen;
    DrawPattern(screen, 2);
    const Screen before = screen;

    picture.restore(c.wipe);

    EXPECT_EQ(screen, saved) << c.name;
    EXPECT_EQ(rig.terminal.shown, saved) << c.name << ": the last step must be shown";
    EXPECT_EQ(rig.terminal.pauses, std::vector<int>(static_cast<std::size_t>(c.pauses), 50)) << c.name;
    ASSERT_EQ(static_cast<int>(rig.terminal.frames.size()), c.frames) << c.name;
    const Screen& first = rig.terminal.frames.front();
    if (c.rows) {
      EXPECT_EQ(first.rowText(c.shownAt), saved.rowText(c.savedLine)) << c.name;
      // The neighbour of the new row, 2 or 24, must still show the old screen in place: the old
      // picture is covered, not pushed along.
      const int other = c.shownAt == 1 ? 2 : 24;
      EXPECT_EQ(first.rowText(other), before.rowText(other)) << c.name << ": only one row moves per step";
    } else {
      for (int r = 1; r <= 25; ++r) {
        EXPECT_EQ(first.at(c.shownAt, r), saved.at(c.savedLine, r)) << c.name << " row " << r;
      }
      const int other = c.shownAt == 1 ? 2 : 79;
      EXPECT_EQ(first.at(other, 10), before.at(other, 10)) << c.name << ": only one column moves per step";
    }
  }
}

// Notes the seeds and passes them on, so the numbers drawn stay those of the real generator while
// a reseeding during the draws would be seen.
class RecordingRandom : public platform::StdRandom {
 public:
  void seed(std::uint32_t value) override {
    seeds.push_back(value);
    platform::StdRandom::seed(value);
  }
  std::vector<std::uint32_t> seeds;
};

TEST(Wipes, RandomChoiceIsFairAndNeverReseedsTheGenerator) {
  RecordingRandom random;
  random.seed(20240611u);
  // Forgets the seeding just done by the test, so that a seed found later can come only from the
  // draws.
  random.seeds.clear();
  std::map<ui::Wipe, int> counts;
  for (int i = 0; i < 4000; ++i) counts[ui::RandomWipe(random)]++;
  EXPECT_TRUE(random.seeds.empty()) << "the generator is seeded once, at start-up";
  ASSERT_EQ(counts.size(), 4u);
  for (auto [wipe, count] : counts) {
    // 4000 draws over four wipes give 1000 apiece on average. The limits allow 150 either way,
    // more than five standard deviations of about 27.
    EXPECT_GT(count, 850) << static_cast<int>(wipe);
    EXPECT_LT(count, 1150) << static_cast<int>(wipe);
  }
  // The choice goes on with the generator: the same seed gives the same effects in turn.
  platform::StdRandom first, second;
  first.seed(77);
  second.seed(77);
  // Two generators with equal seeds stay in step as long as RandomWipe depends on nothing but the
  // generator passed in.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(ui::RandomWipe(first), ui::RandomWipe(second)) << i;
}

}  // namespace
