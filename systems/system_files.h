// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the wheel files live and how their slots are read and rewritten.
//
// The wheel file of a kind is the one in the current directory, found without regard to case, so a
// directory brought over from DOS works unchanged. When the directory has none, the shipped file of that
// kind is copied into it on first use, so the directory stays the whole of the user's data and edits
// never touch the installed copy. Shipped files are looked for, in order, in
//   - the directory named by PICKWELL_DATA_DIR, when it is set (the tests set it to the source tree's
//     data/, and a developer can run a build-tree program so; nothing else is searched then);
//   - otherwise share/pickwell beside the installed program (<prefix>/bin/../share/pickwell).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "store/pick_file.h"
#include "store/wheel_file.h"
#include "platform/files.h"

namespace systems {

using Slots = std::array<store::NumberSystem, store::kSystemSlots>;

std::vector<std::string> ShippedDataDirectories();

enum class WheelFileFound { InDirectory, Copied, Missing, CopyFailed };
// Finds the wheel file for the count of numbers drawn; name is its name in the current directory.
WheelFileFound FindWheelFile(platform::FileSystem& files, int countDrawn, std::string& name);

// The name of the file in the current directory: the exact name when it is there, else the first that
// differs only in case, else "" (found only among plain files).
std::string NameInDirectory(platform::FileSystem& files, const std::string& name);

// False when the file cannot be opened or holds fewer than 20 whole slots.
bool ReadSlots(platform::FileSystem& files, const std::string& name, Slots& slots);
// Slot 0 to 19; false when the file cannot be opened or does not hold that slot.
bool ReadSlot(platform::FileSystem& files, const std::string& name, int slot, store::NumberSystem& system);
// Replaces the file by one with this slot changed and every other byte as it was; false leaves the file
// as it was.
bool WriteSlot(platform::FileSystem& files, const std::string& name, int slot, const store::NumberSystem& system);

// The first record of a pick file; false when the file cannot be opened or is shorter than a record.
bool ReadPickRecord(platform::FileSystem& files, const std::string& name, store::PickFileImage& record);

// Reads a whole file of the current directory; false when it cannot be opened or read.
bool ReadWholeFile(platform::FileSystem& files, const std::string& name, std::vector<std::uint8_t>& bytes);

}  // namespace systems
