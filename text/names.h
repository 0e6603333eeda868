// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Names as the screens and files spell them.
#include <string>
#include <string_view>

namespace text {

// Letters A-Z made lower case, then the first letter of each blank-separated word upper case
// (4CAST gives 4Cast, TEXAS gives Texas).
std::string CapitalisedName(std::string_view name);

}  // namespace text
