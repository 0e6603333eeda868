#pragma once
// The pop-up directory list from which the user chooses a lottery, pick or ticket file.
#include <cstdint>
#include <string>

#include "ui/console.h"
#include "ui/platform/files.h"

namespace picker {

struct PickerColours {
  std::uint8_t frame;      // frame and title, on the window background
  std::uint8_t background;
  std::uint8_t fileName;
  std::uint8_t directoryName;
  std::uint8_t highlightText;
  std::uint8_t highlightBackground;
};

struct PickerSettings {
  int left = 13;   // X
  int top = 4;     // Y
  int columns = 4; // K
  int rows = 7;    // R
  bool infoLine = true;
  bool skipFirstEntry = true;
  bool escAllowed = true;
  std::uint8_t attributes = 63;
  ui::FrameStyle frame = ui::FrameStyle::Single;
};

// The picker's colours on the console's colour scheme.
PickerColours ColoursFor(const ui::Console& console);

// The settings after the normalisation rules; the defaults pass unchanged.
PickerSettings NormalisedSettings(const PickerSettings& settings);

inline const std::string kCancelText = std::string(1, '\x1b');

// Lists path + mask and lets the user choose. path is updated (ending in "/") as the user steps into
// directories, and the current directory follows it. Returns the chosen file's name, kCancelText when
// cancelled, or "" when the picker cannot start. The window stays on the screen for the caller to close.
std::string FilePicker(ui::Console& console, ui::FileSystem& files, ui::Memory& memory,
                       const PickerSettings& settings, std::string& path, const std::string& mask);

}  // namespace picker
