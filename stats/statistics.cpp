#include "stats/statistics.h"

namespace stats {

void DrawingStatistics(frame::Program&) {}

}  // namespace stats
