// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Quick Picks: the dialogue of counts, the draws and the pick file.
#include "frame/program.h"

namespace quickpick {

void QuickPicks(frame::Program& program);

}  // namespace quickpick
