// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "support/temp_files.h"
#include "platform/platform.h"

namespace {

using testing_support::ReadFileBytes;
using testing_support::TempDir;
using Interruption = platform::SpoolerPrinter::Interruption;

TEST(StdRandom, StaysInRangeEitherWayRoundAndRepeatsWithTheSeed) {
  platform::StdRandom random;
  random.seed(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int a = random.uniform(1, 6);
    int b = random.uniform(6, 1);
    ASSERT_GE(a, 1);
    ASSERT_LE(a, 6);
    ASSERT_GE(b, 1);
    ASSERT_LE(b, 6);
    seen.insert(a);
  }
  EXPECT_EQ(seen.size(), 6u);
  EXPECT_EQ(random.uniform(5, 5), 5);

  platform::StdRandom first, second;
  first.seed(42);
  second.seed(42);
  for (int i = 0; i < 50; ++i) ASSERT_EQ(first.uniform(1, 1000000), second.uniform(1, 1000000));
}

TEST(SystemClock, GivesTheLocalTime) {
  std::time_t t = std::time(nullptr);
  struct tm expected {};
  localtime_r(&t, &expected);
  platform::LocalTime now = platform::SystemClock().now();
  EXPECT_EQ(now.year, expected.tm_year + 1900);
  EXPECT_EQ(now.month, expected.tm_mon + 1);
  EXPECT_EQ(now.weekday, expected.tm_wday);
  EXPECT_GE(now.day, 1);
  EXPECT_LE(now.day, 31);
  EXPECT_LE(now.hour, 23);
  EXPECT_LE(now.minute, 59);
  EXPECT_LE(now.second, 59);
}

TEST(SystemClock, SeedChangesFromMomentToMoment) {
  platform::SystemClock clock;
  std::set<std::uint32_t> seeds;
  for (int i = 0; i < 20; ++i) {
    seeds.insert(clock.seed());
    struct timespec step {0, 1000};
    nanosleep(&step, nullptr);
  }
  EXPECT_GT(seeds.size(), 10u);
}

TEST(SystemMemory, TrialAllocationUpToTheLimit) {
  platform::SystemMemory memory;
  EXPECT_TRUE(memory.canAllocate(0));
  EXPECT_TRUE(memory.canAllocate(32767 * 33));
  EXPECT_TRUE(memory.canAllocate(std::size_t{256} * 1024 * 1024));
  EXPECT_FALSE(memory.canAllocate(std::size_t{256} * 1024 * 1024 + 1));
  EXPECT_FALSE(memory.canAllocate(static_cast<std::size_t>(-1)));
}

// Fake spooler commands on PATH, so the printer is tested without a print system.
class SpoolerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("PATH");
    savedPath_ = path != nullptr ? path : "";
    setenv("PATH", dir.path().c_str(), 1);
    for (Saved& saved : destinations_) {
      const char* value = std::getenv(saved.name);
      saved.set = value != nullptr;
      saved.value = saved.set ? value : "";
      unsetenv(saved.name);
    }
  }
  void TearDown() override {
    setenv("PATH", savedPath_.c_str(), 1);
    for (const Saved& saved : destinations_) {
      if (saved.set) setenv(saved.name, saved.value.c_str(), 1);
      else unsetenv(saved.name);
    }
  }

  void script(const std::string& name, const std::string& body) {
    std::string file = dir.path() + "/" + name;
    std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
    chmod(file.c_str(), 0755);
  }

  TempDir dir;
  platform::SpoolerPrinter printer;

 private:
  struct Saved {
    const char* name;
    bool set = false;
    std::string value;
  };
  std::string savedPath_;
  Saved destinations_[2] = {{"LPDEST", false, ""}, {"PRINTER", false, ""}};
};

TEST_F(SpoolerTest, ReadyOnlyWithADefaultDestination) {
  struct Case {
    const char* body;
    bool ready;
  };
  const Case cases[] = {
      {"echo 'system default destination: office'", true},
      {"echo 'no system default destination'", false},
      {"echo 'system default destination: office'; exit 1", false},
      {"exit 0", false},
      {"echo 'system default destination: '", false},
      {"[ \"$1\" = -d ] && [ \"$LC_ALL\" = C ] && echo 'system default destination: hall'", true},
  };
  for (const Case& c : cases) {
    script("lpstat", c.body);
    EXPECT_EQ(printer.ready(), c.ready) << c.body;
  }
}

TEST_F(SpoolerTest, NotReadyWithoutLpstat) { EXPECT_FALSE(printer.ready()); }

// lp honours LPDEST and PRINTER, so either one gives it somewhere to send the report; an empty one does not.
TEST_F(SpoolerTest, ReadyWithADestinationInTheEnvironment) {
  script("lpstat", "echo 'no system default destination'");
  for (const char* name : {"LPDEST", "PRINTER"}) {
    setenv(name, "", 1);
    EXPECT_FALSE(printer.ready()) << name;
    setenv(name, "hall", 1);
    EXPECT_TRUE(printer.ready()) << name;
    unsetenv(name);
  }
}

TEST_F(SpoolerTest, HandsTheTextToLpUnchanged) {
  script("lp", "/bin/cat > '" + dir.path() + "/printed'");
  const std::string text = "Hot numbers\r\n$(touch pwned) `id` 'q' \"d\" ; | &\r\n\f";
  EXPECT_TRUE(printer.print(text));
  std::vector<std::uint8_t> printed = ReadFileBytes(dir.path() + "/printed");
  EXPECT_EQ(std::string(printed.begin(), printed.end()), text);
  EXPECT_FALSE(testing_support::FileExists(dir.path() + "/pwned"));
}

TEST_F(SpoolerTest, ReportsWhatLpRefused) {
  EXPECT_FALSE(printer.print("no lp at all\r\n"));
  script("lp", "/bin/cat > /dev/null; exit 1");
  EXPECT_FALSE(printer.print("refused\r\n"));
  // An lp that quits without reading must not take the program down with SIGPIPE.
  script("lp", "exit 0");
  EXPECT_FALSE(printer.print(std::string(4 * 1024 * 1024, 'x')));
}

// The spooler lives in a session and process group of its own, so that the terminal's Ctrl-Z and Ctrl-C
// reach the program alone and never stop or end the spooler half way through a report.
TEST_F(SpoolerTest, TheSpoolerRunsInASessionOfItsOwn) {
  script("lp", "/bin/cat > /dev/null; /usr/bin/cut -d' ' -f1,5,6 /proc/$$/stat > '" + dir.path() + "/ids'");
  ASSERT_TRUE(printer.print("a report\r\n"));
  const std::vector<std::uint8_t> idBytes = ReadFileBytes(dir.path() + "/ids");
  std::istringstream ids(std::string(idBytes.begin(), idBytes.end()));
  long pid = 0, group = 0, session = 0;
  ids >> pid >> group >> session;
  EXPECT_GT(pid, 0);
  EXPECT_EQ(group, pid);
  EXPECT_EQ(session, pid);
  EXPECT_NE(session, static_cast<long>(getsid(0)));
}

// An ending signal while lp has not taken the whole text: lp is ended before it has it all, so no part of
// the report is submitted, and the report counts as not printed.
TEST_F(SpoolerTest, AStopDuringTheHandOffEndsTheSpoolerBeforeItHasTheJob) {
  const std::string started = dir.path() + "/started";
  script("lp", "echo $$ > '" + started + "'; /usr/bin/sleep 2; /bin/cat > '" + dir.path() + "/printed'");
  platform::SpoolerPrinter stopping([&] {
    return testing_support::FileExists(started) ? Interruption::End : Interruption::None;
  });
  EXPECT_FALSE(stopping.print(std::string(1024 * 1024, 'x')));
  const auto pidText = ReadFileBytes(started);
  const pid_t lp = static_cast<pid_t>(std::stol(std::string(pidText.begin(), pidText.end())));
  EXPECT_NE(kill(lp, 0), 0) << "lp was left running";
  EXPECT_FALSE(testing_support::FileExists(dir.path() + "/printed"));
}

// Once lp has the whole text, neither Ctrl-Z nor an ending signal waits for it: lp finishes the job by
// itself, and Ctrl-Z never gives up a job that was still being handed over.
TEST_F(SpoolerTest, AnInterruptionAfterTheWholeJobWasHandedOverLeavesTheSpoolerToFinishIt) {
  for (Interruption interruption : {Interruption::Suspend, Interruption::End}) {
    const std::string printed = dir.path() + "/printed";
    std::filesystem::remove(printed);
    const std::string text(256 * 1024, 'y');
    script("lp", "/bin/cat > '" + printed + ".part'; /usr/bin/sleep 1; /usr/bin/mv '" + printed + ".part' '" +
                     printed + "'");
    platform::SpoolerPrinter interrupted([&] {
      const bool all = std::filesystem::exists(printed + ".part") &&
                       std::filesystem::file_size(printed + ".part") == text.size();
      // Ctrl-Z from the start; the ending signal only once lp has read everything.
      return interruption == Interruption::Suspend || all ? interruption : Interruption::None;
    });
    EXPECT_TRUE(interrupted.print(text));
    for (int tries = 0; tries < 100 && !testing_support::FileExists(printed); ++tries) {
      struct timespec step {0, 100 * 1000 * 1000};
      nanosleep(&step, nullptr);
    }
    const auto bytes = ReadFileBytes(printed);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text) << static_cast<int>(interruption);
  }
}

}  // namespace
