// SPDX-License-Identifier: GPL-3.0-or-later
#include "picker/picker_texts.h"

#include "platform/clock.h"
#include "ui/screen.h"

namespace picker {

namespace {

// Builds the strings the picker draws for entry cells, the title and the info line. Names, paths
// and masks pass through Printable before they are fitted or measured, so size() counts the cells
// shown. EntryInfoText picks the info line's form and leaves files to FileInfoText.
constexpr char kArrowRight = static_cast<char>(ui::cp437::kArrowRight);
constexpr char kArrowLeft = static_cast<char>(ui::cp437::kArrowLeft);

std::string CellName(const std::string& name) { return ui::Fit(Printable(name), kNameCells); }

}  // namespace

std::string PlainEntryText(const std::string& name) { return " " + CellName(name) + " "; }

std::string HighlightedEntryText(const std::string& name) { return kArrowRight + CellName(name) + kArrowLeft; }

std::string TitleText(const std::string& path, const std::string& mask, int width) {
  // A negative width counts as 0, since the plain cast would turn it into a huge size.
  const std::size_t cells = width > 0 ? static_cast<std::size_t>(width) : 0;
  const std::string full = " Directory " + Printable(path) + Printable(mask) + " ";
  if (full.size() <= cells) return full;
  return ui::Cut(" " + Printable(mask) + " ", cells);
}

std::string ParentDirectory(const std::string& path) {
  // "/a/b/" gives "/a", "/a" gives "/", and a bare "a" gives ".".
  std::string trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  if (trimmed == "/") return trimmed;
  const std::size_t slash = trimmed.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return trimmed.substr(0, slash);
}

std::string FileInfoText(const std::string& name, std::uint64_t size, const platform::LocalTime& time) {
  // The second remainder keeps negative years in 0..99: 1989 gives 89, -1 gives 99.
  const int year = ((time.year % 100) + 100) % 100;
  return Printable(name) + "  " + std::to_string(size) + "  " + std::to_string(time.month) + "-" +
         std::to_string(time.day) + "-" + std::to_string(year) + "  " + std::to_string(time.hour) + ":" +
         std::to_string(time.minute);
}

std::string EntryInfoText(const platform::DirEntry& entry, const std::string& path) {
  if (entry.name == "..") return "Directory " + Printable(ParentDirectory(path));
  // Joined without a separator, so path must already end in "/".
  if (entry.isDirectory()) return "Directory " + Printable(path + entry.name);
  return FileInfoText(entry.name, entry.size, platform::ToLocalTime(entry.modified));
}

std::string CentredKeepingMiddle(const std::string& text, int width) {
  if (width <= 0) return std::string();
  const auto cells = static_cast<std::size_t>(width);
  if (text.size() >= cells) return text.substr((text.size() - cells) / 2, cells);
  // An odd blank goes to the right: 10 characters in 13 cells get 1 before and 2 after.
  const std::size_t before = (cells - text.size()) / 2;
  return std::string(before, ' ') + text + std::string(cells - before - text.size(), ' ');
}

}  // namespace picker
