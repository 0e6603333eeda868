// SPDX-License-Identifier: GPL-3.0-or-later
// Where a program looks for the shipped wheel files: no path of the source or build tree is built in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "systems/system_files.h"
#include "platform/installation.h"

namespace {

// Unsets a variable for the test's lifetime.
class Unset {
 public:
  explicit Unset(const char* name) : name_(name) {
    if (const char* value = std::getenv(name)) {
      had_ = true;
      value_ = value;
    }
    unsetenv(name);
  }
  ~Unset() {
    if (had_) setenv(name_, value_.c_str(), 1);
  }
  Unset(const Unset&) = delete;
  Unset& operator=(const Unset&) = delete;

 private:
  const char* name_;
  bool had_ = false;
  std::string value_;
};

TEST(ShippedDirectories, WithoutTheSettingOnlyTheInstallationBesideTheProgramIsSearched) {
  const Unset noSetting("PICKWELL_DATA_DIR");
  const std::string program = platform::ProgramDirectory();
  ASSERT_FALSE(program.empty());
  EXPECT_EQ(systems::ShippedDataDirectories(), std::vector<std::string>{program + "/../share/pickwell"});
}

TEST(ShippedDirectories, TheSettingIsTheOnlyPlaceSearched) {
  const Unset restore("PICKWELL_DATA_DIR");
  setenv("PICKWELL_DATA_DIR", "/somewhere/data", 1);
  EXPECT_EQ(systems::ShippedDataDirectories(), std::vector<std::string>{"/somewhere/data"});
}

}  // namespace
