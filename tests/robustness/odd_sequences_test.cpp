// SPDX-License-Identifier: GPL-3.0-or-later
// Hand-written key sequences a hurried or curious user produces: Esc storms, End at once, Alt-D, help in
// every form, very long typing, the mouse, odd key codes, the picker's pages with one file, and file
// faults at chosen moments. Each runs from the starting directories it suits and must leave the program
// and the files whole; some must also end the program by themselves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monkey_checks.h"

namespace robustness {
namespace {

using namespace platform::key;

// Both keys have the same value; the two names record which wait takes the key. This one is spent
// on the title screen, so nearly every script starts with it, and without it the first real key
// would be lost there.
constexpr int kTitleKey = 'x';
// Spent on a message or an end wait. If a message stops appearing, or a new one is added, this key
// goes to the next form or menu instead and every later key of the script is out of step.
constexpr int kAnyKey = 'x';

// How the run must end, besides leaving everything whole.
enum class Expect {
  // The strictest ending: the test wants Ending::Quit, reached before the script ran out, with a
  // session count of exactly 1.
  Quits,       // by Quit, within the script, in one session
  // The test wants Ending::Early before the script ran out. It prints the session count on failure
  // but does not limit it, because a long script can run through start-up more than once.
  EndsEarly,   // during start-up, within the script (every session, when the script holds several)
  // Neither branch of the test looks at the outcome, so such a case rests on the checks inside
  // RunAndCheck alone.
  LeavesWhole  // nothing more
};

// Builds a key sequence as one chain: every method appends to steps and returns the same object,
// so the order of the calls is the order of the keys. A chain on a temporary Script must be
// copied, or its steps taken, before the full expression ends, as the returned reference dies with
// the temporary.
struct Script {
  std::vector<Step> steps;
  Script& keys(std::initializer_list<int> codes) {
    for (int code : codes) steps.push_back(KeyStep(code));
    return *this;
  }
  Script& each(const std::vector<int>& codes) {
    for (int code : codes) steps.push_back(KeyStep(code));
    return *this;
  }
  Script& repeat(int key, int times) {
    for (int i = 0; i < times; ++i) steps.push_back(KeyStep(key));
    return *this;
  }
  Script& typed(const std::string& text) {
    // The cast keeps a byte above 127 positive where char is signed; without it such a byte would
    // become a negative key code. No Enter is added, so callers send it themselves.
    for (char c : text) steps.push_back(KeyStep(static_cast<unsigned char>(c)));
    return *this;
  }
  Script& fault(Fault f) {
    // A fault is a step of its own between the keys, so its place in the chain chooses the moment.
    // Scripts that need working files afterwards add Fault::Healthy as a later step.
    steps.push_back(FaultStep(f));
    return *this;
  }
  // Month, day and year typed into the date fields, Enter after each.
  Script& date(const std::string& month, const std::string& day, const std::string& year) {
    // date("05", "07", "89") becomes nine steps: 0, 5, Enter, 0, 7, Enter, 8, 9, Enter.
    return typed(month).keys({kEnter}).typed(day).keys({kEnter}).typed(year).keys({kEnter});
  }
};

// Quick Picks up to the save question: 6 numbers, all of them random, in the range 32 and up.
Script QuickPickToTheQuestion(Script script) {
  // Twelve steps: F3, the total 6 and its Enter, two more Enters, five Enters, then 6 and Enter.
  // The script comes in by value, so the caller's prefix is extended in a copy. The save question
  // is left unanswered, and callers append 'y' and a name.
  return script.keys({kF3, '6', kEnter, kEnter, kEnter}).repeat(kEnter, 5).keys({'6', kEnter});
}

// One script with the starting directories it is run from, a separate run for each. The name ends
// up in the failure message together with the start's name, so it has to tell the cases apart.
struct OddCase {
  std::string name;
  std::vector<Start> starts;
  std::vector<Step> steps;
  Expect expect;
};

// Starts from which the title key leads to the MainMenu without a picker or a first configuration
// in between. The storm that uses this list must quit in one session, so a start that asks for
// anything more first does not belong here.
const std::vector<Start> kOneLottery = {Start::Sample,       Start::EmptyLottery, Start::PickThree,
                                        Start::OddDates,     Start::OddRecords,   Start::FreeListLoop,
                                        Start::FreeListIntoDrawing, Start::NearlyFull};
// Starts that show the picker right after the title key, so a script for them sends its picker
// keys without F8.
const std::vector<Start> kPickerAtStart = {Start::TwoLotteries, Start::Mixed,             Start::CaseTwins,
                                           Start::ManyFiles,    Start::NestedDirectories, Start::OddFileKinds};
// Unlike kOneLottery this holds Start::Empty, where the title key leads to the first
// configuration. The same keys therefore take different paths from start to start, and the cases
// using this list expect no more than LeavesWhole.
const std::vector<Start> kEveryLottery = {Start::Sample,   Start::EmptyLottery, Start::PickThree, Start::OddDates,
                                          Start::OddRecords, Start::ZeroNumbers, Start::NearlyFull, Start::Empty};
const std::vector<int> kMouse = {kMouseUp, kMouseDown, kMouseLeft, kMouseRight, kRightButton, kLeftButton};
// Twenty codes, including 0 and 255, the two ends of the byte range. They are sent one after
// another in this order.
const std::vector<int> kOddCodes = {0, 1, 2, 7, 10, 12, 127, 134, 142, 159, 161, 186, 197, 198, 202, 204, 206, 212, 230, 255};

// Esc many times at each prompt of every function reached from the MainMenu; the menus need Enter on
// their last item to be left.
Script EscStorms(Script script) {
  // Each line counts on the one before having come back to the MainMenu. The F1 and F2 lines add
  // an Enter after their ten Escs to leave a menu; the F3, F6, F7 and F8 lines need none. The
  // closing Esc and Enter leave the MainMenu, which is what Expect::Quits depends on.
  script.repeat(kEsc, 10)
      .keys({kF1}).repeat(kEsc, 10).keys({kEnter})
      .keys({kF1, '1'}).repeat(kEsc, 10).keys({kEnter})
      .keys({kF1, '2'}).repeat(kEsc, 10).keys({kEnter})
      .keys({kF1, '3'}).repeat(kEsc, 10).keys({kEnter})
      .keys({kF2}).repeat(kEsc, 10).keys({kEnter})
      .keys({kF2, '4'}).repeat(kEsc, 10).keys({kEnter})
      .keys({kF3}).repeat(kEsc, 10)
      .keys({kF6}).repeat(kEsc, 10)
      .keys({kF7}).repeat(kEsc, 10)
      .keys({kF8}).repeat(kEsc, 10)
      .keys({kEsc, kEnter});
  return script;
}

// The same odd keys in the MainMenu, the UpdateMenu, the forms, the date prompt, the picker and the
// configuration form.
Script Everywhere(const std::vector<int>& odd) {
  // Seven batches of the same codes, each after the keys that open the next place. Esc, and '4'
  // for the UpdateMenu, first close the place before, so a code that opened or closed something
  // would shift the rest. This is why callers expect LeavesWhole and not a clean quit.
  return Script()
      .keys({kTitleKey}).each(odd)
      .keys({kF1}).each(odd)
      .keys({'1'}).each(odd)
      .keys({kEnd, kAnyKey, kEsc, '3'}).each(odd)
      .keys({kEsc, '4', kF8}).each(odd)
      .keys({kEsc, kF7}).each(odd)
      .keys({kEsc, kF6}).each(odd)
      .keys({kEsc, kEsc, kEnter});
}

std::vector<OddCase> Cases() {
  // Each row copies the steps out of a temporary Script inside the push_back expression, so
  // nothing in the table refers to a builder that is already gone.
  std::vector<OddCase> cases;
  cases.push_back({"Esc storms at every prompt", kOneLottery, EscStorms(Script().keys({kTitleKey})).steps,
                   Expect::Quits});
  // In Mixed the first entry is a damaged file, so the functions refuse at once and the storms run ahead.
  const Script fromPicker = EscStorms(Script().keys({kTitleKey}).repeat(kEsc, 10).keys({kEnter}));
  // Ten Escs go to the picker before the Enter that takes its current entry, and the ordinary
  // storm then starts from the MainMenu. The run can quit within one session only if those Escs
  // neither end the program nor use up the Enter.
  cases.push_back({"Esc storms from the start-up picker", {Start::TwoLotteries, Start::CaseTwins}, fromPicker.steps,
                   Expect::Quits});
  cases.push_back({"Esc storms from the start-up picker on a damaged file", {Start::Mixed}, fromPicker.steps,
                   Expect::LeavesWhole});
  // With the title key this makes 32 keys, enough for more than one start-up. Whatever number of
  // sessions they fill, the last ending must still be an early one, before the keys run out.
  cases.push_back({"Esc storm in the first configuration", {Start::Empty},
                   Script().keys({kTitleKey}).repeat(kEsc, 31).steps, Expect::EndsEarly});
  // There is no title key here: the first Esc itself answers the title screen, and the others meet
  // whatever a damaged file brings up.
  cases.push_back({"Esc storm on the title screen of a damaged file", {Start::ShortFile, Start::PickEight},
                   Script().repeat(kEsc, 30).steps, Expect::EndsEarly});

  // From Start::Empty the End after the title key lands in the first configuration form, elsewhere
  // in the MainMenu. The walk then goes through the UpdateMenu's items 1, 2 and 3, through F6 and
  // F7, and back to item 1, so adding is tried again after the configuration has been accepted.
  cases.push_back({"End at once in every form", kEveryLottery,
                   Script()
                       .keys({kTitleKey, kEnd, kF1, '1', kEnd, kAnyKey, kEnd, kAnyKey, kEnd, kAnyKey, kEsc})
                       .keys({'2', kEnd, kEnd, kAnyKey, kEsc, '3', kEnd, 'y', kAnyKey, kEsc, '4'})
                       .keys({kF6, kEnd, kF7, kEnd, 'y', kF1, '1', kEnd, kAnyKey, kEsc, '4'})
                       .steps,
                   Expect::LeavesWhole});
  // Alt-D comes directly before each End, so End accepts whatever Alt-D left in the fields. Item 2
  // gets the pair twice, and the closing F8 and Enter choose a lottery again after all of it.
  cases.push_back({"Alt-D then End in every form", kEveryLottery,
                   Script()
                       .keys({kTitleKey, kAltD, kEnd, kF1, '1', kAltD, kEnd, kAnyKey, kEsc})
                       .keys({'2', kAltD, kEnd, kAltD, kEnd, kAnyKey, kEsc, '3', kAltD, kEnd, 'y', kAnyKey, kEsc, '4'})
                       .keys({kF6, kAltD, kEnd, kF7, kAltD, kEnd, 'y', kAnyKey, kF8, kEnter})
                       .steps,
                   Expect::LeavesWhole});
  // The key that closes the help goes on to the form: Home there moves the cursor, Esc abandons the form,
  // and F1 handed back is not taken a second time.
  cases.push_back({"help then Esc in every form", {Start::Sample, Start::EmptyLottery, Start::PickThree},
                   Script()
                       .keys({kTitleKey, kF1, '1', kF1, kHome, kEsc, '2', kF1, kHome, kEsc, '3', kF1, kEsc})
                       .keys({kEsc, kEnter, kF6, kF1, kHome, kEsc, kF7, kF1, kF1, kEsc, kEsc, kEnter})
                       .steps,
                   Expect::Quits});
  // Home closes the first help and reaches the form as a cursor key. The one Esc at the end does
  // two jobs: it closes the second help and then abandons the form, which ends the start-up
  // without another key.
  cases.push_back({"help then Esc in the first configuration", {Start::Empty},
                   Script().keys({kTitleKey, kF1, kHome, kF1, kEsc}).steps, Expect::EndsEarly});
  // The cursor is driven 100 places right and left, so it runs against both ends of a field, and
  // deleting goes on for 50 keys each way. The 300 nines sent to F6 have more digits than a 64-bit
  // integer can hold, and the second visit sends the negative "-5".
  cases.push_back({"very long typing into every field", kEveryLottery,
                   Script()
                       .keys({kTitleKey, kF1, '1'})
                       .repeat('7', 300).keys({kTab}).repeat('8', 300).repeat(kRight, 100).repeat(kLeft, 100)
                       .keys({kIns}).repeat('9', 100).repeat(kDel, 50).repeat(kBackspace, 50)
                       .typed("-.Ee-.Ee").keys({kTab}).repeat('.', 40).keys({kHome, kEnd, kAnyKey, kEsc, '4'})
                       .keys({kF7}).repeat('A', 500).keys({kTab}).repeat('9', 500).keys({kTab}).repeat('-', 50)
                       .keys({kTab}).repeat('E', 50).keys({kEnd, 'y', kAnyKey})
                       .keys({kF6}).repeat('9', 300).keys({kEnd, kF6}).typed("-5").keys({kEnd})
                       .steps,
                   Expect::LeavesWhole});
  // Six codes in seven places give 42 mouse keys. From Start::Empty the first of them meet the
  // configuration form instead of the MainMenu.
  cases.push_back({"mouse codes everywhere", {Start::Sample, Start::TwoLotteries, Start::Mixed, Start::Empty},
                   Everywhere(kMouse).steps, Expect::LeavesWhole});
  // Twenty codes in seven places give 140 odd keys.
  cases.push_back({"odd key codes everywhere", {Start::Sample, Start::PickThree, Start::Mixed, Start::Empty},
                   Everywhere(kOddCodes).steps, Expect::LeavesWhole});
  // Here the codes all go to the MainMenu. Only Esc and Enter follow, so if a single code opened a
  // function those two keys would not be enough to quit, and Expect::Quits would fail.
  cases.push_back({"odd key codes are ignored where nothing takes them", {Start::Sample, Start::EmptyLottery},
                   Script().keys({kTitleKey}).each(kOddCodes).keys({kEsc, kEnter}).steps, Expect::Quits});
  // With one file no page can turn and no cursor key has anywhere to go, yet the list must keep a
  // valid entry: the Enter after the last PgDn has to take it, so that Esc and Enter then quit.
  cases.push_back({"PgUp and PgDn in the picker with one file", {Start::Sample, Start::EmptyLottery},
                   Script()
                       .keys({kTitleKey, kF8, kPgDn, kPgDn, kPgUp, kPgUp, kPgUp, kEnd, kHome, kUp, kDown})
                       .keys({kLeft, kRight, kPgDn, kEnter, kEsc, kEnter})
                       .steps,
                   Expect::Quits});
  // The same movement without F8, as the picker is already open. The entry under the cursor at the
  // end differs between the starts and may be a damaged file, so a quit is not demanded.
  cases.push_back({"PgUp and PgDn in the start-up picker", kPickerAtStart,
                   Script()
                       .keys({kTitleKey, kPgDn, kPgDn, kPgUp, kPgUp, kEnd, kHome, kUp, kDown, kLeft, kRight})
                       .keys({kPgDn, kEnter, kEsc, kEnter})
                       .steps,
                   Expect::LeavesWhole});
  // The walk goes on in a second picker opened with F8 from inside the program. F1, 1 and End then
  // try the add form on whatever lottery the walk has ended with, and F8 opens the picker a third
  // time.
  cases.push_back({"walking through the directories of the picker", {Start::NestedDirectories, Start::OddFileKinds},
                   Script()
                       .keys({kTitleKey, kRight, kRight, kEnter, kRight, kEnter, kDown, kEnter, kLeft, kEnter})
                       .keys({kHome, kEnter, kRight, kEnter, kEsc, kF8, kRight, kRight, kEnter, kUp, kEnter})
                       .keys({kF1, '1', kEnd, kAnyKey, kEsc, '4', kF8, kEnd, kEnter, kEnter})
                       .steps,
                   Expect::LeavesWhole});

  // 'y' answers the save question that the helper stops at. After the name only Esc and Enter are
  // left, so the save must return to the MainMenu without asking for another key.
  cases.push_back({"a quick pick saved", {Start::Sample, Start::EmptyLottery, Start::OddDates},
                   QuickPickToTheQuestion(Script().keys({kTitleKey})).keys({'y'}).typed("lucky")
                       .keys({kEnter, kEsc, kEnter}).steps,
                   Expect::Quits});
  // The script stops after the name, as the starts need different keys from there on. Leaving the
  // program then happens after the script, which LeavesWhole allows.
  cases.push_back({"a quick pick from every lottery", kEveryLottery,
                   QuickPickToTheQuestion(Script().keys({kTitleKey})).keys({'y'}).typed("lucky").keys({kEnter}).steps,
                   Expect::LeavesWhole});
  // Four attempts are each followed by a key for a message: a slash, a backslash (the C++ escape
  // types a single one), an empty name, and a long run of Q with wildcards at its end. The final
  // "..." has no such key, so the quit works only if that name brings up no message.
  cases.push_back({"odd names for a pick file", {Start::Sample},
                   QuickPickToTheQuestion(Script().keys({kTitleKey}))
                       .keys({'y'}).typed("a/b").keys({kEnter, kAnyKey}).typed("..\\x").keys({kEnter, kAnyKey})
                       .keys({kEnter, kAnyKey}).repeat('Q', 20).keys({kBackspace}).typed("*?").keys({kEnter, kAnyKey})
                       .typed("...").keys({kEnter, kEsc, kEnter})
                       .steps,
                   Expect::Quits});
  // The statistics menu's item 6 is opened and left before F3, so the plain Enters of the helper
  // run after the summary has been shown, not on a freshly started program.
  cases.push_back({"a quick pick with the counts the drawing summary suggests", kEveryLottery,
                   QuickPickToTheQuestion(Script().keys({kTitleKey, kF2, '6', kEsc, kEsc, kEsc, kEsc, kEnter}))
                       .keys({'y'}).typed("summary").keys({kEnter}).steps,
                   Expect::LeavesWhole});
  // The helper reaches its question with nine Enters, so sixty more go round several times.
  // Wherever the last one stops, two Escs and an Enter must be enough to quit.
  cases.push_back({"Enter through pass after pass of Quick Picks", {Start::Sample, Start::EmptyLottery},
                   Script().keys({kTitleKey, kF3, '6', kEnter}).repeat(kEnter, 60).keys({kEsc, kEsc, kEnter}).steps,
                   Expect::Quits});
  // The counts typed include 999, -1, 99, 0, 50 and -3, so too large, negative and zero entries
  // all reach the prompts, with odd codes and mouse codes sent between them.
  cases.push_back({"help, Alt-D and odd keys in Quick Picks", {Start::Sample, Start::PickThree},
                   Script()
                       .keys({kTitleKey, kF3, kF1, kHome, '9', '9', '9', kAltD, '4', kEnter}).each(kOddCodes)
                       .keys({'2', kEnter, '2', kEnter, '1', kEnter, '-', '1', kEnter}).each(kMouse)
                       .keys({'9', '9', kEnter, '1', kEnter, kEnter, kEnter, '1', kEnter, '0', kEnter, '5', '0'})
                       .keys({kEnter, '-', '3', kEnter, '1', '5', kEnter, kEnter, kEnter, kEnter})
                       .steps,
                   Expect::LeavesWhole});

  // Every statistics report paged, printed at a page prompt and at its end, and left; odd keys at the
  // page prompts and the end waits.
  cases.push_back({"every statistics report paged and printed", kEveryLottery,
                   Script()
                       .keys({kTitleKey, kF2, '1', ' ', kF1, kF10, '1', kF10, '2', kEnter, ' ', kF10})
                       .keys({'3', ' ', kF10, '4', kEnter, kF10, '5', ' ', ' ', kEsc, kEsc})
                       .keys({'6', kAnyKey, ' ', ' ', ' ', kF10, '6', kAnyKey, kEsc, kEsc, kEsc, kEnter})
                       .keys({kF2}).each(kOddCodes).keys({'6', kAnyKey}).each(kOddCodes).keys({kEsc, kEsc, kEnter})
                       .steps,
                   Expect::LeavesWhole});

  // File faults at chosen moments.
  for (Fault fault : {Fault::WritesKeepFailing, Fault::DiskFull, Fault::CreateFails, Fault::CloseFails}) {
    // The enum's number in the name tells the four cases apart. The fault starts after 'y' and
    // before the name, so the first "lucky" fails and a key answers the message. With healthy
    // files the same name is typed again, and the quit needs the prompt to have come back and
    // taken it.
    cases.push_back({"a pick file written while the files fail (" + std::to_string(static_cast<int>(fault)) + ")",
                     {Start::Sample},
                     QuickPickToTheQuestion(Script().keys({kTitleKey}))
                         .keys({'y'}).fault(fault).typed("lucky").keys({kEnter, kAnyKey}).fault(Fault::Healthy)
                         .typed("lucky").keys({kEnter, kEsc, kEnter})
                         .steps,
                     Expect::Quits});
  }
  // The date is typed while the files still work, so the fault first meets what End sets off. Six
  // keys answer messages under the fault and three more follow once the files are healthy.
  cases.push_back({"writes keep failing while adding", {Start::Sample, Start::EmptyLottery, Start::FreeListLoop},
                   Script()
                       .keys({kTitleKey, kF1, '1'}).date("05", "07", "89").fault(Fault::WritesKeepFailing)
                       .keys({kEnd}).repeat(kAnyKey, 6).fault(Fault::Healthy).repeat(kAnyKey, 3)
                       .keys({kEsc, kEsc, '4', kEsc, kEnter})
                       .steps,
                   Expect::LeavesWhole});
  // 01/01/88 is looked up before the fault is set, so the disk fills only during the writing that
  // 'y' starts. Set earlier, the fault could fall on a step other than the deletion.
  cases.push_back({"the disk fills while the header of a deletion is written", {Start::Sample},
                   Script()
                       .keys({kTitleKey, kF1, '3'}).date("01", "01", "88").fault(Fault::DiskFullSoon)
                       .keys({'y'}).repeat(kAnyKey, 4).fault(Fault::Healthy).repeat(kAnyKey, 2)
                       .keys({kEsc, '4', kEsc, kEnter})
                       .steps,
                   Expect::LeavesWhole});
  // The fault comes after the title key and before End, the key that accepts the form and has the
  // new lottery written.
  cases.push_back({"the disk is full for the first configuration", {Start::Empty},
                   Script()
                       .keys({kTitleKey}).fault(Fault::DiskFull).keys({kEnd}).repeat(kAnyKey, 4)
                       .fault(Fault::Healthy).repeat(kAnyKey, 3)
                       .steps,
                   Expect::LeavesWhole});
  // Set ahead of the title key, since a fault after it could miss the reading done at start-up.
  // The one key that follows answers the message.
  cases.push_back({"the directory cannot be read at start-up", {Start::Sample, Start::TwoLotteries, Start::Empty},
                   Script().fault(Fault::DirectoryUnreadable).keys({kTitleKey, kAnyKey}).steps, Expect::EndsEarly});
  // The fault falls between the title key and the Enter that takes an entry. Once the files are
  // healthy, F8 and Enter choose again and the add form is tried, so a failed choice must not
  // spoil a later one.
  cases.push_back({"reads fail in the start-up picker", {Start::TwoLotteries, Start::Mixed},
                   Script()
                       .keys({kTitleKey}).fault(Fault::ReadsKeepFailing).keys({kEnter}).repeat(kAnyKey, 5)
                       .fault(Fault::Healthy).keys({kF8, kEnter, kF1, '1', kEnd, kAnyKey, kEsc, '4'})
                       .steps,
                   Expect::LeavesWhole});
  // Fault::Healthy does not follow, so memory stays short for the whole script. The keys after
  // each function key answer the messages it may bring up.
  cases.push_back({"memory runs short at start-up and in the picker", {Start::Sample, Start::TwoLotteries},
                   Script()
                       .fault(Fault::MemoryTight).keys({kTitleKey, kAnyKey, kAnyKey, kF8, kAnyKey, kF6, kAnyKey})
                       .keys({kF1, kAnyKey, kAnyKey, kF2, kAnyKey, kAnyKey})
                       .steps,
                   Expect::LeavesWhole});

  // Number Systems and the Winner's Circle: every slot played, saved and printed, edits, faults while
  // writing, and the shipped file copied in. TwoLotteries starts in the picker: Enter takes its first lottery.
  for (const bool picker : {false, true}) {
    // The four cases below are built once for each way of starting, and the three starts without a
    // picker share one script.
    const std::vector<Start> starts =
        picker ? std::vector<Start>{Start::TwoLotteries} : std::vector<Start>{Start::Systems, Start::OddSystems, Start::Sample};
    // Keeps the names of the two rounds distinct in failure messages.
    const std::string from = picker ? " (after the start-up picker)" : "";
    // The return type is deduced as Script, not Script&, so the chain on the temporary is copied
    // out. Declaring a reference as the return type would leave it dangling.
    auto begin = [picker] { return picker ? Script().keys({kTitleKey, kEnter}) : Script().keys({kTitleKey}); };
    Script playEverySlot = begin().keys({kF4});
    for (const int slot : {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'U'}) {
      // Ten keys a slot. The two Escs must lead back to the menu where '1' plays the next slot; a
      // slot that needs one key more or less puts all later slots out of step.
      playEverySlot.keys({'1', slot, kEnter, kAnyKey, kAnyKey, kF8, kEnter, kAnyKey, kEsc, kEsc});
    }
    // '3' leaves the Number Systems menu, so F5 reaches the MainMenu and opens the tickets saved
    // by the loop above.
    playEverySlot.keys({'3', kF5, kEnter, kAnyKey, kAnyKey, kAnyKey, kF10, kEsc, kEnter});
    cases.push_back({"every slot played, saved and printed" + from, starts, playEverySlot.steps, Expect::LeavesWhole});
    // Positions are typed as two digits each, so "00" is a position of zero and "0101" the same
    // position twice. After the key for the refusal the lines are typed again, and the slot is
    // saved with 'y' at the end.
    cases.push_back({"a slot edited with refused positions, then saved" + from, starts,
                     begin()
                         .keys({kF4, '2', 'C'}).typed("5").keys({kTab}).typed("8").keys({kEnd})
                         .typed("010203040506").keys({kTab}).typed("00").keys({kTab}).typed("0101").keys({kEnd})
                         .keys({kAnyKey}).typed("080706050403").keys({kEnd, kAnyKey}).typed("020304050607")
                         .keys({kTab, kTab, kTab}).typed("030405060708").keys({kEnd, 'y', kAnyKey, '3'})
                         .steps,
                     Expect::LeavesWhole});
    // F4 comes before the fault, so the menu opens with working files. The fault then lasts
    // through both the ticket save and the save of slot B, and is lifted just before the menu is
    // left.
    cases.push_back({"writes keep failing while tickets and a slot are saved" + from, starts,
                     begin()
                         .keys({kF4}).fault(Fault::WritesKeepFailing)
                         .keys({'1', 'A', kEnter, kAnyKey, kAnyKey, kF9, kEnter, kAnyKey, kEnter, kAnyKey, kEsc})
                         .keys({'2', 'B'}).typed("1").keys({kTab}).typed("6").keys({kEnd}).typed("010203040506")
                         .keys({kEnd, 'y', kAnyKey}).fault(Fault::Healthy).keys({'3'})
                         .steps,
                     Expect::LeavesWhole});
    // The copy is made when F4 opens Number Systems, so the fault has to precede that key. The
    // second F4, on a healthy disk, must open the menu for the edit of slot A after the failed
    // attempt.
    cases.push_back({"the disk is full when the shipped wheel file is copied in" + from, starts,
                     begin()
                         .fault(Fault::DiskFull).keys({kF4, kAnyKey})
                         .fault(Fault::Healthy).keys({kF4, '2', 'A'}).typed("2").keys({kTab}).typed("9")
                         .keys({kEnd}).typed("0102030405060708").keys({kTab}).typed("0908070605040302")
                         .keys({kEnd, 'y', '3'})
                         .steps,
                     Expect::LeavesWhole});
  }
  // The first visit sets the fault after F5 and before the Enter that takes a ticket file, so
  // reading breaks off partway. The second visit starts with every read failing. Printing with F10
  // is tried both times.
  cases.push_back({"reads fail in the middle of a ticket file", {Start::Systems, Start::OddSystems},
                   Script()
                       .keys({kTitleKey, kF5}).fault(Fault::ThirdReadFails)
                       .keys({kEnter, kAnyKey, kAnyKey, kAnyKey, kF10, kAnyKey})
                       .fault(Fault::ReadsKeepFailing).keys({kF5, kEnter, kAnyKey, kAnyKey, kF10, kAnyKey})
                       .fault(Fault::Healthy)
                       .steps,
                   Expect::LeavesWhole});
  return cases;
}

// Runs every script from each of its starts. The expectations do not stop the test, so one bad
// ending still lets the remaining cases run.
TEST(OddSequences, LeaveTheProgramAndTheFilesWhole) {
  for (const OddCase& c : Cases()) {
    for (Start start : c.starts) {
      // Crashes, hangs and damaged files are checked in here for every case; the outcome is needed
      // only for the stricter endings below.
      const Outcome outcome = RunAndCheck(c.name, start, c.steps);
      const std::string where = c.name + " from " + StartName(start);
      if (c.expect == Expect::Quits) {
        // endedWhileDraining is set when the program ended only while being led out after the
        // script, so a quit of that kind does not count.
        EXPECT_TRUE(outcome.ending == Ending::Quit && !outcome.endedWhileDraining && outcome.sessions == 1)
            << where << ": ended " << EndingName(outcome.ending) << (outcome.endedWhileDraining ? " while leaving" : "")
            << " after " << outcome.sessions << " session(s)";
      } else if (c.expect == Expect::EndsEarly) {
        // The number of sessions appears in the message but not in the condition, unlike for
        // Quits.
        EXPECT_TRUE(outcome.ending == Ending::Early && !outcome.endedWhileDraining)
            << where << ": ended " << EndingName(outcome.ending) << (outcome.endedWhileDraining ? " while leaving" : "")
            << " after " << outcome.sessions << " session(s)";
      }
    }
  }
}

}  // namespace
}  // namespace robustness
