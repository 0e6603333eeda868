// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/figures.h"

#include <algorithm>
#include <cstdint>

namespace analysis {

namespace {

using Numbers = std::array<int, store::kMaxNumbers>;

// The different numbers of a drawing, ascending.
int DifferentNumbers(const Drawing& drawing, int count, Numbers& numbers) {
  // Holds the count within 0..kMaxNumbers, so neither array is read or written past its end.
  const std::size_t places = std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), numbers.size());
  std::size_t size = 0;
  for (std::size_t s = 0; s < places; ++s) {
    const int v = drawing.numbers[s];
    const auto end = numbers.begin() + static_cast<std::ptrdiff_t>(size);
    // Searches only the part filled for this drawing. The callers reuse the array, so places from
    // the returned size on can hold numbers of an earlier drawing and must not be read.
    if (std::find(numbers.begin(), end, v) == end) numbers[size++] = v;
  }
  // The pair and triple counters rely on this order: x < y in place then means a < b in number.
  std::sort(numbers.begin(), numbers.begin() + static_cast<std::ptrdiff_t>(size));
  return static_cast<int>(size);
}

// One pass over the drawings, oldest first, collects counts and gaps; a second over the numbers
// closes the gap still running at the end. Drawn numbers must lie within the lottery's range, as
// they index the figures directly.
Frequency FrequencyOf(const Lottery& lottery, const DrawModel& model, std::span<const Drawing> drawings) {
  const int n = lottery.size();
  const int v = static_cast<int>(drawings.size());
  Frequency frequency;
  frequency.numbers.resize(static_cast<std::size_t>(n));
  // Starting at -1, just before the first drawing, makes the run up to a number's first appearance
  // count as a gap: first drawn at i = 2, it has missed 2 - (-1) - 1 = 2 drawings.
  std::vector<int> lastAt(static_cast<std::size_t>(n), -1);
  for (int number = lottery.lowest; number <= lottery.highest; ++number) {
    frequency.numbers[static_cast<std::size_t>(number - lottery.lowest)].number = number;
  }
  for (int i = 0; i < v; ++i) {
    const Drawing& drawing = drawings[static_cast<std::size_t>(i)];
    for (int s = 0; s < lottery.count; ++s) {
      const auto at = static_cast<std::size_t>(drawing.numbers[static_cast<std::size_t>(s)] - lottery.lowest);
      NumberFigures& figures = frequency.numbers[at];
      ++figures.count;
      // A digit repeated within one drawing raises the count, but its gap and date are already
      // settled.
      if (lastAt[at] == i) continue;
      // Drawn at 3 and next at 7, a number missed 4, 5 and 6: 7 - 3 - 1 = 3.
      figures.longestGap = std::max(figures.longestGap, i - lastAt[at] - 1);
      lastAt[at] = i;
      figures.lastDrawn = drawing.date;
    }
  }
  for (std::size_t at = 0; at < frequency.numbers.size(); ++at) {
    NumberFigures& figures = frequency.numbers[at];
    // A number never drawn still has -1 here, so its gap is v, the whole history.
    figures.gap = v - 1 - lastAt[at];
    figures.longestGap = std::max(figures.longestGap, figures.gap);
    // Without v > 0, an empty history would mark every number as in the latest drawing, since -1
    // equals v - 1.
    figures.inLatest = v > 0 && lastAt[at] == v - 1;
    frequency.highestCount = std::max(frequency.highestCount, figures.count);
  }
  // 100 drawings of 6 of 49 give 12.24 for each number.
  frequency.expected = n > 0 ? static_cast<double>(v) * lottery.count / n : 0;
  frequency.band = FairBand(model, v);
  return frequency;
}

// Ties fall back to a, then b, and no two pairs have both in common, so the sorted order is fully
// fixed.
bool MoreOften(const PairCount& x, const PairCount& y) {
  if (x.count != y.count) return x.count > y.count;
  return x.a != y.a ? x.a < y.a : x.b < y.b;
}

Pairs PairsOf(const Lottery& lottery, const DrawModel& model, std::span<const Drawing> drawings) {
  const auto n = static_cast<std::size_t>(lottery.size());
  Pairs pairs;
  pairs.grid.assign(n * n, 0);
  Numbers numbers{};
  for (const Drawing& drawing : drawings) {
    const int size = DifferentNumbers(drawing, lottery.count, numbers);
    for (int x = 0; x < size; ++x) {
      for (int y = x + 1; y < size; ++y) {
        // The numbers ascend, so only the half with a < b is filled here; a repeated digit makes
        // no pair with itself.
        ++pairs.grid[static_cast<std::size_t>(numbers[static_cast<std::size_t>(x)] - lottery.lowest) * n +
                     static_cast<std::size_t>(numbers[static_cast<std::size_t>(y)] - lottery.lowest)];
      }
    }
  }
  for (std::size_t a = 0; a < n; ++a) {
    for (std::size_t b = a + 1; b < n; ++b) {
      const int count = pairs.grid[a * n + b];
      // Copies the count to the other half so that the grid can be read in either order; the
      // diagonal stays 0.
      pairs.grid[b * n + a] = count;
      pairs.highestCount = std::max(pairs.highestCount, count);
      if (count > 0) {
        pairs.drawn.push_back(PairCount{lottery.lowest + static_cast<int>(a), lottery.lowest + static_cast<int>(b), count});
      }
    }
  }
  std::sort(pairs.drawn.begin(), pairs.drawn.end(), MoreOften);
  // In 1000 drawings of 6 of 49, a given pair is expected 1000 * 0.01276 = 12.8 times.
  pairs.expected = static_cast<double>(drawings.size()) * ChanceOfHolding(model, 2);
  return pairs;
}

// Triples are counted in the combinatorial number system: a < b < c (offsets from the lowest number) have
// the place C(c, 3) + C(b, 2) + a, so the counters are exactly the C(N, 3) triples.
std::size_t TriplePlace(std::size_t a, std::size_t b, std::size_t c) {
  // Needs a < b < c. The places run without holes: (0, 1, 2) is 0, (0, 1, 3) is 1, (0, 2, 3) is 2,
  // (1, 2, 3) is 3 and (0, 1, 4) is 4. Both divisions are exact, as they divide products of
  // consecutive numbers.
  return c * (c - 1) * (c - 2) / 6 + b * (b - 1) / 2 + a;
}

Triples TriplesOf(const Lottery& lottery, const DrawModel& model, std::span<const Drawing> drawings) {
  const auto n = static_cast<std::size_t>(lottery.size());
  Triples triples;
  triples.expected = static_cast<double>(drawings.size()) * ChanceOfHolding(model, 3);
  // Fewer than three numbers make no triple, so the list stays empty.
  if (n < 3) return triples;
  // For 49 numbers this is 18424 counters of two bytes. A drawing adds at most 1 to a counter, so
  // a counter can follow a triple through 65535 drawings.
  std::vector<std::uint16_t> counts(TriplePlace(0, 1, n), 0);  // C(n, 3): the place after the last triple
  Numbers numbers{};
  for (const Drawing& drawing : drawings) {
    const int size = DifferentNumbers(drawing, lottery.count, numbers);
    for (int x = 0; x < size; ++x) {
      for (int y = x + 1; y < size; ++y) {
        for (int z = y + 1; z < size; ++z) {
          ++counts[TriplePlace(static_cast<std::size_t>(numbers[static_cast<std::size_t>(x)] - lottery.lowest),
                               static_cast<std::size_t>(numbers[static_cast<std::size_t>(y)] - lottery.lowest),
                               static_cast<std::size_t>(numbers[static_cast<std::size_t>(z)] - lottery.lowest))];
        }
      }
    }
  }
  auto moreOften = [](const TripleCount& p, const TripleCount& q) {
    if (p.count != q.count) return p.count > q.count;
    if (p.a != q.a) return p.a < q.a;
    return p.b != q.b ? p.b < q.b : p.c < q.c;
  };
  // Visited in the order of a, b, c, so a triple only enters a full list when it is drawn more often.
  std::vector<TripleCount>& top = triples.top;
  for (std::size_t a = 0; a < n; ++a) {
    for (std::size_t b = a + 1; b < n; ++b) {
      for (std::size_t c = b + 1; c < n; ++c) {
        const int count = counts[TriplePlace(a, b, c)];
        // Once the list is full, a tie with its last entry is turned away: the later triple comes
        // after it in a, b, c and would be dropped again at once.
        if (count == 0 || (top.size() == kTopTriples && count <= top.back().count)) continue;
        const TripleCount triple{lottery.lowest + static_cast<int>(a), lottery.lowest + static_cast<int>(b),
                                 lottery.lowest + static_cast<int>(c), count};
        // Inserting at the upper bound keeps the list sorted throughout, which is what lets the
        // test above look at the last entry alone.
        top.insert(std::upper_bound(top.begin(), top.end(), triple, moreOften), triple);
        if (top.size() > kTopTriples) top.pop_back();
      }
    }
  }
  return triples;
}

// `value` gives the figure of one drawing, and chances[0] must be the chance of the figure
// `first`; observed takes its length from the chances.
template <typename Value>
Spread SpreadOf(std::span<const Drawing> drawings, int first, std::vector<double> chances, Value value) {
  Spread spread;
  spread.first = first;
  spread.chances = std::move(chances);
  spread.observed.assign(spread.chances.size(), 0);
  double total = 0;
  for (const Drawing& drawing : drawings) {
    const int figure = value(drawing);
    total += figure;
    // A figure below `first` wraps round to a huge index, so this one comparison turns away both
    // ends. Such a figure still counts in the mean.
    const auto at = static_cast<std::size_t>(figure - first);
    if (at < spread.observed.size()) ++spread.observed[at];
  }
  spread.mean = drawings.empty() ? 0 : total / static_cast<double>(drawings.size());
  // Each value is weighted by its chance, with `first` added back because the places start at 0.
  for (std::size_t at = 0; at < spread.chances.size(); ++at) {
    spread.expectedMean += static_cast<double>(first + static_cast<int>(at)) * spread.chances[at];
  }
  return spread;
}

// The sums a drawing can have, from the k lowest to the k highest numbers (repeats allowed for digits).
Spread SumsOf(const Lottery& lottery, const DrawModel& model, std::span<const Drawing> drawings) {
  std::vector<double> chances = SumChances(model, lottery.lowest);
  const int k = lottery.count;
  // Different numbers must spread out: six of 1..49 give at least 6 + 15 = 21 and at most 294 - 15
  // = 279. Digits can all be the same, so k times the lowest or highest is reached.
  const int least = model.different ? k * lottery.lowest + k * (k - 1) / 2 : k * lottery.lowest;
  const int most = model.different ? k * lottery.highest - k * (k - 1) / 2 : k * lottery.highest;
  // SumChances starts at the sum 0, so the range is cut out by index; the extra 1 keeps the
  // highest sum in.
  std::vector<double> possible(chances.begin() + least, chances.begin() + most + 1);
  return SpreadOf(drawings, least, std::move(possible), [k](const Drawing& drawing) {
    int sum = 0;
    for (int s = 0; s < k; ++s) sum += drawing.numbers[static_cast<std::size_t>(s)];
    return sum;
  });
}

template <typename Marked>
Spread MarkedOf(const Lottery& lottery, const DrawModel& model, std::span<const Drawing> drawings, Marked marked) {
  int markedNumbers = 0;
  // The same test counts the marked numbers of the range and those of a drawing, so the chances
  // and the observed counts cannot disagree on what is marked. Of 1..49, 25 are odd.
  for (int v = lottery.lowest; v <= lottery.highest; ++v) markedNumbers += marked(v) ? 1 : 0;
  const int k = lottery.count;
  return SpreadOf(drawings, 0, MarkedCountChances(model, markedNumbers), [k, marked](const Drawing& drawing) {
    int count = 0;
    for (int s = 0; s < k; ++s) count += marked(drawing.numbers[static_cast<std::size_t>(s)]) ? 1 : 0;
    return count;
  });
}

}  // namespace

std::vector<int> CountsOf(const Frequency& frequency) {
  std::vector<int> counts;
  counts.reserve(frequency.numbers.size());
  for (const NumberFigures& figures : frequency.numbers) counts.push_back(figures.count);
  return counts;
}

// Whether the numbers differ is settled first, since the model built from it gives every part its
// chances. The test of chance comes last because it takes its counts from the finished frequency.
Figures FiguresOf(const Lottery& lottery, std::span<const Drawing> drawings) {
  Figures figures;
  figures.lottery = lottery;
  figures.drawings = static_cast<int>(drawings.size());
  figures.different = DrawsDifferentNumbers(lottery, drawings);
  const DrawModel model = ModelOf(lottery, figures.different);
  figures.frequency = FrequencyOf(lottery, model, drawings);
  figures.pairs = PairsOf(lottery, model, drawings);
  figures.triples = TriplesOf(lottery, model, drawings);
  figures.sums = SumsOf(lottery, model, drawings);
  figures.odd = MarkedOf(lottery, model, drawings, [](int v) { return v % 2 == 1; });
  // Rounded down, so an odd range has one more high number than low ones: 1..49 has 24 low
  // numbers, and firstHigh is 25.
  figures.lowNumbers = lottery.size() / 2;
  const int firstHigh = lottery.lowest + figures.lowNumbers;
  figures.low = MarkedOf(lottery, model, drawings, [firstHigh](int v) { return v < firstHigh; });
  // Stays empty when there are no drawings.
  figures.chance = TestOfChance(model, CountsOf(figures.frequency), figures.drawings);
  return figures;
}

}  // namespace analysis
