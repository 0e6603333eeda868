// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts cut and padded to a width, byte for byte (the screens' and files' texts are CP437 or ASCII).
#include <cstddef>
#include <string>
#include <string_view>

namespace text {

std::string PadRight(std::string_view text, std::size_t width, char fill = ' ');
std::string PadLeft(std::string_view text, std::size_t width, char fill = ' ');
std::string Cut(std::string_view text, std::size_t width);
std::string Fit(std::string_view text, std::size_t width);  // cut or padded to exactly width
std::string UpperCase(std::string_view text);

}  // namespace text
