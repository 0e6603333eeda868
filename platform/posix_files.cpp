// SPDX-License-Identifier: GPL-3.0-or-later
// The file system on POSIX: DOS-style calls with DOS error codes, names found without regard to case.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace platform {

namespace {

constexpr int kTooManyOpenFiles = 4;
constexpr int kSeekError = 25;

// Folded to upper case as DOS names are, so "_" and the like sort after the letters.
unsigned char Upper(unsigned char c) { return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c; }

int CompareIgnoringCase(std::string_view a, std::string_view b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char x = Upper(static_cast<unsigned char>(a[i]));
    unsigned char y = Upper(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) { return CompareIgnoringCase(a, b) == 0; }

bool IsDotEntry(std::string_view name) { return name == "." || name == ".."; }

// Listing order: "." and ".." first, as DOS lists them, then by name without regard to case, ties by bytes.
bool ListsBefore(std::string_view a, std::string_view b) {
  bool aDot = IsDotEntry(a), bDot = IsDotEntry(b);
  if (aDot != bDot) return aDot;
  int c = CompareIgnoringCase(a, b);
  return c != 0 ? c < 0 : a < b;
}

// The first eight bytes of a name folded to upper case, as one integer that orders as ListsBefore does
// wherever two names differ in them ("." and ".." first, as 0).
std::uint64_t FoldedPrefix(std::string_view name) {
  if (IsDotEntry(name)) return 0;
  std::uint64_t prefix = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    prefix = (prefix << 8) | (i < name.size() ? Upper(static_cast<unsigned char>(name[i])) : 0u);
  }
  return prefix;
}

// A name the OS would take apart or cut short cannot name a file in the current directory.
bool UsableName(const std::string& name) { return !name.empty() && name.find('\0') == std::string::npos; }

int OpenError(int err) {
  switch (err) {
    case ENOENT: return doserr::kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return doserr::kPathNotFound;
    case EMFILE:
    case ENFILE: return kTooManyOpenFiles;
    case ENOSPC:
    case EDQUOT: return doserr::kDiskFull;
    default: return doserr::kAccessDenied;
  }
}

int WriteError(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return doserr::kDiskFull;
    case EBADF: return doserr::kInvalidHandle;
    default: return doserr::kWriteFault;
  }
}

int ReadError(int err) { return err == EBADF ? doserr::kInvalidHandle : doserr::kReadFault; }

// Calls `step(done)` until all `bytes` have moved, again after an interruption. Gives kNone, the code
// `errorOf` makes of a failed call's errno, or `nothingMoved` when a call moved no byte.
template <typename Step>
int MoveAll(std::size_t bytes, Step step, int (*errorOf)(int), int nothingMoved) {
  std::size_t done = 0;
  while (done < bytes) {
    const ssize_t moved = step(done);
    if (moved < 0 && errno == EINTR) continue;
    if (moved < 0) return errorOf(errno);
    if (moved == 0) return nothingMoved;
    done += static_cast<std::size_t>(moved);
  }
  return doserr::kNone;
}

std::uint8_t HiddenMark(std::string_view name) {
  return !name.empty() && name[0] == '.' && !IsDotEntry(name) ? fattr::kHidden : 0;
}

std::uint8_t AttributesOf(std::string_view name, const struct stat& st) {
  std::uint8_t attr = 0;
  if (S_ISDIR(st.st_mode)) {
    attr |= fattr::kDirectory;
  } else if (S_ISREG(st.st_mode)) {
    attr |= fattr::kArchive;
  } else {
    // Pipes, sockets and devices are no user's data: they count as system entries.
    attr |= fattr::kSystem;
  }
  attr |= HiddenMark(name);
  if ((st.st_mode & S_IWUSR) == 0) attr |= fattr::kReadOnly;
  return attr;
}

// A dangling symbolic link is listed as an empty plain file.
DirEntry DanglingEntry(std::string name, int dirFd) {
  DirEntry entry;
  entry.attr = fattr::kArchive | HiddenMark(name);
  struct stat link {};
  if (fstatat(dirFd, name.c_str(), &link, AT_SYMLINK_NOFOLLOW) == 0) entry.modified = link.st_mtime;
  entry.name = std::move(name);
  return entry;
}

DirEntry Describe(std::string name, int dirFd) {
  struct stat st {};
  if (fstatat(dirFd, name.c_str(), &st, 0) != 0) return DanglingEntry(std::move(name), dirFd);
  DirEntry entry;
  entry.attr = AttributesOf(name, st);
  entry.size = S_ISREG(st.st_mode) ? static_cast<std::uint64_t>(st.st_size) : 0;
  entry.modified = st.st_mtime;
  entry.name = std::move(name);
  return entry;
}

// The kind the directory entry tells without a look-up, 0 where it cannot: a file system that does not
// say, or a symbolic link, whose target decides.
std::uint8_t KindFromListing(unsigned char type) {
  switch (type) {
    case DT_DIR: return fattr::kDirectory;
    case DT_REG: return fattr::kArchive;
    case DT_FIFO:
    case DT_SOCK:
    case DT_CHR:
    case DT_BLK: return fattr::kSystem;  // as AttributesOf has them
    default: return 0;
  }
}

// Size, time and the read-only mark of entries listed by name, looked up in the listed directory (held
// open, so a change of the current directory meanwhile does not matter). An entry gone since the listing
// keeps what the listing said.
class ListedDirectoryDetails : public EntryDetails {
 public:
  explicit ListedDirectoryDetails(int fd) : fd_(fd) {}
  ~ListedDirectoryDetails() override { ::close(fd_); }
  ListedDirectoryDetails(const ListedDirectoryDetails&) = delete;
  ListedDirectoryDetails& operator=(const ListedDirectoryDetails&) = delete;

  void fillIn(DirEntry& entry) override {
    struct stat st {};
    if (fstatat(fd_, entry.name.c_str(), &st, 0) != 0) return;
    entry.size = S_ISREG(st.st_mode) ? static_cast<std::uint64_t>(st.st_size) : 0;
    entry.modified = st.st_mtime;
    if ((st.st_mode & S_IWUSR) == 0) entry.attr |= fattr::kReadOnly;
  }

 private:
  int fd_;
};

// The names a listing matched, gathered before any entry is made: their bytes in one block and, for each,
// its place there, its attributes, its sort prefix and, for one looked up at once (a kind the directory
// entry did not tell), its entry kept aside. A large directory is sorted so without its entries moved about.
class ListedNames {
 public:
  // Room for a directory of `bytes` (its size as the system gives it: about its entries' bytes), within
  // reason, so that the blocks are seldom moved as they grow.
  void expect(std::uint64_t bytes) {
    constexpr std::uint64_t kLargest = std::uint64_t{1} << 22;
    const std::uint64_t room = std::min(bytes, kLargest);
    bytes_.reserve(static_cast<std::size_t>(room));
    names_.reserve(static_cast<std::size_t>(room / 16));
  }
  void add(std::string_view name, std::uint8_t attr) { add(name, attr, kNone); }
  void addDescribed(DirEntry entry) {
    const std::string name = entry.name;
    const std::uint8_t attr = entry.attr;
    described_.push_back(std::move(entry));
    add(name, attr, described_.size() - 1);
  }

  // The entries in listing order; those not looked up wait for their details.
  std::vector<DirEntry> sortedEntries() {
    struct Key {
      std::uint64_t prefix;
      std::size_t name;
    };
    std::vector<Key> keys(names_.size());
    for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = Key{names_[i].prefix, i};
    std::sort(keys.begin(), keys.end(), [this](const Key& a, const Key& b) {
      if (a.prefix != b.prefix) return a.prefix < b.prefix;
      return ListsBefore(nameOf(names_[a.name]), nameOf(names_[b.name]));
    });
    std::vector<DirEntry> entries;
    entries.reserve(names_.size());
    for (const Key& key : keys) {
      const Name& n = names_[key.name];
      if (n.described != kNone) {
        entries.push_back(std::move(described_[n.described]));
      } else {
        entries.push_back(DirEntry{std::string(nameOf(n)), 0, 0, n.attr, true});
      }
    }
    return entries;
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  struct Name {
    std::uint64_t prefix;
    std::size_t at;
    std::size_t length;
    std::size_t described;
    std::uint8_t attr;
  };

  void add(std::string_view name, std::uint8_t attr, std::size_t described) {
    names_.push_back(Name{FoldedPrefix(name), bytes_.size(), name.size(), described, attr});
    bytes_.append(name);
  }
  std::string_view nameOf(const Name& n) const { return std::string_view(bytes_).substr(n.at, n.length); }

  std::string bytes_;
  std::vector<Name> names_;
  std::vector<DirEntry> described_;
};

// DOS lists plain files always, and directories, hidden and system entries only when asked for.
bool Allowed(std::uint8_t entryAttr, std::uint8_t attrs) {
  std::uint8_t restricted = entryAttr & (fattr::kDirectory | fattr::kHidden | fattr::kSystem);
  return (restricted & ~attrs) == 0;
}

bool IsRootDirectory(int dirFd) {
  struct stat self {}, parent {};
  if (fstat(dirFd, &self) != 0 || fstatat(dirFd, "..", &parent, 0) != 0) return false;
  return self.st_dev == parent.st_dev && self.st_ino == parent.st_ino;
}

// A current directory removed under the program lists as empty; it cannot be read any more than a
// drive that does not answer.
bool WasRemoved(int dirFd) {
  struct stat st {};
  return fstat(dirFd, &st) != 0 || st.st_nlink == 0;
}

class Directory {
 public:
  Directory() : dir_(opendir(".")) {}
  ~Directory() {
    if (dir_ != nullptr) closedir(dir_);
  }
  Directory(const Directory&) = delete;
  Directory& operator=(const Directory&) = delete;

  bool isOpen() const { return dir_ != nullptr; }
  int fd() const { return dirfd(dir_); }
  // The next entry, or nothing at the end; `failed` tells an error from the end.
  const struct dirent* nextEntry(bool& failed) {
    errno = 0;
    const struct dirent* entry = readdir(dir_);
    failed = entry == nullptr && errno != 0;
    return entry;
  }
  const char* nextName(bool& failed) {
    const struct dirent* entry = nextEntry(failed);
    return entry != nullptr ? entry->d_name : nullptr;
  }

 private:
  DIR* dir_;
};

// The name a call works on: the exact one when it exists, else the first name in listing order that
// differs only in case, else the name as given (for a file still to be made).
std::string ResolveName(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  struct stat st {};
  if (fstatat(AT_FDCWD, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return name;
  Directory dir;
  if (!dir.isOpen()) return name;
  std::optional<std::string> best;
  bool failed = false;
  while (const char* entry = dir.nextName(failed)) {
    if (!EqualIgnoringCase(entry, name)) continue;
    if (!best || std::string_view(entry) < *best) best = entry;
  }
  return best ? *best : name;
}

std::string ParentOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// DOS tells a missing directory on the way (3) from a missing file (2).
bool ParentExists(const std::string& path) {
  struct stat st {};
  return stat(ParentOf(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// File systems that cannot sync (EINVAL, EROFS) have nothing more to flush.
bool SyncFailed(int result) { return result != 0 && errno != EINVAL && errno != EROFS; }

// Makes a new directory entry survive a crash: the entry lives in the directory, not in the file.
bool SyncDirectoryOf(const std::string& path) {
  int fd = ::open(ParentOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = !SyncFailed(fsync(fd));
  ::close(fd);
  return ok;
}

std::string BaseNameOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// ".NAME.tmp-" and six random letters or digits, beside the target. Long names are cut so the whole
// stays within what a directory entry can hold.
std::string TemporaryNameFor(const std::string& target) {
  constexpr std::size_t kKeptBytes = 200;
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  std::string name = "." + BaseNameOf(target).substr(0, kKeptBytes) + ".tmp-";
  for (int i = 0; i < 6; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
  return target.find('/') == std::string::npos ? name : ParentOf(target) + "/" + name;
}

// Whether a directory entry is a temporary file that WriteFileWhole began for `target` (".TARGET.tmp-" and
// six letters or digits, the target's name compared without regard to case).
bool IsTemporaryOf(std::string_view entry, std::string_view target) {
  constexpr std::size_t kKeptBytes = 200;
  const std::string_view base = target.substr(0, std::min(target.size(), kKeptBytes));
  constexpr std::string_view kMark = ".tmp-";
  constexpr std::size_t kRandom = 6;
  if (entry.size() != 1 + base.size() + kMark.size() + kRandom || entry[0] != '.') return false;
  if (!EqualIgnoringCase(entry.substr(1, base.size()), base) || entry.substr(1 + base.size(), kMark.size()) != kMark) {
    return false;
  }
  for (char c : entry.substr(entry.size() - kRandom)) {
    const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!alnum) return false;
  }
  return true;
}

// A temporary file that nobody writes any more: a plain file that no handle holds locked (its writer holds
// the lock while it writes; a killed writer's lock went with it) and that has not been written for a while
// (so a file between its writer's close and its rename is left alone).
constexpr int kLeftoverSeconds = 60;

bool IsLeftover(int dirFd, const char* name) {
  const int fd = openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool stale = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_mtime + kLeftoverSeconds <= time(nullptr) &&
               flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return stale;
}

// Removes what writes of `target` that were killed between making their temporary file and the rename
// left behind, beside it. A leftover that cannot be removed is simply left.
void ClearLeftoversOf(const std::string& target) {
  const std::string dirName = ParentOf(target);
  DIR* dir = opendir(dirName.c_str());
  if (dir == nullptr) return;
  const int dirFd = dirfd(dir);
  const std::string base = BaseNameOf(target);
  std::vector<std::string> leftovers;
  while (struct dirent* entry = readdir(dir)) {
    if (IsTemporaryOf(entry->d_name, base) && IsLeftover(dirFd, entry->d_name)) leftovers.emplace_back(entry->d_name);
  }
  for (const std::string& name : leftovers) unlinkat(dirFd, name.c_str(), 0);
  closedir(dir);
}

// The path through which an open file can be given a name.
std::string DescriptorPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// A file with no name in the target's directory, which a kill leaves nothing of; -1 where the file system
// (or a missing /proc, through which it is named later) does not allow one.
int OpenUnnamedBeside(const std::string& target) {
#ifdef O_TMPFILE
  const int fd = ::open(ParentOf(target).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  struct stat st {};
  if (stat(DescriptorPath(fd).c_str(), &st) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
#else
  (void)target;
  return -1;
#endif
}

int RenameError(int err) {
  switch (err) {
    case ENOENT: return doserr::kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return doserr::kPathNotFound;
    case ENOSPC:
    case EDQUOT: return doserr::kDiskFull;
    default: return doserr::kAccessDenied;
  }
}

class PosixFileSystem : public FileSystem {
 public:
  ~PosixFileSystem() override {
    for (const auto& [fd, written] : handles_) ::close(fd);
  }

  int findFirst(const std::string& mask, std::uint8_t attrs, DirSearch& search) override;
  std::string currentDirectory() override;
  bool changeDirectory(const std::string& path) override;
  bool exists(const std::string& name) override;
  int create(const std::string& name) override;
  int open(const std::string& name) override;
  int openForReading(const std::string& name) override;
  bool seek(int handle, std::uint64_t offset) override;
  bool read(int handle, void* buffer, std::size_t bytes) override;
  bool write(int handle, const void* buffer, std::size_t bytes) override;
  bool readAt(int handle, std::uint64_t offset, void* buffer, std::size_t bytes) override;
  bool writeAt(int handle, std::uint64_t offset, const void* buffer, std::size_t bytes) override;
  std::int64_t size(int handle) override;
  bool close(int handle) override;
  int createTemporary(const std::string& target, std::string& tempName) override;
  bool sync(int handle) override;
  bool rename(const std::string& from, const std::string& to) override;
  bool syncDirectory(const std::string& name) override;
  bool renameNoReplace(const std::string& from, const std::string& to) override;
  bool remove(const std::string& name) override;
  bool resize(int handle, std::uint64_t bytes) override;
  bool lock(int handle) override;
  void unlock(int handle) override;
  bool stamp(const std::string& name, FileStamp& stamp) override;

 private:
  bool known(int handle) const { return handles_.count(handle) != 0; }
  int openRegular(const std::string& name, int flags, int access = O_RDWR);
  bool fits(int fd, std::size_t bytes);
  bool fail(int code) {
    setError(code);
    return false;
  }
  // A call's end: success, or the failure `code` names.
  bool finish(int code) {
    if (code != doserr::kNone) return fail(code);
    setError(doserr::kNone);
    return true;
  }

  // Open handles, each with whether it was written since it was opened.
  std::map<int, bool> handles_;
  // Temporary files made without a name, each with the name closing gives it.
  std::map<int, std::string> unnamed_;
};

int PosixFileSystem::findFirst(const std::string& mask, std::uint8_t attrs, DirSearch& search) {
  search = DirSearch{};
  Directory dir;
  if (!dir.isOpen()) {
    setError(doserr::kDriveNotReady);
    return doserr::kDriveNotReady;
  }
  int dirFd = dir.fd();
  // The details of entries listed by name are looked up through a descriptor of their own.
  const int detailsFd = fcntl(dirFd, F_DUPFD_CLOEXEC, 0);
  if (detailsFd >= 0) search.details = std::make_shared<ListedDirectoryDetails>(detailsFd);
  std::optional<bool> atRoot;
  bool failed = false;
  ListedNames listed;
  if (struct stat self {}; fstat(dirFd, &self) == 0 && self.st_size > 0) {
    listed.expect(static_cast<std::uint64_t>(self.st_size));
  }
  while (const struct dirent* raw = dir.nextEntry(failed)) {
    const std::string_view name(raw->d_name);
    if (!MaskMatches(mask, name)) continue;
    if (name == "..") {
      if (!atRoot) atRoot = IsRootDirectory(dirFd);
      if (*atRoot) continue;
    }
    // By name and kind where the directory entry tells the kind; looked up at once where it does not.
    const std::uint8_t kind = KindFromListing(raw->d_type);
    if (kind != 0 && detailsFd >= 0) {
      const std::uint8_t attr = kind | HiddenMark(name);
      if (Allowed(attr, attrs)) listed.add(name, attr);
    } else if (DirEntry entry = Describe(std::string(name), dirFd); Allowed(entry.attr, attrs)) {
      listed.addDescribed(std::move(entry));
    }
  }
  if (failed || WasRemoved(dirFd)) {
    search = DirSearch{};
    setError(doserr::kDriveNotReady);
    return doserr::kDriveNotReady;
  }
  search.entries = listed.sortedEntries();
  int result = search.holds() ? doserr::kNone : doserr::kNoMoreFiles;
  setError(result);
  return result;
}

std::string PosixFileSystem::currentDirectory() {
  std::string buffer(256, '\0');
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE || buffer.size() > (1u << 20)) {
      setError(doserr::kPathNotFound);
      return std::string();
    }
    buffer.resize(buffer.size() * 2);
  }
  buffer.resize(std::strlen(buffer.c_str()));
  setError(doserr::kNone);
  return buffer;
}

bool PosixFileSystem::changeDirectory(const std::string& path) {
  if (!UsableName(path)) return fail(doserr::kPathNotFound);
  if (chdir(path.c_str()) != 0) return fail(errno == EACCES ? doserr::kAccessDenied : doserr::kPathNotFound);
  setError(doserr::kNone);
  return true;
}

bool PosixFileSystem::exists(const std::string& name) {
  if (!UsableName(name)) return fail(doserr::kFileNotFound);
  struct stat st {};
  if (fstatat(AT_FDCWD, ResolveName(name).c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    return fail(doserr::kFileNotFound);
  }
  setError(doserr::kNone);
  return true;
}

// Opens without blocking (a pipe of that name must not hang the program), then insists on a plain file.
int PosixFileSystem::openRegular(const std::string& name, int flags, int access) {
  if (!UsableName(name)) {
    setError(doserr::kFileNotFound);
    return -1;
  }
  int fd = ::open(ResolveName(name).c_str(), flags | access | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) {
    setError(errno == ENOENT && !ParentExists(name) ? doserr::kPathNotFound : OpenError(errno));
    return -1;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || fcntl(fd, F_SETFL, 0) != 0) {
    ::close(fd);
    setError(doserr::kAccessDenied);
    return -1;
  }
  handles_[fd] = false;
  setError(doserr::kNone);
  return fd;
}

int PosixFileSystem::create(const std::string& name) {
  int fd = openRegular(name, O_CREAT);
  if (fd < 0) return -1;
  // Truncated only once it is known to be a plain file.
  if (ftruncate(fd, 0) != 0) {
    int code = WriteError(errno);
    handles_.erase(fd);
    ::close(fd);
    setError(code);
    return -1;
  }
  SyncDirectoryOf(name);  // a name that may be lost in a crash is no reason to give up the file
  handles_[fd] = true;
  return fd;
}

int PosixFileSystem::open(const std::string& name) { return openRegular(name, 0); }

int PosixFileSystem::openForReading(const std::string& name) { return openRegular(name, 0, O_RDONLY); }

bool PosixFileSystem::seek(int handle, std::uint64_t offset) {
  if (!known(handle)) return fail(doserr::kInvalidHandle);
  if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return fail(kSeekError);
  if (lseek(handle, static_cast<off_t>(offset), SEEK_SET) < 0) return fail(kSeekError);
  setError(doserr::kNone);
  return true;
}

// Whether `bytes` more can be read from the current position: a read that would reach the end of the
// file early is refused before it touches the caller's buffer.
bool PosixFileSystem::fits(int fd, std::size_t bytes) {
  struct stat st {};
  off_t position = lseek(fd, 0, SEEK_CUR);
  if (position < 0 || fstat(fd, &st) != 0) return false;
  if (position >= st.st_size) return bytes == 0;
  return bytes <= static_cast<std::uint64_t>(st.st_size - position);
}

bool PosixFileSystem::read(int handle, void* buffer, std::size_t bytes) {
  if (!known(handle)) return fail(doserr::kInvalidHandle);
  if (!fits(handle, bytes)) return fail(doserr::kReadFault);
  auto* at = static_cast<char*>(buffer);
  const auto step = [&](std::size_t done) {
    return ::read(handle, at + done, std::min<std::size_t>(bytes - done, SSIZE_MAX));
  };
  return finish(MoveAll(bytes, step, ReadError, doserr::kReadFault));  // nothing read: the file shrank under us
}

bool PosixFileSystem::write(int handle, const void* buffer, std::size_t bytes) {
  if (!known(handle)) return fail(doserr::kInvalidHandle);
  if (bytes > static_cast<std::size_t>(SSIZE_MAX)) return fail(doserr::kDiskFull);
  handles_[handle] = true;
  const auto* at = static_cast<const char*>(buffer);
  const auto step = [&](std::size_t done) { return ::write(handle, at + done, bytes - done); };
  return finish(MoveAll(bytes, step, WriteError, doserr::kDiskFull));
}

// Whether a transfer of `bytes` at `offset` can be asked of the system at all.
bool Addressable(std::uint64_t offset, std::size_t bytes) {
  constexpr auto kLargest = static_cast<std::uint64_t>(std::numeric_limits<off_t>::max());
  return bytes <= static_cast<std::size_t>(SSIZE_MAX) && offset <= kLargest && bytes <= kLargest - offset;
}

bool PosixFileSystem::readAt(int handle, std::uint64_t offset, void* buffer, std::size_t bytes) {
  if (!known(handle)) return fail(doserr::kInvalidHandle);
  if (!Addressable(offset, bytes)) return fail(kSeekError);
  auto* at = static_cast<char*>(buffer);
  const auto step = [&](std::size_t done) {
    return ::pread(handle, at + done, bytes - done, static_cast<off_t>(offset + done));
  };
  return finish(MoveAll(bytes, step, ReadError, doserr::kReadFault));  // nothing read: past the end of the file
}

bool PosixFileSystem::writeAt(int handle, std::uint64_t offset, const void* buffer, std::size_t bytes) {
  if (!known(handle)) return fail(doserr::kInvalidHandle);
  if (!Addressable(offset, bytes)) return fail(doserr::kDiskFull);
  handles_[handle] = true;
  const auto* at = static_cast<const char*>(buffer);
  const auto step = [&](std::size_t done) {
    return ::pwrite(handle, at + done, bytes - done, static_cast<off_t>(offset + done));
  };
  return finish(MoveAll(bytes, step, WriteError, doserr::kDiskFull));
}

std::int64_t PosixFileSystem::size(int handle) {
  struct stat st {};
  if (!known(handle) || fstat(handle, &st) != 0) {
    setError(doserr::kInvalidHandle);
    return -1;
  }
  setError(doserr::kNone);
  return static_cast<std::int64_t>(st.st_size);
}

// A written file is flushed to the disk first, so a close that reports success means the data is kept.
bool PosixFileSystem::close(int handle) {
  auto it = handles_.find(handle);
  if (it == handles_.end()) return fail(doserr::kInvalidHandle);
  bool written = it->second;
  handles_.erase(it);
  int code = doserr::kNone;
  if (written && SyncFailed(fdatasync(handle))) code = WriteError(errno);
  // A temporary file without a name gets the one it was promised, ready for the rename.
  if (auto unnamed = unnamed_.find(handle); unnamed != unnamed_.end()) {
    if (code == doserr::kNone &&
        linkat(AT_FDCWD, DescriptorPath(handle).c_str(), AT_FDCWD, unnamed->second.c_str(), AT_SYMLINK_FOLLOW) != 0) {
      code = OpenError(errno);
    }
    unnamed_.erase(unnamed);
  }
  // Linux releases the descriptor even when close reports EINTR, so it is never retried.
  if (::close(handle) != 0 && errno != EINTR && code == doserr::kNone) code = WriteError(errno);
  setError(code);
  return code == doserr::kNone;
}

// Where the file system allows it the temporary file has no name until it is closed, so a kill while it is
// written leaves nothing; elsewhere O_EXCL makes a fresh named file or fails, and never follows a symbolic
// link, dangling or not, of that name. Leftovers of earlier writes of the target that were killed are
// cleared first.
int PosixFileSystem::createTemporary(const std::string& target, std::string& tempName) {
  tempName.clear();
  if (!UsableName(target)) {
    setError(doserr::kPathNotFound);
    return -1;
  }
  std::optional<mode_t> keptMode;
  struct stat st {};
  if (lstat(ResolveName(target).c_str(), &st) == 0) {
    // A read-only file stays as it is, as DOS keeps it; a directory cannot be replaced by a file.
    if (S_ISDIR(st.st_mode) || (S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0)) {
      setError(doserr::kAccessDenied);
      return -1;
    }
    if (S_ISREG(st.st_mode)) keptMode = st.st_mode & 0777;
  }
  ClearLeftoversOf(target);
  if (const int fd = OpenUnnamedBeside(target); fd >= 0) {
    std::string name = TemporaryNameFor(target);
    if (keptMode) fchmod(fd, *keptMode);
    handles_[fd] = true;
    unnamed_[fd] = name;
    tempName = std::move(name);
    setError(doserr::kNone);
    return fd;
  }
  constexpr int kAttempts = 64;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::string name = TemporaryNameFor(target);
    int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      setError(errno == ENOENT && !ParentExists(name) ? doserr::kPathNotFound : OpenError(errno));
      return -1;
    }
    if (keptMode) fchmod(fd, *keptMode);  // at worst the new file has the usual permissions
    // Held while it is written, so that another writer of the same target does not take it for a leftover.
    flock(fd, LOCK_EX | LOCK_NB);
    handles_[fd] = true;
    tempName = std::move(name);
    setError(doserr::kNone);
    return fd;
  }
  setError(doserr::kAccessDenied);
  return -1;
}

bool PosixFileSystem::sync(int handle) {
  if (!known(handle)) return fail(doserr::kInvalidHandle);
  if (SyncFailed(fsync(handle))) return fail(WriteError(errno));
  handles_[handle] = false;  // nothing more for close to flush
  setError(doserr::kNone);
  return true;
}

bool PosixFileSystem::rename(const std::string& from, const std::string& to) {
  if (!UsableName(from) || !UsableName(to)) return fail(doserr::kFileNotFound);
  const std::string target = ResolveName(to);
  if (::rename(ResolveName(from).c_str(), target.c_str()) != 0) return fail(RenameError(errno));
  setError(doserr::kNone);
  return true;
}

bool PosixFileSystem::syncDirectory(const std::string& name) {
  if (!UsableName(name)) return fail(doserr::kFileNotFound);
  if (!SyncDirectoryOf(ResolveName(name))) return fail(doserr::kWriteFault);
  setError(doserr::kNone);
  return true;
}

// renameat2 where the file system has it, else a hard link (which never replaces) and the old name removed.
bool PosixFileSystem::renameNoReplace(const std::string& from, const std::string& to) {
  if (!UsableName(from) || !UsableName(to)) return fail(doserr::kFileNotFound);
  const std::string source = ResolveName(from);
  const std::string target = ResolveName(to);
  if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
    if (errno == EEXIST) return fail(doserr::kFileExists);
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return fail(RenameError(errno));
    if (::link(source.c_str(), target.c_str()) != 0) {
      return fail(errno == EEXIST ? doserr::kFileExists : RenameError(errno));
    }
    ::unlink(source.c_str());
  }
  setError(doserr::kNone);
  return true;
}

bool PosixFileSystem::remove(const std::string& name) {
  if (!UsableName(name)) return fail(doserr::kFileNotFound);
  if (unlink(ResolveName(name).c_str()) != 0) return fail(RenameError(errno));
  setError(doserr::kNone);
  return true;
}

bool PosixFileSystem::resize(int handle, std::uint64_t bytes) {
  if (!known(handle)) return fail(doserr::kInvalidHandle);
  if (bytes > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return fail(doserr::kDiskFull);
  handles_[handle] = true;
  while (ftruncate(handle, static_cast<off_t>(bytes)) != 0) {
    if (errno != EINTR) return fail(WriteError(errno));
  }
  setError(doserr::kNone);
  return true;
}

// flock, not fcntl: an fcntl lock would be dropped when any other handle of the file in this program closes.
bool PosixFileSystem::lock(int handle) {
  if (!known(handle)) return fail(doserr::kInvalidHandle);
  while (flock(handle, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    return fail(errno == EWOULDBLOCK ? doserr::kLockViolation : doserr::kAccessDenied);
  }
  setError(doserr::kNone);
  return true;
}

void PosixFileSystem::unlock(int handle) {
  if (!known(handle)) {
    setError(doserr::kInvalidHandle);
    return;
  }
  flock(handle, LOCK_UN);
  setError(doserr::kNone);
}

// The name followed as open follows it: a symbolic link stands for the file it points at.
bool PosixFileSystem::stamp(const std::string& name, FileStamp& stamp) {
  if (!UsableName(name)) return fail(doserr::kFileNotFound);
  struct stat st {};
  if (::stat(ResolveName(name).c_str(), &st) != 0) return fail(OpenError(errno));
  stamp.device = static_cast<std::uint64_t>(st.st_dev);
  stamp.inode = static_cast<std::uint64_t>(st.st_ino);
  stamp.size = static_cast<std::uint64_t>(st.st_size);
  constexpr std::int64_t kNsPerSecond = 1000000000;
  stamp.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * kNsPerSecond + st.st_mtim.tv_nsec;
  stamp.changedNs = static_cast<std::int64_t>(st.st_ctim.tv_sec) * kNsPerSecond + st.st_ctim.tv_nsec;
  setError(doserr::kNone);
  return true;
}

}  // namespace

std::unique_ptr<FileSystem> MakePosixFileSystem() { return std::make_unique<PosixFileSystem>(); }

}  // namespace platform
