// SPDX-License-Identifier: GPL-3.0-or-later
#include "picker/file_picker.h"

#include <algorithm>
#include <vector>

#include "picker/picker_moves.h"
#include "picker/picker_texts.h"
#include "ui/colours.h"
#include "platform/keys.h"

namespace picker {

namespace {

// One page in the largest layout: 6 x 23 entries of 22 bytes.
constexpr std::size_t kPageStorageBytes = 3036;
constexpr std::size_t kLargestPage = 138;
constexpr int kWindowStep = 13;  // cells from one entry column to the next
const std::string kReadingText = "Reading Directory...";
const std::string kEveryName = "*.*";

struct Window {
  int left = 1, top = 1, right = 1, bottom = 1;
};

// Everything one run of the picker works on.
struct Run {
  ui::Console& console;
  platform::FileSystem& files;
  const PickerSettings settings;  // normalised
  const Window window;
  std::string& path;
  std::string mask;
  std::vector<platform::DirEntry> entries;  // the page
  platform::DirSearch search;
  int highlighted = 0;
  int page = 1;
  bool more = false;
  bool listed = false;  // the search already holds page 1 of the current directory
};

Window WindowFor(const PickerSettings& s) {
  Window w;
  w.left = s.left;
  w.top = s.top;
  w.right = s.left + 2 + kWindowStep * s.columns;
  w.bottom = s.top + 1 + s.rows + (s.infoLine ? 1 : 0);
  return w;
}

PageShape ShapeOf(const Run& run) { return PageShape{run.settings.columns, run.settings.rows}; }
int PageCapacity(const Run& run) { return run.settings.columns * run.settings.rows; }
int Count(const Run& run) { return static_cast<int>(run.entries.size()); }
bool AtRoot(const std::string& path) { return path == "/"; }
// Cells between the corners of the top edge.
int TopEdgeWidth(const Run& run) { return run.window.right - run.window.left - 1; }

std::uint8_t Colour(const Run& run, ui::Role role) { return ui::Colour(run.console, role); }
std::uint8_t FrameAttr(const Run& run) { return Colour(run, ui::Role::PickerFrame); }

std::uint8_t FrameHorizontal(ui::FrameStyle style) {
  return style == ui::FrameStyle::Double ? ui::cp437::kDoubleHorizontal : ui::cp437::kHorizontal;
}

// Path as the directory to make current: the root as it is, any other without its trailing "/".
std::string DirectoryOf(const std::string& path) {
  if (AtRoot(path)) return path;
  return path.substr(0, path.size() - 1);
}

void EndWithSlash(std::string& path) {
  if (path.empty() || path.back() != '/') path += '/';
}

// ---- Drawing ----

void DrawWindow(Run& run) {
  const Window& w = run.window;
  ui::Screen& screen = run.console.screen;
  screen.fill(w.left + 1, w.top + 1, w.right - 1, w.bottom - 1, ' ', Colour(run, ui::Role::PickerFile));
  screen.frame(w.left, w.top, w.right, w.bottom, run.settings.frame, FrameAttr(run));
  screen.shadow(w.left, w.top, w.right, w.bottom);
}

// Texts on the top edge stay between its corners, however narrow the window.
void WriteOnTopEdge(Run& run, const std::string& text, std::uint8_t attr) {
  const std::size_t width = static_cast<std::size_t>(std::max(TopEdgeWidth(run), 0));
  run.console.screen.write(run.window.left + 1, run.window.top, ui::Cut(text, width), attr);
}

void DrawTitle(Run& run) {
  WriteOnTopEdge(run, std::string(kReadingText.size(), static_cast<char>(FrameHorizontal(run.settings.frame))),
                 FrameAttr(run));
  WriteOnTopEdge(run, TitleText(run.path, run.mask, TopEdgeWidth(run)), FrameAttr(run));
}

int EntryX(const Run& run, int entry) {
  return run.window.left + 1 + kWindowStep * (EntryColumn(entry, run.settings.columns) - 1);
}

int EntryY(const Run& run, int entry) {
  return run.window.top + EntryRow(entry, run.settings.columns) + (run.settings.infoLine ? 1 : 0);
}

const platform::DirEntry& EntryAt(const Run& run, int entry) { return run.entries[static_cast<std::size_t>(entry - 1)]; }

bool OnPage(const Run& run, int entry) { return entry >= 1 && entry <= Count(run); }

// The entry drawn on a screen cell, 0 for none. An entry's last cell is the first of the entry to its
// right; where no entry stands to its right (the last column, the end of the page) it is its own.
int EntryOnCell(const Run& run, int col, int row) {
  const int firstCol = run.window.left + 1;
  const int firstRow = run.window.top + 1 + (run.settings.infoLine ? 1 : 0);
  if (col < firstCol || col > run.window.right - 1 || row < firstRow || row >= firstRow + run.settings.rows) return 0;
  const int rowStart = (row - firstRow) * run.settings.columns;
  const int offset = col - firstCol;
  int column = offset / kWindowStep + 1;
  const bool sharedCell = offset % kWindowStep == 0 && column > 1;
  if (sharedCell && (column > run.settings.columns || !OnPage(run, rowStart + column))) --column;
  const int entry = rowStart + column;
  return OnPage(run, entry) ? entry : 0;
}

void DrawPlainEntry(Run& run, int entry) {
  if (!OnPage(run, entry)) return;
  const platform::DirEntry& e = EntryAt(run, entry);
  const ui::Role role = e.isDirectory() ? ui::Role::PickerDirectory : ui::Role::PickerFile;
  run.console.screen.write(EntryX(run, entry), EntryY(run, entry), PlainEntryText(e.name), Colour(run, role));
}

void DrawHighlightedEntry(Run& run, int entry) {
  if (!OnPage(run, entry)) return;
  const platform::DirEntry& e = EntryAt(run, entry);
  const ui::Role role = e.isDirectory() ? ui::Role::PickerHighlightDirectory : ui::Role::PickerHighlight;
  run.console.screen.write(EntryX(run, entry), EntryY(run, entry), HighlightedEntryText(e.name), Colour(run, role));
}

void DrawInfoLine(Run& run) {
  if (!run.settings.infoLine) return;
  const int width = run.window.right - run.window.left - 2;
  std::string text = kNoFilesText;
  ui::Role role = ui::Role::PickerInfoEmpty;
  if (OnPage(run, run.highlighted)) {
    const platform::DirEntry& e = EntryAt(run, run.highlighted);
    text = EntryInfoText(e, run.path);
    role = e.isDirectory() ? ui::Role::PickerDirectory : ui::Role::PickerInfoFile;
  }
  run.console.screen.write(run.window.left + 1, run.window.top + 1, CentredKeepingMiddle(text, width),
                           Colour(run, role));
}

// ---- Reading ----

// One page of entries from the search, "." left out. Page 1 starts a new search of the directory unless
// one was just made. A page only passed by is counted by name: none of its entries is looked up.
void ReadBatch(Run& run, bool keep) {
  run.entries.clear();
  if (run.page == 1 && !run.listed) run.files.findFirst(run.mask, run.settings.attributes, run.search);
  run.listed = false;
  int taken = 0;
  while (taken < PageCapacity(run) && run.search.holds()) {
    if (run.search.currentName() != ".") {
      ++taken;
      if (keep) run.entries.push_back(run.search.current());
    }
    run.files.findNext(run.search);
  }
  run.more = run.search.holds();
}

// Going back starts the search over and passes the earlier pages by; going forward goes on from the
// last batch.
// A large or slow directory takes a while, and no key is read until it is listed: show it now.
void ShowReading(Run& run) {
  WriteOnTopEdge(run, kReadingText, Colour(run, ui::Role::PickerDirectory));
  run.console.present();
}

void ReadPage(Run& run, int page) {
  DrawWindow(run);
  ShowReading(run);
  run.entries.clear();
  if (page < run.page) {
    run.page = 1;
    for (int skipped = 1; skipped < page; ++skipped) {
      ReadBatch(run, false);
      ++run.page;
    }
  }
  run.page = page;
  ReadBatch(run, true);
  DrawTitle(run);
  for (int entry = 1; entry <= Count(run); ++entry) DrawPlainEntry(run, entry);
  run.highlighted = Count(run) == 0 ? 0 : FirstHighlight(Count(run), AtRoot(run.path), run.settings.skipFirstEntry);
  DrawHighlightedEntry(run, run.highlighted);
  DrawInfoLine(run);
}

// ---- Keys ----

void HighlightEntry(Run& run, int entry) {
  DrawPlainEntry(run, run.highlighted);
  run.highlighted = entry;
  DrawHighlightedEntry(run, run.highlighted);
  DrawInfoLine(run);
}

void MoveHighlight(Run& run, int key) { HighlightEntry(run, MovedBy(key, run.highlighted, Count(run), ShapeOf(run))); }

// Lists the directory just made current for its first page. One whose entries cannot be read would show
// an empty page that only lets the user cancel, so it counts as one that cannot be entered: the search
// of the page on screen is kept then.
bool ListedForFirstPage(Run& run) {
  platform::DirSearch listing;
  if (run.files.findFirst(kEveryName, run.settings.attributes, listing) == platform::doserr::kDriveNotReady) return false;
  run.search = std::move(listing);
  run.listed = true;
  return true;
}

// A directory that cannot be entered leaves the picker where it is, with the error beep.
void StepInto(Run& run, const platform::DirEntry& directory) {
  const std::string before = run.path;
  if (!run.files.changeDirectory(directory.name)) {
    run.console.beep();
    return;
  }
  std::string now = run.files.currentDirectory();
  if (!now.empty()) ShowReading(run);
  if (now.empty() || !ListedForFirstPage(run)) {
    run.files.changeDirectory(DirectoryOf(before));
    DrawTitle(run);
    run.console.beep();
    return;
  }
  EndWithSlash(now);
  run.path = now;
  run.mask = kEveryName;
  run.page = 1;
  DrawWindow(run);
  ReadPage(run, 1);
}

bool IsTakeKey(int key) { return key == platform::key::kEnter || key == platform::key::kLeftButton; }
bool IsCancelKey(const Run& run, int key) {
  return run.settings.escAllowed && (key == platform::key::kEsc || key == platform::key::kRightButton);
}

// What a left click means: the entry to take, or 0 when the click only moves the highlight or misses
// every entry. A terminal that cannot tell where the button was pressed takes the highlighted entry.
int EntryToTakeOnClick(Run& run) {
  int col = 0;
  int row = 0;
  if (!run.console.lastClick(col, row)) return run.highlighted;
  const int clicked = EntryOnCell(run, col, row);
  if (clicked == run.highlighted) return clicked;
  if (clicked != 0) HighlightEntry(run, clicked);
  return 0;
}

// The entry the key takes, 0 for none.
int EntryToTake(Run& run, int key) {
  if (key == platform::key::kLeftButton) return EntryToTakeOnClick(run);
  return key == platform::key::kEnter ? run.highlighted : 0;
}

PickResult KeyLoop(Run& run) {
  for (;;) {
    const int key = run.console.readKey();
    if (Count(run) == 0) {
      // Nothing to point at: a button anywhere leaves, as Enter does.
      if (IsTakeKey(key) || IsCancelKey(run, key)) return PickResult{PickOutcome::Cancelled, ""};
      continue;
    }
    if (IsCancelKey(run, key)) return PickResult{PickOutcome::Cancelled, ""};
    if (IsMoveKey(key)) {
      MoveHighlight(run, key);
    } else if (key == platform::key::kPgUp) {
      if (run.page > 1) ReadPage(run, run.page - 1);
    } else if (key == platform::key::kPgDn) {
      if (run.more) ReadPage(run, run.page + 1);
    } else if (const int taken = EntryToTake(run, key); taken != 0) {
      const platform::DirEntry entry = EntryAt(run, taken);
      if (!entry.isDirectory()) return PickResult{PickOutcome::Chosen, entry.name};
      StepInto(run, entry);
    }
  }
}

// Pointer moves steer the highlight, so they are asked for only while the picker runs: anywhere else
// they would answer every "press any key".
class PointerMovesWhileRunning {
 public:
  explicit PointerMovesWhileRunning(ui::Console& console) : console_(console) { console_.reportPointerMoves(true); }
  ~PointerMovesWhileRunning() { console_.reportPointerMoves(false); }
  PointerMovesWhileRunning(const PointerMovesWhileRunning&) = delete;
  PointerMovesWhileRunning& operator=(const PointerMovesWhileRunning&) = delete;

 private:
  ui::Console& console_;
};

}  // namespace

PickerSettings NormalisedSettings(const PickerSettings& settings) {
  PickerSettings s = settings;
  const int info = s.infoLine ? 1 : 0;
  if (s.infoLine && s.columns < 4) s.columns = 4;
  if (s.columns < 1 || s.columns > 6) s.columns = 6;
  if (s.rows < 1 || s.rows + info > 23) s.rows = 23 - info;
  if (s.left < 1 || s.left > 79 - kWindowStep * s.columns) {
    s.left = s.columns == 6 ? 1 : 40 - (kWindowStep * s.columns + 2) / 2;
  }
  if (s.top < 1 || s.top > 24 - s.rows - info) {
    s.top = s.rows - info == 23 ? 1 : (23 - s.rows - info) / 2;
  }
  s.left = std::max(s.left, 1);
  s.top = std::max(s.top, 1);
  return s;
}

PickResult FilePicker(ui::Console& console, platform::FileSystem& files, platform::Memory& memory,
                      const PickerSettings& settings, std::string& path, const std::string& mask) {
  EndWithSlash(path);
  if (!files.changeDirectory(DirectoryOf(path))) return PickResult{PickOutcome::DirectoryUnavailable, ""};
  if (!memory.canAllocate(kPageStorageBytes)) return PickResult{PickOutcome::NotEnoughMemory, ""};

  const PickerSettings normal = NormalisedSettings(settings);
  Run run{console, files, normal, WindowFor(normal), path, mask, {}, {}, 0, 1, false, false};
  run.entries.reserve(kLargestPage);
  const PointerMovesWhileRunning pointerMoves(console);
  DrawWindow(run);
  ReadPage(run, 1);
  return KeyLoop(run);
}

}  // namespace picker
