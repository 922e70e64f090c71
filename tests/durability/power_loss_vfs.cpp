/*
 * Sits between SQLite and the default VFS: SQLite calls the static methods below, which do the
 * bookkeeping and pass most calls on to the real file. A write or truncation goes through admit(),
 * which counts it and refuses it once the power is cut, then through grow() for its room, then
 * leaves a record in unsynced_ of what it replaces, and last reaches the real file. A sync drops
 * the records of its file, so what is left at the cut is what restore() undoes. restore() edits
 * the files by path behind SQLite's back, hence the need for closed connections.
 */
#include "power_loss_vfs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

struct PowerLossVfs::File {
  sqlite3_file base;  // first, so SQLite's pointer is ours
  PowerLossVfs* owner;
  const char* path;    // SQLite keeps the name valid until the file is closed; null for temporary files
  sqlite3_file* real;  // the default VFS's file, right behind this one in the same allocation
};

namespace {

using File = PowerLossVfs::File;

// The cast holds because base is the first member of File; a member put before it would break
// every callback.
File& of(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }
PowerLossVfs& owner(sqlite3_vfs* vfs) { return *static_cast<PowerLossVfs*>(vfs->pAppData); }

}  // namespace

// SQLite's callbacks; a friend, to reach the bookkeeping.
struct PowerLossVfsMethods {
  static sqlite3_vfs* real(sqlite3_vfs* vfs) { return owner(vfs).real_; }

  static sqlite3_int64 sizeOf(sqlite3_file* real) {
    sqlite3_int64 size = 0;
    real->pMethods->xFileSize(real, &size);
    return size;
  }
  // Reads what a change is about to replace, cut to the part the file really has. With a size of
  // 1000, offset 900 and length 200 give 100 bytes; an offset at or past the end, or a length of 0
  // or less, gives an empty string.
  static std::string bytesAt(sqlite3_file* real, sqlite3_int64 offset, sqlite3_int64 length) {
    const sqlite3_int64 size = sizeOf(real);
    if (offset >= size || length <= 0) return {};
    std::string bytes(static_cast<std::size_t>(std::min(length, size - offset)), '\0');
    real->pMethods->xRead(real, bytes.data(), static_cast<int>(bytes.size()), offset);
    return bytes;
  }

  static int close(sqlite3_file* file) {
    sqlite3_file* real = of(file).real;
    return real->pMethods != nullptr ? real->pMethods->xClose(real) : SQLITE_OK;
  }
  // Reads are neither counted nor refused after a cut, so they don't shift the operation numbers
  // that cutPowerAt() uses.
  static int read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return of(file).real->pMethods->xRead(of(file).real, buffer, amount, offset);
  }
  static int write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    File& f = of(file);
    if (!f.owner->admit()) return SQLITE_IOERR_WRITE;
    // Only the part past the present end needs room. In a file of 4096 bytes, 4096 bytes written
    // at offset 4096 take 4096, while 100 bytes at offset 0 give a negative growth, which grow()
    // grants even on a full disk.
    if (!f.owner->grow(offset + amount - sizeOf(f.real))) return SQLITE_FULL;
    if (f.path != nullptr) {
      // The record has to be made before xWrite below, while the old bytes and the old size can
      // still be read.
      f.owner->unsynced_[f.path].push_back({offset, bytesAt(f.real, offset, amount),
                                            std::string(static_cast<const char*>(buffer), static_cast<std::size_t>(amount)),
                                            sizeOf(f.real)});
      f.owner->lastWritten_ = f.path;
    }
    return f.real->pMethods->xWrite(f.real, buffer, amount, offset);
  }
  static int truncate(sqlite3_file* file, sqlite3_int64 size) {
    File& f = of(file);
    if (!f.owner->admit()) return SQLITE_IOERR_TRUNCATE;
    const sqlite3_int64 sizeBefore = sizeOf(f.real);
    if (!f.owner->grow(size - sizeBefore)) return SQLITE_FULL;
    // grow() and release() get opposite signs and both ignore amounts of 0 or less, so at most one
    // of them changes the free room.
    f.owner->release(sizeBefore - size);
    if (f.path != nullptr) {
      // Keeps the tail that is cut off: going from 10 bytes to 4 stores the 6 bytes from offset 4.
      // When the file gets longer, the stored bytes are empty and sizeBefore alone is enough to
      // undo it.
      f.owner->unsynced_[f.path].push_back({size, bytesAt(f.real, size, sizeBefore - size), "", sizeBefore});
    }
    return f.real->pMethods->xTruncate(f.real, size);
  }
  // Forgetting the file's changes is what makes them durable here; the real xSync is not called. A
  // sync refused by the cut leaves them in place, so restore() still rolls them back.
  static int sync(sqlite3_file* file, int) {
    File& f = of(file);
    if (!f.owner->admit()) return SQLITE_IOERR_FSYNC;
    if (f.path != nullptr) f.owner->unsynced_.erase(f.path);
    return SQLITE_OK;
  }
  static int fileSize(sqlite3_file* file, sqlite3_int64* size) {
    return of(file).real->pMethods->xFileSize(of(file).real, size);
  }
  static int lock(sqlite3_file* file, int level) { return of(file).real->pMethods->xLock(of(file).real, level); }
  static int unlock(sqlite3_file* file, int level) { return of(file).real->pMethods->xUnlock(of(file).real, level); }
  static int checkReservedLock(sqlite3_file* file, int* out) {
    return of(file).real->pMethods->xCheckReservedLock(of(file).real, out);
  }
  static int fileControl(sqlite3_file* file, int op, void* arg) {
    File& f = of(file);
    if (op != SQLITE_FCNTL_SIZE_HINT) return f.real->pMethods->xFileControl(f.real, op, arg);
    // Room taken ahead (rounded up to the chunk size) comes from the same disk.
    const sqlite3_int64 before = sizeOf(f.real);
    const int code = f.real->pMethods->xFileControl(f.real, op, arg);
    // How far the hint gets rounded up is known only after the real call, so the growth is
    // measured afterwards and taken back by a truncation if the room is missing.
    if (code == SQLITE_OK && !f.owner->grow(sizeOf(f.real) - before)) {
      f.real->pMethods->xTruncate(f.real, before);
      return SQLITE_FULL;
    }
    return code;
  }
  static int sectorSize(sqlite3_file* file) { return of(file).real->pMethods->xSectorSize(of(file).real); }
  static int deviceCharacteristics(sqlite3_file* file) {
    return of(file).real->pMethods->xDeviceCharacteristics(of(file).real);
  }
  static int shmMap(sqlite3_file* file, int page, int size, int extend, void volatile** out) {
    File& f = of(file);
    if (extend != 0 && f.path != nullptr) {
      std::error_code missing;
      const auto present = static_cast<sqlite3_int64>(std::filesystem::file_size(std::string(f.path) + "-shm", missing));
      const sqlite3_int64 needed = static_cast<sqlite3_int64>(page + 1) * size;
      // Charges just the part of the index that isn't there yet. Page 1 with a size of 32768 needs
      // 65536 bytes in all; if 32768 are present, 32768 are taken, and mapping the same page again
      // takes nothing. A missing index counts as 0 bytes.
      if (!f.owner->grow(needed - (missing ? 0 : present))) return SQLITE_IOERR_SHMSIZE;
    }
    return of(file).real->pMethods->xShmMap(of(file).real, page, size, extend, out);
  }
  static int shmLock(sqlite3_file* file, int offset, int n, int flags) {
    return of(file).real->pMethods->xShmLock(of(file).real, offset, n, flags);
  }
  static void shmBarrier(sqlite3_file* file) { of(file).real->pMethods->xShmBarrier(of(file).real); }
  static int shmUnmap(sqlite3_file* file, int deleteFlag) {
    File& f = of(file);
    if (deleteFlag != 0 && f.path != nullptr) {
      std::error_code missing;
      // The size has to be read before xShmUnmap, which deletes the index.
      const auto present = std::filesystem::file_size(std::string(f.path) + "-shm", missing);
      if (!missing) f.owner->release(static_cast<sqlite3_int64>(present));
    }
    return f.real->pMethods->xShmUnmap(f.real, deleteFlag);
  }

  // Version 2: shared memory for the write-ahead log, but no memory-mapped pages, so every
  // change of a file goes through write().
  static constexpr sqlite3_io_methods kIo = {
      2,        close,       read,           write,           truncate,   sync,        fileSize,
      lock,     unlock,      checkReservedLock, fileControl,  sectorSize, deviceCharacteristics,
      shmMap,   shmLock,     shmBarrier,     shmUnmap,        nullptr,    nullptr};

  static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    File& f = of(file);
    f.owner = &owner(vfs);
    f.path = name;
    // The real file lives directly behind ours; the constructor asks for that space through
    // szOsFile.
    f.real = reinterpret_cast<sqlite3_file*>(&f + 1);
    // SQLite calls no methods on a file whose pMethods is null, so an open that fails below leaves
    // nothing to close. kIo is set only after the real open has succeeded.
    f.base.pMethods = nullptr;
    if (f.owner->powerCut()) return SQLITE_CANTOPEN;
    const int code = real(vfs)->xOpen(real(vfs), name, f.real, flags, outFlags);
    if (code == SQLITE_OK) {
      f.base.pMethods = &kIo;
      if (name != nullptr && (flags & SQLITE_OPEN_MAIN_DB) != 0) f.owner->databases_.insert(name);
    }
    return code;
  }
  static int remove(sqlite3_vfs* vfs, const char* name, int syncDirectory) {
    if (!owner(vfs).admit()) return SQLITE_IOERR_DELETE;
    // Old changes must not be replayed by restore() onto a new file made later under the same
    // name.
    owner(vfs).unsynced_.erase(name);
    std::error_code missing;
    const auto present = std::filesystem::file_size(name, missing);
    if (!missing) owner(vfs).release(static_cast<sqlite3_int64>(present));
    return real(vfs)->xDelete(real(vfs), name, syncDirectory);
  }
  static int access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    return real(vfs)->xAccess(real(vfs), name, flags, out);
  }
  static int fullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return real(vfs)->xFullPathname(real(vfs), name, size, out);
  }
  static void* dlOpen(sqlite3_vfs* vfs, const char* name) { return real(vfs)->xDlOpen(real(vfs), name); }
  static void dlError(sqlite3_vfs* vfs, int size, char* out) { real(vfs)->xDlError(real(vfs), size, out); }
  static void (*dlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
    return real(vfs)->xDlSym(real(vfs), handle, symbol);
  }
  static void dlClose(sqlite3_vfs* vfs, void* handle) { real(vfs)->xDlClose(real(vfs), handle); }
  static int randomness(sqlite3_vfs* vfs, int size, char* out) { return real(vfs)->xRandomness(real(vfs), size, out); }
  static int sleep(sqlite3_vfs* vfs, int microseconds) { return real(vfs)->xSleep(real(vfs), microseconds); }
  static int currentTime(sqlite3_vfs* vfs, double* out) { return real(vfs)->xCurrentTime(real(vfs), out); }
  static int lastError(sqlite3_vfs* vfs, int size, char* out) { return real(vfs)->xGetLastError(real(vfs), size, out); }
  static int currentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    return real(vfs)->xCurrentTimeInt64(real(vfs), out);
  }
};

// real_ is looked up before this VFS registers itself as the default; afterwards the same lookup
// would return this object and the calls would go round in circles. SQLite keeps a pointer to
// vfs_, and pAppData points here, so the object has to stay in place and outlive its connections.
PowerLossVfs::PowerLossVfs() : real_(sqlite3_vfs_find(nullptr)) {
  using M = PowerLossVfsMethods;
  vfs_.iVersion = 2;
  vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
  vfs_.mxPathname = real_->mxPathname;
  vfs_.zName = "power-loss";
  vfs_.pAppData = this;
  vfs_.xOpen = M::open;
  vfs_.xDelete = M::remove;
  vfs_.xAccess = M::access;
  vfs_.xFullPathname = M::fullPathname;
  vfs_.xDlOpen = M::dlOpen;
  vfs_.xDlError = M::dlError;
  vfs_.xDlSym = M::dlSym;
  vfs_.xDlClose = M::dlClose;
  vfs_.xRandomness = M::randomness;
  vfs_.xSleep = M::sleep;
  vfs_.xCurrentTime = M::currentTime;
  vfs_.xGetLastError = M::lastError;
  vfs_.xCurrentTimeInt64 = M::currentTimeInt64;
  sqlite3_vfs_register(&vfs_, 1);
}

PowerLossVfs::~PowerLossVfs() {
  sqlite3_vfs_unregister(&vfs_);
  sqlite3_vfs_register(real_, 1);
}

// Counts first and then compares, so with cutPowerAt(3) two operations pass and the third fails.
// Refused operations count as well. The count runs on across restore(), so a later cut has to be
// given as a number above operations().
bool PowerLossVfs::admit() {
  ++operations_;
  return !powerCut();
}

// Takes the whole amount or none: with 100 bytes free, 60 leave 40, and another 60 are refused
// with the 40 still free.
bool PowerLossVfs::grow(sqlite3_int64 bytes) {
  if (free_ < 0 || bytes <= 0) return true;
  if (bytes > free_) return false;
  free_ -= static_cast<long>(bytes);
  return true;
}

void PowerLossVfs::release(sqlite3_int64 bytes) {
  if (free_ >= 0 && bytes > 0) free_ += static_cast<long>(bytes);
}

void PowerLossVfs::restore(std::mt19937& random) {
  for (auto& [path, changes] : unsynced_) {
    const int fd = ::open(path.c_str(), O_RDWR);
    if (fd < 0) continue;
    // Newest first, since each record describes the file as it stood just before that change. If 5
    // bytes were written at offset 8 of a 10-byte file, the 2 old bytes go back and the ftruncate
    // drops the 3 added ones. For a shortened file the pwrite brings back the tail.
    for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
      if (!change->before.empty() && pwrite(fd, change->before.data(), change->before.size(), change->offset) < 0) break;
      if (ftruncate(fd, change->sizeBefore) != 0) break;
    }
    // The last write may have reached the disk in part.
    const Change& last = changes.back();
    // Entries of unsynced_ are made by push_back, so back() exists. A file synced since its last
    // write has no entry and can't be torn, and neither can one whose last change was a
    // truncation, as its after is empty. The size must exceed 1 for the range below to hold a
    // value: of 4096 bytes, 1 to 4095 are kept. This runs after the undoing, so the fragment lands
    // on the synced contents.
    if (path == lastWritten_ && last.after.size() > 1 && std::uniform_int_distribution<int>(0, 1)(random) == 1) {
      const std::size_t kept = std::uniform_int_distribution<std::size_t>(1, last.after.size() - 1)(random);
      if (pwrite(fd, last.after.data(), kept, last.offset) < 0) {
        // Nothing to add: the write is then simply lost.
      }
    }
    ::close(fd);
  }
  for (const std::string& database : databases_) ::unlink((database + "-shm").c_str());
  unsynced_.clear();
  lastWritten_.clear();
  cutAt_ = 0;
}
