// SPDX-License-Identifier: GPL-3.0-or-later
// A program stopped after any write of any operation on a data file: the file the next program opens holds
// every drawing whose change was confirmed, is whole, and reuses every free record before it grows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frame/file_messages.h"
#include "store/drawing_table.h"
#include "store/lottery_file.h"
#include "support/platform_rig.h"
#include "support/store_files.h"
#include "support/temp_files.h"

namespace robustness {
namespace {

using testing_support::FileImage;
using testing_support::FreeImage;
using testing_support::InUseImage;
using testing_support::PickSixHeader;
using testing_support::ReadFileBytes;
using testing_support::RecordAt;
using platform::FileOp;
using Bytes = std::vector<std::uint8_t>;
// Status, date and numbers: what matters of a drawing in use (its link is not part of it).
using DrawingBytes = std::array<std::uint8_t, store::kRecordSize - 2>;
using Drawings = std::vector<DrawingBytes>;  // the drawings in use, sorted

constexpr std::size_t kSize = store::kRecordSize;
const char* const kFile = "OHIO.DAT";

const store::RecordImage kA = InUseImage("07/04/89", {"07", "13", "21", "34", "42", "49"});
const store::RecordImage kB = InUseImage("07/08/89", {"01", "02", "03", "04", "05", "06"});
const store::RecordImage kC = InUseImage("07/11/89", {"11", "12", "13", "14", "15", "16"});
const store::RecordImage kNew = InUseImage("08/01/89", {"41", "42", "43", "44", "45", "46"});
const store::RecordImage kCorrected = InUseImage("07/09/89", {"09", "09", "09", "09", "09", "09"});

Bytes Lottery(const std::vector<store::RecordImage>& records, int freeHead) {
  return FileImage(PickSixHeader(static_cast<int>(records.size()) + 1, freeHead), records);
}

DrawingBytes DrawingKey(const store::RecordImage& image) {
  DrawingBytes bytes;
  std::copy(image.begin() + 2, image.end(), bytes.begin());
  return bytes;
}

Drawings Sorted(Drawings drawings) {
  std::sort(drawings.begin(), drawings.end());
  return drawings;
}

Drawings InUseOnFile(const Bytes& file) {
  Drawings drawings;
  for (std::size_t n = 1; (n + 1) * kSize <= file.size(); ++n) {
    const store::RecordImage image = RecordAt(file, static_cast<int>(n));
    if (store::RecordStatus(image) == store::kStatusInUse) drawings.push_back(DrawingKey(image));
  }
  return Sorted(drawings);
}

int FreeOnFile(const Bytes& file) {
  int free = 0;
  for (std::size_t n = 1; (n + 1) * kSize <= file.size(); ++n) {
    if (store::RecordStatus(RecordAt(file, static_cast<int>(n))) == store::kStatusFree) ++free;
  }
  return free;
}

// Whole records, the header counting them all, and a FreeList that reaches every free record once and
// nothing else.
std::string Unsoundness(const Bytes& file) {
  if (file.size() % kSize != 0 || file.empty()) return "not whole records: " + std::to_string(file.size()) + " bytes";
  const store::HeaderRecord header = store::DecodeHeader(RecordAt(file, 0));
  const auto records = static_cast<int>(file.size() / kSize);
  if (header.recordCount != records) return "record count " + std::to_string(header.recordCount);
  std::vector<bool> reached(static_cast<std::size_t>(records), false);
  for (int n = header.freeHead; n != 0; n = store::RecordLink(RecordAt(file, n))) {
    if (n < 0 || n >= records || reached[static_cast<std::size_t>(n)] ||
        store::RecordStatus(RecordAt(file, n)) != store::kStatusFree) {
      return "the FreeList reaches record " + std::to_string(n);
    }
    reached[static_cast<std::size_t>(n)] = true;
  }
  for (int n = 1; n < records; ++n) {
    if (store::RecordStatus(RecordAt(file, n)) == store::kStatusFree && !reached[static_cast<std::size_t>(n)]) {
      return "free record " + std::to_string(n) + " on no list";
    }
  }
  return "";
}

// What an operation changes on the file, one step after another.
enum class Step { Write, Rename };

// From the cut on nothing more reaches the disk: no write, rename, removal or cut-back.
void CutAfter(platform::FaultyFileSystem& files, const std::vector<Step>& steps, std::size_t cut) {
  const auto allowed = [&](Step kind) {
    return static_cast<int>(std::count(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(cut), kind));
  };
  files.failAfter(FileOp::Write, allowed(Step::Write), true);
  files.failAfter(FileOp::Rename, allowed(Step::Rename), true);
  files.failAfter(FileOp::Remove, 0, true);
  files.failAfter(FileOp::Resize, 0, true);
}

struct Operation {
  const char* what;
  std::optional<Bytes> start;  // no file at all when empty
  std::function<bool(store::FileReports&, store::LotteryFile&)> run;
  Drawings before, after;      // the drawings in use before and once it is confirmed
  std::vector<Step> steps;
};

bool Add(store::FileReports& console, store::LotteryFile& data, const store::RecordImage& drawing) {
  store::RecordImage image = drawing;
  int number = 0;
  return store::ReserveRecord(console, data, number) && store::TakeFreeRecord(console, data, image, number);
}

bool OpenOhio(store::FileReports& console, store::LotteryFile& data) {
  store::LotteryConfig config{"Ohio", 0, 0, 0};
  return store::OpenLotteryFileToChange(console, data, config);
}

std::vector<Operation> Operations() {
  using W = std::vector<Step>;
  const W twoWrites{Step::Write, Step::Write};
  const auto add = [](store::FileReports& console, store::LotteryFile& data) {
    return OpenOhio(console, data) && Add(console, data, kNew);
  };
  const auto deleteB = [](store::FileReports& console, store::LotteryFile& data) {
    return OpenOhio(console, data) && store::FreeRecord(console, data, 2);
  };
  const auto create = [](store::FileReports& console, store::LotteryFile& data) {
    return store::CreateLotteryFile(console, data, "OHIO", {"Ohio", 49, 1, 6});
  };
  const Drawings ab = Sorted({DrawingKey(kA), DrawingKey(kB)});
  const Drawings abNew = Sorted({DrawingKey(kA), DrawingKey(kB), DrawingKey(kNew)});
  const Drawings aC = Sorted({DrawingKey(kA), DrawingKey(kC)});
  const Drawings abc = Sorted({DrawingKey(kA), DrawingKey(kB), DrawingKey(kC)});
  // Three free records on no list, as a crash can leave them: putting them right takes link writes.
  const Bytes orphans = Lottery({kA, FreeImage(0), kB, FreeImage(0), FreeImage(0)}, 0);
  return {
      {"create a new lottery", std::nullopt, create, {}, {}, {Step::Write, Step::Rename}},
      {"create over a lottery", Lottery({kA, kB}, 0), create, ab, {}, {Step::Write, Step::Rename}},
      {"add without a free record", Lottery({kA, kB}, 0), add, ab, abNew,
       {Step::Write, Step::Write, Step::Write, Step::Write}},
      {"add reusing a free record", Lottery({FreeImage(0), kA, FreeImage(1), kB}, 3), add, ab, abNew, twoWrites},
      {"add with links to put right", orphans, add, ab, abNew, {Step::Write, Step::Write, Step::Write}},
      {"modify", Lottery({kA, kB, kC}, 0),
       [](store::FileReports& console, store::LotteryFile& data) {
         if (!OpenOhio(console, data)) return false;
         const store::FoundDrawing found = store::FindDrawingByDate(console, data, "07/08/89");
         return found.found && store::WriteRecord(console, data, found.number, kCorrected);
       },
       abc, Sorted({DrawingKey(kA), DrawingKey(kCorrected), DrawingKey(kC)}), {Step::Write}},
      {"delete", Lottery({kA, kB, FreeImage(0), kC}, 3), deleteB, abc, aC, twoWrites},
      {"delete with links to put right", Lottery({kA, kB, FreeImage(0), kC, FreeImage(0)}, 0), deleteB, abc, aC,
       {Step::Write, Step::Write, Step::Write}},
  };
}

// The next program: every free record is reused before the file grows, the file is sound from the first
// drawing it adds, and nothing is said of damage.
void ExpectTheNextProgramServes(testing_support::PlatformRig& rig, const Drawings& found) {
  const Bytes crashed = ReadFileBytes(kFile);
  const std::size_t boxesBefore = rig.terminal.atKey.size();
  frame::FileMessages messages(rig.console);
  store::LotteryFile next(rig.files);
  ASSERT_TRUE(OpenOhio(messages, next));
  const int free = FreeOnFile(crashed);
  const std::size_t records = crashed.size() / kSize;
  Drawings expected = found;
  for (int i = 0; i <= free; ++i) {
    const store::RecordImage drawing = InUseImage("12/0" + std::to_string(i + 1) + "/98", {"01"});
    ASSERT_TRUE(Add(messages, next, drawing)) << "drawing " << i;
    expected.push_back(DrawingKey(drawing));
    const Bytes now = ReadFileBytes(kFile);
    EXPECT_EQ(now.size(), (records + (i == free ? 1 : 0)) * kSize) << "drawing " << i;
    EXPECT_EQ(Unsoundness(now), "") << "after drawing " << i;
  }
  EXPECT_TRUE(store::CloseLotteryFile(next));
  EXPECT_EQ(InUseOnFile(ReadFileBytes(kFile)), Sorted(expected));
  EXPECT_EQ(rig.terminal.atKey.size(), boxesBefore) << "the next program says nothing of damage";
}

// One run stopped after `cut` steps, then the next program on what it left.
void StopAndReopen(const Operation& op, std::size_t cut) {
  testing_support::PlatformRig rig;
  frame::FileMessages messages(rig.console);
  rig.terminal.keepScreensAtKeys = true;
  if (op.start) testing_support::WriteFileBytes(kFile, *op.start);

  // The run: the first failure shows a box, and with no key to answer it the program is gone.
  bool confirmed = false;
  {
    store::LotteryFile data(rig.files);
    CutAfter(rig.files, op.steps, cut);
    try {
      confirmed = op.run(messages, data);
    } catch (const platform::ScriptExhausted&) {
    }
  }
  rig.files.reset();
  EXPECT_EQ(confirmed, cut == op.steps.size()) << "the steps listed are the operation's";

  if (!std::filesystem::exists(kFile)) {
    EXPECT_FALSE(op.start.has_value()) << "a file that was there is gone";
    EXPECT_FALSE(confirmed) << "a confirmed file is missing";
    return;
  }
  const Bytes crashed = ReadFileBytes(kFile);
  const Drawings found = InUseOnFile(crashed);
  if (confirmed) {
    EXPECT_EQ(found, op.after);
  } else {
    EXPECT_TRUE(found == op.before || found == op.after) << "drawings neither as before nor as after";
  }
  try {
    ExpectTheNextProgramServes(rig, found);
  } catch (const platform::ScriptExhausted&) {
    ADD_FAILURE() << "the next program showed a box: " << rig.terminal.atKey.back().rowText(20);
  }
}

TEST(CrashAtEveryWrite, TheNextOpenFindsEveryConfirmedDrawingAndReusesEveryFreeRecord) {
  for (const Operation& op : Operations()) {
    for (std::size_t cut = 0; cut <= op.steps.size(); ++cut) {
      SCOPED_TRACE(std::string(op.what) + ", stopped after " + std::to_string(cut) + " of " +
                   std::to_string(op.steps.size()) + " steps");
      StopAndReopen(op, cut);
    }
  }
}

}  // namespace
}  // namespace robustness
