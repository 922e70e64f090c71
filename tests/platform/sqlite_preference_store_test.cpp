// What the device store adds: the file, its damage handling, failed writes and crash safety.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/sqlite_preference_store.h"
#include "store_test_support.h"

namespace {

using namespace std::chrono;

// 02:15 UTC on 23 December 2026. The names of files moved aside carry these digits as
// 20261223-021500, so a test can expect an exact name.
const system_clock::time_point kMoment = sys_days{2026y / 12 / 23} + 2h + 15min;
SqlitePreferenceStore::Clock fixedClock() {
  return [] { return kMoment; };
}

std::string readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

void overwrite(const std::filesystem::path& file, std::size_t offset, const std::string& bytes) {
  // Opening for both reading and writing keeps the rest of the file; an output stream opened for
  // writing alone would cut it to nothing first.
  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
  out.seekp(static_cast<std::streamoff>(offset));
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Reads through a connection of its own, so it sees what has been committed to the file and not
// what a store still holds in memory. Returns -1 when the query gives no row or cannot run.
int firstInt(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_stmt* query = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &query, nullptr);
  const int value = sqlite3_step(query) == SQLITE_ROW ? sqlite3_column_int(query, 0) : -1;
  sqlite3_finalize(query);
  sqlite3_close(db);
  return value;
}

// The journal mode and each row's kind and SQL storage class, as another tool reading the file
// would see them.
std::vector<std::string> storedTypes(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  // Read-only, so that looking at a missing file does not create one.
  EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* query = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT 'journal:' || journal_mode FROM pragma_journal_mode UNION ALL "
                     "SELECT key || ':' || kind || ':' || typeof(value) FROM prefs",
                     -1, &query, nullptr);
  std::vector<std::string> rows;
  while (sqlite3_step(query) == SQLITE_ROW) rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
  sqlite3_finalize(query);
  sqlite3_close(db);
  return rows;
}

// `file` is built from `dir`, so `dir` has to stay declared before it.
class SqliteStoreTest : public testing::Test {
 protected:
  TempDir dir;
  std::filesystem::path file = dir.path() / "prefs.sqlite3";
  ErrorLog errors;
};

// The first store is closed before the second opens, so the values must come from the file. A key
// rewritten as another kind ends up with the new kind, and asking for an absent key leaves no row
// behind.
TEST_F(SqliteStoreTest, ReopenedStoreReadsBackEverythingWithItsStorageClass) {
  {
    SqlitePreferenceStore store(dir.path());
    for (const auto& [key, value] : sampleValues()) writeValue(store, key, value);
    store.setInt("replaced", 1);
    store.setString("replaced", "now text");
    store.getInt("RemoveADs");
  }
  SqlitePreferenceStore reopened(dir.path());
  for (const auto& [key, value] : sampleValues()) expectValue(reopened, key, value);
  EXPECT_EQ(reopened.getString("replaced"), "now text");
  EXPECT_FALSE(reopened.hasKey("RemoveADs"));
  EXPECT_TRUE(errors.lines.empty());

  // The rows are read by plain SQL, because a store reading its own file would not show a wrong
  // storage class, such as a float kept as an integer.
  const std::vector<std::string> types = storedTypes(file);
  for (const char* row : {"journal:wal", "TotalCash:int:integer", "ProgressBar:float:real", "gender:text:text", "replaced:text:text"}) {
    EXPECT_NE(std::find(types.begin(), types.end(), row), types.end()) << row;
  }
}

// One way to damage the file. `make` is a plain function pointer, which a lambda without captures
// converts to. `name` becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
struct DamagedFile {
  const char* name;
  void (*make)(const std::filesystem::path& file);
};

class DamagedFileTest : public SqliteStoreTest, public testing::WithParamInterface<DamagedFile> {};

// The damaged file must be renamed with its bytes unchanged, so that nothing in it is lost, and
// reported in one line that gives the new path. The fresh store has to be usable: reopening it
// finds the saved 50 and moves nothing aside again.
TEST_P(DamagedFileTest, IsMovedAsideUntouchedAndAFreshStoreStarts) {
  GetParam().make(file);
  const std::string original = readBytes(file);
  {
    SqlitePreferenceStore store(dir.path(), fixedClock());
    EXPECT_FALSE(store.hasKey("TotalCash"));
    EXPECT_TRUE(store.setInt("TotalCash", 50));
  }
  const std::filesystem::path aside = dir.path() / "prefs.sqlite3.damaged-20261223-021500";
  ASSERT_TRUE(std::filesystem::exists(aside));
  // Compared inside EXPECT_TRUE so that a failure prints the message and not the bytes of both
  // files.
  EXPECT_TRUE(readBytes(aside) == original) << "the moved file was changed";
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_NE(errors.lines[0].find(aside.string()), std::string::npos) << errors.lines[0];

  SqlitePreferenceStore reopened(dir.path(), fixedClock());
  EXPECT_EQ(reopened.getInt("TotalCash"), 50);
  EXPECT_EQ(errors.lines.size(), 1u);
}

// The kinds range from bytes that are no database at all to files that open and read well but
// could not take a save. The second sort matters most: without a check at the start, the game
// would run and lose its progress.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedFileTest,
    testing::Values(
        DamagedFile{"GarbageBytes",
                    [](const std::filesystem::path& f) { writeBytes(f, std::string(4096, '\x5a') + "not sqlite"); }},
        DamagedFile{"PrefsTableWithOtherColumns",
                    [](const std::filesystem::path& f) {
                      runSql(f, "CREATE TABLE prefs(key TEXT, value TEXT); INSERT INTO prefs VALUES('TotalCash','9')");
                    }},
        DamagedFile{"PrefsTableRefusingSaves",
                    [](const std::filesystem::path& f) {
                      // The check allows 'tex', 'float' and 'text' but not 'int'. The table has
                      // the right columns and can be read, yet saving a whole number would be
                      // refused.
                      runSql(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL "
                                "CHECK (kind IN ('tex','float','text')), value NOT NULL)");
                    }},
        DamagedFile{"OtherTablesOnly", [](const std::filesystem::path& f) { runSql(f, "CREATE TABLE scores(x)"); }},
        // Every row reads, but every save would fail on the key's index.
        DamagedFile{"BrokenIndexPage",
                    [](const std::filesystem::path& f) {
                      { SqlitePreferenceStore(f.parent_path()).setInt("TotalCash", 9); }
                      // The store in the line above was a temporary and has closed, so its row is
                      // in the main file before bytes there are changed.
                      const int pageSize = firstInt(f, "PRAGMA page_size");
                      const int page = firstInt(f, "SELECT rootpage FROM sqlite_schema WHERE type = 'index'");
                      // SQLite counts pages from 1, so page n starts at (n - 1) times the page
                      // size: page 3 of 4096 bytes starts at byte 8192. Just the index page is
                      // overwritten; the table's own page keeps its row.
                      overwrite(f, static_cast<std::size_t>(page - 1) * pageSize, std::string(pageSize, '\xff'));
                    }},
        DamagedFile{"UnsupportedFormat",
                    [](const std::filesystem::path& f) {
                      { SqlitePreferenceStore(f.parent_path()).setInt("TotalCash", 9); }
                      overwrite(f, 19, "\x07");  // the file format needed to read it
                    }},
        DamagedFile{"NewerWriteFormat",
                    [](const std::filesystem::path& f) {
                      { SqlitePreferenceStore(f.parent_path()).setInt("TotalCash", 9); }
                      // SQLite opens such a file for reading only, so the values could be read but
                      // no save would succeed.
                      overwrite(f, 18, "\x03");  // the file format needed to write it
                    }}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The fixed clock gives both files the same time stamp. The second gets -2 at its end and must not
// replace the first, whose content is checked as well.
TEST_F(SqliteStoreTest, SecondDamagedFileInTheSameSecondGetsItsOwnName) {
  writeBytes(file, "first garbage file, long enough to not be a database header.....");
  { SqlitePreferenceStore store(dir.path(), fixedClock()); }
  writeBytes(file, "second garbage file, long enough to not be a database header....");
  { SqlitePreferenceStore store(dir.path(), fixedClock()); }
  EXPECT_EQ(readBytes(dir.path() / "prefs.sqlite3.damaged-20261223-021500").substr(0, 5), "first");
  EXPECT_EQ(readBytes(dir.path() / "prefs.sqlite3.damaged-20261223-021500-2").substr(0, 6), "second");
}

// A row is read when its value fits its kind exactly: the text '12' as 12, 7.0 as 7, the number 12
// as "12". 4294967296 needs more than 32 bits, 2.5 is not whole, 1e300 is beyond a float, and
// 16777217 would become 16777216 as a float. Rows that do not fit are skipped but remain in the
// file.
TEST_F(SqliteStoreTest, ValuesThatConvertWithoutLossAreReadAsTheirKindTheRestSkippedAndKept) {
  { SqlitePreferenceStore store(dir.path()); }
  // The table's own check would refuse the kind 'bool', so checks are switched off for this
  // connection.
  runSql(file,
         "PRAGMA ignore_check_constraints = ON;"
         "INSERT INTO prefs VALUES('good', 'int', 5);"
         "INSERT INTO prefs VALUES('ProgressBar', 'float', 1);"
         "INSERT INTO prefs VALUES('intAsText', 'int', '12');"
         "INSERT INTO prefs VALUES('intAsWholeReal', 'int', 7.0);"
         "INSERT INTO prefs VALUES('textAsNumber', 'text', 12);"
         "INSERT INTO prefs VALUES('intTooWide', 'int', 4294967296);"
         "INSERT INTO prefs VALUES('intAsWord', 'int', 'twelve');"
         "INSERT INTO prefs VALUES('intAsFraction', 'int', 2.5);"
         "INSERT INTO prefs VALUES('floatTooWide', 'float', 1e300);"
         "INSERT INTO prefs VALUES('floatInexact', 'float', 16777217);"
         "INSERT INTO prefs VALUES('textAsBlob', 'text', x'00ff');"
         "INSERT INTO prefs VALUES('unknownKind', 'bool', 1);");
  {
    SqlitePreferenceStore store(dir.path());
    EXPECT_EQ(store.getInt("good"), 5);
    EXPECT_EQ(store.getFloat("ProgressBar"), 1.0f);
    EXPECT_EQ(store.getInt("intAsText"), 12);
    EXPECT_EQ(store.getInt("intAsWholeReal"), 7);
    EXPECT_EQ(store.getString("textAsNumber"), "12");
    const std::vector<std::string> skipped = {"intTooWide",   "intAsWord",  "intAsFraction", "floatTooWide",
                                              "floatInexact", "textAsBlob", "unknownKind"};
    // One line for each of the seven skipped rows; the five converted ones are silent.
    ASSERT_EQ(errors.lines.size(), skipped.size());
    for (const std::string& key : skipped) {
      EXPECT_FALSE(store.hasKey(key));
      const bool named = std::any_of(errors.lines.begin(), errors.lines.end(), [&](const std::string& line) {
        return line.find("\"" + key + "\"") != std::string::npos;
      });
      EXPECT_TRUE(named) << key;
    }
    EXPECT_TRUE(store.setInt("unknownKind", 1)) << "a write replaces the unusable row";
  }
  // Five read and seven skipped rows make twelve. The write to `unknownKind` replaced its row and
  // did not add another.
  EXPECT_EQ(storedTypes(file).size(), 1u + 12u) << "the journal mode and all twelve rows";
  errors.lines.clear();
  SqlitePreferenceStore reopened(dir.path());
  EXPECT_EQ(reopened.getInt("unknownKind"), 1);
  // One fewer than before, since the rewritten row now reads as an int.
  EXPECT_EQ(errors.lines.size(), 6u);
}

// The kind under which a value was written decides. "12" was stored as a text, so getInt gives 0
// although the digits would convert; in the test above, the same text in a row marked int was read
// as 12.
TEST_F(SqliteStoreTest, ANumberReadFromAnotherKindSaysSoOncePerKeyAndReadsZero) {
  SqlitePreferenceStore store(dir.path());
  store.setString("TotalCash", "12");
  store.setFloat("SoundVoul", 0.5f);
  EXPECT_EQ(store.getInt("TotalCash"), 0);
  EXPECT_EQ(store.getInt("TotalCash"), 0);
  EXPECT_EQ(store.getFloat("TotalCash"), 0.0f);
  EXPECT_EQ(store.getString("SoundVoul"), "") << "reading a text probes the kind quietly";
  ASSERT_EQ(errors.lines.size(), 2u);
  EXPECT_NE(errors.lines[0].find("\"TotalCash\" holds the text \"12\", not an integer"), std::string::npos)
      << errors.lines[0];
}

// Another writer holds the file until told to let go, as the sqlite3 tool might.
class WriteLock {
 public:
  explicit WriteLock(const std::filesystem::path& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once. A plain BEGIN would wait for the first write,
    // and the store under test would meet no lock.
    EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  ~WriteLock() { release(); }
  // May be called twice: the pointer is cleared, so the destructor does nothing after an explicit
  // release. The transaction wrote nothing, and its COMMIT just gives up the lock.
  void release() {
    if (db_ == nullptr) return;
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
};

// A refused write returns false but still changes what the game reads. Once the lock is gone,
// saving `ProgreesLevel` must carry the two waiting values along, which the reopened store proves
// from the file.
TEST_F(SqliteStoreTest, ARefusedWriteIsKeptInMemoryAndSavedWithTheNextWriteThatGoesThrough) {
  // A busy timeout of zero makes the store give up at once while the other writer holds the lock.
  SqlitePreferenceStore store(dir.path(), fixedClock(), milliseconds(0));
  ASSERT_TRUE(store.setInt("TotalCash", 100));
  EXPECT_TRUE(store.savesToDevice());

  WriteLock lock(file);
  EXPECT_FALSE(store.setInt("TotalCash", 200));
  EXPECT_FALSE(store.setString("NewOrder", "true"));
  EXPECT_EQ(store.getInt("TotalCash"), 200) << "the game plays on with what it wrote";
  EXPECT_EQ(store.getString("NewOrder"), "true");
  EXPECT_FALSE(store.savesToDevice());
  ASSERT_EQ(errors.lines.size(), 1u) << "one line for the whole stretch";
  EXPECT_NE(errors.lines[0].find("progress cannot be saved"), std::string::npos) << errors.lines[0];
  lock.release();

  EXPECT_TRUE(store.setInt("ProgreesLevel", 2));
  EXPECT_TRUE(store.savesToDevice());
  SqlitePreferenceStore reopened(dir.path());
  EXPECT_EQ(reopened.getInt("TotalCash"), 200);
  EXPECT_EQ(reopened.getString("NewOrder"), "true");
  EXPECT_EQ(reopened.getInt("ProgreesLevel"), 2);
  EXPECT_EQ(errors.lines.size(), 1u);
}

TEST_F(SqliteStoreTest, AWriterThatLetsGoWithinTheBusyTimeoutIsWaitedFor) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the browser build has no threads to hold the other writer";
#endif
  // The lock is held for about 100 ms, far less than the 5000 ms the store may wait, so the second
  // write succeeds late and logs nothing.
  SqlitePreferenceStore store(dir.path(), fixedClock(), milliseconds(5000));
  ASSERT_TRUE(store.setInt("TotalOders", 1));
  WriteLock lock(file);
  std::thread releaser([&lock] {
    std::this_thread::sleep_for(milliseconds(100));
    lock.release();
  });
  EXPECT_TRUE(store.setInt("TotalOders", 2));
  // The thread uses `lock` by reference and has to end before `lock` is destroyed; a std::thread
  // destroyed unjoined would also end the program.
  releaser.join();
  EXPECT_TRUE(errors.lines.empty());
}

// Without a folder the store runs from memory: writes return false, reads give what was written,
// and the trouble is logged once. It tries again at a later write, so the progress made meanwhile
// is saved as soon as the folder can be made.
TEST_F(SqliteStoreTest, AFolderThatCannotBeMadePlaysFromMemoryAndSavesOnceItCanBe) {
  // A regular file in the middle of the path stops the folder from being made whatever rights the
  // user has, which folder permissions would not do for root.
  writeBytes(dir.path() / "blocker", "a file where the data folder should be");
  const std::filesystem::path dataDir = dir.path() / "blocker" / "data";
  SqlitePreferenceStore store(dataDir);
  EXPECT_EQ(errors.lines.size(), 1u);
  EXPECT_EQ(store.getInt("TotalCash"), 0);
  EXPECT_FALSE(store.setInt("TotalCash", 5));
  EXPECT_FALSE(store.setString("gender", "female"));
  EXPECT_EQ(store.getInt("TotalCash"), 5);
  EXPECT_FALSE(store.savesToDevice());
  EXPECT_EQ(errors.lines.size(), 1u);
  EXPECT_EQ(readBytes(dir.path() / "blocker"), "a file where the data folder should be");

  std::filesystem::remove(dir.path() / "blocker");
  EXPECT_TRUE(store.setInt("ProgreesLevel", 1));
  EXPECT_TRUE(store.savesToDevice());
  SqlitePreferenceStore reopened(dataDir);
  EXPECT_EQ(reopened.getInt("TotalCash"), 5);
  EXPECT_EQ(reopened.getString("gender"), "female");
}

TEST_F(SqliteStoreTest, TheFolderItMakesAndTheStoreFilesArePrivateToTheUser) {
  // Two levels are missing, since the parent the store has to make needs the same private mode as
  // the data folder itself.
  const std::filesystem::path dataDir = dir.path() / "made" / "data";
  {
    SqlitePreferenceStore store(dataDir);
    // The modes are checked while the store is open and has written, because SQLite normally
    // removes the -wal and -shm files when the last connection closes.
    ASSERT_TRUE(store.setInt("TotalCash", 1));
    const auto modeOf = [](const std::filesystem::path& path) {
      // Keeps the read, write and execute bits for user, group and others, and drops set-id and
      // sticky bits that would upset the comparison.
      return std::filesystem::status(path).permissions() & std::filesystem::perms::all;
    };
    using std::filesystem::perms;
    EXPECT_EQ(modeOf(dir.path() / "made"), perms::owner_all);
    EXPECT_EQ(modeOf(dataDir), perms::owner_all);
    for (const char* name : {"prefs.sqlite3", "prefs.sqlite3-wal", "prefs.sqlite3-shm"})
      EXPECT_EQ(modeOf(dataDir / name), perms::owner_read | perms::owner_write) << name;
  }
}

// The browser copies the store out after each kept write; a refused write has nothing to copy.
TEST_F(SqliteStoreTest, OnlyKeptWritesAreReportedAsKept) {
  writeBytes(dir.path() / "blocker", "a file where the data folder should be");
  SqlitePreferenceStore working(dir.path());
  SqlitePreferenceStore refusing(dir.path() / "blocker" / "data");
  int keptWorking = 0, keptRefusing = 0;
  // The callbacks are set after both stores were built, so the counts cover the writes below and
  // nothing from opening.
  working.onWriteKept = [&] { ++keptWorking; };
  refusing.onWriteKept = [&] { ++keptRefusing; };
  ASSERT_TRUE(working.setInt("TotalCash", 5));
  ASSERT_TRUE(working.setFloat("ProgressBar", 1.0f));
  ASSERT_TRUE(working.setString("gender", "female"));
  EXPECT_EQ(keptWorking, 3);
  EXPECT_FALSE(refusing.setInt("TotalCash", 5));
  EXPECT_FALSE(refusing.setString("gender", "female"));
  EXPECT_EQ(keptRefusing, 0);
}

// The child sends an index through the pipe once setInt has returned true for it, so an index the
// parent has read stands for a promised save. Killing the child gives it no chance to close the
// database, and a new store must still find those values. This covers a process that dies, not a
// loss of power.
TEST(SqliteStoreCrashTest, EveryReportedWriteSurvivesSigkill) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the browser build has no processes to kill";
#endif
  TempDir dir;
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeEnds[0]);
    // Opened in the child, after the fork, because an SQLite connection must not be carried across
    // one.
    SqlitePreferenceStore store(dir.path());
    for (std::int32_t i = 0; i < 1'000'000; ++i) {
      // _exit skips destructors and exit handlers, so the child does not remove the folder it
      // shares with the parent. The codes 2 and 3 tell a refused save from a broken pipe.
      if (!store.setInt("k" + std::to_string(i), i)) _exit(2);
      if (write(pipeEnds[1], &i, sizeof i) != sizeof i) _exit(3);
    }
    _exit(0);
  }
  // While the parent kept a write end open, the second read loop would never see the end of the
  // pipe and would hang.
  close(pipeEnds[1]);
  std::int32_t reported = -1;
  std::int32_t index = 0;
  while (reported < 300 && read(pipeEnds[0], &index, sizeof index) == sizeof index) reported = index;
  // Sent after index 300 has arrived, while the child is still writing. The loop that follows
  // drains what was in the pipe at that moment, as those saves were promised too.
  kill(child, SIGKILL);
  while (read(pipeEnds[0], &index, sizeof index) == sizeof index) reported = index;
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // Had the child stopped by an error or reached its last write, nothing would have been cut short
  // and the check below would prove little.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself: " << status;
  ASSERT_GE(reported, 300);

  SqlitePreferenceStore store(dir.path());
  std::int32_t missing = 0;
  for (std::int32_t i = 0; i <= reported; ++i) missing += store.getInt("k" + std::to_string(i)) == i ? 0 : 1;
  EXPECT_EQ(missing, 0) << "of " << reported + 1 << " reported writes";
}

}  // namespace

// The same table written another way is the same store: the player's progress stays.
class SameTableSpelledAnotherWayTest : public SqliteStoreTest, public testing::WithParamInterface<const char*> {};

// The table is made by plain SQL and never by the store, so its stored definition keeps the
// foreign spelling. The store must accept it, read the 9, save a text into it and leave the file
// where it is.
TEST_P(SameTableSpelledAnotherWayTest, KeepsItsValues) {
  runSql(file, std::string(GetParam()) + "; INSERT INTO prefs VALUES('TotalCash', 'int', 9)");
  SqlitePreferenceStore store(dir.path(), fixedClock());
  EXPECT_EQ(store.getInt("TotalCash"), 9);
  EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
  EXPECT_TRUE(store.setString("gender", "female"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.sqlite3.damaged-20261223-021500"));
}

// The spellings differ in letter case, spacing, IF NOT EXISTS, the ways of quoting a name, and SQL
// comments. None of these changes what the table accepts.
INSTANTIATE_TEST_SUITE_P(
    Spellings, SameTableSpelledAnotherWayTest,
    testing::Values("create table prefs(key text primary key not null, kind text not null check (kind in "
                    "('int','float','text')), value not null)",
                    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK "
                    "(kind IN ('int','float','text')), value NOT NULL)",
                    "CREATE TABLE \"prefs\" (\n  [key] TEXT PRIMARY KEY NOT NULL, -- the name\n  `kind` Text NOT NULL "
                    "CHECK(kind IN('int', 'float', 'text')) /* its kind */,\n  value NOT NULL\n)"));

// A check that differs only in its quoted words still refuses the game's kinds.
TEST_F(SqliteStoreTest, ALowerCaseTableWhoseCheckRefusesAKindIsStillMovedAside) {
  // SQL keywords ignore case but quoted text does not: a row of kind 'int' fails a check that
  // lists 'INT'. Definitions may therefore be compared without regard to case only outside the
  // quotes.
  runSql(file, "create table prefs(key text primary key not null, kind text not null check (kind in "
               "('INT','float','text')), value not null)");
  SqlitePreferenceStore store(dir.path(), fixedClock());
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.sqlite3.damaged-20261223-021500"));
}

// Groups nest, and the outermost end does the saving: after the inner group has closed, the file
// still has no rows and no write is reported. The outer end then brings both rows with a single
// report.
TEST_F(SqliteStoreTest, AGroupsWritesAreReadAtOnceAndReachTheFileTogetherAtItsEnd) {
  SqlitePreferenceStore store(dir.path());
  int kept = 0;
  store.onWriteKept = [&] { ++kept; };
  {
    PreferenceStore::Group purchase(store);
    EXPECT_TRUE(store.setInt("TotalCash", 40));
    {
      PreferenceStore::Group inner(store);
      EXPECT_TRUE(store.setInt("Lock3", 0));
    }
    EXPECT_EQ(store.getInt("Lock3"), 0);
    EXPECT_EQ(store.getInt("TotalCash"), 40);
    EXPECT_EQ(firstInt(file, "SELECT count(*) FROM prefs"), 0) << "nothing reaches the file before the group ends";
    EXPECT_EQ(kept, 0);
  }
  EXPECT_EQ(firstInt(file, "SELECT count(*) FROM prefs"), 2);
  EXPECT_EQ(kept, 1) << "one save for the group";
  EXPECT_TRUE(store.endGroup()) << "an end without a group is harmless";
}

TEST_F(SqliteStoreTest, ARefusedGroupIsTriedAgainAtAModestPace) {
  SqlitePreferenceStore store(dir.path(), fixedClock(), milliseconds(0));
  WriteLock lock(file);
  store.beginGroup();
  store.setInt("TotalCash", 7);
  EXPECT_FALSE(store.endGroup());
  lock.release();
  // The loop writes nothing, so a success can only come from the store trying the refused value
  // again. It does so at the end numbered kRetrySteps and not at each one, which would cost a busy
  // wait per step with a longer timeout. The limit of 1000 keeps a store that never retries from
  // looping forever.
  int ends = 0;
  while (ends < 1000) {
    ++ends;
    store.beginGroup();
    if (store.endGroup()) break;
  }
  EXPECT_EQ(ends, SqlitePreferenceStore::kRetrySteps);
  EXPECT_TRUE(store.savesToDevice());
  EXPECT_EQ(SqlitePreferenceStore(dir.path()).getInt("TotalCash"), 7);
}

// On POSIX systems an open file can be deleted and still be written to, so saves could seem to
// succeed while nothing remained on disk. The store has to notice this at the group's end, make
// the folder again and write all its values, including the two saved before the removal and not
// touched since.
TEST_F(SqliteStoreTest, AFolderRemovedWhileTheGameRunsIsMadeAgainWithEveryValue) {
  const std::filesystem::path dataDir = dir.path() / "data";
  SqlitePreferenceStore store(dataDir);
  ASSERT_TRUE(store.setInt("TotalOders", 12));
  ASSERT_TRUE(store.setString("gender", "female"));
  std::filesystem::remove_all(dataDir);
  {
    PreferenceStore::Group step(store);
    store.setInt("TotalCash", 300);
  }
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_NE(errors.lines[0].find("was removed or replaced while the game ran"), std::string::npos) << errors.lines[0];
  EXPECT_TRUE(store.savesToDevice());
  EXPECT_TRUE(store.setInt("TotalCash", 350));
  EXPECT_EQ(errors.lines.size(), 1u) << "said once";
  SqlitePreferenceStore reopened(dataDir);
  EXPECT_EQ(reopened.getInt("TotalOders"), 12);
  EXPECT_EQ(reopened.getString("gender"), "female");
  EXPECT_EQ(reopened.getInt("TotalCash"), 350);
}
