/*
 * Checks a typed key-value store that is kept in memory and saved to an SQLite file, through its
 * getters, its log lines and direct SQL on the file. The file tests write through one store, then
 * open the same path again and compare. Three tables of cases, typedCases, badFiles and
 * damagedStores, each feed one looping test. Order matters in the last two: the file is spoiled
 * after its writer has closed, and its bytes are read before the store under test opens it.
 */
#include "platform/storage/Settings.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>

#include "TempDir.h"

namespace {

using platform::Settings;
using storage_test::query;
using storage_test::readFile;
using storage_test::TempDir;
using storage_test::writeFile;

// Collects the store's log lines.
struct LogCapture {
  std::vector<std::string> lines;
  // The returned callback holds a pointer to this object, so a LogCapture must stay in place and
  // outlive the Settings it is given to. The tests declare it before the store, so it is destroyed
  // after it.
  Settings::Log sink() {
    return [this](const std::string& line) { lines.push_back(line); };
  }
  std::string all() const {
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    return text;
  }
};

// Lets floats be compared bit for bit, which == cannot do: NaN is unequal even to itself, while
// -0.f equals 0.f although their sign bits differ.
std::uint32_t bits(float f) {
  return std::bit_cast<std::uint32_t>(f);
}

struct TypedCase {
  const char* name;
  std::function<void(Settings&)> write;
  // What each getter returns for "k" with the defaults 7, 7.5f and "d".
  bool has;
  int asInt;
  float asFloat;
  std::string asString;
};

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// A getter of another type than the stored one returns its default, with no conversion: after
// setInt 42, getFloat gives 7.5f and not 42. The last write decides both value and type, so a
// float 2.5 over an int 3 makes getInt return 7. The s suffix on "a\0b" keeps all three
// characters; a plain literal would end at the NUL.
std::vector<TypedCase> typedCases() {
  using namespace std::string_literals;
  return {
      {"missing", [](Settings&) {}, false, 7, 7.5f, "d"},
      {"int", [](Settings& s) { s.setInt("k", 42); }, true, 42, 7.5f, "d"},
      {"int min", [](Settings& s) { s.setInt("k", INT32_MIN); }, true, INT32_MIN, 7.5f, "d"},
      {"int max", [](Settings& s) { s.setInt("k", INT32_MAX); }, true, INT32_MAX, 7.5f, "d"},
      {"float", [](Settings& s) { s.setFloat("k", 0.1f); }, true, 7, 0.1f, "d"},
      {"float -0", [](Settings& s) { s.setFloat("k", -0.f); }, true, 7, -0.f, "d"},
      {"float max", [](Settings& s) { s.setFloat("k", FLT_MAX); }, true, 7, FLT_MAX, "d"},
      {"float denormal", [](Settings& s) { s.setFloat("k", FLT_TRUE_MIN); }, true, 7, FLT_TRUE_MIN,
       "d"},
      {"float -inf", [](Settings& s) { s.setFloat("k", -kInf); }, true, 7, -kInf, "d"},
      {"float NaN", [](Settings& s) { s.setFloat("k", kNaN); }, true, 7, kNaN, "d"},
      {"string", [](Settings& s) { s.setString("k", "hello"); }, true, 7, 7.5f, "hello"},
      {"empty string", [](Settings& s) { s.setString("k", ""); }, true, 7, 7.5f, ""},
      {"string with NUL", [](Settings& s) { s.setString("k", "a\0b"s); }, true, 7, 7.5f, "a\0b"s},
      {"numeric string stays a string", [](Settings& s) { s.setString("k", "42"); }, true, 7, 7.5f,
       "42"},
      {"float over int", [](Settings& s) { s.setInt("k", 3), s.setFloat("k", 2.5f); }, true, 7,
       2.5f, "d"},
      {"int over float", [](Settings& s) { s.setFloat("k", 2.5f), s.setInt("k", 3); }, true, 3,
       7.5f, "d"},
      {"deleted", [](Settings& s) { s.setInt("k", 3), s.deleteKey("k"); }, false, 7, 7.5f, "d"},
      {"deleted then set",
       [](Settings& s) { s.setInt("k", 3), s.deleteKey("k"), s.setInt("k", 4); }, true, 4, 7.5f,
       "d"},
  };
}

void expectCase(const Settings& s, const TypedCase& c) {
  EXPECT_EQ(s.hasKey("k"), c.has);
  EXPECT_EQ(s.getInt("k", 7), c.asInt);
  EXPECT_EQ(bits(s.getFloat("k", 7.5f)), bits(c.asFloat)) << s.getFloat("k", 7.5f);
  EXPECT_EQ(s.getString("k", "d"), c.asString);
}

TEST(Settings, TypedValuesRoundTripInMemoryAndThroughTheFile) {
  TempDir dir;
  int n = 0;
  for (const TypedCase& c : typedCases()) {
    SCOPED_TRACE(c.name);
    // An empty path gives a store without a file. Its commit still reports success, and the values
    // must read the same before and after it.
    Settings memory({});
    c.write(memory);
    expectCase(memory, c);
    EXPECT_TRUE(memory.commit());
    expectCase(memory, c);

    const auto file = dir / ("case" + std::to_string(n++) + ".db");
    {
      Settings s(file);
      // Committing another key first makes the case's write a second commit to an existing store.
      // The later check that "other" is still 1 shows that writing or deleting "k" leaves its
      // neighbour alone.
      s.setInt("other", 1);
      ASSERT_TRUE(s.commit());
      c.write(s);
      ASSERT_TRUE(s.commit());
    }
    LogCapture log;
    Settings reopened(file, log.sink());
    expectCase(reopened, c);
    EXPECT_EQ(reopened.getInt("other"), 1);
    EXPECT_EQ(log.all(), "");
  }
}

TEST(Settings, DefaultsWithoutExplicitArgumentAreZero) {
  Settings s({});
  EXPECT_EQ(s.getInt("missing"), 0);
  EXPECT_EQ(s.getFloat("missing"), 0.f);
  EXPECT_EQ(s.getString("missing"), "");
  EXPECT_FALSE(s.dirty());
}

TEST(Settings, CommittedValuesAreOnDiskAndPendingOnesAreNot) {
  TempDir dir;
  const auto file = dir / "settings.db";
  {
    Settings writer(file);
    EXPECT_TRUE(writer.persistent());
    writer.setInt("a", 1);
    writer.setFloat("b", 2.5f);
    EXPECT_TRUE(writer.dirty());
    ASSERT_TRUE(writer.commit());
    EXPECT_FALSE(writer.dirty());
    EXPECT_TRUE(writer.commit());  // Nothing changed: still fine.

    // Changes, removes and adds a key without committing. Until the next commit the file must
    // still hold a = 1, b = 2.5 and no c.
    writer.setInt("a", 2);
    writer.deleteKey("b");
    writer.setInt("c", 3);
    EXPECT_TRUE(writer.dirty());
    {
      // Another reader of the same file sees only what was committed.
      Settings reader(file);
      EXPECT_EQ(reader.getInt("a"), 1);
      EXPECT_EQ(reader.getFloat("b"), 2.5f);
      EXPECT_FALSE(reader.hasKey("c"));
    }
    // Leaving scope commits the rest.
  }
  Settings reopened(file);
  EXPECT_EQ(reopened.getInt("a"), 2);
  EXPECT_FALSE(reopened.hasKey("b"));
  EXPECT_EQ(reopened.getInt("c"), 3);
}

TEST(Settings, SettingTheStoredValueAgainChangesNothing) {
  Settings s({});
  s.setInt("i", 1);
  s.setFloat("f", kNaN);
  s.setString("s", "x");
  ASSERT_TRUE(s.commit());
  s.setInt("i", 1);
  // A store that compared with == would see NaN as changed on each set and be dirty again here, so
  // equal NaN bits have to count as the same value.
  s.setFloat("f", kNaN);
  s.setString("s", "x");
  s.deleteKey("never set");
  EXPECT_FALSE(s.dirty());
  s.setFloat("i", 1.f);  // Same number, other type: a change.
  EXPECT_TRUE(s.dirty());
}

TEST(Settings, DeleteAllEmptiesTheFile) {
  TempDir dir;
  const auto file = dir / "settings.db";
  {
    Settings s(file);
    for (int i = 0; i < 50; ++i) s.setInt("key" + std::to_string(i), i);
    s.setString("name", "x");
    ASSERT_TRUE(s.commit());
  }
  {
    Settings s(file);
    ASSERT_EQ(s.entries().size(), 51u);
    s.deleteAll();
    EXPECT_FALSE(s.hasKey("key1"));
    EXPECT_TRUE(s.entries().empty());
    ASSERT_TRUE(s.commit());
  }
  {
    Settings s(file);
    EXPECT_TRUE(s.entries().empty());
    // A key set after deleteAll in the same commit survives it.
    s.setInt("old", 1);
    ASSERT_TRUE(s.commit());
    // Here "old" is already in the file, so the commit has to clear the table before it writes
    // "new"; the other way round both would be lost.
    s.deleteAll();
    s.setInt("new", 2);
    ASSERT_TRUE(s.commit());
  }
  Settings s(file);
  ASSERT_EQ(s.entries().size(), 1u);
  EXPECT_EQ(s.getInt("new"), 2);
}

TEST(Settings, HostileKeysAreStoredAsData) {
  using namespace std::string_literals;
  // Each key must come back as its own entry, so quotes, SQL text, wildcards and parameter markers
  // have to be taken literally. Cut at the NUL, the two "nul" keys would become one and the count
  // would be 11 instead of 12.
  const std::vector<std::string> keys = {
      "",
      "'",
      "\"",
      "'; DROP TABLE settings; --",
      "x') ; DELETE FROM settings; --",
      "?1",
      "%_*",
      "nul\0inside"s,
      "nul\0insidf"s,  // Differs only after the NUL.
      "\xff\xfe not utf-8",
      "ünïcødé ключ 鍵",
      std::string(10000, 'k'),
  };
  TempDir dir;
  const auto file = dir / "settings.db";
  {
    Settings s(file);
    for (std::size_t i = 0; i < keys.size(); ++i) s.setInt(keys[i], static_cast<int>(i) + 100);
    ASSERT_TRUE(s.commit());
  }
  Settings s(file);
  EXPECT_EQ(s.entries().size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s.getInt(keys[i]), static_cast<int>(i) + 100);
  }
  EXPECT_EQ(query(file, "SELECT count(*) FROM settings"),
            std::vector<std::string>{std::to_string(keys.size())});
}

TEST(Settings, EntriesAndJsonListValuesSortedByKey) {
  Settings s({});
  s.setString("c", "x");
  s.setInt("b", 2);
  s.setFloat("a", 1.5f);
  const auto entries = s.entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].key, "a");
  EXPECT_EQ(entries[0].type, Settings::Type::Float);
  EXPECT_EQ(entries[0].floatValue, 1.5f);
  EXPECT_EQ(entries[1].key, "b");
  EXPECT_EQ(entries[1].type, Settings::Type::Int);
  EXPECT_EQ(entries[1].intValue, 2);
  EXPECT_EQ(entries[2].key, "c");
  EXPECT_EQ(entries[2].type, Settings::Type::String);
  EXPECT_EQ(entries[2].stringValue, "x");
  EXPECT_EQ(s.toJson().dump(), R"({"a":1.5,"b":2,"c":"x"})");
}

TEST(Settings, FailedCommitKeepsChangesAndRetries) {
  TempDir dir;
  const auto file = dir / "settings.db";
  LogCapture log;
  Settings s(file, log.sink());
  s.setInt("x", 1);
  ASSERT_TRUE(s.commit());

  // Another connection holds the write lock, as a second copy of the game would.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's write lock at once. A plain BEGIN would take it only at its
  // first write, and the commits below would not be blocked.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  s.setInt("x", 5);
  s.deleteAll();
  s.setInt("y", 6);
  EXPECT_FALSE(s.commit());
  EXPECT_FALSE(s.commit());
  EXPECT_TRUE(s.dirty());
  EXPECT_EQ(s.getInt("y"), 6);
  ASSERT_EQ(log.lines.size(), 1u) << log.all();  // One line for the whole run of failures.
  EXPECT_NE(log.lines[0].find("could not save"), std::string::npos) << log.all();

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(s.commit());
  EXPECT_FALSE(s.dirty());
  ASSERT_EQ(log.lines.size(), 2u) << log.all();
  EXPECT_NE(log.lines[1].find("again"), std::string::npos) << log.all();

  Settings reopened(file);
  EXPECT_FALSE(reopened.hasKey("x"));
  EXPECT_EQ(reopened.getInt("y"), 6);
}

TEST(Settings, UnusableLocationIsReportedAndNotTreatedAsSaved) {
  TempDir dir;
  LogCapture log;
  // A directory where the file should be: nothing can be opened, nothing must be renamed.
  const auto file = dir / "settings.db";
  std::filesystem::create_directory(file);
  Settings s(file, log.sink());
  EXPECT_FALSE(s.persistent());
  ASSERT_EQ(log.lines.size(), 1u) << log.all();
  EXPECT_NE(log.lines[0].find("cannot use"), std::string::npos) << log.all();
  s.setInt("x", 1);
  // Without a usable file the store still works in memory, but unlike a store created with an
  // empty path, its commit returns false and the changes stay dirty.
  EXPECT_EQ(s.getInt("x"), 1);
  EXPECT_FALSE(s.commit());
  EXPECT_TRUE(s.dirty());
  EXPECT_TRUE(std::filesystem::is_directory(file));
}

// Bad files: each is renamed aside with a log line, and a fresh store works in its place.
struct BadFile {
  const char* name;
  // Writes the bad file at `file` (and whatever goes with it) in `dir`.
  std::function<void(const TempDir& dir, const std::filesystem::path& file)> make;
};

std::string randomBytes(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(rng());
  return bytes;
}

// The store files renamed aside in dir (not their logs).
std::vector<std::filesystem::path> filesMovedAside(const TempDir& dir) {
  std::vector<std::filesystem::path> found;
  for (const auto& f : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = f.path().filename().string();
    if (name.starts_with("settings.db.corrupt-") && !name.ends_with("-wal")) {
      found.push_back(f.path());
    }
  }
  return found;
}

std::vector<BadFile> badFiles() {
  return {
      {"random bytes",
       [](const TempDir&, const auto& file) { writeFile(file, randomBytes(8192, 1)); }},
      {"another program's database",
       [](const TempDir&, const auto& file) {
         query(file,
               "CREATE TABLE players(name TEXT, score INTEGER);"
               "INSERT INTO players VALUES('ann', 3);");
       }},
      {"a store of a newer format",
       [](const TempDir&, const auto& file) {
         {
           Settings s(file);
           s.setInt("kept", 1);
         }
         // The store above is committed by its destructor, so its scope has to end before the
         // version is changed in the file.
         query(file, "PRAGMA user_version = 9");
       }},
      {"another program's database with its unwritten log",
       [](const TempDir& dir, const auto& file) {
         // Copied while its writer is open, so the rows live only in the write-ahead log,
         // which has to go aside with the file.
         const auto donor = dir / "donor.db";
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(donor.c_str(), &db), SQLITE_OK);
         sqlite3_exec(db,
                      "PRAGMA journal_mode = WAL; CREATE TABLE players(name TEXT);"
                      "INSERT INTO players VALUES('ann');",
                      nullptr, nullptr, nullptr);
         std::filesystem::copy_file(donor, file);
         std::filesystem::copy_file(donor.string() + "-wal", file.string() + "-wal");
         // The copies have to come before this close: when the last connection to a database
         // closes, SQLite moves the log's content into the main file and deletes the log.
         sqlite3_close(db);
         std::filesystem::remove(donor);
       }},
  };
}

TEST(Settings, UnreadableFileIsMovedAsideAndAFreshStoreStarts) {
  for (const BadFile& bad : badFiles()) {
    SCOPED_TRACE(bad.name);
    TempDir dir;
    const auto file = dir / "settings.db";
    bad.make(dir, file);
    // A failed ASSERT inside a make function only leaves that function, so it is checked here
    // before the test goes on with a half-made file.
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const std::string original = readFile(file);
    const bool hadLog = std::filesystem::exists(file.string() + "-wal");

    LogCapture log;
    {
      Settings s(file, log.sink());
      EXPECT_TRUE(s.persistent());
      EXPECT_TRUE(s.entries().empty());
      s.setInt("fresh", 9);
      EXPECT_TRUE(s.commit());
    }
    ASSERT_EQ(log.lines.size(), 1u) << log.all();
    EXPECT_NE(log.lines[0].find("moved it to"), std::string::npos) << log.all();

    const std::vector<std::filesystem::path> aside = filesMovedAside(dir);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(log.lines[0].find(aside[0].string()), std::string::npos) << log.all();
    // Compared with == inside EXPECT_TRUE, so a mismatch prints the short message and not
    // kilobytes of binary data. It has to run before the query below, because opening the database
    // through SQLite may itself write to it.
    EXPECT_TRUE(readFile(aside[0]) == original) << "the bad file was changed";
    if (hadLog) {
      // The log went aside with its file, which still reads whole there.
      EXPECT_TRUE(std::filesystem::exists(aside[0].string() + "-wal"));
      // SQLite looks for the log under the database's own name plus "-wal", so the row can be
      // found only if both were renamed alike.
      EXPECT_EQ(query(aside[0], "SELECT name FROM players"), std::vector<std::string>{"ann"});
    }

    LogCapture again;
    Settings s(file, again.sink());
    EXPECT_EQ(again.all(), "");
    ASSERT_EQ(s.entries().size(), 1u);
    EXPECT_EQ(s.getInt("fresh"), 9);
    EXPECT_EQ(query(file, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
  }
}

// A damaged store of ours is salvaged: every row that reads survives in a rebuilt store, rows
// that do not read as settings are set aside in it, and the damaged file is kept beside it.
struct DamagedStore {
  const char* name;
  int keys;  // written as "key<i>" -> 100 bytes of "value..."
  // Damages the committed, closed store.
  std::function<void(const std::filesystem::path& file)> damage;
  bool everyKeySurvives;           // false: the rows on the damaged page are lost
  std::vector<std::string> aside;  // keys expected in settings_aside
};

// Zero padding makes the text order of the keys match their numbers: key00009 sorts before
// key00010, whereas key9 would sort after key10. The text takes 8 characters plus the NUL for
// numbers up to 99999.
std::string keyName(int i) {
  char text[16];
  std::snprintf(text, sizeof text, "key%05d", i);
  return text;
}

std::vector<DamagedStore> damagedStores() {
  return {
      {"a row of an unknown type",
       50,
       [](const auto& file) {
         query(file,
               "PRAGMA ignore_check_constraints = 1;"
               "INSERT INTO settings(key, type, value) VALUES('alien', 9, x'00ff')");
       },
       true,
       {"alien"}},
      {"a row of an unknown type and a row of the wrong storage",
       50,
       [](const auto& file) {
         // key00007 keeps its text value but now claims type 1, so it has to be set aside with
         // "alien". That leaves 49 of the 50 keys, which is why everyKeySurvives is false.
         query(file,
               "PRAGMA ignore_check_constraints = 1;"
               "INSERT INTO settings(key, type, value) VALUES('alien', 4, 'x');"
               "UPDATE settings SET type = 1 WHERE key = 'key00007'");
       },
       false,
       {"alien", "key00007"}},
      {"a damaged page",
       2000,
       [](const auto& file) {
         std::string bytes = readFile(file);
         // 2000 values of 100 bytes need at least 200,000 bytes, above this bound of 163,840, so
         // the middle page falls well inside the stored rows.
         ASSERT_GT(bytes.size(), 40 * 4096u);
         // A leaf page in the middle of the table.
         const std::size_t page = bytes.size() / 4096 / 2;
         // In a file of 60 pages, page is 30 and bytes 122,880 to 126,975 are overwritten. The
         // replacement has the same length, so the file size and the other pages stay as they
         // were.
         bytes.replace(page * 4096, 4096, randomBytes(4096, 3));
         writeFile(file, bytes);
       },
       false,
       {}},
  };
}

TEST(Settings, DamagedStoreKeepsEveryReadableRowAndTheDamagedFile) {
  for (const DamagedStore& c : damagedStores()) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const auto file = dir / "settings.db";
    const std::string value(100, 'v');
    {
      Settings s(file);
      for (int i = 0; i < c.keys; ++i) s.setString(keyName(i), value);
    }
    c.damage(file);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const std::string damaged = readFile(file);

    LogCapture log;
    int survivors = 0;
    {
      Settings s(file, log.sink());
      EXPECT_TRUE(s.persistent());
      // Adds 1 for a key whose value came back whole and 0 for a lost one, which reads as the
      // default "".
      for (int i = 0; i < c.keys; ++i) survivors += s.getString(keyName(i)) == value;
      // The first and the last rows are read from either end of the table.
      EXPECT_EQ(s.getString(keyName(0)), value);
      EXPECT_EQ(s.getString(keyName(c.keys - 1)), value);
      s.setInt("after", 1);
    }
    if (c.everyKeySurvives) {
      EXPECT_EQ(survivors, c.keys);
    } else {
      // At least nine tenths must be saved, 1800 of 2000 or 45 of 50, and at least one key must be
      // missing, or the damage did not hit a row.
      EXPECT_GE(survivors, c.keys * 9 / 10);
      EXPECT_LT(survivors, c.keys);
    }
    ASSERT_EQ(log.lines.size(), 1u) << log.all();
    EXPECT_NE(log.lines[0].find("recovered " + std::to_string(survivors) + " settings"),
              std::string::npos)
        << log.all();

    // The damaged file is kept, unchanged, beside the rebuilt store.
    const std::vector<std::filesystem::path> kept = filesMovedAside(dir);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(log.lines[0].find(kept[0].string()), std::string::npos) << log.all();
    EXPECT_TRUE(readFile(kept[0]) == damaged) << "the damaged file was changed";

    // The rebuilt store opens cleanly, with the salvaged rows, the new one and the rows set aside.
    LogCapture again;
    Settings s(file, again.sink());
    EXPECT_EQ(again.all(), "");
    EXPECT_EQ(static_cast<int>(s.entries().size()), survivors + 1);
    EXPECT_EQ(s.getInt("after"), 1);
    EXPECT_EQ(query(file, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    // Multiplying by the bool switches the check off where no key names are listed: with an empty
    // aside both sides are 0, however many rows the query returns. With one name listed, the query
    // must return one row.
    EXPECT_EQ(query(file, "SELECT CAST(key AS TEXT) FROM settings_aside ORDER BY 1").size() *
                  !c.aside.empty(),
              c.aside.size());
    if (!c.aside.empty()) {
      EXPECT_EQ(query(file, "SELECT CAST(key AS TEXT) FROM settings_aside ORDER BY 1"), c.aside);
    }
  }
}

}  // namespace
