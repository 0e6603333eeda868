// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A sound FreeList worked out from the records of a data file, whatever a crash or damage left behind.
#include <cstdint>
#include <map>
#include <vector>

namespace store {

// The status and link of every record, by record number; entry 0 (the header) is not used.
struct RecordLinks {
  std::vector<std::uint8_t> status;
  std::vector<std::int16_t> link;
};

// The FreeList as it stands, followed from `head` until it ends or goes wrong: the records it passes (each
// free, each once) and where it went wrong, if it did.
enum class FreeListEnd {
  Sound,        // it ends with a link of 0 (or below)
  Outside,      // a link leads past the records: `at` is where it leads
  Loop,         // it reaches `at` a second time
  ThroughUsed,  // it reaches `at`, a record that is not free
};
struct FreeListWalk {
  std::vector<int> members;
  FreeListEnd end = FreeListEnd::Sound;
  int at = 0;
};
FreeListWalk WalkFreeList(const RecordLinks& records, int head);

// Every free record exactly once, and nothing else. The list from `head` is kept as far as it is sound;
// a chain of free records that no list reaches and that leads into the head goes in front (a record freed
// just before a crash, so the last freed stays the first reused); other such chains follow the list, each
// in its own order, by their first record.
std::vector<int> SoundFreeList(const RecordLinks& records, int head);

// The free records whose link on file must change for the records to form `list`: number -> new link.
std::map<int, std::int16_t> LinksToWrite(const RecordLinks& records, const std::vector<int>& list);

}  // namespace store
