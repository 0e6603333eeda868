// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// History Mode: hide the latest N drawings from every analysis.
#include "frame/program.h"

namespace app {

using frame::Program;

void HistoryMode(Program& program);

}  // namespace app
