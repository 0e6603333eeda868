// SPDX-License-Identifier: GPL-3.0-or-later
// The picker under a terminal mouse: clicks on entries, and pointer moves asked for only while it runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "picker/file_picker.h"
#include "picker/picker_texts.h"
#include "picker_rig.h"
#include "testing/platform_doubles.h"
#include "platform/keys.h"

namespace {

using namespace picker_test;
namespace key = platform::key;

// A place on the screen, column first as click() takes it. Each entry spans 14 cells but starts
// only 13 columns after its left neighbour, so neighbours share one cell: entries 1 to 4 start at
// columns 14, 27, 40 and 53 of row 6, and entry 5 is back at column 14 on row 7.
struct Cell {
  int col;
  int row;
};

// Takes the entry number as the page counts it, from 1, so a case can derive its expected name
// from its expected highlight: entry 5 is F05.DAT.
std::string FileName(int entry) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "F%02d.DAT", entry);
  return buffer;
}

// Ten files in /games, so the highlight starts on entry 2; entries 9 and 10 make a partial third row.
void ListTenFiles(TreeRig& rig) {
  rig.tree.directories["/"] = {Directory("games")};
  std::vector<platform::DirEntry>& listing = rig.tree.directories["/games"];
  for (int entry = 1; entry <= 10; ++entry) listing.push_back(File(FileName(entry)));
  rig.path = "/games/";
}

TEST(FilePickerMouse, AClickHighlightsAnEntryAndAClickOnTheHighlightedOneTakesIt) {
  struct Case {
    const char* what;
    std::vector<Cell> clicks;
    int highlighted;     // after the clicks
    picker::PickResult result;  // Esc follows when nothing was taken
  };
  // The boundary cases turn on the shared cells. Column 40 of row 6 ends entry 2 and starts entry
  // 3, and entry 3 wins; on row 8 there is no entry 11 to claim that column, so it falls to entry
  // 10. Column 66 has no neighbour on its right and stays with entry 4.
  const Case cases[] = {
      {"the highlighted entry is taken", {{27, 6}}, 2, Chosen("F02.DAT")},
      {"another entry is highlighted, not taken", {{14, 7}}, 5, kCancelled},
      {"a second click on any of its own cells takes it", {{14, 7}, {26, 7}}, 5, Chosen("F05.DAT")},
      {"a shared cell belongs to the entry on its right", {{40, 6}}, 3, kCancelled},
      {"the last cell of the last column is its entry's", {{66, 6}}, 4, kCancelled},
      {"the last cell of the last entry is its own", {{40, 8}}, 10, kCancelled},
      {"an empty place of the page", {{53, 8}}, 2, kCancelled},
      {"an empty row of the page", {{14, 12}}, 2, kCancelled},
      {"the info line", {{35, 5}}, 2, kCancelled},
      {"the frame", {{13, 6}}, 2, kCancelled},
      {"the right frame", {{67, 6}}, 2, kCancelled},
      {"the title", {{20, 4}}, 2, kCancelled},
      {"outside the window", {{5, 20}}, 2, kCancelled},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TreeRig rig;
    ListTenFiles(rig);
    for (const Cell& click : c.clicks) rig.terminal.click(click.col, click.row);
    // After clicks that take nothing the picker goes on reading, so the script needs a key that
    // ends the run.
    if (c.result == kCancelled) rig.terminal.keys({key::kEsc});

    EXPECT_EQ(rig.run("*.DAT"), c.result);

    // Nothing left over shows that no click ended the run too early. The last captured screen then
    // lacks only the effect of the final input, which is Esc or the click that took the file.
    EXPECT_EQ(rig.terminal.pendingKeys(), 0u);
    const ui::Screen& last = rig.terminal.atKey.back();
    EXPECT_EQ(HighlightedEntries(last), std::vector<int>{c.highlighted});
    const std::string info = picker::CentredKeepingMiddle(
        picker::EntryInfoText(File(FileName(c.highlighted)), rig.path), kInfoWidth);
    EXPECT_EQ(InfoLine(last), info) << "the info line follows the highlight";
    if (c.highlighted == 2) {
      EXPECT_TRUE(last == rig.atKey(0)) << "a click that misses changes nothing";
    }
  }
}

TEST(FilePickerMouse, TheLeftButtonWithoutAPlaceTakesTheHighlightedEntryAndTheRightButtonCancels) {
  struct Case {
    const char* what;
    bool place;
    int button;
    picker::PickResult result;
  };
  const Case cases[] = {
      {"left, no place", false, key::kLeftButton, Chosen("F02.DAT")},
      {"right on another entry", true, key::kRightButton, kCancelled},
      {"right outside the window", false, key::kRightButton, kCancelled},
  };
  for (const Case& c : cases) {
    TreeRig rig;
    ListTenFiles(rig);
    if (c.place) {
      rig.terminal.click(14, 7, c.button);
    } else {
      rig.terminal.keys({c.button});
    }
    EXPECT_EQ(rig.run("*.DAT"), c.result) << c.what;
  }
}

TEST(FilePickerMouse, WithoutEscAllowedARightClickDoesNothingEvenOnAnEntry) {
  TreeRig rig;
  ListTenFiles(rig);
  rig.settings.escAllowed = false;
  // Enter after the right click shows two things at once: the run was not cancelled, and the
  // highlight did not move to entry 5 under the click, since F02.DAT is still the file taken.
  rig.terminal.click(14, 7, key::kRightButton).keys({key::kEnter});
  EXPECT_EQ(rig.run("*.DAT"), Chosen("F02.DAT"));
  EXPECT_TRUE(rig.atKey(1) == rig.atKey(0));
}

// atKey(n) is the screen at the moment input n, counted from 0, was read, so it shows the effect
// of the inputs before it: 1 is the page inside GAMES, 2 the same page with ".." highlighted, 3
// /home again.
TEST(FilePickerMouse, ClicksStepIntoADirectoryAndBackUp) {
  TreeRig rig;
  rig.tree.directories["/"] = {Directory("home")};
  rig.tree.directories["/home"] = {Directory(".."), Directory("GAMES"), File("B.DAT")};
  rig.tree.directories["/home/GAMES"] = {Directory(".."), File("LUCKY.PIK")};
  rig.tree.cwd = "/home";
  rig.path = "/home/";
  // GAMES starts highlighted; inside, ".." is clicked once to highlight it and once to go up.
  rig.terminal.click(30, 6).click(15, 6).click(15, 6).keys({key::kEsc});

  EXPECT_EQ(rig.run("*.*"), kCancelled);

  EXPECT_EQ(ShownName(rig.atKey(1), 2), "LUCKY.PIK") << "inside GAMES";
  EXPECT_EQ(HighlightedEntries(rig.atKey(2)), std::vector<int>{1});
  EXPECT_EQ(InfoLine(rig.atKey(2)), picker::CentredKeepingMiddle("Directory /home", kInfoWidth));
  EXPECT_EQ(ShownName(rig.atKey(3), 2), "GAMES") << "back in /home";
  EXPECT_EQ(rig.path, "/home/");
  EXPECT_EQ(rig.tree.cwd, "/home");
}

TEST(FilePickerMouse, OnAnEmptyPageAClickAnywhereCancels) {
  TreeRig rig;
  rig.tree.directories["/"] = {File("A.TXT")};
  // Row 20 lies below the window, so the click hits no entry. The 'x' stays unread, which shows
  // that the click alone ended the run.
  rig.terminal.click(30, 20).keys({'x'});
  EXPECT_EQ(rig.run("*.DAT"), kCancelled);
  EXPECT_EQ(rig.terminal.pendingKeys(), 1u);
}

// Keeps whether pointer moves were asked for at each key the picker read.
class MovesAtKeys : public platform::ScriptedTerminal {
 public:
  // Notes the flag before the base class hands out the key, so each record describes the state in
  // which the picker went to wait.
  int readKey() override {
    movesAtKey.push_back(pointerMoves);
    return platform::ScriptedTerminal::readKey();
  }
  std::vector<bool> movesAtKey;
};

TEST(FilePickerMouse, PointerMovesAreAskedForWhileThePickerRunsAndOffOnEveryWayOut) {
  struct Case {
    const char* what;
    std::vector<int> keys;
    picker::PickResult result;
  };
  // In the root the highlight starts on entry 1, "sub", so Right is needed to reach A.DAT. Inside
  // /sub it starts on entry 2, past "..", so the second Enter takes C.DAT.
  const Case cases[] = {
      {"a file taken", {key::kRight, key::kEnter}, Chosen("A.DAT")},
      {"cancelled", {key::kEsc}, kCancelled},
      {"a file taken in a subdirectory", {key::kEnter, key::kEnter}, Chosen("C.DAT")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MovesAtKeys terminal;
    ui::Console console(terminal);
    TreeFileSystem tree;
    platform::LimitedMemory memory;
    tree.directories["/"] = {Directory("sub"), File("A.DAT")};
    tree.directories["/sub"] = {Directory(".."), File("C.DAT")};
    std::string path = "/";
    for (int k : c.keys) terminal.keys({k});

    EXPECT_EQ(picker::FilePicker(console, tree, memory, picker::PickerSettings{}, path, "*.*"), c.result);

    EXPECT_EQ(terminal.movesAtKey, std::vector<bool>(c.keys.size(), true));
    // One switch on and one off per run: stepping into a subdirectory must not toggle the moves
    // again. The outer parentheses keep the comma between the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(terminal.pointerMoveSwitches, (std::vector<bool>{true, false}));
    EXPECT_FALSE(terminal.pointerMoves);
  }
}

TEST(FilePickerMouse, PointerMovesStayOffOnAnEmptyPageLeftAndWhenThePickerCannotStart) {
  {
    TreeRig rig;
    rig.tree.directories["/"] = {File("A.TXT")};
    rig.terminal.keys({key::kEnter});
    EXPECT_EQ(rig.run("*.DAT"), kCancelled);
    EXPECT_EQ(rig.terminal.pointerMoveSwitches, (std::vector<bool>{true, false})) << "the empty page";
  }
  {
    TreeRig rig;
    rig.tree.directories["/"] = {File("A.DAT")};
    rig.path = "/missing/";
    EXPECT_EQ(rig.run("*.DAT").outcome, picker::PickOutcome::DirectoryUnavailable);
    // An empty log, not {true, false}: this failure is found before the moves are asked for.
    EXPECT_TRUE(rig.terminal.pointerMoveSwitches.empty()) << "a path that cannot be made current";
  }
  {
    TreeRig rig;
    rig.tree.directories["/"] = {File("A.DAT")};
    rig.memory.largestBlock = 100;
    EXPECT_EQ(rig.run("*.DAT").outcome, picker::PickOutcome::NotEnoughMemory);
    EXPECT_TRUE(rig.terminal.pointerMoveSwitches.empty()) << "too little memory";
  }
  {
    TreeRig rig;
    rig.tree.directories["/"] = {File("A.DAT")};
    // No key is scripted, so the first read throws out of the picker, and the moves have to be
    // turned off while the exception unwinds.
    EXPECT_THROW(rig.run("*.DAT"), platform::ScriptExhausted);
    EXPECT_FALSE(rig.terminal.pointerMoves) << "even a run cut short turns them off";
  }
}

}  // namespace
