// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts the picker shows: entry cells, the title and the info line.
#include <cstdint>
#include <string>

#include "platform/files.h"
#include "platform/platform.h"
#include "ui/screen.h"

namespace picker {

// Characters an entry cell holds of a name.
constexpr std::size_t kNameCells = 12;

// A name, path or mask as the screen shows it: bytes outside printable ASCII become "?".
using ui::Printable;

// " " + name + blanks: 14 cells, the last shared with the next column's first.
std::string PlainEntryText(const std::string& name);
// Code 16, the name and blanks, code 17: 14 cells.
std::string HighlightedEntryText(const std::string& name);

// " Directory " + path + mask + " " when it fits in width cells, else " " + mask + " " (cut to width).
std::string TitleText(const std::string& path, const std::string& mask, int width);

// The path without its last directory and without a trailing "/"; the root keeps its "/".
std::string ParentDirectory(const std::string& path);

// name, size, month-day-year and hour:minute, two blanks apart, numbers without leading zeros.
std::string FileInfoText(const std::string& name, std::uint64_t size, const platform::LocalTime& time);
// What the info line says of a highlighted entry in the directory path.
std::string EntryInfoText(const platform::DirEntry& entry, const std::string& path);
inline const std::string kNoFilesText = "No File(s)";

// A text centred in width cells with blanks around it; a longer text keeps its middle part.
std::string CentredKeepingMiddle(const std::string& text, int width);

}  // namespace picker
