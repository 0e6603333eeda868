// SPDX-License-Identifier: GPL-3.0-or-later
#include "systems/system_files.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "platform/installation.h"

namespace systems {

namespace {

constexpr std::size_t kSlotsBytes = store::kNumberSystemSize * store::kSystemSlots;
// Larger than any wheel file; a file past it is no wheel file and is not read into memory.
constexpr std::size_t kLargestShippedFile = 1u << 20;

// The shipped files are installation data, not the user's: they are read straight from where they are
// installed, never through the file system of the current directory.
bool FindShippedFile(const std::string& fileName, std::vector<std::uint8_t>& bytes) {
  for (const std::string& directory : ShippedDataDirectories()) {
    if (directory.empty()) continue;
    for (const std::string& name : platform::InstalledFileNames(directory)) {
      if (platform::MaskMatches(fileName, name) && platform::ReadInstalledFile(directory + "/" + name, kLargestShippedFile, bytes) &&
          bytes.size() >= kSlotsBytes) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

// A developer's build finds the source tree's data/ only through PICKWELL_DATA_DIR, which the tests set:
// no path of the source or build tree is compiled into the program.
std::vector<std::string> ShippedDataDirectories() {
  if (const char* forTests = std::getenv("PICKWELL_DATA_DIR"); forTests != nullptr) return {forTests};
  const std::string program = platform::ProgramDirectory();
  if (program.empty()) return {};
  return {program + "/../share/pickwell"};
}

std::string NameInDirectory(platform::FileSystem& files, const std::string& name) {
  platform::DirSearch search;
  const int result = files.findFirst(name, platform::fattr::kArchive | platform::fattr::kReadOnly, search);
  files.clearError();
  if (result != platform::doserr::kNone) return {};
  for (const platform::DirEntry& entry : search.entries) {
    if (entry.name == name) return entry.name;
  }
  return search.entries.front().name;
}

WheelFileFound FindWheelFile(platform::FileSystem& files, int countDrawn, std::string& name) {
  const std::string wanted = store::WheelFileName(countDrawn);
  name = NameInDirectory(files, wanted);
  if (!name.empty()) return WheelFileFound::InDirectory;
  std::vector<std::uint8_t> shipped;
  if (!FindShippedFile(wanted, shipped)) return WheelFileFound::Missing;
  if (!platform::WriteFileWhole(files, wanted, shipped.data(), shipped.size())) return WheelFileFound::CopyFailed;
  name = wanted;
  return WheelFileFound::Copied;
}

bool ReadWholeFile(platform::FileSystem& files, const std::string& name, std::vector<std::uint8_t>& bytes) {
  const int handle = files.open(name);
  if (handle < 0) return false;
  const std::int64_t size = files.size(handle);
  bool ok = size >= 0;
  if (ok) {
    bytes.assign(static_cast<std::size_t>(size), 0);
    ok = size == 0 || files.read(handle, bytes.data(), bytes.size());
  }
  // Only read from: a failed close loses nothing.
  files.close(handle);
  files.clearError();
  return ok;
}

bool ReadPickRecord(platform::FileSystem& files, const std::string& name, store::PickFileImage& record) {
  platform::RecordFile file(files, store::kPickFileSize);
  const bool read = file.open(name) && file.read(record.data());
  // Only read from: a failed close loses nothing.
  file.close();
  files.clearError();
  return read;
}

bool ReadSlots(platform::FileSystem& files, const std::string& name, Slots& slots) {
  platform::RecordFile file(files, store::kNumberSystemSize);
  if (!file.open(name)) return false;
  bool ok = true;
  for (int slot = 0; slot < store::kSystemSlots && ok; ++slot) {
    store::NumberSystemImage image{};
    ok = file.read(image.data());
    if (ok) slots[slot] = store::DecodeNumberSystem(image);
  }
  file.close();
  files.clearError();
  return ok;
}

bool ReadSlot(platform::FileSystem& files, const std::string& name, int slot, store::NumberSystem& system) {
  if (slot < 0 || slot >= store::kSystemSlots) return false;
  platform::RecordFile file(files, store::kNumberSystemSize);
  if (!file.open(name)) return false;
  store::NumberSystemImage image{};
  const bool ok = file.seek(slot) && file.read(image.data());
  file.close();
  files.clearError();
  if (ok) system = store::DecodeNumberSystem(image);
  return ok;
}

bool WriteSlot(platform::FileSystem& files, const std::string& name, int slot, const store::NumberSystem& system) {
  const store::SlotWrite written = store::WriteSystemSlot(files, name, slot, system);
  return written == store::SlotWrite::Written || written == store::SlotWrite::NotConfirmed;
}

}  // namespace systems
