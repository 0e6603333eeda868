// SPDX-License-Identifier: GPL-3.0-or-later
#include "quickpick/pick_file_dialogue.h"

#include "store/pick_file.h"
#include "ui/boxes.h"
#include "ui/colours.h"
#include "ui/dialogs.h"
#include "platform/files.h"
#include "ui/screen.h"

namespace quickpick {

namespace {

constexpr const char* kPickExtension = ".PIK";
constexpr const char* kToReenter = "Press any key to reenter...";

// Only y or Y saves; any other key counts as no.
bool AnswersYes(int key) { return key == 'y' || key == 'Y'; }

ui::LineReader NameReader(const ui::Console& console) {
  const ui::Rect& box = layout::kNameBox;
  ui::LineReader reader;
  reader.left = box.left;
  reader.top = box.top;
  reader.right = box.right;
  reader.bottom = box.bottom;
  reader.boxAttr = ui::Colour(console, ui::Role::NameBox);
  reader.fieldAttr = ui::Colour(console, ui::Role::NameField);
  reader.promptCol = layout::kNamePromptCol;
  reader.promptRow = layout::kNameRow;
  reader.prompt = "Save numbers to what file name? ";
  reader.fieldCol = layout::kNameFieldCol;
  reader.fieldRow = layout::kNameRow;
  reader.width = layout::kNameWidth;
  reader.fill = ui::NameFieldFill(console);
  reader.capitals = true;
  return reader;
}

store::PickFileImage RecordOf(const std::vector<int>& numbers) {
  store::PickSet set;
  // A quick pick number is at most 99, so the cast to a byte loses nothing.
  for (int n : numbers) set.numbers.push_back(static_cast<std::uint8_t>(n));
  return store::EncodePickFile(set);
}

// False, after saying why, when the name cannot be used.
bool NameUsable(ui::Console& console, const std::string& typed) {
  switch (PickFileNameProblem(typed)) {
    case NameProblem::None: return true;
    case NameProblem::Empty:
      ui::MessageBox(console, "Please type a name for the file.", "", kToReenter);
      return false;
    case NameProblem::ForbiddenCharacter:
      ui::MessageBox(console, "A file name cannot hold the", "characters / \\ * ? or control codes.", kToReenter);
      return false;
  }
  return false;
}

// Returns false only when the file was not written, which sends SavePickFile back to the name
// prompt. A write the disk did not confirm still counts as saved, after a notice.
bool WritePickFile(frame::Program& program, const std::string& name, const std::vector<int>& numbers) {
  platform::FileSystem& files = program.platform.files;
  const store::PickFileImage record = RecordOf(numbers);
  const platform::WholeWrite written = platform::WriteFileWhole(files, name, record.data(), record.size());
  // The error has to be read before clearError wipes it, and it is cleared after a success too so
  // that nothing stale is left for later file calls.
  const bool diskFull = files.error() == platform::doserr::kDiskFull;
  files.clearError();
  if (written && !written.confirmed()) {
    ui::MessageBox(program.console, "The pick file was saved, but the", "disk did not confirm it was written.",
                   "Press any key to continue...");
  }
  if (written) return true;
  // The second line reads LUCKY.PIK: the disk is full. or, for any other failure, just LUCKY.PIK
  // and a full stop.
  ui::MessageBox(program.console, "There was an error writing the file",
                 name + (diskFull ? ": the disk is full." : "."), kToReenter);
  return false;
}

}  // namespace

NameProblem PickFileNameProblem(std::string_view typed) {
  if (typed.empty()) return NameProblem::Empty;
  for (char c : typed) {
    // char may be signed; without the cast, characters above 127 would be negative, pass the test
    // for codes below 32 and be refused as control codes.
    const auto code = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || c == '*' || c == '?' || code < 32 || code == 127) {
      return NameProblem::ForbiddenCharacter;
    }
  }
  return NameProblem::None;
}

// Does not check the name, so PickFileNameProblem has to accept it first, as SavePickFile arranges
// through NameUsable.
std::string PickFileName(std::string_view typed) { return ui::UpperCase(typed) + kPickExtension; }

void SavePickFile(frame::Program& program, const std::vector<int>& numbers) {
  ui::Console& console = program.console;
  console.showCursor();
  console.beep();
  console.placeCursor(layout::kQuestionCursorCol, layout::kQuestionCursorRow);
  const ui::Rect& question = layout::kSaveQuestion;
  const int answer = ui::PromptBox(console, question.left, question.top, question.right, question.bottom,
                                   "Do you want to save these numbers? (y/n)  ",
                                   ui::Colour(console, ui::Role::PickedNumber));
  if (!AnswersYes(answer)) {
    console.hideCursor();
    return;
  }
  // Built once, as the box, colours and prompt stay the same for each attempt.
  const ui::LineReader reader = NameReader(console);
  for (;;) {
    console.showCursor();
    // Fresh each round, so a refused name is not offered again for editing.
    std::string typed;
    const bool entered = ui::ReadLine(console, reader, typed);
    console.hideCursor();
    if (!entered) return;
    // Both a refused name and a failed write ask again; the loop ends on a saved file or when
    // ReadLine reports that nothing was entered.
    if (!NameUsable(console, typed)) continue;
    if (WritePickFile(program, PickFileName(typed), numbers)) break;
  }
  console.hideCursor();
}

}  // namespace quickpick
