// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/free_list.h"

#include <cstddef>

#include "store/records.h"

namespace store {

namespace {

// Works out a FreeList from the status and link of the records. The walk from the head gives the
// sound part, the free records it missed are gathered into chains and joined to it, and the result
// is compared with the links on file so that only differing ones are rewritten. The class shares
// one mark per record between these steps, set once the record has its place, so none is listed
// twice. It refers to the caller's records, which must outlive it.
class FreeRecords {
 public:
  explicit FreeRecords(const RecordLinks& records)
      : records_(records), placed_(records.status.size(), false) {}

  bool isFree(int number) const {
    return number > 0 && static_cast<std::size_t>(number) < records_.status.size() &&
           records_.status[static_cast<std::size_t>(number)] == kStatusFree;
  }
  // The free record a free record's link leads to, or 0.
  int next(int number) const {
    const int link = records_.link[static_cast<std::size_t>(number)];
    return isFree(link) ? link : 0;
  }
  bool placed(int number) const { return placed_[static_cast<std::size_t>(number)]; }
  void place(int number) { placed_[static_cast<std::size_t>(number)] = true; }
  int size() const { return static_cast<int>(records_.status.size()); }

  // Follows the links from `start` until they end or reach a record already taken.
  std::vector<int> chainFrom(int start) {
    std::vector<int> chain;
    // Marking each record as it is taken also ends a loop: 4 -> 6 -> 4 gives 4, 6.
    for (int number = start; number != 0 && !placed(number); number = next(number)) {
      placed_[static_cast<std::size_t>(number)] = true;
      chain.push_back(number);
    }
    return chain;
  }

 private:
  const RecordLinks& records_;
  std::vector<bool> placed_;
};

void Append(std::vector<int>& list, const std::vector<int>& chain) { list.insert(list.end(), chain.begin(), chain.end()); }

}  // namespace

FreeListWalk WalkFreeList(const RecordLinks& records, int head) {
  FreeListWalk walk;
  std::vector<bool> passed(records.status.size(), false);
  for (int number = head; number > 0;) {
    const auto at = static_cast<std::size_t>(number);
    // The range is tested first because the other tests use the number as an index.
    if (at >= records.status.size()) {
      walk.end = FreeListEnd::Outside;
    } else if (passed[at]) {
      walk.end = FreeListEnd::Loop;
    } else if (records.status[at] != kStatusFree) {
      walk.end = FreeListEnd::ThroughUsed;
    } else {
      passed[at] = true;
      walk.members.push_back(number);
      number = records.link[at];
      continue;
    }
    // Reached only when the list goes wrong; a link of 0 or below ends the loop with Sound and
    // `at` still 0.
    walk.at = number;
    break;
  }
  return walk;
}

std::vector<int> SoundFreeList(const RecordLinks& records, int head) {
  FreeRecords free(records);
  // The list from the head as far as it is sound.
  const std::vector<int> fromHead = WalkFreeList(records, head).members;
  // Marked before the chains are gathered, so a chain that leads into the list stops short of it.
  for (int number : fromHead) free.place(number);

  // Chains no list reaches start where no other free record leads; what is left after them are loops.
  std::vector<int> leadIns(static_cast<std::size_t>(free.size()), 0);
  for (int number = 1; number < free.size(); ++number) {
    if (!free.isFree(number) || free.placed(number)) continue;
    const int target = free.next(number);
    if (target != 0 && !free.placed(target)) ++leadIns[static_cast<std::size_t>(target)];
  }
  std::vector<std::vector<int>> orphans;
  for (int number = 1; number < free.size(); ++number) {
    // Where two chains meet, the one starting at the lower number takes the shared rest.
    if (free.isFree(number) && !free.placed(number) && leadIns[static_cast<std::size_t>(number)] == 0) {
      orphans.push_back(free.chainFrom(number));
    }
  }
  for (int number = 1; number < free.size(); ++number) {
    // Each loop is entered at its lowest number.
    if (free.isFree(number) && !free.placed(number)) orphans.push_back(free.chainFrom(number));
  }

  std::vector<int> list;
  std::size_t inFront = orphans.size();
  for (std::size_t i = 0; i < orphans.size() && !fromHead.empty(); ++i) {
    // With head 5 (link 0) and free records 2 (link 5) and 7 (link 0), the list becomes 2, 5, 7.
    if (free.next(orphans[i].back()) == fromHead.front()) {
      inFront = i;
      break;
    }
  }
  if (inFront < orphans.size()) Append(list, orphans[inFront]);
  Append(list, fromHead);
  for (std::size_t i = 0; i < orphans.size(); ++i) {
    if (i != inFront) Append(list, orphans[i]);
  }
  return list;
}

std::map<int, std::int16_t> LinksToWrite(const RecordLinks& records, const std::vector<int>& list) {
  std::map<int, std::int16_t> changes;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto wanted = static_cast<std::int16_t>(i + 1 < list.size() ? list[i + 1] : 0);
    // For that list only record 5 changes, from 0 to 7.
    if (records.link[static_cast<std::size_t>(list[i])] != wanted) changes[list[i]] = wanted;
  }
  return changes;
}

}  // namespace store
