// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A console over a scripted terminal and the test platform, in a fresh temporary directory: for tests of
// the layers below the frame, which need no Program.
#include <cstdint>
#include <memory>
#include <string>

#include "support/temp_files.h"
#include "testing/faulty_file_system.h"
#include "testing/platform_doubles.h"
#include "testing/scripted_terminal.h"
#include "ui/console.h"
#include "platform/platform.h"

namespace testing_support {

struct PlatformRig {
  explicit PlatformRig(bool colour = true);

  TempDir dir;
  platform::ScriptedTerminal terminal;
  std::unique_ptr<platform::FileSystem> realFiles;
  platform::FaultyFileSystem files;
  platform::RecordingPrinter printer;
  platform::FixedClock clock;
  platform::StdRandom random;
  platform::LimitedMemory memory;
  platform::Platform platform;
  ui::Console console;

  // Screen reading helpers (1-based columns and rows).
  std::string text(int col, int row, int length) const { return console.screen.text(col, row, length); }
  std::string row(int r) const { return console.screen.rowText(r); }
  platform::Cell cell(int col, int row) const { return console.screen.at(col, row); }
  // True when the text stands at the position in the attribute, every cell of it.
  bool shows(int col, int row, const std::string& text, std::uint8_t attr) const;
};

}  // namespace testing_support
