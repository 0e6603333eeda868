// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/date_keys.h"

namespace {

TEST(DateKeys, SortKeyIsTheFullDateAndEveryOtherTextComesFirst) {
  const std::vector<std::pair<std::string, store::DateKey>> cases = {
      {"12/31/99", 19991231},
      {"01/01/00", 20000101},
      {"06/30/68", 20680630},
      {"01/01/69", 19690101},
      {"", store::kNoDateKey},
      {"01/02/5", store::kInvalidDateKey},  // a year typed with one digit
      {"1/02/03", store::kInvalidDateKey},
      {"13/01/99", store::kInvalidDateKey},
      {"00/10/99", store::kInvalidDateKey},
      {"01/32/99", store::kInvalidDateKey},
      {"01/00/99", store::kInvalidDateKey},
      {"02/29/01", store::kInvalidDateKey},  // no such day
      {"02/29/00", 20000229},
      {"01-02-03", store::kInvalidDateKey},
      {"0a/02/03", store::kInvalidDateKey},
      {"01/02/0 ", store::kInvalidDateKey},
  };
  for (const auto& [date, key] : cases) EXPECT_EQ(store::SortKey(date), key) << '"' << date << '"';

  // In date order across 2000; invalid texts before the first valid date, the empty one before them.
  const std::vector<std::string> ascending = {"", "99/99/99", "01/01/69", "12/31/99", "01/01/00", "02/29/00",
                                              "01/01/01", "12/31/68"};
  for (std::size_t i = 1; i < ascending.size(); ++i) {
    EXPECT_LT(store::SortKey(ascending[i - 1]), store::SortKey(ascending[i])) << ascending[i];
  }
}

}  // namespace
