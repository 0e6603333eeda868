// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/names.h"

namespace text {

std::string CapitalisedName(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  bool wordStart = true;  // looking for the first letter of a word
  for (char& c : out) {
    if (c == ' ') {
      wordStart = true;
    } else if (wordStart && c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
      wordStart = false;
    }
  }
  return out;
}

}  // namespace text
