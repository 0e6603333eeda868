// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Saving a finished quick pick set as a pick file: the question, the name, and the write.
#include <string>
#include <string_view>
#include <vector>

#include "frame/program.h"
#include "quickpick/layout.h"

namespace quickpick {

enum class NameProblem { None, Empty, ForbiddenCharacter };

// A name is refused when it is empty or holds a character that would make it a path or a pattern
// ("/", "\", "*", "?") or a control character.
NameProblem PickFileNameProblem(std::string_view typed);
// The typed name (capitals) and ".PIK".
std::string PickFileName(std::string_view typed);

// Asks whether to save the numbers and under what name, and writes the file in the current directory,
// replacing one of that name (whatever the case of its letters). The set stays until it is saved or the
// user leaves with Esc.
void SavePickFile(frame::Program& program, const std::vector<int>& numbers);

}  // namespace quickpick
