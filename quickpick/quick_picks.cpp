#include "quickpick/quick_picks.h"

namespace quickpick {

void QuickPicks(frame::Program&) {}

}  // namespace quickpick
