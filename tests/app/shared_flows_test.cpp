// SPDX-License-Identifier: GPL-3.0-or-later
// The flows the main-menu functions share: the printer wait with its retry, and choosing a file under
// the hint box.
#include <gtest/gtest.h>

#include "app_rig.h"
#include "frame/choose_file.h"
#include "frame/report.h"
#include "support/temp_files.h"
#include "platform/keys.h"

namespace app_test {
namespace {

using platform::key::kEnter;
using platform::key::kEsc;
using platform::key::kF10;
using platform::key::kF8;

// Ready from the n-th time it is asked (0: never).
class SlowPrinter : public platform::RecordingPrinter {
 public:
  explicit SlowPrinter(int readyOn) : readyOn_(readyOn) {}
  // With 0 the left side is false and the calls are not even counted. With 2 the first call counts
  // 1 and fails, the second counts 2 and succeeds, and later calls stay ready.
  bool ready() override { return readyOn_ != 0 && ++asked_ >= readyOn_; }

 private:
  int readyOn_;
  int asked_ = 0;
};

TEST(WaitForPrinter, RetriesOnItsKeysUntilReadyOrEsc) {
  struct Case {
    const char* name;
    int readyOn;
    // These lists do not own their numbers, which live only as long as the `cases` array. A Case
    // copied out of this test would refer to storage that is gone.
    std::initializer_list<int> retryKeys;
    std::initializer_list<int> keys;
    bool ready;
    std::size_t beeps;
  };
  // In the fourth row the printer is ready at the third asking: the first fails and beeps, F10
  // asks again and beeps, the second F10 succeeds, so two beeps. In the last row F8 is not a retry
  // key, so the printer is not asked a second time, though it would have been ready.
  const Case cases[] = {
      {"ready at once: no box", 1, {kF10}, {}, true, 0},
      {"Esc gives up", 0, {kF10}, {kEsc}, false, 1},
      {"other keys do nothing; a retry finds it ready", 2, {kF8, kF10}, {'x', kEnter, kF8}, true, 1},
      {"a retry that fails beeps again", 3, {kF10}, {kF10, kF10}, true, 2},
      {"a key that is not this caller's retry does nothing", 2, {kF10}, {kF8, kEsc}, false, 1},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.terminal.keepScreensAtKeys = true;
    rig.terminal.keys(c.keys);
    SlowPrinter printer(c.readyOn);
    const ui::Screen before = rig.console.screen;
    EXPECT_EQ(frame::WaitForPrinter(rig.console, printer, "Press F10 to try again or ESC to abort..", c.retryKeys),
              c.ready)
        << c.name;
    // One beep is two tones, so two failed askings leave four entries.
    EXPECT_EQ(rig.terminal.tones.size(), 2 * c.beeps) << c.name;
    EXPECT_EQ(rig.terminal.atKey.size(), c.keys.size()) << c.name << ": every key read";
    const std::string box = testing_support::Drawn(R"(
┌───────────────────────────────────────────┐
│                                           │
│             Printer not ready             │
│                                           │
│ Press F10 to try again or ESC to abort..  │
│                                           │
└───────────────────────────────────────────┘
)");
    // The box looks the same at each wait, also after an ignored key or a failed retry. When the
    // printer is ready at once there are no copies to compare, and the tone and key counts cover
    // that case.
    for (const ui::Screen& waiting : rig.terminal.atKey) {
      EXPECT_EQ(testing_support::Picture(waiting, frame::kPrinterBox), box) << c.name;
    }
    EXPECT_EQ(rig.console.screen, before) << c.name << ": the box is closed";
    EXPECT_EQ(rig.console.popupDepth(), 0) << c.name;
  }
}

// The hint box stands over the picker while it runs, with the Esc legend when the caller asks for one;
// both are gone when the choice is made.
TEST(ChooseFile, ShowsTheHintAndTheLegendWhileThePickerRuns) {
  for (const char* action : {"-Exit ", ""}) {
    Rig rig;
    rig.terminal.keepScreensAtKeys = true;
    // The only file that matches the pattern, so Enter alone chooses it.
    testing_support::WriteFileBytes("A.TIK", {1});
    rig.terminal.keys({kEnter});
    const ui::Screen before = rig.console.screen;
    const frame::FileChoice choice{"*.TIK", {"Highlight the name of the ticket file", "you wish to check"}, action};
    const picker::PickResult result = frame::ChooseFile(rig.program, choice);
    EXPECT_TRUE(result.chosen()) << action;
    EXPECT_EQ(result.name, "A.TIK") << action;
    ASSERT_EQ(rig.terminal.atKey.size(), 1u);
    const ui::Screen& picking = rig.terminal.atKey[0];
    EXPECT_EQ(testing_support::Picture(picking, ui::Rect{20, 16, 60, 19}),
              testing_support::Drawn(R"(
┌───────────────────────────────────────┐
│ Highlight the name of the ticket file │
│           you wish to check           │
└───────────────────────────────────────┘
)")) << action;
    // Tests the first character, not the pointer: an empty action means no legend, and row 25 must
    // then stay as it was. With "-Exit " the row reads "  Esc-Exit ", the key starting at column
    // 3.
    const std::string legend = *action != '\0' ? std::string("  Esc") + action : before.rowText(25);
    EXPECT_EQ(testing_support::TrimRight(picking.rowText(25)), testing_support::TrimRight(legend)) << action;
    EXPECT_EQ(rig.console.popupDepth(), 0) << action;
    EXPECT_EQ(rig.console.screen.rowText(25), before.rowText(25)) << action;
    // Row 17 held the first hint line, and 41 columns from 20 reach the box's right edge at 60.
    EXPECT_EQ(rig.console.screen.text(20, 17, 41), before.text(20, 17, 41)) << action << ": the hint is gone";
  }
}

}  // namespace
}  // namespace app_test
