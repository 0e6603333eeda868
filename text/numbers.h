// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Numbers read from and written as text, the one way every layer does it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace text {

// One to `most` decimal digits and nothing else (no sign, no blanks); nullopt otherwise.
std::optional<int> DigitsValue(std::string_view digits, std::size_t most = 9);
// The integer a text holds; 0 for an empty or invalid text (blanks around it and a leading "+" are allowed).
int TextToInt(std::string_view text);
// The value's last `width` decimal digits, padded on the left with "0": ZeroPad(7, 2) gives "07".
// A negative value counts as 0.
std::string ZeroPad(int value, int width);
// A number as a two-character text with a leading "0": 7 gives "07".
std::string TwoDigitText(int number);
// Pads a text on the left with "0" to two characters ("" gives "00", "5" gives "05").
std::string ZeroPadTwo(std::string_view digits);

}  // namespace text
