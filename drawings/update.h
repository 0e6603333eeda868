// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Update Lottery Data: add, modify and delete drawings in the open data file.
#include "frame/program.h"

namespace drawings {

void UpdateLotteryData(frame::Program& program);

}  // namespace drawings
