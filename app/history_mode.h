#pragma once
// History Mode: hide the latest N drawings from every analysis.
#include "app/program.h"

namespace app {

void HistoryMode(Program& program);

}  // namespace app
