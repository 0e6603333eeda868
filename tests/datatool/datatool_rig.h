// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// pickwell-data run in-process on a temporary directory, with a file system that can be made to fail.
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/data_tool.h"
#include "store/file_image.h"
#include "store/records.h"
#include "support/temp_files.h"
#include "testing/faulty_file_system.h"
#include "platform/files.h"

namespace datatool_tests {

// The status of -1 stands until RunDataTool has returned its own.
struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Tests work by bare file names in dir, run the tool through files, and look at the result on the
// disk. Each test gets a new fixture, so no file or planned failure passes from one to the next.
class DataToolTest : public ::testing::Test {
 protected:
  // files keeps to the object real points to, so real must be declared, and thereby built, before
  // it.
  DataToolTest() : real(platform::MakePosixFileSystem()), files(*real) {}

  ToolRun run(const std::vector<std::string>& args, const std::string& input = "") {
    std::vector<std::string> words{"pickwell-data"};
    words.insert(words.end(), args.begin(), args.end());
    // These pointers lead into words, which must stay unchanged while the tool runs.
    std::vector<const char*> argv;
    for (const std::string& word : words) argv.push_back(word.c_str());
    std::istringstream in(input);
    std::ostringstream out, err;
    // The tool sees the faulty file system and in-memory streams, so a test can plan failures with
    // files.failAfter and read both outputs as strings.
    datatool::ToolEnvironment env{files, in, out, err, interrupted};
    ToolRun result;
    result.status = datatool::RunDataTool(static_cast<int>(argv.size()), argv.data(), env);
    result.out = out.str();
    result.err = err.str();
    return result;
  }

  static void writeText(const std::string& name, const std::string& text) {
    // Binary mode keeps line ends as given. The unnamed stream closes at the end of the statement,
    // so the text is on disk before the tool starts.
    std::ofstream(name, std::ios::binary) << text;
  }

  // A lottery file of the given drawings, as the program makes it (link 0, "00" past the count).
  static void writeLottery(const std::string& name, int count, int lowest, int highest,
                           const std::vector<store::RecordImage>& records = {}, int freeHead = 0) {
    store::LotteryConfig config;
    config.count = static_cast<std::int16_t>(count);
    config.lowest = static_cast<std::int16_t>(lowest);
    config.highest = static_cast<std::int16_t>(highest);
    store::DataFileImage image = store::NewDataFile("TEST", config);
    image.records = records;
    // The header counts itself: three records give a count of 4, and an empty lottery has 1.
    image.header.recordCount = static_cast<std::int16_t>(records.size() + 1);
    image.header.freeHead = static_cast<std::int16_t>(freeHead);
    testing_support::WriteFileBytes(name, store::FileBytes(image));
  }

  // "06/12/82 03 17 22 31 40 45" for each in-use record, in file order.
  static std::vector<std::string> drawingsOf(const std::string& name) {
    const std::vector<std::uint8_t> bytes = testing_support::ReadFileBytes(name);
    std::vector<std::string> drawings;
    // A file shorter than one record has no header to take the number count from, so it gives no
    // drawings.
    if (bytes.size() < store::kRecordSize) return drawings;
    store::RecordImage header{};
    std::copy_n(bytes.begin(), store::kRecordSize, header.begin());
    const int count = store::DecodeHeader(header).count;
    // Goes by the file's length and not by the header's record count, so in-use records past the
    // count appear too. A last piece shorter than a record is ignored.
    for (std::size_t at = store::kRecordSize; at + store::kRecordSize <= bytes.size(); at += store::kRecordSize) {
      store::RecordImage image{};
      std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), store::kRecordSize, image.begin());
      if (store::RecordStatus(image) != store::kStatusInUse) continue;
      const store::DrawingRecord drawing = store::DecodeDrawing(image);
      // The date is given as stored, unlike a parsed and rewritten one, so a test can see whether
      // a repair changed its form.
      std::string text = drawing.date.str();
      // Only as many number fields as the lottery draws are shown; those past the count are left
      // out.
      for (int k = 0; k < count; ++k) text += " " + drawing.numbers[static_cast<std::size_t>(k)];
      drawings.push_back(text);
    }
    return drawings;
  }

  static bool holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

  testing_support::TempDir dir;
  std::unique_ptr<platform::FileSystem> real;
  platform::FaultyFileSystem files;
  // A test that wants an interrupted run replaces this function before calling run; the tool is
  // handed whatever it holds then.
  std::function<bool()> interrupted = [] { return false; };
};

}  // namespace datatool_tests
