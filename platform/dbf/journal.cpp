#include "platform/dbf/journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/dbf/file_io.h"
#include "platform/dbf/held_writes.h"
#include "platform/dbf/locks.h"
#include "platform/dbf/recovery_files.h"
#include "platform/dbf/table.h"
#include "platform/dbf/workarea.h"
#include "platform/os/case_path.h"
#include "platform/os/crc32.h"
#include "platform/os/own_file.h"

namespace tlr::dbf {

namespace {

constexpr std::string_view kMagic = "TLRJNL01";
constexpr std::size_t kRecordHead = 9;  // type, length, checksum
constexpr char kFileRecord = 'F';
constexpr char kPageRecord = 'P';
constexpr char kEndRecord = 'E';

// The checksum of a record: its type byte and its payload.
std::uint32_t crc32(std::string_view a, std::string_view b) {
  os::Crc32 sum;
  sum.add(a);
  sum.add(b);
  return sum.value();
}

void putLe64(std::string& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void putLe32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void putLe16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}
std::uint64_t readLe64(const char* p) {
  return std::uint64_t(readLe32(p)) | std::uint64_t(readLe32(p + 4)) << 32;
}

void appendRecord(std::string& journal, char type, std::string_view payload) {
  const std::string typeByte(1, type);
  journal += type;
  putLe32(journal, static_cast<std::uint32_t>(payload.size()));
  putLe32(journal, crc32(typeByte, payload));
  journal += payload;
}

// The disk's bytes, past any held writes of the descriptor.
std::string readDisk(int fd, std::uint64_t offset, std::size_t length,
                     const std::filesystem::path& file) {
  std::string bytes(length, '\0');
  std::size_t done = 0;
  while (done < length) {
    const ssize_t n =
        ::pread(fd, bytes.data() + done, length - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw DbfError(file, systemReason(errno));
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

void cutTo(int fd, std::uint64_t size, const std::filesystem::path& file) {
  if (::ftruncate(fd, static_cast<off_t>(size)) != 0)
    throw DbfError(file, "cannot change the file's size: " + systemReason(errno));
}

void syncFolder(const std::filesystem::path& folder) {
  UniqueFd fd(openFile(folder.empty() ? "." : folder, O_RDONLY | O_DIRECTORY));
  if (fd) ::fsync(fd.get());  // a folder that cannot be synced is no reason to fail
}

std::filesystem::path folderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// The name a journal keeps for a file of its unit: its name in the
// journal's folder. A file that recovery would refuse is refused here, so
// that every unit can be undone from its journal.
std::string nameInJournal(const std::filesystem::path& file, const std::filesystem::path& folder) {
  const std::string name =
      std::filesystem::absolute(file)
          .lexically_normal()
          .lexically_relative(std::filesystem::absolute(folder).lexically_normal())
          .string();
  if (!isBareDataFileName(name))
    throw DbfError(file,
                   "cannot be journalled: it is not a table, memo file or index in the "
                   "journal's folder");
  return name;
}

// One old extent of a file, as journalled.
struct OldBytes {
  std::uint64_t offset;
  std::string bytes;
};

// Writes old extents back and cuts the file to its old size, synced.
void restoreFile(int fd, const std::filesystem::path& file, const std::vector<OldBytes>& extents,
                 std::uint64_t oldSize) {
  for (const OldBytes& old : extents) writeAt(fd, old.offset, old.bytes, file);
  cutTo(fd, oldSize, file);
  if (::fdatasync(fd) != 0) throw DbfError(file, "cannot flush to disk: " + systemReason(errno));
}

// Threads that flush files side by side, kept from one commit to the next:
// starting a thread takes about as long as a flush. The thread that asks
// flushes too, so a flush goes on however few helpers could be started. A
// child of fork() has none of its parent's threads and gets a crew of its
// own; a crew is never destroyed, since its helpers wait on it until the
// process ends.
class FlushCrew {
 public:
  static FlushCrew& ofThisProcess() {
    static FlushCrew* crew = nullptr;
    static pid_t owner = 0;
    if (crew == nullptr || owner != ::getpid()) {
      crew = new FlushCrew;
      owner = ::getpid();
    }
    return *crew;
  }

  // fdatasync() of every descriptor; each one's errno, 0 for a success.
  // Returns once every flush has ended. The asking thread flushes the first
  // file itself and the helpers the others, so that the calls this thread
  // makes are the same from one run to the next (the crash tests stop the
  // program at a chosen call of its main thread); without helpers it
  // flushes them all.
  std::vector<int> flush(const std::vector<int>& fds) {
    std::vector<int> failures(fds.size(), 0);
    if (fds.empty()) return failures;
    std::unique_lock lock(mutex_);
    hire(fds.size() - 1);
    const bool alone = helpers_ == 0;
    fds_ = &fds;
    failures_ = &failures;
    next_ = 1;
    done_ = 0;
    ++batch_;
    lock.unlock();
    wake_.notify_all();
    const int failure = ::fdatasync(fds[0]) == 0 ? 0 : errno;
    lock.lock();
    failures[0] = failure;
    ++done_;
    lock.unlock();
    if (alone) work();
    lock.lock();
    finished_.wait(lock, [&] { return done_ == fds.size(); });
    fds_ = nullptr;
    failures_ = nullptr;
    return failures;
  }

 private:
  static constexpr std::size_t kMostHelpers = 15;

  // Called with the mutex held.
  void hire(std::size_t wanted) {
    wanted = std::min(wanted, kMostHelpers);
    while (helpers_ < wanted) {
      try {
        std::thread(&FlushCrew::serve, this, batch_).detach();
      } catch (const std::system_error&) {
        return;  // the helpers there are will do
      }
      ++helpers_;
    }
  }

  void serve(std::uint64_t seen) {
    for (;;) {
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return batch_ != seen; });
        seen = batch_;
      }
      work();
    }
  }

  // Flushes the files of the batch no one has taken yet.
  void work() {
    for (;;) {
      std::size_t i = 0;
      int fd = -1;
      {
        const std::lock_guard lock(mutex_);
        if (fds_ == nullptr || next_ >= fds_->size()) return;
        i = next_++;
        fd = (*fds_)[i];
      }
      const int failure = ::fdatasync(fd) == 0 ? 0 : errno;
      // The batch waits for this one: it is still the batch in hand.
      const std::lock_guard lock(mutex_);
      (*failures_)[i] = failure;
      if (++done_ == fds_->size()) finished_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  std::uint64_t batch_ = 0;
  const std::vector<int>* fds_ = nullptr;
  std::vector<int>* failures_ = nullptr;
  std::size_t next_ = 0;
  std::size_t done_ = 0;
  std::size_t helpers_ = 0;
};

// Syncs the files and returns once every one is on the disk. The writeback
// of all of them is started first, and the flushes then run side by side,
// so that the disk takes them together: flushes one after another would
// each wait for the disk on their own. Every flush has ended before this
// returns or throws; a failure is told here, the first in the files'
// order, as one flush after another would tell it.
void syncAll(const std::vector<const HeldFile*>& files) {
  // Only a hint: a file it cannot start is flushed, and its failure told,
  // by the sync below.
  std::vector<int> fds;
  for (const HeldFile* file : files) {
    (void)::sync_file_range(file->fd(), 0, 0, SYNC_FILE_RANGE_WRITE);
    fds.push_back(file->fd());
  }
  const std::vector<int> failures = FlushCrew::ofThisProcess().flush(fds);
  for (std::size_t i = 0; i < files.size(); ++i)
    if (failures[i] != 0)
      throw DbfError(files[i]->path(), "cannot flush to disk: " + systemReason(failures[i]));
}

}  // namespace

// One held file of the unit, the name its journal gives it and, once
// journalled, its old extents.
struct Journal::Held {
  Held(const OpenFile& open, std::string journalName)
      : file(open.fd, open.path), name(std::move(journalName)) {}
  HeldFile file;
  std::string name;
  std::vector<OldBytes> old;
};

Journal::Journal(std::filesystem::path journalFile, const std::vector<WorkArea*>& areas)
    : journalFile_(std::move(journalFile)), areas_(areas) {
  for (std::size_t i = 0; i < areas_.size(); ++i) {
    // Pending changes made before the unit belong to no unit: write them.
    areas_[i]->table().flushRecord();
    if (!areas_[i]->lockFile()) {
      for (std::size_t j = 0; j < i; ++j) areas_[j]->unlockAll();
      throw LockRefused(areas_[i]->table().path(), "the table is locked by another user");
    }
  }
  try {
    const std::filesystem::path folder = folderOf(journalFile_);
    for (WorkArea* area : areas_) {
      for (const OpenFile& open : area->openFiles()) {
        held_.push_back(std::make_unique<Held>(open, nameInJournal(open.path, folder)));
        registerHeldFile(&held_.back()->file);
      }
    }
  } catch (...) {
    endHolding();
    held_.clear();
    unlockAreas();
    throw;
  }
  open_ = true;
}

Journal::~Journal() {
  if (!open_) return;
  try {
    rollback();
  } catch (...) {
    // A destructor cannot report; rollback() is where a caller hears of it.
  }
}

void Journal::endHolding() {
  for (const auto& held : held_) forgetHeldFile(&held->file);
}

void Journal::reloadAreas() {
  for (WorkArea* area : areas_) area->reload();
}

void Journal::unlockAreas() {
  for (WorkArea* area : areas_) area->unlockAll();
}

void Journal::rollback() {
  if (!open_) return;
  open_ = false;
  endHolding();
  held_.clear();
  reloadAreas();
  unlockAreas();
}

void Journal::commit() {
  assert(open_ && "commit of a unit that is not open");
  const std::filesystem::path folder = folderOf(journalFile_);

  // 1 and 2: nothing has reached the files yet; a failure is a rollback.
  std::string journal(kMagic);
  std::uint32_t records = 0;
  try {
    for (WorkArea* area : areas_) area->commit();
    std::uint16_t number = 0;
    for (const auto& heldFile : held_) {
      Held& held = *heldFile;
      ++number;
      if (!held.file.changed()) continue;
      const HeldFile& f = held.file;
      std::string payload;
      putLe16(payload, number);
      putLe64(payload, f.originalSize());
      payload += held.name;
      appendRecord(journal, kFileRecord, payload);
      ++records;
      // Every page that changes within the old size: the held ones, and the
      // part of the file a cut dropped.
      std::vector<std::uint64_t> pages;
      for (const auto& [page, bytes] : f.pages())
        if (page * HeldFile::kPageSize < f.originalSize()) pages.push_back(page);
      for (std::uint64_t page = f.keptBelow() / HeldFile::kPageSize;
           page * HeldFile::kPageSize < f.originalSize(); ++page)
        if (!f.pages().count(page)) pages.push_back(page);
      // Pages that follow each other on disk are read in one go.
      for (std::size_t first = 0; first < pages.size();) {
        std::size_t past = first + 1;
        while (past < pages.size() && pages[past] == pages[past - 1] + 1) ++past;
        const std::uint64_t runOffset = pages[first] * HeldFile::kPageSize;
        assert(runOffset < f.originalSize() && "only bytes the file had are journalled");
        const std::uint64_t runEnd =
            std::min((pages[past - 1] + 1) * HeldFile::kPageSize, f.originalSize());
        const std::string run =
            readDisk(f.fd(), runOffset, static_cast<std::size_t>(runEnd - runOffset), f.path());
        // The disk still holds the old contents: nothing reached it yet.
        assert(run.size() == runEnd - runOffset && "a file shrank under its unit");
        for (std::size_t i = first; i < past; ++i) {
          const std::uint64_t offset = pages[i] * HeldFile::kPageSize;
          assert(offset < f.originalSize() && "only bytes the file had are journalled");
          const auto length =
              static_cast<std::size_t>(std::min(HeldFile::kPageSize, f.originalSize() - offset));
          OldBytes old{offset, run.substr(static_cast<std::size_t>(offset - runOffset), length)};
          std::string record;
          putLe16(record, number);
          putLe64(record, old.offset);
          record += old.bytes;
          appendRecord(journal, kPageRecord, record);
          ++records;
          held.old.push_back(std::move(old));
        }
        first = past;
      }
    }
    std::string end;
    putLe32(end, records);
    appendRecord(journal, kEndRecord, end);

    os::OwnFileOpening made =
        os::openOwnFile(journalFile_, os::OwnFileWrite::Replace, O_WRONLY, 0644);
    if (!made)
      throw DbfError(journalFile_, "cannot create the journal: " +
                                       (made.refused() ? made.reason : systemReason(made.error)));
    UniqueFd fd(made.fd);
    try {
      writeAt(fd.get(), 0, journal, journalFile_);
      syncData(fd.get(), journalFile_);
    } catch (...) {
      fd.reset();
      std::error_code ignored;
      std::filesystem::remove(journalFile_, ignored);
      throw;
    }
    syncFolder(folder);
  } catch (...) {
    rollback();
    throw;
  }

  // 3: the files change; a failure writes the journalled contents back.
  open_ = false;
  endHolding();
  try {
    for (const auto& heldFile : held_) {
      const HeldFile& f = heldFile->file;
      if (!f.changed()) continue;
      if (f.keptBelow() < f.originalSize()) truncateTo(f.fd(), f.keptBelow(), f.path());
      for (const auto& [page, bytes] : f.pages()) {
        const std::uint64_t offset = page * HeldFile::kPageSize;
        if (offset >= f.size()) continue;
        const auto length =
            static_cast<std::size_t>(std::min(HeldFile::kPageSize, f.size() - offset));
        writeAt(f.fd(), offset, std::string_view(bytes).substr(0, length), f.path());
      }
      truncateTo(f.fd(), f.size(), f.path());
    }
    std::vector<const HeldFile*> changed;
    for (const auto& heldFile : held_) {
      if (!heldFile->file.changed()) continue;
      changed.push_back(&heldFile->file);
      assert(fileSize(heldFile->file.fd(), heldFile->file.path()) == heldFile->file.size() &&
             "a file ends where its unit left it");
    }
    syncAll(changed);
  } catch (const std::exception& failure) {
    bool undone = true;
    try {
      for (const auto& heldFile : held_) {
        const HeldFile& f = heldFile->file;
        if (f.changed()) restoreFile(f.fd(), f.path(), heldFile->old, f.originalSize());
      }
    } catch (...) {
      undone = false;  // the journal stays: the next start undoes the unit
    }
    if (undone) {
      std::error_code ignored;
      std::filesystem::remove(journalFile_, ignored);
      syncFolder(folder);
    }
    held_.clear();
    reloadAreas();
    unlockAreas();
    // Half-written files must not be worked on until the journal has put
    // them back.
    if (!undone) throw JournalLeftBehind(journalFile_, failure.what());
    throw;
  }

  // 4: the unit is done once the journal is gone.
  std::error_code removed;
  std::filesystem::remove(journalFile_, removed);
  if (removed) {
    // A journal left whole would undo the unit at the next start; cut to
    // nothing it reads as unfinished and is discarded. Only a file of the
    // journal's own is cut: whatever else stands under its name now is not.
    UniqueFd fd(openFile(journalFile_, O_WRONLY | O_NOFOLLOW | O_NONBLOCK));
    struct stat info {};
    const bool ownJournal = fd && ::fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode) &&
                            info.st_nlink == 1 && ::ftruncate(fd.get(), 0) == 0;
    if (!ownJournal) {
      // The files hold the unit, but the next start would undo it: they
      // must not be worked on (and changed again) before that.
      held_.clear();
      unlockAreas();
      throw JournalLeftBehind(journalFile_, "cannot remove the journal: " + removed.message());
    }
  }
  syncFolder(folder);
  held_.clear();
  unlockAreas();
}

namespace {

// Refuses a journal whole: nothing of it has been undone.
[[noreturn]] void refuseJournal(const std::filesystem::path& journal, const std::string& why) {
  throw DbfError(journal, "nothing has been undone: " + why);
}

}  // namespace

JournalRecovery undoJournal(const std::filesystem::path& journalFile) {
  const std::filesystem::path found = os::findCaseInsensitive(journalFile);
  const EntryKind kind = entryKind(found);
  if (kind == EntryKind::Missing) return JournalRecovery::NoJournal;
  // An undone journal is removed: a link, or anything but a file, is no
  // unit's journal.
  if (kind != EntryKind::RegularFile) refuseJournal(found, "it " + unexpectedEntryText(kind));
  const std::filesystem::path folder = folderOf(found);

  UniqueFd fd(openFile(found, O_RDONLY | O_NOFOLLOW));
  if (!fd) throw DbfError(found, "cannot open the journal: " + systemReason(errno));
  const std::string bytes =
      readAt(fd.get(), 0, static_cast<std::size_t>(fileSize(fd.get(), found)), found);
  fd.reset();

  struct FileToRestore {
    std::string name;
    std::uint64_t oldSize = 0;
    std::vector<OldBytes> extents;
  };
  std::vector<std::pair<std::uint16_t, FileToRestore>> files;
  bool complete = false;
  if (bytes.compare(0, kMagic.size(), kMagic) == 0) {
    std::size_t at = kMagic.size();
    std::uint32_t records = 0;
    while (at + kRecordHead <= bytes.size()) {
      const char type = bytes[at];
      const std::uint32_t length = readLe32(bytes.data() + at + 1);
      const std::uint32_t checksum = readLe32(bytes.data() + at + 5);
      if (length > bytes.size() - at - kRecordHead) break;
      const std::string_view payload(bytes.data() + at + kRecordHead, length);
      if (crc32(std::string_view(&type, 1), payload) != checksum) break;
      at += kRecordHead + length;
      if (type == kEndRecord) {
        complete = length == 4 && readLe32(payload.data()) == records;
        break;
      }
      ++records;
      if (type == kFileRecord && length >= 10) {
        FileToRestore file;
        file.oldSize = readLe64(payload.data() + 2);
        file.name = std::string(payload.substr(10));
        files.emplace_back(readLe16(payload.data()), std::move(file));
      } else if (type == kPageRecord && length >= 10) {
        const std::uint16_t number = readLe16(payload.data());
        for (auto& [n, file] : files)
          if (n == number)
            file.extents.push_back({readLe64(payload.data() + 2), std::string(payload.substr(10))});
      } else {
        break;  // unknown: the journal cannot be trusted to be whole
      }
    }
  }

  // A journal naming any other file was not written by a unit: nothing of
  // it is undone, and it stays where it is for the user to look at.
  for (const auto& [number, file] : files)
    if (!isBareDataFileName(file.name))
      refuseJournal(found,
                    "it names a file that is not a table, memo file or index in its folder: " +
                        quotedName(file.name));

  if (complete) {
    // Every file is opened before any is written, so that one that cannot
    // be written (a link, which could lead anywhere, a folder, a file that
    // is missing) stops the undo with nothing changed.
    std::vector<UniqueFd> targets;
    std::vector<std::filesystem::path> paths;
    for (const auto& [number, file] : files) {
      const std::filesystem::path path = os::findCaseInsensitive(folder / file.name);
      const EntryKind targetKind = entryKind(path);
      if (targetKind != EntryKind::RegularFile && targetKind != EntryKind::Missing)
        refuseJournal(found, quotedName(file.name) + " " + unexpectedEntryText(targetKind));
      UniqueFd target(openFile(path, O_RDWR | O_NOFOLLOW));
      if (!target)
        throw DbfError(path, "cannot undo the interrupted change: " + systemReason(errno));
      struct stat info {};
      if (::fstat(target.get(), &info) != 0 || !S_ISREG(info.st_mode))
        refuseJournal(found, quotedName(file.name) + " " + unexpectedEntryText(EntryKind::Other));
      targets.push_back(std::move(target));
      paths.push_back(path);
    }
    for (std::size_t i = 0; i < files.size(); ++i)
      restoreFile(targets[i].get(), paths[i], files[i].second.extents, files[i].second.oldSize);
  }
  std::error_code ec;
  std::filesystem::remove(found, ec);
  if (ec) throw DbfError(found, "cannot remove the journal: " + ec.message());
  syncFolder(folder);
  return complete ? JournalRecovery::Undone : JournalRecovery::Discarded;
}

JournalRecovery undoJournalWhenAlone(const std::filesystem::path& journalFile,
                                     const std::filesystem::path& guardFile) {
  if (entryKind(os::findCaseInsensitive(journalFile)) == EntryKind::Missing)
    return JournalRecovery::NoJournal;
  const std::filesystem::path guard = os::findCaseInsensitive(guardFile);
  UniqueFd fd(openFile(guard, O_RDONLY));
  if (!fd) throw DbfError(guard, "cannot open: " + systemReason(errno));
  if (!takeOpenModeLock(fd.get(), Sharing::Exclusive, guard)) return JournalRecovery::InUse;
  return undoJournal(journalFile);  // the lock goes with the descriptor
}

}  // namespace tlr::dbf
