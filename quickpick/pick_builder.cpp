// SPDX-License-Identifier: GPL-3.0-or-later
#include "quickpick/pick_builder.h"

#include <algorithm>
#include <utility>

namespace quickpick {

namespace {

// Each draw stops once it has made more draws than this, so a source whose candidates are used up or
// whose ranges are full cannot loop.
int DrawLimit(Source source) {
  // A limit of 50 allows 51 draws, because the test comes after the draw and still passes at 50.
  // Favourites are typed, not drawn, and draw() returns before asking for their limit.
  switch (source) {
    case Source::Cold: return 500;
    case Source::Overdue: return 50;
    case Source::LastDrawing: return 20;
    case Source::Hot: return 1000;
    case Source::Random: return 100;  // per batch
    case Source::Favourite: break;
  }
  return 0;
}
// Random numbers get up to four batches of 101 draws, 404 in all, before the source gives up short
// of its target.
constexpr int kRandomBatches = 4;

bool Contains(const std::vector<int>& list, int number) {
  return std::find(list.begin(), list.end(), number) != list.end();
}

// An empty list gives 0, which no lottery range holds, so offer() turns it down and the draws
// simply run out.
int EntryOf(const std::vector<int>& list, platform::Random& random) {
  const int k = static_cast<int>(list.size());
  return k == 0 ? 0 : list[static_cast<std::size_t>(RandomBelow(random, k))];
}

}  // namespace

int RandomBelow(platform::Random& random, int k) { return k < 1 ? 0 : random.uniform(0, k - 1); }

PickBuilder::PickBuilder(NumberRanges ranges, Candidates candidates, std::vector<int> latestDrawing)
    : ranges_(ranges), candidates_(std::move(candidates)), latest_(std::move(latestDrawing)) {}

int PickBuilder::drawCandidate(Source source, platform::Random& random) const {
  switch (source) {
    case Source::Cold: return EntryOf(candidates_.cold, random);
    case Source::Overdue: return EntryOf(candidates_.overdue, random);
    case Source::Hot: return EntryOf(candidates_.hot, random);
    case Source::LastDrawing: {
      // Index 0 is a draw that gives nothing.
      const int index = RandomBelow(random, static_cast<int>(latest_.size()) + 1);
      // With six numbers in the latest drawing the index runs from 0 to 6, so one draw in seven
      // gives nothing; with none it is always 0.
      return index == 0 ? 0 : latest_[static_cast<std::size_t>(index - 1)];
    }
    case Source::Random:
      return ranges_.count() == 0 ? 0 : ranges_.lowest + RandomBelow(random, ranges_.count());
    case Source::Favourite: break;
  }
  return 0;
}

bool PickBuilder::refusedBySource(Source source, int number) const {
  // A number both cold and overdue counts as overdue only; a hot number never comes from the latest drawing.
  if (source == Source::Cold) return Contains(candidates_.overdue, number);
  if (source == Source::Hot) return Contains(latest_, number);
  return false;
}

bool PickBuilder::inSet(int number) const { return Contains(numbers_, number); }

bool PickBuilder::rangeFull(int number) const {
  const auto r = static_cast<std::size_t>(Index(RangeOf(number)));
  // With a quota of 3 and 3 picked, 4 > 3 refuses the next number. Quotas are zero until
  // setQuotas, so before it every range is full.
  return rangePicked_[r] + 1 > quotas_[r];
}

bool PickBuilder::offer(Source source, int number, std::vector<Placement>& placed) {
  if (!ranges_.holds(number) || inSet(number) || refusedBySource(source, number) || rangeFull(number)) return false;
  placed.push_back(place(source, number));
  return true;
}

// Places without any test, so callers must have judged the number. The list and both tallies
// change together here and nowhere else, and the incremented tallies are the 1-based positions on
// screen.
Placement PickBuilder::place(Source source, int number) {
  const Range range = RangeOf(number);
  numbers_.push_back(number);
  Placement placement;
  placement.number = number;
  placement.source = source;
  placement.range = range;
  placement.inSource = ++sourcePicked_[static_cast<std::size_t>(Index(source))];
  placement.inRange = ++rangePicked_[static_cast<std::size_t>(Index(range))];
  return placement;
}

std::vector<Placement> PickBuilder::draw(Source source, int target, platform::Random& random) {
  std::vector<Placement> placed;
  if (source == Source::Favourite) return placed;
  const int batches = source == Source::Random ? kRandomBatches : 1;
  const int limit = DrawLimit(source);
  // picked() includes numbers from earlier calls, so the target is the source's total: holding 2
  // with a target of 5 adds at most 3.
  for (int batch = 0; batch < batches && picked(source) < target; ++batch) {
    int draws = 0;
    do {
      const int candidate = drawCandidate(source, random);
      ++draws;
      if (picked(source) < target) offer(source, candidate, placed);
    } while (picked(source) < target && draws <= limit);
  }
  return placed;
}

FavouriteRefusal PickBuilder::judgeFavourite(int number) const {
  // The order decides the reason given: a number already in the set is reported as picked even
  // when its range is also full.
  if (!ranges_.holds(number)) return FavouriteRefusal::OutsideLottery;
  if (inSet(number)) return FavouriteRefusal::AlreadyPicked;
  if (rangeFull(number)) return FavouriteRefusal::RangeFull;
  return FavouriteRefusal::None;
}

Placement PickBuilder::placeFavourite(int number) { return place(Source::Favourite, number); }

}  // namespace quickpick
