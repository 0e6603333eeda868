// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/file_messages.h"

#include <cstdint>

#include "ui/colours.h"
#include "ui/dialogs.h"

namespace frame {

namespace {

constexpr const char* kToMenu = "Press any key to return to the menu...";
constexpr const char* kToContinue = "Press any key to continue...";

struct BoxText {
  const char* line1;
  const char* line2;
  const char* line3;
};

BoxText TextOf(store::FileProblem problem) {
  using store::FileProblem;
  switch (problem) {
    case FileProblem::CreateFailed: return {"There was an error writing to the", "data file.", kToMenu};
    case FileProblem::OpenFailed: return {"There was an error opening the", "lottery data file.", kToMenu};
    case FileProblem::ReadFailed: return {"There was an error reading the", "lottery data file.", kToContinue};
    case FileProblem::WriteFailed:
      return {"There was an error writing to the", "data file. Some data may be lost.", kToContinue};
    case FileProblem::HeaderRetry:
      return {"There was an error writing", "to the lottery data file.", "Press any key to retry..."};
    case FileProblem::DamagedCount: return {"The lottery data file is damaged:", "its record count is wrong.", kToMenu};
    case FileProblem::TooManyNumbers:
      return {"This lottery draws more than 7", "numbers, which cannot be served.", kToMenu};
    case FileProblem::NumbersTooHigh: return {"This lottery has numbers above 99,", "which cannot be served.", kToMenu};
    // Two programs changing one file would overwrite each other's drawings.
    case FileProblem::InUse: return {"The lottery data file is in use by", "another program: try again later.", kToMenu};
    // The records past the header's count are not part of the file (a crash between a record and its
    // header, or a disk that filled up in the middle of a record); the next drawing added overwrites them.
    case FileProblem::IgnoredTail:
      return {"The lottery data file is damaged:", "data past its record count is ignored.", kToContinue};
    case FileProblem::FileFull: return {"The lottery data file is full:", "no more drawings can be added.", kToContinue};
    // The rename has been made: the file is saved, only the flush of its directory failed.
    case FileProblem::NotConfirmed:
      return {"The data file was created, but the", "disk did not confirm it was written.", kToContinue};
    case FileProblem::NotEnoughMemory: break;
  }
  return {"", "", ""};
}

}  // namespace

void NotEnoughMemoryBox(ui::Console& console) {
  const std::uint8_t frame = ui::Colour(console, ui::Role::MemoryBoxFrame);
  const std::uint8_t text = ui::Colour(console, ui::Role::MemoryBoxText);
  console.beep();
  const ui::Popup box(console, kNotEnoughMemoryBox);
  console.screen.fill(kNotEnoughMemoryBox, ' ', text);
  console.screen.frame(kNotEnoughMemoryBox, ui::FrameStyle::Single, frame);
  console.screen.writeCentred(kNotEnoughMemoryBox, 18, "Not enough memory.", text);
  console.screen.writeCentred(kNotEnoughMemoryBox, 20, "Press any key", text);
  ui::ReadKeyWithoutCursor(console);
}

void FileMessages::report(const store::FileReason& reason) {
  if (reason.problem == store::FileProblem::NotEnoughMemory) {
    NotEnoughMemoryBox(console_);
    return;
  }
  // The retry box is shown when the engine asks whether to retry.
  if (reason.problem == store::FileProblem::HeaderRetry) return;
  const BoxText text = TextOf(reason.problem);
  ui::MessageBox(console_, text.line1, text.line2, text.line3);
}

bool FileMessages::retry(const store::FileReason& reason) {
  const BoxText text = TextOf(reason.problem);
  ui::ErrorBox(console_, text.line1, text.line2, text.line3);
  return true;
}

}  // namespace frame
