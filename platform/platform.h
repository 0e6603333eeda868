// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything outside the program, gathered so one value can be handed down. Tests build their own.
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "platform/printer.h"
#include "platform/random.h"
#include "platform/terminal.h"

namespace platform {

struct Platform {
  Terminal& terminal;
  FileSystem& files;
  Printer& printer;
  Clock& clock;
  Random& random;
  Memory& memory;
};

}  // namespace platform
