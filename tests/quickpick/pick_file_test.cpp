// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the set: the question, the name rules, replacing a file whatever the case of its name, and a
// failed write that leaves the earlier file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "quick_rig.h"
#include "quickpick/pick_file_dialogue.h"
#include "quickpick/quick_picks.h"

namespace quick_test {
namespace {

using quickpick::NameProblem;
using platform::key::kEnter;
using platform::key::kEsc;

// Builds the record a pick file should hold: the count, each number in one byte, then zeros up to
// 100 bytes. {7} gives 1, 7 and 98 zeros. More than 99 numbers would be cut off by the resize.
std::vector<std::uint8_t> PickBytes(const std::vector<int>& numbers) {
  std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(numbers.size())};
  for (int n : numbers) bytes.push_back(static_cast<std::uint8_t>(n));
  bytes.resize(100, 0);
  return bytes;
}

// A set of one favourite, up to the save question.
void OneFavourite(Rig& rig, int number) {
  // Total 1, one low and no middle number, Enter for the four sources before the favourites, then
  // one favourite. These quotas leave a place in 1 to 12 alone, so number has to lie there. It
  // completes the set, and the save question follows without a random prompt.
  Answers(rig, {"1", "1", "0", "", "", "", "", "1", std::to_string(number)});
}

// The names in the rig's directory, as they stand.
std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) names.push_back(entry.path().filename().string());
  // directory_iterator promises no order; once sorted, the list can be compared whole, which also
  // shows up any leftover file.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(PickFileName, RefusedNames) {
  EXPECT_EQ(quickpick::PickFileNameProblem(""), NameProblem::Empty);
  for (const std::string& name : std::vector<std::string>{"A/B", "..\\X", "*", "LU?KY", "A\tB", "\x7f"}) {
    EXPECT_EQ(quickpick::PickFileNameProblem(name), NameProblem::ForbiddenCharacter) << name;
  }
  // Spaces, hyphens and dots are allowed, even a name of dots alone.
  for (const std::string& name : std::vector<std::string>{"LUCKY", "MY SET", "1-2.3", "..."}) {
    EXPECT_EQ(quickpick::PickFileNameProblem(name), NameProblem::None) << name;
  }
  EXPECT_EQ(quickpick::PickFileName("lucky"), "LUCKY.PIK");
}

TEST(PickFile, AnythingButYesLeavesWithoutAFile) {
  // int{} gives every entry one type, which the loop's braced list needs. Enter does not count as
  // yes, so a stray Enter writes nothing.
  for (int answer : {int{'n'}, int{'N'}, kEnter, kEsc, int{' '}}) {
    Rig rig;
    StartWith(rig, Lottery{"OHIO", 1, 49, 6, LowDrawings(12)});
    OneFavourite(rig, 7);
    rig.terminal.keys({answer});
    quickpick::QuickPicks(rig.program);
    EXPECT_EQ(Names(), std::vector<std::string>{"OHIO.DAT"}) << answer;
    EXPECT_EQ(rig.console.savedScreens(), 0);
    EXPECT_TRUE(rig.shows(3, 25, "12 Drawings on file", kTitle));
  }
}

TEST(PickFile, YesAndEscAtTheNameLeavesWithoutAFile) {
  Rig rig;
  StartWith(rig, Lottery{"OHIO", 1, 49, 6, LowDrawings(12)});
  OneFavourite(rig, 7);
  // The Y acts without Enter, so LU already goes into the name field; Esc then drops the
  // half-typed name.
  rig.terminal.keys({'Y'}).type("LU");
  rig.terminal.keys({kEsc});
  quickpick::QuickPicks(rig.program);
  EXPECT_GE(KeyShowing(rig, 23, 22, "Save numbers to what file name? "), 0) << "a capital Y says yes too";
  EXPECT_EQ(Names(), std::vector<std::string>{"OHIO.DAT"});
}

// On a monochrome screen the name box keeps the reader's own look: white on black, the field black on light
// grey with its free places shown as middle dots.
TEST(PickFile, TheNameBoxOnMonochrome) {
  Rig rig(false);
  StartWith(rig, Lottery{"OHIO", 1, 49, 6, LowDrawings(12)});
  OneFavourite(rig, 7);
  rig.terminal.keys({'y'}).type("ab");
  rig.terminal.keys({kEsc});
  quickpick::QuickPicks(rig.program);

  const int named = KeyShowing(rig, 23, 22, "Save numbers to what file name? ");
  ASSERT_GE(named, 0);
  // Two waits on, a and b have been typed; the field shows them as capitals.
  const ui::Screen& s = AtKey(rig, named + 2);
  const std::uint8_t box = Attr(platform::kWhite, platform::kBlack);
  const std::uint8_t field = Attr(platform::kBlack, platform::kLightGrey);
  EXPECT_TRUE(Shows(s, 23, 22, "Save numbers to what file name? ", box));
  EXPECT_EQ(s.at(22, 21), (platform::Cell{218, box}));
  EXPECT_EQ(s.at(63, 23), (platform::Cell{217, box}));
  EXPECT_TRUE(Shows(s, 55, 22, "AB", field));
  // The field has eight places, columns 55 to 62; AB fills two and six stay free.
  for (int col = 57; col <= 62; ++col) EXPECT_EQ(s.at(col, 22), (platform::Cell{250, field})) << col;
  // The question before it, in the colours of the numbers.
  const int question = KeyShowing(rig, 23, 22, "Do you want to save these numbers? (y/n)  ");
  ASSERT_GE(question, 0);
  EXPECT_TRUE(Shows(AtKey(rig, question), 23, 22, "Do you want to save these numbers? (y/n)  ", kMonoNumber));
}

TEST(PickFile, AFileWhoseNameDiffersOnlyInCaseIsTheOneReplaced) {
  Rig rig;
  StartWith(rig, Lottery{"OHIO", 1, 49, 6, LowDrawings(12)});
  // The name typed below becomes LUCKY.PIK, which differs from this file's name in case alone.
  // Where the file system tells cases apart, writing under the new name would leave two files.
  testing_support::WriteFileBytes("lucky.pik", PickBytes({1, 2, 3}));
  OneFavourite(rig, 7);
  rig.terminal.keys({'y'});
  Answer(rig, "Lucky");
  quickpick::QuickPicks(rig.program);

  // Capitals sort before small letters, so OHIO.DAT comes first; the replaced file keeps its
  // lower-case name.
  EXPECT_EQ(Names(), (std::vector<std::string>{"OHIO.DAT", "lucky.pik"}));
  EXPECT_EQ(testing_support::ReadFileBytes("lucky.pik"), PickBytes({7}));
}

TEST(PickFile, EmptyAndForbiddenNamesAreRefusedWithAMessageAndAnEmptyField) {
  Rig rig;
  StartWith(rig, Lottery{"OHIO", 1, 49, 6, LowDrawings(12)});
  OneFavourite(rig, 7);
  // Enter on the empty field brings the first message and the space closes it; a* and the next
  // space do the same for the second.
  rig.terminal.keys({'y', kEnter, ' '});
  Answer(rig, "a*");
  rig.terminal.keys({' '});
  Answer(rig, "ok");
  quickpick::QuickPicks(rig.program);

  EXPECT_EQ(Names(), (std::vector<std::string>{"OHIO.DAT", "OK.PIK"}));
  EXPECT_EQ(testing_support::ReadFileBytes("OK.PIK"), PickBytes({7}));
  const int empty = KeyShowing(rig, 22, 20, "Please type a name for the file.");
  ASSERT_GE(empty, 0);
  EXPECT_TRUE(Shows(AtKey(rig, empty), 22, 22, "Press any key to reenter...", kGreenBox));
  const int forbidden = KeyShowing(rig, 22, 20, "A file name cannot hold the");
  ASSERT_GE(forbidden, 0);
  EXPECT_EQ(AtKey(rig, forbidden).text(22, 21, 36), "characters / \\ * ? or control codes.");
  // One wait after the message the space has closed it, and the field is empty instead of still
  // holding the refused name.
  EXPECT_TRUE(Shows(AtKey(rig, forbidden + 1), 55, 22, "________", kEditing));
  // The question's beep, then one for each refusal.
  EXPECT_EQ(rig.terminal.tones.size(), 6u);
}

TEST(PickFile, AFailedWriteKeepsTheEarlierFileAndAsksAgain) {
  struct Case {
    const char* what;
    platform::FileOp op;
    std::string secondLine;
  };
  for (const Case& c : std::vector<Case>{{"the rename fails", platform::FileOp::Rename, "LUCKY.PIK."},
                                          {"the flush fails", platform::FileOp::Sync, "LUCKY.PIK."},
                                          {"the close fails", platform::FileOp::Close, "LUCKY.PIK."}}) {
    SCOPED_TRACE(c.what);
    Rig rig;
    StartWith(rig, Lottery{"OHIO", 1, 49, 6, LowDrawings(12)});
    testing_support::WriteFileBytes("LUCKY.PIK", PickBytes({1, 2, 3}));
    OneFavourite(rig, 7);
    rig.terminal.keys({'y'});
    Answer(rig, "lucky");
    // The space closes the error message and Esc leaves the name prompt that comes back after it.
    rig.terminal.keys({' ', kEsc});
    // The second argument is how many calls succeed first. One close is let through before the
    // failure, while the rename and the flush fail at their first call.
    rig.files.failAfter(c.op, c.op == platform::FileOp::Close ? 1 : 0, true);
    quickpick::QuickPicks(rig.program);

    EXPECT_EQ(testing_support::ReadFileBytes("LUCKY.PIK"), PickBytes({1, 2, 3}));
    // The full list also shows that no other file stays behind after the failure.
    EXPECT_EQ(Names(), (std::vector<std::string>{"LUCKY.PIK", "OHIO.DAT"}));
    const int message = KeyShowing(rig, 22, 20, "There was an error writing the file");
    ASSERT_GE(message, 0);
    // Only the start of the second line is compared, so the wording of the reason after the file
    // name stays open.
    EXPECT_EQ(AtKey(rig, message).text(22, 21, static_cast<int>(c.secondLine.size())), c.secondLine);
    EXPECT_TRUE(Shows(AtKey(rig, message + 1), 55, 22, "________", kEditing));
  }
}

// The rename is the commit point: the file is saved, and a directory that cannot be flushed after it is
// said as that, never as an error writing the file.
TEST(PickFile, ADirectoryFlushThatFailsAfterTheRenameIsSavedButSaidNotConfirmed) {
  Rig rig;
  StartWith(rig, Lottery{"OHIO", 1, 49, 6, LowDrawings(12)});
  OneFavourite(rig, 7);
  rig.terminal.keys({'y'});
  Answer(rig, "lucky");
  rig.terminal.keys({' '});
  // The first flush, that of the file, succeeds; the second, made after the rename, fails.
  rig.files.failAfter(platform::FileOp::Sync, 1);
  quickpick::QuickPicks(rig.program);

  EXPECT_EQ(testing_support::ReadFileBytes("LUCKY.PIK"), PickBytes({7}));
  const int message = KeyShowing(rig, 22, 20, "The pick file was saved, but the");
  ASSERT_GE(message, 0);
  EXPECT_EQ(AtKey(rig, message).text(22, 21, 36), "disk did not confirm it was written.");
  EXPECT_LT(KeyShowing(rig, 22, 20, "There was an error writing the file"), 0);
  // The space that closed the message was the last key used: the dialogue ends there instead of
  // asking for a name again.
  EXPECT_EQ(rig.terminal.pendingKeys(), 0u);
}

TEST(PickFile, AFullDiskIsSaidAndLeavesNoFile) {
  Rig rig;
  StartWith(rig, Lottery{"OHIO", 1, 49, 6, LowDrawings(12)});
  OneFavourite(rig, 7);
  rig.terminal.keys({'y'});
  Answer(rig, "lucky");
  rig.terminal.keys({' ', kEsc});
  // With 0 the disk is full from the first byte written.
  rig.files.diskFullAfter(0);
  quickpick::QuickPicks(rig.program);

  EXPECT_EQ(Names(), std::vector<std::string>{"OHIO.DAT"});
  const int message = KeyShowing(rig, 22, 20, "There was an error writing the file");
  ASSERT_GE(message, 0);
  EXPECT_EQ(AtKey(rig, message).text(22, 21, 28), "LUCKY.PIK: the disk is full.");
}

TEST(PickFile, TheSetIsKeptForAnotherTryAfterAFailedWrite) {
  Rig rig;
  StartWith(rig, Lottery{"OHIO", 1, 49, 6, LowDrawings(12)});
  OneFavourite(rig, 7);
  rig.terminal.keys({'y'});
  Answer(rig, "lucky");
  rig.terminal.keys({' '});
  Answer(rig, "lucky");
  // One write fails and the next succeeds. The second name is typed straight at the prompt that
  // comes back, so the set placed before the failure is what gets saved.
  rig.files.failAfter(platform::FileOp::Write);
  quickpick::QuickPicks(rig.program);

  EXPECT_EQ(Names(), (std::vector<std::string>{"LUCKY.PIK", "OHIO.DAT"}));
  EXPECT_EQ(testing_support::ReadFileBytes("LUCKY.PIK"), PickBytes({7}));
}

}  // namespace
}  // namespace quick_test
