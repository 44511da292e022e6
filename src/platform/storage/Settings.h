#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The game's persistent key-value store: typed values (32-bit int, 32-bit float, and strings for
// the engine's own use) held in memory and written to a SQLite file by commit(), one transaction
// per call. A killed process keeps everything committed and never leaves a damaged file.
//
// A damaged store (a bad page, a row of a type this version does not know) is salvaged: every row
// that can still be read is kept, rows that cannot be read as settings go to the table
// settings_aside of the rebuilt store, and the damaged file is kept beside it (all logged). Only a
// file that SQLite cannot open, or that is not a settings store of this format, is renamed aside
// whole and the store starts empty.
//
// Values are typed as they were set: getInt of a key holding a float returns the default, and so
// on. Keys are arbitrary byte strings. Main thread only.
class Settings {
 public:
  enum class Type { Int = 1, Float = 2, String = 3 };

  struct Entry {
    std::string key;
    Type type = Type::Int;
    int intValue = 0;
    float floatValue = 0.f;
    std::string stringValue;
  };

  using Log = std::function<void(const std::string&)>;

  // Opens or creates the store at `file`; an empty path keeps it in memory only. Never throws on
  // a bad or unreadable file: problems are reported through `log` (stderr when empty).
  explicit Settings(std::filesystem::path file, Log log = {});
  // Commits what is still pending, so an orderly shutdown loses nothing.
  ~Settings();

  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  int getInt(std::string_view key, int def = 0) const;
  float getFloat(std::string_view key, float def = 0.f) const;
  std::string getString(std::string_view key, std::string_view def = {}) const;
  bool hasKey(std::string_view key) const;

  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);
  void deleteKey(std::string_view key);
  void deleteAll();

  // Writes every pending change in one transaction. Returns true at once when nothing changed.
  // On failure returns false, logs (once per run of failures) and keeps the changes pending, so a
  // later call retries them.
  bool commit();
  bool dirty() const { return clearAll_ || !pending_.empty(); }

  // True when values reach a file (false for an in-memory store or when the file is unusable).
  bool persistent() const { return db_ != nullptr; }
  const std::filesystem::path& file() const { return file_; }

  // Every stored value, sorted by key.
  std::vector<Entry> entries() const;
  // {"key": value, ...}. Keys and strings are raw bytes: dump with error_handler_t::replace if
  // they may not be UTF-8.
  nlohmann::json toJson() const;

 private:
  using Value = std::variant<int, float, std::string>;

  struct DbClose {
    void operator()(sqlite3* db) const;
  };
  struct StmtFinalize {
    void operator()(sqlite3_stmt* stmt) const;
  };
  using Db = std::unique_ptr<sqlite3, DbClose>;
  using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

  // Ok; NotOurs: not a settings store SQLite can read; Damaged: ours, but failing its integrity
  // check; Failed: the file cannot be used at all (no access, no space).
  enum class OpenResult { Ok, NotOurs, Damaged, Failed };
  struct Statements {
    Stmt select, upsert, erase, eraseAll;
  };
  // A row that is not a readable setting, kept as SQLite gave it.
  struct RawRow {
    std::string key;
    long long type = 0;
    int storage = 0;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL
    long long integer = 0;
    double real = 0;
    std::string bytes;
  };
  using Values = std::map<std::string, Value, std::less<>>;

  void open();
  // The steps of opening: connect, check what the file is, set it up, prepare, read.
  OpenResult tryOpen(std::string& why);
  OpenResult connect(Db& db, int flags, std::string& why);
  OpenResult checkStore(sqlite3* db, bool& fresh, std::string& why);
  OpenResult configure(sqlite3* db, bool fresh, std::string& why);
  OpenResult prepareStatements(sqlite3* db, Statements& out, std::string& why);
  // Steps the select to its end (or its first error, whose code it returns; SQLITE_DONE when
  // whole): settings go to values, other rows are counted and kept in `unreadable` when given.
  int readRows(sqlite3_stmt* select, Values& values, std::vector<RawRow>* unreadable, int& skipped);
  // Rebuilds a damaged store from the rows that can still be read.
  void salvage(const std::string& why);
  bool writeAside(const std::vector<RawRow>& rows, std::string& why);
  bool moveAside(std::string& asideName);
  bool writePending(std::string& why);
  void set(std::string_view key, Value value);
  void logLine(const std::string& line) const;

  std::filesystem::path file_;
  Log log_;
  // Statements are declared after the connection so they are finalized before it closes.
  Db db_;
  Stmt upsert_;
  Stmt erase_;
  Stmt eraseAll_;

  Values values_;
  // Changes not yet on disk: a value to write, or nullopt for a deleted key. A pending deleteAll
  // is applied before them.
  std::map<std::string, std::optional<Value>, std::less<>> pending_;
  bool clearAll_ = false;
  int failedCommits_ = 0;
};

}  // namespace platform
