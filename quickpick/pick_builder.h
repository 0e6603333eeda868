// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The quick pick set as it is built: the numbers in the order placed, the range quotas and what each
// range and source holds, and the draw of each source.
#include <array>
#include <string>
#include <vector>

#include "quickpick/number_ranges.h"
#include "quickpick/sources.h"
#include "platform/random.h"

namespace quickpick {

// The numbers the drawn sources may give, most significant first.
struct Candidates {
  std::vector<int> overdue;
  std::vector<int> hot;
  std::vector<int> cold;
};

// One number placed in the set, with its place on the screen: the how-manieth of its source and of its
// range it is (1-based).
struct Placement {
  int number = 0;
  Source source = Source::Cold;
  Range range = Range::Low;
  int inSource = 0;
  int inRange = 0;
};

enum class FavouriteRefusal { None, OutsideLottery, AlreadyPicked, RangeFull };

class PickBuilder {
 public:
  // latestDrawing: the numbers of the latest visible drawing (only its drawn ones).
  PickBuilder(NumberRanges ranges, Candidates candidates, std::vector<int> latestDrawing);

  void setQuotas(const Quotas& quotas) { quotas_ = quotas; }

  // Draws numbers of the source (not the favourites) until it holds `target` numbers or its draw limit
  // is reached. Returns what was placed, in order.
  std::vector<Placement> draw(Source source, int target, platform::Random& random);

  FavouriteRefusal judgeFavourite(int number) const;
  // Places a favourite that judgeFavourite accepted.
  Placement placeFavourite(int number);

  const std::vector<int>& numbers() const { return numbers_; }
  int picked(Source source) const { return sourcePicked_[static_cast<std::size_t>(Index(source))]; }
  int picked(Range range) const { return rangePicked_[static_cast<std::size_t>(Index(range))]; }
  const NumberRanges& ranges() const { return ranges_; }
  const Candidates& candidates() const { return candidates_; }

 private:
  int drawCandidate(Source source, platform::Random& random) const;
  // An extra reason of the source's own to leave a candidate out.
  bool refusedBySource(Source source, int number) const;
  bool inSet(int number) const;
  bool rangeFull(int number) const;
  // Places the candidate when it may be placed; true when it was.
  bool offer(Source source, int number, std::vector<Placement>& placed);
  Placement place(Source source, int number);

  NumberRanges ranges_;
  Candidates candidates_;
  std::vector<int> latest_;
  Quotas quotas_{};
  std::vector<int> numbers_;
  std::array<int, kRangeCount> rangePicked_{};
  std::array<int, kSourceCount> sourcePicked_{};
};

// A uniform integer in [0, k - 1], and 0 for k below 1.
int RandomBelow(platform::Random& random, int k);

}  // namespace quickpick
