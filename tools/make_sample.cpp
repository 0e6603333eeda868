// SPDX-License-Identifier: GPL-3.0-or-later
// pickwell-sample DIR: writes DIR/LOTTO.DAT, a pick-6 lottery (numbers 1 to 49) with about 300 drawings on
// Wednesdays and Saturdays, the same on every run, so a newcomer has something to look at.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "store/records.h"
#include "platform/files.h"
#include "text/numbers.h"
#include "version/version.h"

namespace {

namespace fs = std::filesystem;
namespace chrono = std::chrono;

// Builds a lottery in memory, one header record and then the drawings from the oldest to the
// newest, and writes it as one data file. Dates are counted back from a fixed day and numbers come
// from a generator with a fixed seed, so neither the clock nor the machine has a say in the
// content. main checks the arguments, makes the directory and stops without writing when a data
// file is there already. Changing a constant here, or the order in which numbers are drawn,
// changes the sample.
constexpr int kDrawings = 300;
constexpr int kNumbersPerDrawing = 6;
constexpr int kLowest = 1;
constexpr int kHighest = 49;
constexpr std::uint32_t kSeed = 19890704u;
// Not itself a candidate: the search for drawing days starts on the day before.
constexpr chrono::year_month_day kEndBefore{chrono::year{2026}, chrono::December, chrono::day{22}};

// Stops at the first match in whatever order the directory lists its entries, and hands its name
// back for the message. A directory that cannot be opened gives an empty loop and so false, with
// found left untouched.
bool HoldsDataFile(const fs::path& dir, std::string& found) {
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file(ec) && platform::MaskMatches("*.DAT", name)) {
      found = name;
      return true;
    }
  }
  return false;
}

bool IsDrawingDay(chrono::sys_days day) {
  const chrono::weekday weekday{day};
  return weekday == chrono::Wednesday || weekday == chrono::Saturday;
}

// The drawing days, oldest first, the last one before the end date.
std::vector<chrono::sys_days> DrawingDays() {
  std::vector<chrono::sys_days> days;
  // Walks back day by day until there are enough drawing days. At two a week, 300 of them span 150
  // weeks. They are collected newest first, which is why the list is turned round afterwards.
  for (chrono::sys_days day = chrono::sys_days{kEndBefore} - chrono::days{1};
       static_cast<int>(days.size()) < kDrawings; day -= chrono::days{1}) {
    if (IsDrawingDay(day)) days.push_back(day);
  }
  std::reverse(days.begin(), days.end());
  return days;
}

// Keeps the last two digits, so the result fits a two-character field whatever the value.
std::string TwoDigits(unsigned value) { return text::ZeroPad(static_cast<int>(value % 100), 2); }

// Month, day, year with two digits apiece: 5 March 2025 becomes "03/05/25".
std::string DateText(chrono::sys_days day) {
  const chrono::year_month_day date{day};
  const int year = static_cast<int>(date.year());
  return TwoDigits(static_cast<unsigned>(date.month())) + "/" + TwoDigits(static_cast<unsigned>(date.day())) +
         "/" + TwoDigits(static_cast<unsigned>(year % 100));
}

// A uniform value in [low, high] straight from the engine, whose output the language fixes, so the sample
// is the same with every standard library.
int Uniform(std::mt19937& engine, int low, int high) {
  const std::uint32_t range = static_cast<std::uint32_t>(high - low + 1);
  constexpr std::uint32_t kMax = std::mt19937::max();
  // The largest multiple of range that fits. Values from there up are drawn again, since a plain
  // remainder would favour the low numbers. For 49 numbers the limit is 4294967257, so 39 of the
  // 2^32 values are refused and the rest fall evenly on the 49.
  const std::uint32_t limit = kMax - kMax % range;
  std::uint32_t value = 0;
  do {
    value = static_cast<std::uint32_t>(engine());
  } while (value >= limit);
  return low + static_cast<int>(value % range);
}

// A number already drawn is drawn again, so the six differ. The loop ends only if the range from
// kLowest to kHighest holds at least kNumbersPerDrawing numbers.
std::vector<int> DrawNumbers(std::mt19937& engine) {
  std::vector<int> numbers;
  while (static_cast<int>(numbers.size()) < kNumbersPerDrawing) {
    const int number = Uniform(engine, kLowest, kHighest);
    if (std::find(numbers.begin(), numbers.end(), number) == numbers.end()) numbers.push_back(number);
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

std::vector<store::RecordImage> SampleRecords() {
  std::vector<store::RecordImage> records;
  const std::vector<chrono::sys_days> days = DrawingDays();
  store::HeaderRecord header;
  // The count includes the header itself, 301 for 300 drawings. It is a 16-bit field, so kDrawings
  // can't go above 32766.
  header.recordCount = static_cast<std::int16_t>(days.size() + 1);
  header.name = "LOTTO";
  header.highest = kHighest;
  header.lowest = kLowest;
  header.count = kNumbersPerDrawing;
  records.push_back(store::EncodeHeader(header));

  // One engine serves all drawings in turn. Making it anew inside the loop would give every
  // drawing the same numbers.
  std::mt19937 engine(kSeed);
  for (chrono::sys_days day : days) {
    store::DrawingRecord drawing;
    drawing.status = store::kStatusInUse;
    drawing.date = DateText(day);
    const std::vector<int> numbers = DrawNumbers(engine);
    // The record may have more places than the lottery draws numbers; places past the sixth get
    // "00".
    for (std::size_t i = 0; i < drawing.numbers.size(); ++i) {
      drawing.numbers[i] = i < numbers.size() ? TwoDigits(static_cast<unsigned>(numbers[i])) : "00";
    }
    records.push_back(store::EncodeDrawing(drawing));
  }
  return records;
}

// The file appears whole or not at all, and never over one another program made meanwhile.
bool WriteRecords(const fs::path& dir, const std::string& name, const std::vector<store::RecordImage>& records) {
  std::vector<std::uint8_t> bytes;
  for (const store::RecordImage& record : records) bytes.insert(bytes.end(), record.begin(), record.end());
  const std::unique_ptr<platform::FileSystem> files = platform::MakePosixFileSystem();
  // The file is created by its bare name, so the change of directory has to come first; if that
  // fails, nothing is created.
  return files->changeDirectory(dir.string()) && platform::CreateFileWhole(*files, name, bytes.data(), bytes.size());
}

constexpr int kFailed = 1;
constexpr int kUsageError = 2;

int Fail(const std::string& what, const fs::path& path) {
  std::fprintf(stderr, "pickwell-sample: %s %s\n", what.c_str(), path.string().c_str());
  return kFailed;
}

int UsageError(const std::string& fault) {
  std::fprintf(stderr, "pickwell-sample: %s\nusage: pickwell-sample DIR   (pickwell-sample --help says more)\n",
               fault.c_str());
  return kUsageError;
}

// What is wrong with the arguments, or "" when they name one directory.
std::string ArgumentFault(int argc, char** argv) {
  if (argc < 2) return "the directory to write the sample lottery in is missing";
  const std::string first = argv[1];
  // A directory name that looks like an option is more likely a mistyped option than a wish.
  if (first.empty()) return "the directory name is empty";
  // Has to come before the test for a leading dash, or "--help extra" would be told that --help is
  // no option.
  if ((first == "--help" || first == "-h" || first == "--version") && argc > 2) {
    return "\"" + std::string(argv[2]) + "\" after " + first + ": " + first + " stands alone";
  }
  // A directory whose name does begin with a dash can still be given as "./-name".
  if (first[0] == '-') return "\"" + first + "\" is no option of pickwell-sample";
  if (argc > 2) return "\"" + std::string(argv[2]) + "\" is one argument too many: the sample goes into one directory";
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  // Stays empty unless there is exactly one argument, so --help with something after it falls
  // through to ArgumentFault.
  const std::string argument = argc == 2 ? argv[1] : "";
  if (argument == "--help" || argument == "-h") {
    std::printf("Usage: pickwell-sample DIR\n\n"
                "Writes DIR/LOTTO.DAT, a sample pick-6 lottery (numbers 1 to 49) of %d drawings, the same on\n"
                "every run; a DIR that already holds a lottery is left as it is. Then start pickwell in DIR.\n\n"
                "Options: -h, --help (this text); --version.\n"
                "Exit status: 0 written, or DIR holds a lottery already; 1 the sample could not be written;\n"
                "2 a usage error.\n",
                kDrawings);
    return 0;
  }
  if (argument == "--version") {
    std::printf("%s\n", pickwell::VersionLine("pickwell-sample").c_str());
    return 0;
  }
  if (const std::string fault = ArgumentFault(argc, argv); !fault.empty()) return UsageError(fault);
  const fs::path dir = argv[1];
  std::error_code ec;
  // A directory that exists already is no error here. The test that follows also catches a path
  // that turns out to be something other than a directory.
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir, ec)) return Fail("cannot make the directory", dir);

  std::string existing;
  // Any data file counts, not just LOTTO.DAT. This ends with status 0, so a second run is harmless
  // and succeeds.
  if (HoldsDataFile(dir, existing)) {
    std::printf("%s already holds a lottery (%s); nothing written.\n", dir.string().c_str(), existing.c_str());
    return 0;
  }

  const fs::path target = dir / "LOTTO.DAT";
  if (!WriteRecords(dir, "LOTTO.DAT", SampleRecords())) return Fail("cannot write", target);
  std::printf("wrote %s\n", target.string().c_str());
  return 0;
}
