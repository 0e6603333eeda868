#pragma once
// Drawing dates: "MM/DD/YY" texts with a two-digit year, ordered by the full date they stand for.
#include <cstdint>
#include <string_view>

namespace store {

// The two-digit-year window: 00 to 68 are 2000 to 2068, 69 to 99 are 1969 to 1999.
constexpr int kFirstWindowYear = 1969;
int FullYear(int twoDigitYear);

// An integer that orders drawing dates: YYYYMMDD with the full year for a valid MM/DD/YY (month 01-12,
// day 01-31, two digits each, slashes between). Every other text orders before every valid date: the
// empty date first (kNoDateKey), then every other invalid text (kInvalidDateKey), all equal among
// themselves, so a stable sort keeps them in file order.
using DateKey = std::uint32_t;
constexpr DateKey kNoDateKey = 0;
constexpr DateKey kInvalidDateKey = 1;
DateKey SortKey(std::string_view date);

}  // namespace store
