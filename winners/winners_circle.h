// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Winner's Circle: a ticket file checked against the latest visible drawing.
#include "frame/program.h"

namespace winners {

void WinnersCircle(frame::Program& program);

}  // namespace winners
