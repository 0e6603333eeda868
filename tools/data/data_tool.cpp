// SPDX-License-Identifier: GPL-3.0-or-later
#include "data_tool.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <istream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "analysis_commands.h"
#include "data_files.h"
#include "export_drawings.h"
#include "import_rows.h"
#include "results_shape.h"
#include "store/file_check.h"
#include "store/file_image.h"
#include "text/strings.h"
#include "version/version.h"

namespace datatool {

namespace {

// Parses the command line of pickwell-data and runs the one command it names, giving back the exit
// status. The words before the command are checked first; then the parser fills a request struct,
// and the matching Run function works from that struct and the ToolEnvironment. An import passes
// its rows from ResultsInput through CsvReader and RowStream to a RowImporter, changes an image in
// memory, and writes the data file as its last step. Import and repair hold a LockedFile from
// reading an existing data file to replacing it, so that both steps see the same bytes.
constexpr int kLongestName = 8;

// The import options as typed: columns count from 1, and ShapeChoicesOf turns them into 0-based
// ones. An empty string or list means the option was not given.
struct ImportRequest {
  std::string dataName;
  std::string resultsName;
  bool dryRun = false;
  bool header = false;
  bool noHeader = false;
  std::string separator;
  // 0 means not given, since the parser takes 1 to 1000.
  int dateColumn = 0;
  std::vector<int> dateColumns;
  std::string dateOrder;
  std::string numbers;
  bool allowRepeats = false;
  bool verbose = false;
  bool create = false;
  // The parser takes 3 to 7, so 0 can stand for an option left out; the same holds for `highest`,
  // taken from 1 to 99.
  int count = 0;
  // Here 0 is itself a valid number, so an omitted option cannot be told from a typed 0.
  int lowest = 0;
  int highest = 0;
};

// Shared by export, check and repair. `output` is bound to an option for export alone, and
// `dryRun` for repair alone.
struct FileRequest {
  std::string dataName;
  std::string output;
  bool dryRun = false;
};

// Returns the status so that a caller can report and leave in one statement. Messages go to `err`,
// which keeps them out of a CSV written to `out`.
int Fail(ToolEnvironment& env, const std::string& message) {
  env.err << "pickwell-data: " << message << "\n";
  return kFailed;
}

// Exactly 1 takes the singular: 0 gives "0 rows", 1 gives "1 row".
std::string Plural(int count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// A path that ends in a slash gives an empty name, which LotteryNameOf then refuses.
std::string BaseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The program lists lotteries as NAME.DAT with a name of 1 to 8 characters, no blanks and nothing a file name
// cannot hold.
bool LotteryNameOf(const std::string& path, std::string& upperName) {
  const std::string base = text::UpperCase(BaseName(path));
  // One character and ".DAT" make 5, the shortest name there is; the size test also keeps `size()
  // - 4` from wrapping below zero. "data/pick6.dat" passes and yields PICK6.
  if (base.size() < 5 || base.substr(base.size() - 4) != ".DAT") return false;
  upperName = base.substr(0, base.size() - 4);
  if (upperName.empty() || static_cast<int>(upperName.size()) > kLongestName) return false;
  return std::none_of(upperName.begin(), upperName.end(), [](char c) {
    // As a signed char, a byte above 127 would be negative and fall under the test for control
    // characters.
    const auto code = static_cast<unsigned char>(c);
    return c == ' ' || c == '\\' || c == '*' || c == '?' || code < 32 || code == 127;
  });
}

// "2-7" or "2,3,4,5,6,7" (counted from 1) as 0-based columns.
bool ParseColumns(const std::string& text, std::vector<int>& columns) {
  columns.clear();
  std::size_t at = 0;
  // `<=` lets a comma at the very end give one more, empty part instead of being passed over. For
  // "2,3" `at` goes 0, 2, 4 and stops beyond the size of 3.
  while (at <= text.size()) {
    // The minimum turns "no further comma" into the end of the text.
    const std::size_t comma = std::min(text.find(',', at), text.size());
    const std::string part = text.substr(at, comma - at);
    const std::size_t dash = part.find('-');
    // Without a dash `dash` is npos, and the substr takes the whole part.
    const int first = WholeNumberOfCell(part.substr(0, dash));
    const int last = dash == std::string::npos ? first : WholeNumberOfCell(part.substr(dash + 1));
    // The upper bound is the one the parser sets for date columns, and it keeps a range from
    // filling the list without limit.
    if (first < 1 || last < first || last > 1000) return false;
    // "2-4,7" gives 1, 2, 3, 6. Columns stay in the order typed.
    for (int c = first; c <= last; ++c) columns.push_back(c - 1);
    at = comma + 1;
  }
  return !columns.empty();
}

constexpr std::size_t kPiece = 65536;
// As many lines as GuessSeparator samples at most, so reading further ahead would seldom change
// its answer.
constexpr std::size_t kLinesToGuessFrom = 40;

// The results file a piece at a time, from the standard input or through the program's file system; a
// file that cannot be opened for writing is read whole, as it is.
class ResultsInput {
 public:
  ResultsInput(ToolEnvironment& env, std::string name) : env_(env), name_(std::move(name)) {}
  // `handle_` stays -1 for the standard input and for a file read whole, so those have nothing to
  // close.
  ~ResultsInput() {
    if (handle_ >= 0) env_.files.close(handle_);
  }
  ResultsInput(const ResultsInput&) = delete;
  ResultsInput& operator=(const ResultsInput&) = delete;

  bool open(std::string& error) {
    if (name_ == "-") return true;
    handle_ = env_.files.open(name_);
    if (handle_ >= 0) {
      const std::int64_t size = env_.files.size(handle_);
      // On failure the handle stays set, and the destructor closes it.
      if (size < 0 || !env_.files.seek(handle_, 0)) {
        error = "cannot read " + name_ + ": " + FileErrorText(env_.files.error());
        return false;
      }
      left_ = static_cast<std::uint64_t>(size);
      return true;
    }
    std::vector<std::uint8_t> bytes;
    // ReadWholeFile opens the file afresh, falls back to reading only when access is denied, and
    // words the reason for other failures.
    if (!ReadWholeFile(env_.files, name_, bytes, error)) return false;
    whole_.assign(bytes.begin(), bytes.end());
    // A flag and not a test of `whole_`, because an empty file is read whole too.
    wholeRead_ = true;
    return true;
  }

  // The next piece; empty at the end.
  bool next(std::string& piece, std::string& error) {
    piece.clear();
    if (name_ == "-") {
      piece.resize(kPiece);
      env_.in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
      // The last read comes up short and puts the stream in a failed state, so the count decides
      // what is kept. The call after it reads 0 bytes and gives the empty piece.
      piece.resize(static_cast<std::size_t>(env_.in.gcount()));
      // Only `bad()` is an error here: `fail()` is also set by an ordinary end of input.
      if (env_.in.bad()) {
        error = "cannot read the standard input";
        return false;
      }
      return true;
    }
    if (wholeRead_) {
      // At the end `at_` equals the size, where substr gives an empty string; beyond it substr
      // would throw, and `at_` cannot get there as it moves by what was taken.
      piece = whole_.substr(at_, kPiece);
      at_ += piece.size();
      return true;
    }
    // Counts down from the size seen at open, so a file that grows meanwhile is read up to that
    // size. With nothing left the piece is empty, which is the end.
    const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(left_, kPiece));
    piece.resize(size);
    if (size > 0 && !env_.files.read(handle_, piece.data(), size)) {
      error = "cannot read " + name_ + ": " + FileErrorText(env_.files.error());
      return false;
    }
    left_ -= size;
    return true;
  }

 private:
  ToolEnvironment& env_;
  std::string name_;
  int handle_ = -1;
  // Bytes behind `handle_` still to be read; unused for the other two sources.
  std::uint64_t left_ = 0;
  bool wholeRead_ = false;
  std::string whole_;
  std::size_t at_ = 0;
};

// Rows as they are read: the first few held until the shape is found from them, every later one handed
// on at once.
class RowStream {
 public:
  RowStream(const store::HeaderRecord& lottery, const ShapeChoices& choices, const ImportSettings& settings)
      : lottery_(lottery), choices_(choices), settings_(settings) {}

  void take(CsvRow&& row) {
    // The reader may hand over more rows from the same piece after the shape was not found; they
    // are dropped and the first reason stays.
    if (failed_) return;
    if (!importer_) {
      head_.push_back(std::move(row));
      // Once shape() has run, `importer_` or `failed_` is set, so it does not run a second time.
      if (head_.size() >= kRowsToShape) shape();
      return;
    }
    // The held rows had their split dates joined before the shape was found, so later rows need
    // the same, or their columns would not match it.
    JoinSplitDate(row);
    importer_->take(row);
  }
  // After the last row: false with the reason when the shape cannot be found.
  bool end(std::string& error) {
    // A file with fewer rows than kRowsToShape gets here without a shape; it is found now from
    // what there is.
    if (!failed_ && !importer_) shape();
    error = error_;
    return !failed_;
  }
  bool failed() const { return failed_; }
  ResultsShape& found() { return shape_; }
  // Once the shape is found, these are just the rows above the first drawing.
  const std::vector<CsvRow>& head() const { return head_; }
  // Needs an end() that returned true: before the shape is found the optional is empty.
  RowImporter& importer() { return *importer_; }

 private:
  void shape() {
    // Comes before FindShape, because the columns it finds are those of the joined rows.
    JoinSplitDates(head_);
    if (!FindShape(head_, lottery_, choices_, shape_, error_)) {
      failed_ = true;
      return;
    }
    importer_.emplace(shape_, settings_, lottery_);
    // The held drawings go in first and in their order, before take() passes later rows on. With
    // 50 rows held and `firstDataRow` 2, rows 2 to 49 are handed over and rows 0 and 1 stay.
    for (std::size_t i = shape_.firstDataRow; i < head_.size(); ++i) importer_->take(head_[i]);
    // The minimum keeps resize from adding empty rows should `firstDataRow` lie beyond the rows
    // held.
    head_.resize(std::min(head_.size(), shape_.firstDataRow));  // the rows above the drawings stay for the report
  }

  store::HeaderRecord lottery_;
  ShapeChoices choices_;
  ImportSettings settings_;
  std::vector<CsvRow> head_;
  ResultsShape shape_;
  std::optional<RowImporter> importer_;
  bool failed_ = false;
  std::string error_;
};

// Counts CR as well as LF, so a text with lone CRs reaches the limit too; a CR LF pair counts
// twice.
std::size_t LineEnds(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }));
}

// Sets only what the user chose; what stays unset is left for the separator guess and for
// FindShape.
bool ShapeChoicesOf(const ImportRequest& request, ShapeChoices& choices, std::string& error) {
  // `header` has three states: yes, no, and not said. The parser refuses both flags together.
  if (request.header) choices.header = true;
  if (request.noHeader) choices.header = false;
  if (request.separator == "tab") {
    choices.separator = '\t';
  } else if (request.separator == "blanks") {
    choices.separator = kBlanks;
  } else if (!request.separator.empty()) {
    // The parser lets through just one-character separators besides the two words handled above,
    // so the first character is the whole of it.
    choices.separator = request.separator[0];
  }
  if (request.dateColumn > 0) choices.dateColumn = request.dateColumn - 1;
  if (!request.dateColumns.empty()) {
    // The parser takes three columns for this option, which makes the three indexes valid.
    choices.dateColumns = std::array<int, 3>{request.dateColumns[0] - 1, request.dateColumns[1] - 1, request.dateColumns[2] - 1};
  }
  if (request.dateOrder == "mdy") choices.order = DayMonthOrder::MonthFirst;
  if (request.dateOrder == "dmy") choices.order = DayMonthOrder::DayFirst;
  if (!request.numbers.empty() && !ParseColumns(request.numbers, choices.numberColumns)) {
    error = "--numbers takes columns counted from 1, such as 2-7 or 2,3,4,5,6,7";
    return false;
  }
  return true;
}

void ListFaults(ToolEnvironment& env, const store::FileCheck& check) {
  for (const store::Fault& fault : check.faults) {
    // A fault without a record number above 0 concerns no single record, so no place is put before
    // it.
    env.out << "fault: " << (fault.record > 0 ? store::WhereText(fault) + ": " : "") << fault.text << "\n";
  }
  for (const std::string& note : check.notes) env.out << "note: " << note << "\n";
}

// Meant for a check whose `hasHeader` is true, as its callers see to: the figures come from the
// header.
std::string LotteryText(const store::FileCheck& check) {
  const store::HeaderRecord& h = check.header;
  return "a pick-" + std::to_string(h.count) + " lottery of " + std::to_string(h.lowest) + " to " +
         std::to_string(h.highest) + ", " + Plural(check.wholeRecords, "record", "records") + ", " +
         Plural(check.drawings, "drawing", "drawings");
}

// The lottery to import into: the file as it is, or a new one when asked to make it.
bool LotteryToImportInto(const ImportRequest& request, ToolEnvironment& env, LockedFile& file,
                         store::DataFileImage& image, std::string& error) {
  const std::string& name = request.dataName;
  // For a new lottery `file` stays unopened and there is no lock; RunImport writes it with
  // CreateWhole, which refuses a name taken meanwhile.
  if (request.create) {
    std::string upperName;
    if (!LotteryNameOf(name, upperName)) {
      error = "a lottery file is named NAME.DAT, with a name of 1 to 8 characters and no blanks";
      return false;
    }
    // An early answer, before the results are read. CreateWhole looks again at the moment of
    // writing.
    if (env.files.exists(name)) {
      error = name + " exists already: leave out --create to add to it";
      return false;
    }
    if (request.count == 0 || request.highest == 0) {
      error = "--create needs --count, --lowest and --highest: how many numbers a drawing has, and their range";
      return false;
    }
    // The parser's ranges overlap, so 5 to 3 would get through it and is caught here.
    if (request.lowest > request.highest) {
      error = "the lowest number cannot be above the highest number";
      return false;
    }
    store::LotteryConfig config;
    // The narrowing loses nothing: the parser keeps the three values within 3 to 7, 0 to 9 and 1
    // to 99.
    config.count = static_cast<std::int16_t>(request.count);
    config.lowest = static_cast<std::int16_t>(request.lowest);
    config.highest = static_cast<std::int16_t>(request.highest);
    image = store::NewDataFile(upperName, config);
    return true;
  }
  if (!env.files.exists(name)) {
    error = name + " does not exist: add --create with --count, --lowest and --highest to make a new lottery";
    return false;
  }
  std::vector<std::uint8_t> bytes;
  // The lock is taken before the bytes are read and stays with the caller's `file`, so the image
  // still matches the disk when it is written back.
  if (!file.open(name, error) || !file.read(bytes, error)) return false;
  const store::FileCheck check = store::CheckDataFile(bytes);
  const std::optional<store::DataFileImage> sound = store::ImageOfFile(bytes);
  // Only damage to the structure stops an import; faults of other kinds get a note further down.
  if (!check.structurallySound() || !sound) {
    ListFaults(env, check);
    error = name + " is damaged: `pickwell-data repair " + name + "` makes it sound first; nothing imported";
    return false;
  }
  if (check.header.count < 1) {
    error = name + " is a lottery of 0 numbers: there is nothing to import into it";
    return false;
  }
  if (!check.sound()) {
    env.out << "note: " << name << " has " << Plural(static_cast<int>(check.faults.size()), "fault", "faults")
            << " that do not stand in the way; `pickwell-data check " << name << "` lists them\n";
  }
  image = *sound;
  return true;
}

// Nothing is written until the whole input is read and the rows are worked into the image, so each
// return before that leaves the data file as it was.
int RunImport(const ImportRequest& request, ToolEnvironment& env) {
  const std::string& name = request.dataName;
  ShapeChoices choices;
  std::string error;
  if (!ShapeChoicesOf(request, choices, error)) return Fail(env, error);
  LockedFile file(env.files);
  store::DataFileImage image;
  if (!LotteryToImportInto(request, env, file, image, error)) return Fail(env, error);

  ResultsInput input(env, request.resultsName);
  if (!input.open(error)) return Fail(env, error);
  // The first lines tell the separator.
  std::string head, piece;
  // Reads ahead until the input ends, 40 line ends are seen, or 1,048,576 bytes (16 pieces) are
  // held; the last bound stops a text without line ends from being held whole.
  do {
    if (!input.next(piece, error)) return Fail(env, error);
    head += piece;
  } while (!piece.empty() && LineEnds(head) < kLinesToGuessFrom && head.size() < 16 * kPiece);
  // 0 means the user named no separator.
  const char separator = choices.separator != 0 ? choices.separator : GuessSeparator(head);

  ImportSettings settings;
  settings.allowRepeats = request.allowRepeats;
  settings.listSkipped = request.verbose;
  RowStream stream(image.header, choices, settings);
  // The callback refers to `stream`, which is declared before the reader and so outlives it.
  CsvReader reader(separator, [&stream](CsvRow&& row) { stream.take(std::move(row)); });
  const std::string interruptedText = "Interrupted: nothing imported; " + name + " is as it was.\n";
  // The bytes read ahead are fed first, or the rows in them would be lost.
  if (!reader.feed(head, error)) return Fail(env, request.resultsName + ": " + error);
  // Gives back the memory, up to about a megabyte, before the rest is read.
  head = std::string();
  // Ctrl-C is noted by a signal handler and asked for between pieces: a piece is read in well under a
  // tenth of a second.
  while (!stream.failed() && !piece.empty()) {
    if (!input.next(piece, error)) return Fail(env, error);
    if (piece.empty()) break;
    if (env.interrupted()) {
      env.out << interruptedText;
      return kInterrupted;
    }
    if (!reader.feed(piece, error)) return Fail(env, request.resultsName + ": " + error);
  }
  // finish() can still deliver a last row, so it has to come before end(), which may need that row
  // to find the shape. After a failed shape it is skipped, and end() gives the reason.
  if (!stream.failed() && !reader.finish(error)) return Fail(env, request.resultsName + ": " + error);
  if (!stream.end(error)) return Fail(env, request.resultsName + ": " + error);
  ResultsShape& shape = stream.found();
  // The separator actually used, guessed or chosen, goes into the shape before it is described.
  shape.separator = separator;
  ImportOutcome outcome;
  // False means interrupted. The image may then be half changed, but it exists only in memory.
  if (!stream.importer().finish(image, outcome, env.interrupted)) {
    env.out << interruptedText;
    return kInterrupted;
  }
  env.out << request.resultsName << ": " << Plural(stream.importer().rows(), "row", "rows") << " of drawings\n";
  for (const std::string& line : DescribeShape(shape, stream.head())) env.out << "  " << line << "\n";
  for (const std::string& line : outcome.lines) env.out << line << "\n";
  const std::string counts = ", skipped " + std::to_string(outcome.skipped) + " already on file, refused " +
                             std::to_string(outcome.refused) + ".\n";
  const std::string latest = outcome.latest ? "Latest drawing: " + DrawingDateText(*outcome.latest) + ".\n" : "";
  // A date on file with other numbers is a row not taken, as a refused one is.
  const int status = outcome.refused > 0 || outcome.disagreeing > 0 ? kPartly : kDone;
  const std::string disagreeing =
      outcome.disagreeing > 0
          ? Plural(outcome.disagreeing, "date is", "dates are") + " on file already with other numbers; the file's stay.\n"
          : "";
  // Comes after the complete import into memory, so counts and status are those a real run would
  // give.
  if (request.dryRun) {
    env.out << "Would import " << Plural(outcome.imported, "drawing", "drawings") << counts << disagreeing << latest
            << "Dry run: " << name << " was not written.\n";
    return status;
  }
  // Without a new drawing the file is not rewritten, and --create leaves no lottery without
  // drawings behind.
  if (outcome.imported == 0) {
    env.out << "Imported 0 drawings" << counts << disagreeing
            << (request.create ? "Nothing to keep: " + name + " was not made.\n" : name + " is as it was.\n");
    return status;
  }
  // The last look before the write; from here on an interrupt no longer holds it back.
  if (env.interrupted()) {
    env.out << interruptedText;
    return kInterrupted;
  }
  const std::vector<std::uint8_t> bytes = store::FileBytes(image);
  // replace() relies on the lock taken in LotteryToImportInto, while a new file has none and
  // depends on CreateWhole to refuse an existing name.
  const bool written = request.create ? CreateWhole(env.files, name, bytes, error) : file.replace(bytes, error);
  if (!written) {
    return Fail(env, error + (request.create ? ": nothing imported, nothing written" : ": nothing imported; " + name + " is as it was"));
  }
  // After a successful write `error` is either empty or a warning.
  WarnAboutWrite(env, error);
  env.out << "Imported " << Plural(outcome.imported, "drawing", "drawings") << counts << disagreeing << latest;
  // The write cannot be taken back, so the message says that the file holds the import, though the
  // status is that of an interrupt.
  if (env.interrupted()) {
    env.out << "Interrupted after the import was written: " << name << " holds all of it.\n";
    return kInterrupted;
  }
  return status;
}

// Reads without a lock, since the data file is not written. Remarks go to `err`, because `out` may
// carry the CSV itself.
int RunExport(const FileRequest& request, ToolEnvironment& env) {
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!ReadDataFile(env.files, request.dataName, bytes, error)) return Fail(env, error);
  ExportOutcome outcome;
  if (!ExportDrawings(bytes, outcome, error)) return Fail(env, request.dataName + ": " + error + ": nothing to export");
  for (const std::string& line : outcome.leftOut) env.err << "pickwell-data: " << line << "\n";
  if (outcome.fileHasFaults) {
    env.err << "pickwell-data: " << request.dataName << " has faults; `pickwell-data check " << request.dataName
            << "` lists them\n";
  }
  if (request.output.empty()) {
    env.out << outcome.csv;
    // Buffered output can fail as late as the flush, so the stream is tested after it.
    env.out.flush();
    if (!env.out) return Fail(env, "cannot write the standard output");
  } else {
    if (!WriteWhole(env.files, request.output, outcome.csv, error)) return Fail(env, error);
    WarnAboutWrite(env, error);
    // Printed only when the CSV went to a file; on the standard output this line would end up
    // among the rows.
    env.out << "Exported " << Plural(outcome.written, "drawing", "drawings") << " to " << request.output << ".\n";
  }
  // Drawings left out give kPartly, though the CSV was written.
  return outcome.leftOut.empty() ? kDone : kPartly;
}

// Here kFailed also means that the check worked and found faults, so a script can go by the
// status.
int RunCheck(const FileRequest& request, ToolEnvironment& env) {
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!ReadDataFile(env.files, request.dataName, bytes, error)) return Fail(env, error);
  const store::FileCheck check = store::CheckDataFile(bytes);
  // The lottery is described even when faults follow, as long as there is a header to take the
  // figures from.
  if (check.hasHeader) env.out << request.dataName << ": " << LotteryText(check) << "\n";
  ListFaults(env, check);
  if (check.sound()) {
    env.out << request.dataName << " is sound.\n";
    return kDone;
  }
  env.out << Plural(static_cast<int>(check.faults.size()), "fault", "faults") << ": `pickwell-data repair "
          << request.dataName << "` writes a sound file with every readable drawing.\n";
  return kFailed;
}

int RunRepair(const FileRequest& request, ToolEnvironment& env) {
  const std::string& name = request.dataName;
  LockedFile file(env.files);
  std::vector<std::uint8_t> bytes;
  std::string error;
  // Locked before reading, so the backup and the repaired file both come from bytes another
  // program cannot change in between.
  if (!file.open(name, error) || !file.read(bytes, error)) return Fail(env, error);
  const store::FileCheck check = store::CheckDataFile(bytes);
  if (check.hasHeader) env.out << name << ": " << LotteryText(check) << "\n";
  // Drawings left out are a repair that wrote what it could, not all of it.
  const auto doneStatus = [](const store::FileRepair& r) { return r.leftOut > 0 ? kPartly : kDone; };
  ListFaults(env, check);
  // Asks for no faults at all, so a file that import would accept with a note is still repaired.
  if (check.sound()) {
    env.out << name << " is sound: nothing to repair.\n";
    return kDone;
  }
  store::FileRepair repair;
  std::string refusal;
  if (!store::RepairDataFile(bytes, repair, refusal)) return Fail(env, "cannot repair " + name + ": " + refusal);
  const std::vector<std::uint8_t> repaired = store::FileBytes(repair.image);
  // The repaired bytes go through the same check as a file from disk before anything is written.
  if (!store::CheckDataFile(repaired).sound()) return Fail(env, "the repair of " + name + " went wrong; it is as it was");
  for (const std::string& line : repair.done) env.out << line << "\n";
  const std::string outcome = "kept " + Plural(repair.kept, "drawing", "drawings") + ", left out " +
                              Plural(repair.leftOut, "record that holds no readable drawing",
                                     "records that hold no readable drawing") + "; " +
                              Plural(static_cast<int>(repair.image.records.size()) + 1, "record", "records") +
                              " (the file had " + std::to_string(check.wholeRecords) + ")";
  // The repair has been worked out and checked by now, so these counts are those of a real run.
  if (request.dryRun) {
    env.out << "A repair would have " << outcome << ".\nDry run: " << name << " was not written.\n";
    return doneStatus(repair);
  }
  if (env.interrupted()) {
    env.out << "Interrupted: " << name << " is as it was.\n";
    return kInterrupted;
  }
  // Appended to the full name: PICK6.DAT is kept as PICK6.DAT.BAK.
  const std::string backup = name + ".BAK";
  // The backup gets the bytes as read and has to be in place before the file is replaced; if it
  // fails, the file has not been touched. A backup of that name from before is replaced.
  if (!WriteWhole(env.files, backup, bytes, error)) return Fail(env, error + ": " + name + " is as it was");
  WarnAboutWrite(env, error);
  if (!file.replace(repaired, error)) {
    // The backup is already written at this point, which is why the message names it.
    return Fail(env, error + ": " + name + " is as it was, and " + backup + " holds a copy of it");
  }
  WarnAboutWrite(env, error);
  env.out << "Repaired " << name << ": " << outcome << ".\nThe original is kept as " << backup << ".\n";
  return doneStatus(repair);
}

// The options are bound to the fields of `request`, which has to outlive the parse. The ranges set
// here are relied on by ShapeChoicesOf and LotteryToImportInto, which do not test them again.
void AddImportCommand(CLI::App& app, ImportRequest& request) {
  CLI::App* command = app.add_subcommand("import", "Add the drawings of a results file (CSV) to a lottery");
  command->add_option("LOTTERY.DAT", request.dataName, "The lottery's data file")->required();
  // The parser takes a lone "-" as an ordinary argument, and ResultsInput treats it as the
  // standard input.
  command->add_option("RESULTS.csv", request.resultsName, "The results file; - reads standard input")->required();
  command->add_flag("-n,--dry-run", request.dryRun, "Show what would be imported; write nothing");
  CLI::Option* header = command->add_flag("--header", request.header, "The first row names the columns");
  command->add_flag("--no-header", request.noHeader, "The first row is a drawing")->excludes(header);
  command->add_option("--separator", request.separator, "What separates the cells: , ; | tab blanks")
      ->check(CLI::IsMember({",", ";", "|", "tab", "blanks"}));
  CLI::Option* one = command->add_option("--date-column", request.dateColumn, "The column of the date (1 = first)")
                         ->check(CLI::Range(1, 1000));
  command->add_option("--date-columns", request.dateColumns, "The columns of month, day and year, as 1,2,3")
      ->delimiter(',')
      ->expected(3)
      ->check(CLI::Range(1, 1000))
      ->excludes(one);
  command->add_option("--date-order", request.dateOrder, "For dates such as 03/04/2021: mdy (month first) or dmy")
      ->check(CLI::IsMember({"mdy", "dmy"}, CLI::ignore_case));
  command->add_option("--numbers", request.numbers,
                      "The columns of the numbers, as 2-7 or 2,4,6; a single column when they stand together in it");
  command->add_flag("--allow-repeats", request.allowRepeats, "Take drawings with a number twice (games of digits)");
  command->add_flag("-v,--verbose", request.verbose, "List every row skipped as already on file");
  CLI::Option* create = command->add_flag("--create", request.create, "Make LOTTERY.DAT as a new lottery");
  command->add_option("--count", request.count, "With --create: how many numbers a drawing has")
      ->check(CLI::Range(3, 7))
      ->needs(create);
  command->add_option("--lowest", request.lowest, "With --create: the lowest number")->check(CLI::Range(0, 9))->needs(create);
  command->add_option("--highest", request.highest, "With --create: the highest number")
      ->check(CLI::Range(1, 99))
      ->needs(create);
}

// Hands the command back so that the caller can add options of its own, as export and repair do.
CLI::App* AddFileCommand(CLI::App& app, const char* name, const char* description, FileRequest& request) {
  CLI::App* command = app.add_subcommand(name, description);
  command->add_option("LOTTERY.DAT", request.dataName, "The lottery's data file")->required();
  return command;
}

std::string CommandNames(const CLI::App& app) {
  std::string names;
  // The filter asks for the commands as defined; without one, CLI11 gives those found by the
  // parse, and none has run yet when this is called.
  for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; })) {
    names += (names.empty() ? "" : ", ") + command->get_name();
  }
  return names;
}

// Before the command come only --help and --version; the first other word names the command. One the tool
// does not have is named back, where the parser would only say that a command is required.
bool TopLevelFault(const CLI::App& app, int argc, const char* const* argv, std::string& fault) {
  const std::vector<const CLI::App*> commands = app.get_subcommands([](const CLI::App*) { return true; });
  bool courtesy = false;
  // Starts at 1 because `argv[0]` is the program's name.
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "-h" || argument == "--help" || argument == "--version") {
      // The search goes on, so a wrong word after --help is still named as a fault.
      courtesy = true;
      continue;
    }
    if (!argument.empty() && argument[0] == '-') {
      fault = "\"" + argument + "\" is no option of pickwell-data (a command's options follow the command)";
      return true;
    }
    const bool known = std::any_of(commands.begin(), commands.end(),
                                   [&](const CLI::App* command) { return command->check_name(argument); });
    // What follows a known command is left to the parser.
    if (known) return false;
    fault = "\"" + argument + "\" is no command of pickwell-data; the commands are " + CommandNames(app);
    return true;
  }
  if (courtesy) return false;
  fault = "a command is needed: " + CommandNames(app);
  return true;
}

// A usage error: what was wrong, where to read more, and the one status every command gives it.
int UsageError(ToolEnvironment& env, const std::string& message) {
  env.err << "pickwell-data: " << message << "\n"
          << "Run pickwell-data --help (or pickwell-data COMMAND --help) for more information.\n";
  return kUsage;
}

}  // namespace

// The write functions return true with a text when the disk did not confirm the write, so the text
// is shown as a warning and the status stays unchanged.
void WarnAboutWrite(ToolEnvironment& env, const std::string& warning) {
  if (!warning.empty()) env.err << "pickwell-data: warning: " << warning << "\n";
}

int RunDataTool(int argc, const char* const* argv, ToolEnvironment& env) {
  CLI::App app(
      "Import and export the drawings of a Pickwell lottery as CSV; check and repair its data file; show its "
      "history in pictures and figures.",
      "pickwell-data");
  // Exactly one command, on which the choice at the end of this function rests.
  app.require_subcommand(1);
  app.set_version_flag("--version", pickwell::VersionLine("pickwell-data"), "Print the version, and exit");
  app.footer(
      "Exit status: 0 done; 1 failed, nothing written (check: the file has faults); 2 written, but rows were\n"
      "refused or drawings left out, or a usage error (nothing done); 130 interrupted.");
  ImportRequest import;
  FileRequest exportRequest, checkRequest, repairRequest;
  AddImportCommand(app, import);
  CLI::App* exporting = AddFileCommand(app, "export", "Write every drawing, in date order, as CSV", exportRequest);
  exporting->add_option("-o,--output", exportRequest.output, "Write to this file instead of standard output");
  AddFileCommand(app, "check", "Report every fault of a data file; exit 1 when there is one", checkRequest);
  CLI::App* repairing =
      AddFileCommand(app, "repair", "Write a sound file with every readable drawing; keep the original as .BAK",
                     repairRequest);
  repairing->add_flag("-n,--dry-run", repairRequest.dryRun, "Show what a repair would do; write nothing");
  // Set up before TopLevelFault runs, so that the commands it adds are recognised and listed with
  // the others.
  AnalysisCommands analyses(app);
  std::string fault;
  if (TopLevelFault(app, argc, argv, fault)) return UsageError(env, fault);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version end the parse too, with status 0.
    if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(e, env.out, env.err);
    // Gives kUsage in place of the parser's own exit codes, which differ from one kind of error to
    // the next.
    return UsageError(env, e.what());
  }
  if (app.got_subcommand("import")) return RunImport(import, env);
  if (app.got_subcommand("export")) return RunExport(exportRequest, env);
  if (app.got_subcommand("check")) return RunCheck(checkRequest, env);
  if (analyses.chosen()) return analyses.run(env);
  // The parser has required a command, and the others were asked for above, so repair is the one
  // left.
  return RunRepair(repairRequest, env);
}

}  // namespace datatool
