#pragma once
// Drawing Statistics: the statistics menu and its reports.
#include "frame/program.h"

namespace stats {

void DrawingStatistics(frame::Program& program);

}  // namespace stats
