// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// History Mode's values: how many of the latest drawings are hidden from every analysis, and the text
// the StatusLine shows for it.
#include <string>

namespace frame {

inline constexpr const char* kHistoryOffText = "Off      ";

struct HistoryState {
  int depth = 0;                      // 0: History Mode off
  std::string text = kHistoryOffText; // "Off      " or "On (-" typed ") "
};

}  // namespace frame
