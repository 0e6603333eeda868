#pragma once
// A whole program on a scripted terminal in a fresh temporary directory, for screen tests.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/program.h"
#include "ui/console.h"
#include "ui/platform/files.h"
#include "ui/platform/platform.h"
#include "ui/scripted_terminal.h"

namespace testing_support {

// Makes a temporary directory the current one for the rig's lifetime, then removes it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

struct Rig {
  explicit Rig(bool colour = true);

  TempDir dir;
  ui::ScriptedTerminal terminal;
  std::unique_ptr<ui::FileSystem> realFiles;
  ui::FaultyFileSystem files;
  ui::RecordingPrinter printer;
  ui::FixedClock clock;
  ui::StdRandom random;
  ui::LimitedMemory memory;
  ui::Platform platform;
  ui::Console console;
  frame::Program program;

  // Screen reading helpers (1-based columns and rows).
  std::string text(int col, int row, int length) const { return console.screen.text(col, row, length); }
  std::string row(int r) const { return console.screen.rowText(r); }
  ui::Cell cell(int col, int row) const { return console.screen.at(col, row); }
  // True when the text stands at the position in the attribute, every cell of it.
  bool shows(int col, int row, const std::string& text, std::uint8_t attr) const;
};

// Files in the rig's directory.
std::vector<std::uint8_t> ReadFileBytes(const std::string& name);
void WriteFileBytes(const std::string& name, const std::vector<std::uint8_t>& bytes);
bool FileExists(const std::string& name);

}  // namespace testing_support
