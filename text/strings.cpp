// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/strings.h"

namespace text {

// Pads, cuts and upper-cases texts, each time into a new string. Padding leaves a text of the full
// width or more as it is, so Fit has to cut first and pad second.
std::string PadRight(std::string_view text, std::size_t width, char fill) {
  std::string out(text);
  if (out.size() < width) out.append(width - out.size(), fill);
  return out;
}

std::string PadLeft(std::string_view text, std::size_t width, char fill) {
  std::string out(text);
  if (out.size() < width) out.insert(0, width - out.size(), fill);
  return out;
}

std::string Cut(std::string_view text, std::size_t width) { return std::string(text.substr(0, width)); }

std::string Fit(std::string_view text, std::size_t width) { return PadRight(Cut(text, width), width); }

std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Bytes outside a-z, CP437's accented letters among them, stay unchanged.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace text
