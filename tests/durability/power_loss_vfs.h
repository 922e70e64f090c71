#pragma once
// A disk that can lose its power, as SQLite's own crash tests model one: an SQLite VFS over the
// default one that remembers, for every file, what each write, truncation and growth since that
// file's last sync replaced. Once the power is cut every later write, sync, truncation and
// deletion fails, as on a machine gone dark; after the connections are closed, restore() puts
// back what the disk holds when the power comes back: each file as it was at its last sync,
// except that the last write before the cut may have reached the disk in part (a torn write).
// The shared-memory index is memory, so it is gone too. Syncs cost nothing: durability is
// simulated, not asked of the real disk. The same disk can also fill up and get room again.
#include <sqlite3.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

class PowerLossVfs {
 public:
  // Registers itself as the default VFS for as long as it lives.
  PowerLossVfs();
  ~PowerLossVfs();
  PowerLossVfs(const PowerLossVfs&) = delete;
  PowerLossVfs& operator=(const PowerLossVfs&) = delete;

  // Writes, syncs and truncations so far.
  long operations() const { return operations_; }
  // The power goes at the given operation (counted from 1): it and everything after fail.
  void cutPowerAt(long operation) { cutAt_ = operation; }
  bool powerCut() const { return cutAt_ > 0 && operations_ >= cutAt_; }
  // A disk with this many bytes free (below 0: no limit). A write or truncation that would make
  // a file grow past the room left (the shared-memory index included) fails with SQLITE_FULL
  // and leaves the file as it was; writes inside a file's present size still go through, as
  // they need no new blocks; shrinking or deleting a file gives its room back.
  void setFreeBytes(long bytes) { free_ = bytes; }
  long freeBytes() const { return free_; }
  // A full disk, or one with no limit again.
  void fillDisk(bool full) { free_ = full ? 0 : -1; }
  // Call once every connection is closed. A torn last write is chosen with `random`.
  void restore(std::mt19937& random);

 private:
  struct Change {
    sqlite3_int64 offset;
    std::string before;      // the bytes the change replaced (as far as the file reached)
    std::string after;       // the bytes written; empty for a truncation
    sqlite3_int64 sizeBefore;
  };
  friend struct PowerLossVfsMethods;

 public:
  struct File;  // what SQLite allocates per open file

 private:
  // False once the power is cut: the operation must then fail without touching the file.
  bool admit();
  // Takes room for a file growing by `bytes`; false when the disk has not got it.
  bool grow(sqlite3_int64 bytes);
  void release(sqlite3_int64 bytes);

  sqlite3_vfs vfs_{};
  sqlite3_vfs* real_ = nullptr;
  long operations_ = 0;
  long cutAt_ = 0;
  long free_ = -1;
  std::map<std::string, std::vector<Change>> unsynced_;  // by path
  std::string lastWritten_;                               // the path of the last write before the cut
  std::set<std::string> databases_;                       // whose shared-memory index dies with the power
};
