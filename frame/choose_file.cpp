// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/choose_file.h"

#include <optional>
#include <string>

#include "frame/conventions.h"
#include "frame/file_messages.h"
#include "ui/colours.h"
#include "ui/dialogs.h"

namespace frame {

namespace {

// Puts the file picker on the screen together with a two-line hint and, when asked, an Esc legend
// on row 25. ChooseFile hands the picker's result on unchanged and shows no error of its own;
// ReportPickerUnavailable turns the outcome of a failed start into a box.
constexpr int kEscCol = 3;
constexpr int kEscActionCol = 6;

ui::Popup OpenHintBox(ui::Console& console, const std::array<std::string_view, 2>& hint) {
  const std::uint8_t attr = ui::Colour(console, ui::Role::MessageBox);
  ui::Popup box = ui::OpenFramedPopup(console, kFileHintBox, ui::FrameStyle::Single, attr);
  console.screen.writeCentred(kFileHintBox, kFileHintBox.top + 1, hint[0], attr);
  console.screen.writeCentred(kFileHintBox, kFileHintBox.top + 2, hint[1], attr);
  return box;
}

}  // namespace

picker::PickResult ChooseFile(Program& program, const FileChoice& choice) {
  ui::Console& console = program.console;
  // Kept at function scope so that the legend outlives the block that opens it and stays up while
  // the picker runs. Left empty, it does not touch row 25.
  std::optional<ui::Popup> legendRow;
  if (!choice.escAction.empty()) {
    legendRow.emplace(OpenRow25(console));
    console.screen.write(kEscCol, kStatusRow, "Esc", ui::Colour(console, ui::Role::KeyName));
    console.screen.write(kEscActionCol, kStatusRow, choice.escAction, ui::Colour(console, ui::Role::KeyAction));
  }
  const ui::Popup hint = OpenHintBox(console, choice.hint);
  std::string path = program.platform.files.currentDirectory();
  return picker::FilePicker(console, program.platform.files, program.platform.memory, program.picker, path,
                            std::string(choice.mask));
}

// Shortage of memory is tested first and ignores both box and lastLine. Whatever else is passed is
// worded as a directory error, so call this only after a failure.
void ReportPickerUnavailable(ui::Console& console, picker::PickOutcome why, BoxKind box, std::string_view lastLine) {
  if (why == picker::PickOutcome::NotEnoughMemory) {
    NotEnoughMemoryBox(console);
    return;
  }
  if (box == BoxKind::Message) {
    ui::MessageBox(console, "There was an error reading the", "directory.", lastLine);
  } else {
    ui::ErrorBox(console, "There was an error reading the", "directory.", lastLine);
  }
}

}  // namespace frame
