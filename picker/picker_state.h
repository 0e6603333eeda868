// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picker's settings: where its window stands, its shape and what it lists. The program keeps one for
// the whole run.
#include <cstdint>

#include "ui/screen.h"

namespace picker {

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

}  // namespace picker
