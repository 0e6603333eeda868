// SPDX-License-Identifier: GPL-3.0-or-later
// Input forms: pictures, editing keys, links, the help line, the hook and the ways a form ends.
#include <gtest/gtest.h>

#include <array>

#include "support/widgets.h"
#include "ui/form.h"
#include "platform/keys.h"

namespace {

using namespace platform::key;
using testing_support::ConsoleRig;
using testing_support::DrawPattern;
using testing_support::Shows;
using platform::Attr;

// This has to differ from the field colour, because ConfigForm::activeAt finds the active field by
// its attribute alone.
constexpr std::uint8_t kActive = Attr(platform::kWhite, platform::kRed);
constexpr std::uint8_t kField = Attr(platform::kLightGrey, platform::kBlue);
constexpr std::uint8_t kHelp = Attr(platform::kWhite, platform::kRed);
// One beep is recorded as two tones, so counts of tones in the tests are twice the number of
// beeps.
const std::vector<std::pair<int, int>> kBeep = {{800, 150}, {600, 100}};

ui::Form BaseForm() {
  // What is not set here keeps the form's own defaults, and the tests lean on them: overwrite
  // mode, Esc allowed, a beep on a refused key and no hook.
  ui::Form form;
  form.activeAttr = kActive;
  form.fieldAttr = kField;
  form.helpAttr = kHelp;
  form.helpCol = 19;
  form.helpRow = 13;
  return form;
}

// One field at column 10, row 5, without links.
struct OneField {
  explicit OneField(std::string picture, std::string initial = "") : text(std::move(initial)) {
    form = BaseForm();
    ui::FormField field;
    field.col = 10;
    field.row = 5;
    field.picture = std::move(picture);
    // The field points at the text inside this same object. A copied or moved OneField would still
    // edit the text of the first one, so it is built in place and stays there.
    field.text = &text;
    form.fields.push_back(field);
  }
  // The keys join whatever is already queued, so a test can call the terminal's type first and
  // pass only the closing key here. The result is the key that ended the form.
  int run(std::initializer_list<int> keys) {
    rig.terminal.keys(keys);
    return ui::RunForm(rig.console, form);
  }
  // Members are destroyed in reverse order, so the form goes first. Its field points at the text
  // and its hook may refer to the console, and both must outlive it.
  ConsoleRig rig;
  std::string text;
  ui::Form form;
};

// The configuration form: four fields with links (Up, Down, back, forward) and help lines.
struct ConfigForm {
  // Links count fields from 1 and join the four into a ring: Down or forward from field 4 leads to
  // 1, Up or back from 1 leads to 4.
  ConfigForm() {
    form = BaseForm();
    struct Def {
      int col, row;
      const char* picture;
      const char* initial;
      int up, down, back, forward;
      const char* help;
    };
    const Def defs[] = {
        {35, 8, "!!!!!!!!", "NONAME", 4, 2, 4, 2, "Enter the lottery name you are playing"},
        {37, 9, "##", "49", 1, 3, 1, 3, "Enter the highest number that can be picked"},
        {36, 10, "#", "1", 2, 4, 2, 4, "Enter the lowest number that can be picked"},
        {40, 11, "#", "6", 3, 1, 3, 1, "Enter the number of numbers picked"},
    };
    for (std::size_t i = 0; i < 4; ++i) {
      texts[i] = defs[i].initial;
      ui::FormField f;
      f.col = defs[i].col;
      f.row = defs[i].row;
      f.picture = defs[i].picture;
      // The texts live in an array of fixed size, so these pointers stay valid while the list of
      // fields grows with each push_back.
      f.text = &texts[i];
      f.up = defs[i].up;
      f.down = defs[i].down;
      f.back = defs[i].back;
      f.forward = defs[i].forward;
      f.help = defs[i].help;
      form.fields.push_back(f);
    }
    form.beepOnRefusedKey = false;
  }
  int run(int startField = 1) { return ui::RunForm(rig.console, form, startField); }
  // Which field was drawn active when each key was read.
  int activeAt(std::size_t keyIndex) const {
    // The test must set keepScreensAtKeys before the run, or there is no screen to look at. The
    // answer counts from 1 like the links, with 0 when no field is drawn active.
    const ui::Screen& s = rig.terminal.atKey.at(keyIndex);
    int active = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      const ui::FormField& f = form.fields[i];
      // The first cell of a field stands for the whole of it; the drawing tests check the padding.
      if (s.at(f.col, f.row).attr == kActive) {
        if (active != 0) return -1;  // two fields drawn active
        active = static_cast<int>(i) + 1;
      }
    }
    return active;
  }
  ConsoleRig rig;
  std::array<std::string, 4> texts;
  ui::Form form;
};

TEST(FormPictures, TakeOnlyTheirCharactersAndNeverOverflow) {
  struct Case {
    const char* picture;
    const char* initial;
    std::string typed;
    const char* expected;
  };
  // A refused character takes up no place: in "4a5" the a is dropped and the 5 lands in the second
  // place. With "!#" the second a meets the digit rule, so only "A" remains.
  const Case cases[] = {
      {"##", "", "4a5", "45"},              // a letter is refused by "#"
      {"######", "", "-.Ee9x", "-.Ee9"},    // "#" takes digits, "-", ".", "E", "e"
      {"###", "", "+ 1", "1"},
      {"!!!!", "", "ab c", "AB C"},         // "!" turns letters to capitals and takes blanks
      {"!!!", "", "x~}", "X~}"},
      {"##", "49", "7", "7"},               // the first key typed into a field replaces its text
      {"##", "", "123", "12"},              // a full field refuses more
      {"##", "4999", "", "49"},             // an initial text longer than the picture is cut
      {"!#", "", "a1", "A1"},               // each place has its own rule
      {"!#", "", "aa", "A"},
      {"", "xyz", "12", ""},                // a field without places holds nothing
  };
  for (const Case& c : cases) {
    OneField f(c.picture, c.initial);
    // The typed text is queued before run adds End, so the form sees the characters first and then
    // accepts.
    f.rig.terminal.type(c.typed);
    EXPECT_EQ(f.run({kEnd}), kEnd) << c.picture << " " << c.typed;
    EXPECT_EQ(f.text, c.expected) << c.picture << " typed " << c.typed;
    EXPECT_EQ(f.rig.terminal.pendingKeys(), 0u);
  }
}

TEST(FormEditing, CursorAndEditingKeys) {
  struct Case {
    const char* name;
    const char* initial;
    std::vector<int> keys;
    const char* expected;
  };
  // A character typed first would replace the whole text, so the cases with a starting text open
  // with a cursor or editing key, which switches to editing in place. In the last case Ins and
  // Right put the cursor after A, x gives "AXBC" with the cursor behind it, and y gives "AXYBC".
  const Case cases[] = {
      {"overwrite after a cursor key", "ABCD", {kRight, 'x'}, "AXCD"},
      {"insert after Ins", "ABCD", {kIns, kRight, 'x'}, "AXBCD"},
      {"Ins twice overwrites again", "ABCD", {kIns, kIns, kRight, 'x'}, "AXCD"},
      {"Del at the cursor", "ABCD", {kDel}, "BCD"},
      {"Del past the end", "AB", {kRight, kRight, kDel}, "AB"},
      {"Backspace before the cursor", "ABCD", {kRight, kRight, kBackspace}, "ACD"},
      {"Backspace at the start", "AB", {kBackspace}, "AB"},
      {"Alt-D clears", "ABCD", {kAltD}, ""},
      {"Alt-D then typing", "ABCD", {kAltD, 'z'}, "Z"},
      {"Home back to the start", "ABCD", {kRight, kRight, kHome, 'z'}, "ZBCD"},
      {"Left at the start edits in place", "ABCD", {kLeft, 'z'}, "ZBCD"},
      {"Left moves back", "ABCD", {kRight, kRight, kLeft, 'z'}, "AZCD"},
      {"Right stops at the end of the text", "AB", {kRight, kRight, kRight, 'z'}, "ABZ"},
      {"typing after a full field was reached", "", {'a', 'b', 'c', 'd', 'e', 'f', 'g'}, "ABCDEF"},
      {"insert into a full field is refused", "ABCDEF", {kIns, 'z'}, "ABCDEF"},
      {"insert in the middle", "ABC", {kIns, kRight, 'x', 'y'}, "AXYBC"},
  };
  for (const Case& c : cases) {
    // Six places let "abcdefg" lose its g and make "ABCDEF" a full field, in which insert mode has
    // no room for another character.
    OneField f("!!!!!!", c.initial);
    for (int k : c.keys) f.rig.terminal.keys({k});
    f.run({kEnd});
    EXPECT_EQ(f.text, c.expected) << c.name;
  }
}

TEST(FormEditing, InsertModeIsKeptInTheForm) {
  OneField f("!!!!", "AB");
  f.run({kIns, kEnd});
  EXPECT_TRUE(f.form.insertMode);
  // Right moves the cursor behind A, and the x is put in before B. Had the second run begun in
  // overwrite mode, it would have replaced B and left "AX".
  f.run({kRight, 'x', kEnd});
  EXPECT_EQ(f.text, "AXB") << "the next run starts in insert mode";
}

TEST(FormEditing, FullFieldRightStopsOnTheLastPlace) {
  OneField f("##", "12");
  f.rig.terminal.keepScreensAtKeys = true;
  // The first Right moves from column 10 to 11 and the second has nowhere to go. The 9 therefore
  // replaces the 2, which gives "19".
  f.run({kRight, kRight, '9', kEnd});
  EXPECT_EQ(f.text, "19");
  EXPECT_EQ(f.rig.terminal.atKey[2].cursor.col, 11) << "the cursor stays in the field";
}

TEST(FormLinks, ArrowsTabShiftTabAndEnterFollowTheLinks) {
  ConfigForm f;
  f.rig.terminal.keepScreensAtKeys = true;
  // key -> field active when the next key is read
  const std::vector<std::pair<int, int>> steps = {
      {kDown, 2}, {kDown, 3}, {kUp, 2}, {kShiftTab, 1}, {kShiftTab, 4}, {kEnter, 1}, {kTab, 2},
      {kUp, 1},   {kUp, 4},   {kDown, 1},
  };
  for (auto [k, field] : steps) f.rig.terminal.keys({k});
  f.rig.terminal.keys({kEnd});
  EXPECT_EQ(f.run(), kEnd);
  // One screen is kept for each key, End included. The test stops here if the count is wrong,
  // since the loop reads the screen one past each step.
  ASSERT_EQ(f.rig.terminal.atKey.size(), steps.size() + 1);
  EXPECT_EQ(f.activeAt(0), 1);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const int field = steps[i].second;
    // The effect of a key is seen on the screen kept when the next one is read, hence the index
    // one further on.
    EXPECT_EQ(f.activeAt(i + 1), field) << "after key " << i;
    // Links count fields from 1 but the vector counts from 0.
    const ui::FormField& def = f.form.fields[static_cast<std::size_t>(field - 1)];
    const ui::Screen& s = f.rig.terminal.atKey[i + 1];
    EXPECT_EQ(s.cursor.col, def.col) << "after key " << i;
    EXPECT_EQ(s.cursor.row, def.row) << "after key " << i;
    EXPECT_TRUE(Shows(s, 19, 13, def.help, kHelp)) << "after key " << i;
  }
}

TEST(FormLinks, StartFieldAndLinksOutOfRangeAreSafe) {
  // A start below 1 or above the number of fields falls back to the first field.
  for (int start : {0, 5, -1}) {
    ConfigForm f;
    f.rig.terminal.keepScreensAtKeys = true;
    f.rig.terminal.keys({kEnd});
    f.run(start);
    EXPECT_EQ(f.activeAt(0), 1) << "start " << start;
  }
  ConfigForm f;
  f.form.fields[3].forward = 9;  // no such field: counts as no link
  f.form.fields[3].up = -2;
  // Up has no usable link, so it is refused and the form stays in field 4. Enter without a usable
  // forward link accepts the form and is returned.
  f.rig.terminal.keys({kUp, kEnter});
  EXPECT_EQ(f.run(4), kEnter);
}

TEST(FormLinks, AFullFieldStaysActiveUntilAMoveKey) {
  ConfigForm f;
  f.rig.terminal.keepScreensAtKeys = true;
  // Field 2 starts with "49" and has two places: 1 replaces the text, 2 fills the field, and 3 and
  // 4 are refused. A form that moved on by itself when a field was full would put the 3 into field
  // 3.
  f.rig.terminal.keys({'1', '2', '3', '4', kTab, '7', kEnd});
  f.run(2);
  // Keys read: 1 2 3 4 Tab 7 End; the field is full after "2".
  for (std::size_t at = 0; at <= 4; ++at) EXPECT_EQ(f.activeAt(at), 2) << "at key " << at;
  EXPECT_EQ(f.activeAt(5), 3) << "Tab moves on";
  EXPECT_EQ(f.texts[1], "12");
  EXPECT_EQ(f.texts[2], "7") << "the refused keys went nowhere else";
}

TEST(FormLinks, AFieldEnteredAgainIsReplacedByTheFirstKeyAgain) {
  ConfigForm f;
  // Right starts editing in place, so x turns "NONAME" into "NXNAME". Leaving with Down and coming
  // back with Up makes the field fresh again, and y replaces all of it.
  f.rig.terminal.keys({kRight, 'x', kDown, kUp, 'y', kEnd});
  f.run();
  EXPECT_EQ(f.texts[0], "Y");
}

TEST(FormDrawing, ActiveFieldInItsColourOthersInTheFieldColourAllPadded) {
  ConfigForm f;
  f.rig.terminal.keepScreensAtKeys = true;
  f.rig.terminal.keys({kEnd});
  f.run();
  const ui::Screen& during = f.rig.terminal.atKey[0];
  // The picture has eight places and the name six letters, so the two blanks behind it must carry
  // the active colour as well.
  EXPECT_TRUE(Shows(during, 35, 8, "NONAME  ", kActive));
  EXPECT_TRUE(Shows(during, 37, 9, "49", kField));
  EXPECT_TRUE(Shows(during, 36, 10, "1", kField));
  EXPECT_EQ(during.cursor.col, 35);
  EXPECT_EQ(during.cursor.row, 8);
  // The fields stay on the screen after the run. What changes at the end is the colour of the
  // active one, which is drawn once more like the others.
  const ui::Screen& after = f.rig.console.screen;
  EXPECT_TRUE(Shows(after, 35, 8, "NONAME  ", kField)) << "no field is left drawn active";
  EXPECT_TRUE(Shows(after, 40, 11, "6", kField));
}

TEST(FormDrawing, CursorVisibilityIsTheCallersChoice) {
  for (bool visible : {true, false}) {
    OneField f("##", "12");
    f.rig.terminal.keepScreensAtKeys = true;
    // The form moves the cursor but neither shows nor hides it, so the setting made here must hold
    // at the first key and after the run.
    f.rig.console.screen.cursor.visible = visible;
    f.run({'3', kEnd});
    EXPECT_EQ(f.rig.terminal.atKey[0].cursor.visible, visible);
    EXPECT_EQ(f.rig.console.screen.cursor.visible, visible);
  }
}

TEST(FormDrawing, DrawFormFieldsShowsEveryFieldInTheFieldColour) {
  ConfigForm f;
  // Drawing cuts only what is shown, to the eight places of the picture. RunForm, by contrast,
  // shortens the text itself, as the "4999" case above shows.
  f.texts[0] = "TOOLONGNAME";
  f.texts[1] = "";
  ui::DrawFormFields(f.rig.console, f.form);
  const ui::Screen& s = f.rig.console.screen;
  EXPECT_TRUE(Shows(s, 35, 8, "TOOLONGN", kField));
  EXPECT_EQ(s.at(43, 8), platform::Cell{}) << "cut to the picture";
  // An empty text still paints the full width of its picture, here two blanks.
  EXPECT_TRUE(Shows(s, 37, 9, "  ", kField));
  EXPECT_EQ(f.texts[0], "TOOLONGNAME") << "drawing does not change the text";
}

TEST(FormHelp, ShorterHelpNeverLeavesTheTailOfALongerOne) {
  ConfigForm f;
  DrawPattern(f.rig.console.screen);
  const ui::Screen before = f.rig.console.screen;
  f.rig.terminal.keepScreensAtKeys = true;
  // The run starts in field 2, whose help is the longer one, and two Downs lead to field 4, so the
  // third kept screen shows the shorter help.
  f.rig.terminal.keys({kDown, kDown, kEnd});
  f.run(2);
  const std::string help2 = "Enter the highest number that can be picked";
  const std::string help4 = "Enter the number of numbers picked";
  EXPECT_TRUE(Shows(f.rig.terminal.atKey[0], 19, 13, help2, kHelp));
  const ui::Screen& at4 = f.rig.terminal.atKey[2];
  EXPECT_TRUE(Shows(at4, 19, 13, help4, kHelp));
  // The longer help has 43 characters and ends at column 61, the shorter has 34 and ends at 52.
  // From column 53 on the pattern has to show again, not the old text and not blanks.
  const int tail = 19 + static_cast<int>(help4.size());
  EXPECT_EQ(at4.text(tail, 13, 80 - tail + 1), before.text(tail, 13, 80 - tail + 1));
  EXPECT_EQ(f.rig.console.screen.rowText(13), before.rowText(13)) << "the help row is given back at the end";
  // Whole cells are compared, so a help colour left behind under the right characters would be
  // found too.
  for (int c = 19; c <= 80; ++c) EXPECT_EQ(f.rig.console.screen.at(c, 13), before.at(c, 13)) << c;
}

TEST(FormHelp, FieldWithoutHelpShowsWhatWasThere) {
  ConfigForm f;
  DrawPattern(f.rig.console.screen);
  const ui::Screen before = f.rig.console.screen;
  f.form.fields[1].help = "";
  f.rig.terminal.keepScreensAtKeys = true;
  // Field 1 has help and field 2 now has none, so on Down the old line must be taken away and the
  // row beneath given back.
  f.rig.terminal.keys({kDown, kEnd});
  f.run();
  EXPECT_EQ(f.rig.terminal.atKey[1].rowText(13), before.rowText(13));
}

TEST(FormEnding, EndAcceptsFromAnyFieldEscAbandons) {
  ConfigForm f;
  // Two Downs lead to field 3, and the 3 replaces the "1" it started with. End accepts from there,
  // without a walk through field 4.
  f.rig.terminal.keys({kDown, kDown, '3', kEnd});
  const int end = f.run();
  EXPECT_EQ(end, kEnd);
  EXPECT_TRUE(ui::FormAccepted(end));
  EXPECT_EQ(f.texts[2], "3");

  ConfigForm g;
  g.rig.terminal.keys({'x', kEsc});
  const int esc = g.run();
  // FormAccepted judges by the key RunForm returned and by nothing else, so a caller has to keep
  // that key.
  EXPECT_EQ(esc, kEsc);
  EXPECT_FALSE(ui::FormAccepted(esc));
  EXPECT_EQ(g.rig.terminal.pendingKeys(), 0u);
}

TEST(FormEnding, EscNotAllowedIsARefusedKey) {
  OneField f("##", "12");
  f.form.escAllowed = false;
  // With Esc refused, the form beeps and goes on reading, so it is End that ends it and is
  // returned.
  EXPECT_EQ(f.run({kEsc, kEnd}), kEnd);
  EXPECT_EQ(f.rig.terminal.tones, kBeep);
}

TEST(FormEnding, WithoutAForwardLinkTabOrEnterAccepts) {
  for (int k : {kEnter, kTab}) {
    OneField f("###");
    // Up, down and back lead to the field itself and only the forward link is left out, so it must
    // be the missing forward link that makes the key accept.
    f.form.fields[0].up = f.form.fields[0].down = f.form.fields[0].back = 1;
    const int end = f.run({'1', '5', k});
    EXPECT_EQ(end, k);
    EXPECT_TRUE(ui::FormAccepted(end));
    EXPECT_EQ(f.text, "15");
  }
}

TEST(FormHook, GetsOnlyTheKeysTheFormDoesNotHandle) {
  OneField f("##");
  std::vector<int> seen;
  // Returning 0 tells the form that the key is used up: nothing more happens and no beep sounds.
  f.form.hook = [&](int k) {
    seen.push_back(k);
    return 0;
  };
  // A character refused by the picture stays the form's own business: the a beeps and is not
  // offered to the hook. Left and Alt-D are editing keys, so F2 and PgDn are what is left over.
  f.run({'1', 'a', kLeft, kF2, kPgDn, kAltD, kEnd});
  EXPECT_EQ(seen, (std::vector<int>{kF2, kPgDn}));
  EXPECT_EQ(f.rig.terminal.tones, kBeep) << "only the refused 'a' beeps; keys the hook took do not";
}

TEST(FormHook, TheKeyItReturnsIsProcessedOnce) {
  struct Case {
    const char* name;
    int returned;  // what the hook gives back for F1
    std::vector<int> keysAfter;
    int expectedEnd;
    bool beeps;
  };
  // Tab accepts here because the single field has no forward link; in a form with links it would
  // move on.
  const Case cases[] = {
      {"the closing key replaces F1", kEsc, {}, kEsc, false},
      {"End from the hook accepts", kEnd, {}, kEnd, false},
      {"Tab from the hook moves on, here accepting", kTab, {}, kTab, false},
      {"nothing", 0, {kEnd}, kEnd, false},
      {"the same key again is refused, not looped", kF1, {kEnd}, kEnd, true},
  };
  for (const Case& c : cases) {
    OneField f("##");
    int calls = 0;
    f.form.hook = [&](int k) {
      ++calls;
      return k == kF1 ? c.returned : k;
    };
    f.rig.terminal.keys({kF1});
    for (int k : c.keysAfter) f.rig.terminal.keys({k});
    EXPECT_EQ(ui::RunForm(f.rig.console, f.form), c.expectedEnd) << c.name;
    // A key handed back by the hook is not offered to it again. Otherwise a hook that returns F1
    // for F1 would be called without end.
    EXPECT_EQ(calls, 1) << c.name;
    EXPECT_EQ(!f.rig.terminal.tones.empty(), c.beeps) << c.name;
  }
}

// A hook in the manner of the editing-keys help: a pop-up waits for a key, and that key goes on.
TEST(FormHook, HelpPopupKeyGoesOnToTheForm) {
  // The outer function binds a console by reference and gives back the hook itself, so the console
  // has to live as long as the form that holds the hook.
  auto helpHook = [](ui::Console& console) {
    return [&console](int k) {
      if (k != kF1) return k;
      // The popup closes when this variable goes out of scope. The key in the return statement is
      // read before that, so the help stays up until a key arrives and is gone when the form
      // handles it.
      const ui::Popup help(console, ui::Rect{18, 16, 62, 24});
      console.screen.fill(18, 16, 62, 24, ' ', Attr(platform::kWhite, platform::kGreen));
      return console.readKey();
    };
  };
  OneField esc("!!!!", "AB");
  esc.form.hook = helpHook(esc.rig.console);
  const ui::Screen before = esc.rig.console.screen;
  EXPECT_EQ(esc.run({kF1, kEsc}), kEsc) << "Esc closes the help and abandons the form";
  EXPECT_EQ(esc.rig.console.screen.at(30, 20), before.at(30, 20));

  OneField typed("!!!!", "AB");
  typed.form.hook = helpHook(typed.rig.console);
  // The q replaces "AB" completely, so opening the help did not count as an editing key: the field
  // is still as freshly entered.
  typed.run({kF1, 'q', kEnd});
  EXPECT_EQ(typed.text, "Q") << "the key that closed the help is typed into the field";
}

TEST(FormBeep, RefusedKeysBeepOnlyWhenAsked) {
  struct Case {
    bool beepOn;
    std::vector<int> keys;
    std::size_t beeps;
  };
  // A missing link is a refusal like a wrong character: Up and Shift-Tab beep in this lone field.
  // Of three digits only the third is refused, as the field has two places.
  const Case cases[] = {
      {true, {'a'}, 1},       {false, {'a'}, 0},     {true, {kUp}, 1},  {true, {kShiftTab}, 1},
      {true, {kF3}, 1},       {false, {kF3, kUp}, 0}, {true, {'1', '2', '3'}, 1}, {true, {'1', kBackspace}, 0},
  };
  for (const Case& c : cases) {
    OneField f("##");
    f.form.beepOnRefusedKey = c.beepOn;
    for (int k : c.keys) f.rig.terminal.keys({k});
    f.run({kEnd});
    EXPECT_EQ(f.rig.terminal.tones.size(), 2 * c.beeps) << c.beepOn << " " << c.keys.front();
    // The check of the first two tones is skipped when none are expected, since an iterator two
    // past the start of an empty list is not valid.
    if (c.beeps > 0) {
      EXPECT_EQ(std::vector(f.rig.terminal.tones.begin(), f.rig.terminal.tones.begin() + 2), kBeep);
    }
  }
}

TEST(FormSafety, AFieldWithoutABoundTextStillEdits) {
  ConsoleRig rig;
  ui::Form form = BaseForm();
  ui::FormField field;
  field.picture = "##";
  form.fields.push_back(field);
  rig.terminal.keepScreensAtKeys = true;
  rig.terminal.keys({'4', '2', kEnd});
  EXPECT_EQ(ui::RunForm(rig.console, form), kEnd);
  // With no text to write to, the form has to hold the typed characters itself while it runs. The
  // field got no position either, and its default is column 1, row 1.
  EXPECT_EQ(rig.terminal.atKey[2].text(1, 1, 2), "42");
  EXPECT_EQ(form.fields[0].text, nullptr);

  ui::Form empty = BaseForm();
  // The queue is empty by now, so if a form without fields tried to read a key, the terminal would
  // throw and the test would fail.
  EXPECT_TRUE(ui::FormAccepted(ui::RunForm(rig.console, empty))) << "nothing to edit, no key read";
}

}  // namespace
