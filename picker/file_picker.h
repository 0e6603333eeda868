// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pop-up directory list from which the user chooses a lottery, pick or ticket file.
#include <cstdint>
#include <string>

#include "picker/picker_state.h"
#include "ui/console.h"
#include "platform/files.h"

namespace picker {

// The settings after the normalisation rules; the defaults pass unchanged.
PickerSettings NormalisedSettings(const PickerSettings& settings);

// How a run of the picker ended: a file chosen, cancelled, or not started, and why it could not start.
enum class PickOutcome {
  Chosen,
  Cancelled,
  DirectoryUnavailable,  // the path could not be made the current directory
  NotEnoughMemory,       // no room for a page of entries
};

struct PickResult {
  PickOutcome outcome = PickOutcome::Cancelled;
  std::string name;  // the chosen file, in the directory the picker left current
  bool chosen() const { return outcome == PickOutcome::Chosen; }
  bool operator==(const PickResult&) const = default;
};

// Lists path + mask and lets the user choose. path is updated (ending in "/") as the user steps into
// directories, and the current directory follows it. When the picker started, its window stays on the
// screen for the caller to close; when it could not start, nothing was drawn.
PickResult FilePicker(ui::Console& console, platform::FileSystem& files, platform::Memory& memory,
                       const PickerSettings& settings, std::string& path, const std::string& mask);

}  // namespace picker
