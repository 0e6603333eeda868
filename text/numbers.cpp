// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/numbers.h"

#include <charconv>

namespace text {

// Converts between decimal text and int in both directions. Both readers accept a result only if
// from_chars got through the whole text, so "12a" is refused, not read as 12; the strict one then
// answers nullopt, the lenient one 0. The writers pad with zeros, and only ZeroPad drops digits
// that do not fit.
std::optional<int> DigitsValue(std::string_view digits, std::size_t most) {
  if (digits.empty() || digits.size() > most) return std::nullopt;
  // from_chars takes a leading "-"; a digit text has none.
  if (digits.front() < '0' || digits.front() > '9') return std::nullopt;
  int value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

int TextToInt(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // from_chars does not accept a leading "+", so it is taken off here.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return 0;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

std::string ZeroPad(int value, int width) {
  std::string padded(static_cast<std::size_t>(width > 0 ? width : 0), '0');
  unsigned rest = value > 0 ? static_cast<unsigned>(value) : 0u;
  // Fills from the right, so the high digits are the ones dropped: 123 in width 2 gives "23".
  for (auto place = padded.rbegin(); place != padded.rend(); ++place, rest /= 10) {
    *place = static_cast<char>('0' + rest % 10);
  }
  return padded;
}

std::string TwoDigitText(int number) { return ZeroPadTwo(std::to_string(number)); }

std::string ZeroPadTwo(std::string_view digits) {
  return digits.size() >= 2 ? std::string(digits) : std::string(2 - digits.size(), '0').append(digits);
}

}  // namespace text
