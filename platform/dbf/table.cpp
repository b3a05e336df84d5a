// Opening and closing a table, moving between records, reading and writing
// fields, and locks.
#include "platform/dbf/table.h"

#include <fcntl.h>

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/dbf/field_codec.h"
#include "platform/dbf/held_writes.h"
#include "platform/dbf/table_impl.h"
#include "platform/os/case_path.h"

namespace tlr::dbf {

namespace {

std::string upperCase(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return out;
}

}  // namespace

DbfError::DbfError(const std::filesystem::path& file, const std::string& reason)
    : std::runtime_error(file.string() + ": " + reason), file_(file) {}

std::filesystem::path memoPathFor(const std::filesystem::path& tablePath) {
  const std::string ext = tablePath.extension().string();
  const bool small = !ext.empty() && std::none_of(ext.begin(), ext.end(),
                                                  [](unsigned char c) { return std::isupper(c); });
  std::filesystem::path memo = tablePath;
  memo.replace_extension(small ? ".dbt" : ".DBT");
  return memo;
}

// ---- Impl -----------------------------------------------------------------

void Table::Impl::requireWritable() const {
  if (access == Access::ReadOnly) throw DbfError(path, "the table is open read-only");
}

void Table::Impl::requireExclusive(const char* operation) const {
  if (shared()) throw DbfError(path, std::string(operation) + " needs the table open exclusively");
}

void Table::Impl::requireNotHeld(const char* operation) const {
  if (heldFileFor(fd.get()) != nullptr)
    throw DbfError(path, std::string(operation) + " cannot run inside a journal unit");
}

void Table::Impl::refreshCount() {
  if (recordsStable()) return;
  readCount();
}

void Table::Impl::readCount() {
  char count[4];
  readExactlyAt(fd.get(), 4, count, 4, path, "the header");
  layout.recordCount = std::max(layout.recordCount, readLe32(count));
}

void Table::Impl::positionOnPhantom() {
  phantom = true;
  recordNumber = layout.recordCount + 1;
  buffer = blankRecord();
}

bool Table::Impl::holdRecord() {
  if (!holdingAppends || shared() || recordNumber != layout.recordCount ||
      layout.recordLength == 0 || heldFileFor(fd.get()) != nullptr)
    return false;
  const std::size_t length = layout.recordLength;
  assert(buffer.size() == length);
  if (heldFirst == 0) {
    if (!appended) return false;
    heldFirst = recordNumber;
    heldRecords = buffer;
    return true;
  }
  assert(heldRecords.size() % length == 0);
  const auto next = static_cast<std::uint32_t>(heldFirst + heldRecords.size() / length);
  if (recordNumber == next) {
    heldRecords += buffer;
    // Written a stretch at a time: the buffer is used again, not grown.
    if (heldRecords.size() >= kHeldAppendsBytes) writeHeldAppends();
    return true;
  }
  if (recordNumber >= heldFirst && recordNumber < next) {
    heldRecords.replace((recordNumber - heldFirst) * length, length, buffer);
    return true;
  }
  return false;
}

void Table::Impl::writeHeldAppends() const {
  if (heldFirst == 0) return;
  // The last record held is the file's last written: the end-of-file byte
  // follows it, as it follows every last record written (a record appended
  // behind it since writes its own).
  heldRecords.push_back(kEndOfFile);
  try {
    writeAt(fd.get(), layout.recordOffset(heldFirst), heldRecords, path);
  } catch (...) {
    heldRecords.pop_back();
    throw;
  }
  heldFirst = 0;
  heldRecords.clear();
}

void Table::Impl::load(std::uint32_t number, bool readAhead) {
  if (heldFirst != 0) writeHeldAppends();
  buffer.resize(layout.recordLength);
  std::string_view ahead;
  if (!recordsStable())
    window.clear();
  else if (readAhead)
    ahead = window.recordFor(number, fd.get(), layout, path);
  if (ahead.size() == buffer.size()) {
    // A whole record, as long as the buffer: copied in place (a walk loads
    // every record it steps on).
    std::memcpy(buffer.data(), ahead.data(), ahead.size());
  } else if (!ahead.empty()) {
    buffer.assign(ahead);
  } else if (readUpTo(fd.get(), layout.recordOffset(number), buffer.data(), layout.recordLength,
                      path) < layout.recordLength) {
    throw DbfError(path, "the file is cut short in record " + std::to_string(number));
  }
  recordNumber = number;
  phantom = false;
}

void Table::Impl::writeUpdateStamp() {
  writeHeldAppends();
  if (!headerChanged || access == Access::ReadOnly) return;
  if (shared()) {
    if (!locks->lockForAppend()) return;  // the holder of the file lock writes it
    try {
      refreshCount();
      writeAt(fd.get(), kUpdateStampOffset, updateStamp(xbase::Date::today(), layout.recordCount),
              path);
    } catch (...) {
      locks->unlockForAppend();
      throw;
    }
    locks->unlockForAppend();
  } else {
    writeAt(fd.get(), kUpdateStampOffset, updateStamp(xbase::Date::today(), layout.recordCount),
            path);
  }
  headerChanged = false;
}

Value Table::Impl::decode(std::string_view record, int index) const {
  const FieldDef& f = field(index);
  const std::string_view bytes = fieldBytes(record, index);
  if (f.type == 'M') {
    const std::uint32_t block = memoBlockOf(bytes);
    return Value::memo(memo && block != 0 ? memo->read(block) : std::string());
  }
  return decodeField(bytes, f);
}

// ---- opening and closing --------------------------------------------------

Table::Table(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Table::~Table() {
  try {
    flushRecord();
    impl_->writeUpdateStamp();
  } catch (...) {
    // A close cannot report; commit() is where a caller hears of write errors.
  }
  try {
    impl_->writeHeldFiles();
  } catch (...) {
    // Nor can it here; the end of the hold is where a caller hears of them.
  }
}

OpenOutcome Table::open(const std::filesystem::path& path, Sharing sharing, Access access) {
  OpenOutcome outcome;
  const std::filesystem::path actual = os::findCaseInsensitive(path);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(actual, ec)) {
    outcome.status = OpenStatus::NotFound;
    outcome.message = path.string() + ": file not found";
    return outcome;
  }
  auto impl = std::make_unique<Impl>();
  impl->path = actual;
  impl->sharing = sharing;
  impl->access = access;
  impl->fd.reset(openFile(actual, access == Access::ReadOnly ? O_RDONLY : O_RDWR));
  if (!impl->fd) {
    outcome.status = errno == ENOENT ? OpenStatus::NotFound : OpenStatus::OsError;
    outcome.message = actual.string() + ": cannot open: " + systemReason(errno);
    return outcome;
  }
  try {
    if (!takeOpenModeLock(impl->fd.get(), sharing, actual)) {
      outcome.status =
          sharing == Sharing::Exclusive ? OpenStatus::RefusedExclusive : OpenStatus::RefusedShared;
      outcome.message = actual.string() + (sharing == Sharing::Exclusive
                                               ? ": in use by someone else; cannot open exclusively"
                                               : ": in use exclusively by someone else");
      return outcome;
    }
    const std::uint64_t size = fileSize(impl->fd.get(), actual);
    const std::string prologue = readAt(impl->fd.get(), 0, kPrologueSize, actual);
    const std::uint16_t headerLength = headerLengthFromPrologue(prologue, size, actual);
    impl->layout = parseHeader(readAt(impl->fd.get(), 0, headerLength, actual), size, actual);
    for (std::size_t i = 0; i < impl->layout.fields.size(); ++i)
      impl->fieldByName.add(impl->layout.fields[i].name, static_cast<int>(i));
    if (impl->layout.hasMemo()) {
      const std::filesystem::path memoPath = memoPathFor(actual);
      const std::filesystem::path memoActual = os::findCaseInsensitive(memoPath);
      if (!std::filesystem::is_regular_file(memoActual, ec))
        throw DbfError(memoPath, "the memo file is missing");
      impl->memo = std::make_unique<MemoFile>(memoActual, access == Access::ReadOnly,
                                              sharing == Sharing::Shared);
    }
    impl->locks = std::make_unique<RecordLocks>(impl->fd.get(), access == Access::ReadOnly, actual);
    // Opening reads its first record alone: nothing has asked for more yet.
    if (impl->layout.recordCount > 0)
      impl->load(1, false);
    else
      impl->positionOnPhantom();
  } catch (const DbfError& e) {
    outcome.status = OpenStatus::Damaged;
    outcome.message = e.what();
    return outcome;
  }
  outcome.table.reset(new Table(std::move(impl)));
  outcome.status = OpenStatus::Opened;
  return outcome;
}

const std::filesystem::path& Table::path() const {
  return impl_->path;
}
const std::vector<FieldDef>& Table::fields() const {
  return impl_->layout.fields;
}
std::size_t Table::fieldOffset(int index) const {
  return static_cast<std::size_t>(impl_->layout.offsets[static_cast<std::size_t>(index)]);
}
bool Table::isExclusive() const {
  return impl_->sharing == Sharing::Exclusive;
}
bool Table::isReadOnly() const {
  return impl_->access == Access::ReadOnly;
}

// ---- records --------------------------------------------------------------

std::uint32_t Table::recordCount() const {
  impl_->refreshCount();
  return impl_->layout.recordCount;
}

void Table::goTo(std::uint32_t recordNumber) {
  flushRecord();
  // Once written, the record it stands on is in the buffer as in the file;
  // while nobody else can change the file there is nothing to read again.
  if (!impl_->phantom && recordNumber == impl_->recordNumber && impl_->recordsStable()) return;
  const auto pastTheEnd = [&] {
    return recordNumber == 0 || recordNumber > impl_->layout.recordCount;
  };
  // The count of a table this open shares only grows (pack and zap need it
  // exclusively), so only a number past the known count needs it read again.
  if (pastTheEnd()) impl_->refreshCount();
  if (pastTheEnd())
    impl_->positionOnPhantom();
  else
    impl_->load(recordNumber);
}

std::uint32_t Table::recordNumber() const {
  return impl_->recordNumber;
}
bool Table::atPhantom() const {
  return impl_->phantom;
}
bool Table::isDeleted() const {
  return !impl_->phantom && impl_->buffer[0] == kDeletedFlag;
}

int Table::fieldIndex(std::string_view name) const {
  return impl_->fieldByName.find(name);
}

Value Table::fieldValue(int index) const {
  if (index < 0 || index >= static_cast<int>(impl_->layout.fields.size())) return Value();
  return impl_->decode(impl_->buffer, index);
}

bool Table::appendFieldText(int index, std::string& out) const {
  if (index < 0 || index >= static_cast<int>(impl_->layout.fields.size()) ||
      impl_->field(index).type != 'C')
    return false;
  out += impl_->fieldBytes(impl_->buffer, index);
  return true;
}

Value Table::fieldValueIn(std::string_view recordBytes, int index) const {
  if (index < 0 || index >= static_cast<int>(impl_->layout.fields.size()) ||
      recordBytes.size() < impl_->layout.recordLength)
    return Value();
  return impl_->decode(recordBytes, index);
}

Value Table::get(std::string_view name) const {
  const int index = fieldIndex(name);
  if (index < 0) throw DbfError(impl_->path, "there is no field " + upperCase(name));
  return fieldValue(index);
}

void Table::set(std::string_view name, const Value& value) {
  const int index = fieldIndex(name);
  if (index < 0) throw DbfError(impl_->path, "there is no field " + upperCase(name));
  set(index, value);
}

double Table::number(int index) const {
  if (index >= 0 && index < static_cast<int>(impl_->layout.fields.size())) {
    const char type = impl_->field(index).type;
    if (type == 'N' || type == 'F') return parseNumber(impl_->fieldBytes(impl_->buffer, index));
  }
  return fieldValue(index).asNumber();
}

void Table::setNumber(int index, double value) {
  const bool numeric = index >= 0 && index < static_cast<int>(impl_->layout.fields.size()) &&
                       (impl_->field(index).type == 'N' || impl_->field(index).type == 'F');
  if (!numeric) {
    set(index, Value::number(value));
    return;
  }
  impl_->requireWritable();
  if (impl_->phantom) return;  // the empty row after the last record takes no values
  impl_->beginChange();
  encodeNumber(value, impl_->field(index),
               impl_->buffer.data() + impl_->layout.offsets[static_cast<std::size_t>(index)]);
}

void Table::set(int index, const Value& value) {
  impl_->requireWritable();
  if (index < 0 || index >= static_cast<int>(impl_->layout.fields.size()))
    throw DbfError(impl_->path, "there is no field number " + std::to_string(index + 1));
  if (impl_->phantom) return;  // the empty row after the last record takes no values
  impl_->beginChange();
  const FieldDef& f = impl_->field(index);
  char* out = impl_->buffer.data() + impl_->layout.offsets[static_cast<std::size_t>(index)];
  if (f.type == 'M') {
    if (!impl_->memo) throw DbfError(impl_->path, "the memo file is not open");
    const std::uint32_t old = memoBlockOf(std::string_view(out, 10));
    const Value text = convertForField(value, f);
    const std::string pointer = memoPointerText(impl_->memo->write(text.asText(), old));
    std::copy(pointer.begin(), pointer.end(), out);
  } else {
    encodeField(value, f, out);
  }
}

std::string_view Table::rawRecord() const {
  return impl_->buffer;
}

std::string_view Table::recordBytes(std::uint32_t number) {
  flushRecord();
  Impl& t = *impl_;
  if (!t.phantom && number == t.recordNumber && t.recordsStable()) return t.buffer;
  // The usual record of a walk: the next one in the window read ahead.
  if (t.heldFirst == 0 && t.recordsStable()) {
    if (const std::string_view held = t.window.held(number, t.layout); !held.empty()) return held;
  }
  if (number == 0 || number > t.layout.recordCount) t.refreshCount();
  if (number == 0 || number > t.layout.recordCount) return {};
  // As load() reads a record, into a buffer of its own.
  if (t.heldFirst != 0) t.writeHeldAppends();
  if (!t.recordsStable()) {
    t.window.clear();
  } else if (const std::string_view ahead =
                 t.window.recordFor(number, t.fd.get(), t.layout, t.path);
             ahead.size() == t.layout.recordLength) {
    return ahead;
  }
  t.readAside.resize(t.layout.recordLength);
  if (readUpTo(t.fd.get(), t.layout.recordOffset(number), t.readAside.data(), t.layout.recordLength,
               t.path) < t.layout.recordLength) {
    throw DbfError(t.path, "the file is cut short in record " + std::to_string(number));
  }
  return t.readAside;
}

void Table::appendBlank() {
  impl_->requireWritable();
  flushRecord();
  Impl& t = *impl_;
  // Records read ahead stay true for a table nobody else appends to: a
  // block read before it grew reads the records appended since when asked
  // for them.
  if (t.shared()) t.window.clear();
  const std::string blank = t.blankRecord();
  if (t.shared()) {
    // The new record number and the header's count must not be taken by
    // two processes at once.
    if (!t.locks->lockForAppend())
      throw LockRefused(t.path, "the table is locked by another user; no record was appended");
    try {
      t.refreshCount();
      const std::uint32_t number = t.layout.recordCount + 1;
      writeAt(t.fd.get(), t.layout.recordOffset(number), blank + kEndOfFile, t.path);
      writeAt(t.fd.get(), kUpdateStampOffset, updateStamp(xbase::Date::today(), number), t.path);
      t.layout.recordCount = number;
    } catch (...) {
      t.locks->unlockForAppend();
      throw;
    }
    t.locks->unlockForAppend();
    t.locks->lockRecord(t.layout.recordCount);
  } else {
    ++t.layout.recordCount;
  }
  t.recordNumber = t.layout.recordCount;
  t.phantom = false;
  t.buffer = blank;
  t.onDisk.clear();
  t.dirty = true;
  t.appended = true;
  t.headerChanged = true;
}

void Table::deleteRecord() {
  impl_->requireWritable();
  if (impl_->phantom) return;
  impl_->beginChange();
  impl_->buffer[0] = kDeletedFlag;
}

void Table::recall() {
  impl_->requireWritable();
  if (impl_->phantom) return;
  impl_->beginChange();
  impl_->buffer[0] = kLiveFlag;
}

void Table::flushRecord() {
  Impl& t = *impl_;
  if (!t.dirty) return;
  // In an exclusive table the last record also carries the end-of-file
  // byte; in a shared one another process may have appended behind it, and
  // the append itself wrote the byte.
  if (!t.holdRecord()) {
    t.writeHeldAppends();
    if (!t.shared() && t.recordNumber == t.layout.recordCount)
      writeAt(t.fd.get(), t.layout.recordOffset(t.recordNumber), t.buffer + kEndOfFile, t.path);
    else
      writeAt(t.fd.get(), t.layout.recordOffset(t.recordNumber), t.buffer, t.path);
  }
  t.window.update(t.recordNumber, t.buffer);
  t.dirty = false;
  t.headerChanged = true;
  std::string before = t.appended ? std::string() : std::move(t.onDisk);
  t.appended = false;
  if (t.observer) t.observer->recordWritten(*this, t.recordNumber, before);
}

bool Table::appendPending() const {
  return impl_->appended;
}

void Table::commit() {
  flush();
  if (impl_->access == Access::ReadOnly) return;
  syncData(impl_->fd.get(), impl_->path);
  if (impl_->memo) impl_->memo->sync();
}

void Table::flush() {
  flushRecord();
  impl_->writeUpdateStamp();
  if (impl_->memo && impl_->access != Access::ReadOnly) impl_->memo->writeHeldHeader();
}

void Table::holdAppends(bool hold) {
  Impl& t = *impl_;
  t.holdingAppends = hold && !t.shared() && t.access != Access::ReadOnly;
  if (!t.holdingAppends) t.writeHeldAppends();
}

void Table::holdWrites(bool hold) {
  Impl& t = *impl_;
  if (!hold) {
    t.writeHeldFiles();
    return;
  }
  if (!t.writesHeld.empty() || t.shared() || t.access == Access::ReadOnly) return;
  // What the smaller holds keep back goes to the file first: from now on
  // the whole file is held.
  t.writeHeldAppends();
  if (t.memo) t.memo->writeHeldBlocks();
  std::vector<OpenFile> files{{t.fd.get(), t.path}};
  if (t.memo) files.push_back({t.memo->descriptor(), t.memo->path()});
  for (const OpenFile& open : files) {
    if (heldFileFor(open.fd) != nullptr) continue;  // a journal unit holds it
    t.writesHeld.push_back(std::make_unique<HeldFile>(open.fd, open.path));
    registerHeldFile(t.writesHeld.back().get());
  }
}

void Table::Impl::writeHeldFiles() {
  if (writesHeld.empty()) return;
  // Every file is let go of, so that its writes reach the disk, before the
  // first is written: a failure leaves none held.
  const std::vector<std::unique_ptr<HeldFile>> files = std::move(writesHeld);
  writesHeld.clear();
  for (const auto& file : files) forgetHeldFile(file.get());
  for (const auto& file : files) writeHeldChanges(*file);
}

void Table::holdMemoHeader(bool hold) {
  if (impl_->memo && impl_->access != Access::ReadOnly) impl_->memo->holdHeader(hold);
}

void Table::setObserver(Observer* observer) {
  impl_->observer = observer;
}

std::vector<OpenFile> Table::openFiles() const {
  // A journal unit takes the files as they are on disk.
  impl_->writeHeldFiles();
  impl_->writeHeldAppends();
  if (impl_->memo) impl_->memo->writeHeldBlocks();
  std::vector<OpenFile> files{{impl_->fd.get(), impl_->path}};
  if (impl_->memo) files.push_back({impl_->memo->descriptor(), impl_->memo->path()});
  return files;
}

void Table::reload() {
  Impl& t = *impl_;
  t.writeHeldAppends();
  if (t.memo) t.memo->forget();
  t.dirty = false;
  t.appended = false;
  t.headerChanged = false;
  t.onDisk.clear();
  t.window.clear();
  char count[4];
  readExactlyAt(t.fd.get(), 4, count, 4, t.path, "the header");
  t.layout.recordCount = readLe32(count);
  if (!t.phantom && t.recordNumber >= 1 && t.recordNumber <= t.layout.recordCount)
    t.load(t.recordNumber);
  else
    t.positionOnPhantom();
}

// ---- locks ----------------------------------------------------------------

bool Table::lockRecord(std::uint32_t recordNumber) {
  return impl_->locks->lockRecord(recordNumber);
}
void Table::unlockRecord(std::uint32_t recordNumber) {
  flushRecord();
  impl_->locks->unlockRecord(recordNumber);
}
bool Table::lockFile() {
  if (!impl_->locks->lockFile()) return false;
  // Others may have appended before the lock was had; none can while it is held.
  if (impl_->shared()) impl_->readCount();
  return true;
}
void Table::unlockAll() {
  flushRecord();
  impl_->locks->unlockAll();
  // What was read ahead under the file lock may be changed by others now.
  if (impl_->shared()) impl_->window.clear();
}
bool Table::isRecordLocked(std::uint32_t recordNumber) const {
  return impl_->locks->holdsRecord(recordNumber);
}
bool Table::holdsFileLock() const {
  return impl_->locks->holdsFile();
}
bool Table::holdsAnyLock() const {
  return impl_->locks->holdsAny();
}

}  // namespace tlr::dbf
