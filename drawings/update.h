#pragma once
// Update Lottery Data: add, modify and delete drawings in the open data file.
#include "app/program.h"

namespace drawings {

void UpdateLotteryData(app::Program& program);

}  // namespace drawings
