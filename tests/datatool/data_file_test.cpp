// SPDX-License-Identifier: GPL-3.0-or-later
// pickwell-data and the files it is given: foreign files left alone, a new lottery made by one creator
// only, and no more of a data file read than can count.
#include <filesystem>
#include <sstream>

#include "datatool_rig.h"
#include "store/lottery_file.h"
#include "store/pick_file.h"
#include "store/ticket_file.h"
#include "store/wheel_file.h"
#include "support/store_files.h"
#include "testing/forwarding_file_system.h"

namespace datatool_tests {
namespace {

// Does what the rig's run does, but on a file system handed in by the test, so that one which
// counts or interferes can take the place of the rig's.
ToolRun RunOn(platform::FileSystem& files, const std::vector<std::string>& args, const std::string& input = "") {
  std::vector<std::string> words{"pickwell-data"};
  words.insert(words.end(), args.begin(), args.end());
  // argv points into the strings of words, so words must not change from here until the tool has
  // returned.
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());
  std::istringstream in(input);
  std::ostringstream out, err;
  datatool::ToolEnvironment env{files, in, out, err};
  ToolRun result;
  result.status = datatool::RunDataTool(static_cast<int>(argv.size()), argv.data(), env);
  result.out = out.str();
  result.err = err.str();
  return result;
}

// A wheel file has a fixed number of slots. Only the first holds a system; the rest are encoded
// from a default one, so the file has its full length and passes for a real wheel file.
std::vector<std::uint8_t> WheelFile() {
  store::NumberSystem system;
  system.ticketCount = 10;
  system.numbersWheeled = 12;
  system.description = {"ROLLING", "", ""};
  std::vector<std::uint8_t> bytes;
  for (int slot = 0; slot < store::kSystemSlots; ++slot) {
    const store::NumberSystemImage image = store::EncodeNumberSystem(slot == 0 ? system : store::NumberSystem{});
    bytes.insert(bytes.end(), image.begin(), image.end());
  }
  return bytes;
}

// look is the part of the error message that tells the user what the file seems to be.
struct ForeignCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
  const char* look;
};

// The four files differ in how they are recognised. Five tickets are encoded so that the message
// can give their number. README.DAT has the right ending and more than 33 bytes, so only its
// content can give it away.
std::vector<ForeignCase> ForeignFiles() {
  const store::PickFileImage pick = store::EncodePickFile({{23, 7, 41, 15, 2, 38, 44, 9, 30, 12}});
  std::vector<store::Ticket> tickets(5, store::Ticket{3, 17, 22, 31, 40, 45, 0});
  const std::string text = "# Number systems\nThe wheel files hold generated, proved systems.\n";
  return {
      {"LUCKY.PIK", {pick.begin(), pick.end()}, "it looks like a pick file (a set of quick picks)"},
      {"WHEEL6.SYS", WheelFile(), "it looks like a wheel file (number systems)"},
      {"PLAY.TIK", store::EncodeTickets(tickets), "it looks like a ticket file (5 tickets)"},
      {"README.DAT", {text.begin(), text.end()}, "its first 33 bytes are no lottery's header"},
  };
}

// The commands run one after another on the same file, which works only because none may change
// it.
TEST_F(DataToolTest, AFileThatIsNoLotteryFileIsRefusedUntouchedInOneLine) {
  for (const ForeignCase& c : ForeignFiles()) {
    testing_support::WriteFileBytes(c.name, c.bytes);
    for (const char* command : {"check", "repair", "export"}) {
      SCOPED_TRACE(std::string(command) + " " + c.name);
      const ToolRun r = run({command, c.name});
      EXPECT_EQ(r.status, datatool::kFailed);
      // The whole error text is compared, not a part of it, which holds the refusal to exactly one
      // line.
      EXPECT_EQ(r.err, "pickwell-data: " + std::string(c.name) + " is not a lottery data file: " + c.look +
                           "; it is left as it was\n");
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(testing_support::ReadFileBytes(c.name), c.bytes);
      EXPECT_FALSE(testing_support::FileExists(std::string(c.name) + ".BAK"));
    }
    // Import takes a second file and so runs outside the loop; its status and the untouched bytes
    // are checked, not its wording.
    const ToolRun import = run({"import", c.name, "results.csv"});
    EXPECT_EQ(import.status, datatool::kFailed) << c.name;
    EXPECT_EQ(testing_support::ReadFileBytes(c.name), c.bytes) << c.name;
  }
}

// Another creator makes the file between this one's look and its rename: the other's file stands.
class RivalCreator : public platform::ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  bool renameNoReplace(const std::string& from, const std::string& to) override {
    // The rival's file must be in place before the call is passed on. The real rename then finds
    // its target taken and has to refuse.
    testing_support::WriteFileBytes(to, rival);
    return ForwardingFileSystem::renameNoReplace(from, to);
  }
  // Its drawing differs from the one in results.csv, so the bytes show whose file is left
  // standing.
  std::vector<std::uint8_t> rival =
      testing_support::LotteryBytes("LOTTO", 6, {testing_support::InUseImage("01/02/24", {"01", "02", "03", "04", "05", "06"})});
};

// Creation must end in a rename that refuses an existing target. A look beforehand is not enough,
// as the rival appears after it.
TEST_F(DataToolTest, OfTwoCreatorsOfOneLotteryOnlyTheFirstWritesAndTheOtherIsTold) {
  writeText("results.csv", "06/12/1982,3,17,22,31,40,45\n");
  RivalCreator racing(*real);
  const ToolRun r = RunOn(racing, {"import", "--create", "--count", "6", "--lowest", "1", "--highest", "49",
                                   "LOTTO.DAT", "results.csv"});
  EXPECT_EQ(r.status, datatool::kFailed);
  EXPECT_TRUE(holds(r.err, "LOTTO.DAT exists now: another program made it meanwhile")) << r.err;
  EXPECT_FALSE(holds(r.out, "Imported 1")) << r.out;
  // The rival's bytes must stand whole, with nothing of the import merged into them.
  EXPECT_EQ(testing_support::ReadFileBytes("LOTTO.DAT"), racing.rival);
  // The exact list of names also shows that the loser leaves no temporary file behind.
  EXPECT_EQ(testing_support::DirectoryNames(), (std::vector<std::string>{"LOTTO.DAT", "results.csv"}));
}

// Counts the bytes the tool reads.
class CountingReads : public platform::ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  bool read(int handle, void* buffer, std::size_t bytes) override {
    // Bytes are counted as asked for, before the call is passed on, so a read that fails or comes
    // up short counts in full. Both read and readAt have to be counted, or the tool could read
    // unnoticed through the other.
    read_ += bytes;
    return ForwardingFileSystem::read(handle, buffer, bytes);
  }
  bool readAt(int handle, std::uint64_t offset, void* buffer, std::size_t bytes) override {
    read_ += bytes;
    return ForwardingFileSystem::readAt(handle, offset, buffer, bytes);
  }
  // Runs on over the life of the object; the test makes a new one for each command.
  std::uint64_t read_ = 0;
};

TEST_F(DataToolTest, OfAHugeDataFileNoMoreIsReadThanTheHeaderAndItsMostRecords) {
  testing_support::WriteFileBytes("HUGE.DAT", testing_support::LotteryBytes("HUGE", 6, {testing_support::InUseImage("01/02/24")}));
  // Growing the file leaves a valid header and one drawing at its front, so its length alone is
  // what rules it out. 1 shifted by 30 is 1073741824, the number in the message.
  std::filesystem::resize_file("HUGE.DAT", std::uintmax_t{1} << 30);  // 1 GiB, sparse
  for (const char* command : {"check", "export", "repair"}) {
    SCOPED_TRACE(command);
    CountingReads counting(*real);
    const ToolRun r = RunOn(counting, {command, "HUGE.DAT"});
    // The limit is on bytes read, not on time: a tool that loaded the whole file before refusing
    // it would fail here.
    EXPECT_LE(counting.read_, static_cast<std::uint64_t>(store::kMostCountableBytes));
    EXPECT_EQ(r.status, datatool::kFailed);
    EXPECT_TRUE(holds(r.err, "HUGE.DAT is not a lottery data file: it is longer than any lottery data file "
                             "(1073741824 bytes)")) << r.err;
    // Repair must not cut the file down to a length it could handle.
    EXPECT_EQ(std::filesystem::file_size("HUGE.DAT"), std::uintmax_t{1} << 30);
  }
}

}  // namespace
}  // namespace datatool_tests
