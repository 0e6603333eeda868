// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drawing Statistics: the statistics menu and its reports.
#include "frame/program.h"

namespace stats {

void DrawingStatistics(frame::Program& program);

}  // namespace stats
