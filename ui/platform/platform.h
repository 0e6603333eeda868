#pragma once
// Everything outside the program, gathered so one value can be handed down. Tests build their own.
#include "ui/platform/clock.h"
#include "ui/platform/files.h"
#include "ui/platform/memory.h"
#include "ui/platform/printer.h"
#include "ui/platform/random.h"
#include "ui/platform/terminal.h"

namespace ui {

struct Platform {
  Terminal& terminal;
  FileSystem& files;
  Printer& printer;
  Clock& clock;
  Random& random;
  Memory& memory;
};

}  // namespace ui
