// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Configure New System: create a lottery's data file from its name and numbers.
#include "frame/program.h"

namespace drawings {

// Returns true when a data file was created. In start-up mode the caller ends the program on false.
bool ConfigureNewSystem(frame::Program& program, bool startupMode);

}  // namespace drawings
