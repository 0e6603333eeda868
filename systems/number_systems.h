// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Number Systems: play and edit the systems of the wheel file of the lottery's kind.
#include "frame/program.h"

namespace systems {

void NumberSystems(frame::Program& program);

}  // namespace systems
