/*
 * Loads a whole key-value table from SQLite into memory once, answers reads from there, and writes
 * back only what changed. The constructor opens the file in stages (connect, identify, configure,
 * prepare, read), and the stage that fails decides whether the file is left alone, renamed aside
 * or salvaged. Setters change values_ and record the same change in pending_; commit() replays
 * clearAll_ and then pending_ in one transaction and forgets them once it has succeeded. When a
 * named file could not be opened, reads and setters still work in memory while commit() keeps
 * failing.
 */
#include "platform/storage/Settings.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <limits>
#include <system_error>

#include "platform/storage/DataFolder.h"

namespace platform {

namespace {

// Marks the file as ours in the SQLite header, so another program's database is never mistaken
// for a settings store.
constexpr int kApplicationId = 0x53484C4E;  // "SHLN"
// Stored as user_version. checkStore() accepts exactly this number, so raising it without adding a
// migration there makes existing stores count as NotOurs and be moved aside.
constexpr int kSchemaVersion = 1;
// A second copy of the game holding the write lock makes a commit wait at most this long; the
// changes stay pending and the next frame retries.
constexpr int kBusyTimeoutMs = 50;

// The table and both header marks go in under one transaction, so a process killed halfway leaves
// a file that still counts as fresh. The CHECK list matches Settings::Type. The value column has
// no declared type, so SQLite keeps the storage class it was bound with, which readRows() checks.
std::string createSchemaSql() {
  return "BEGIN IMMEDIATE;"
         "CREATE TABLE IF NOT EXISTS settings("
         "  key TEXT PRIMARY KEY NOT NULL,"
         "  type INTEGER NOT NULL CHECK(type IN (1, 2, 3)),"
         "  value"
         ") WITHOUT ROWID;"
         "PRAGMA application_id = " +
         std::to_string(kApplicationId) +
         ";PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";COMMIT;";
}

// The low byte of an extended result code is the primary code: SQLITE_CORRUPT_INDEX is 779, and
// 779 & 0xff is 11, SQLITE_CORRUPT.
bool isCorruption(int rc) {
  rc &= 0xff;
  return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

std::string errorText(sqlite3* db, int rc) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return text + " (code " + std::to_string(rc) + ")";
}

int exec(sqlite3* db, const char* sql, std::string& why) {
  char* message = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    why = message ? std::string(message) + " (code " + std::to_string(rc) + ")" : errorText(db, rc);
  }
  sqlite3_free(message);
  return rc;
}

// Runs a statement of one row and one column; `out` gets the column as text.
int queryText(sqlite3* db, const char* sql, std::string& out, std::string& why) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
      out = text ? text : "";
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      out.clear();
      rc = SQLITE_OK;
    }
  }
  if (rc != SQLITE_OK) why = errorText(db, rc);
  sqlite3_finalize(raw);
  return rc;
}

int queryInt(sqlite3* db, const char* sql, long long& out, std::string& why) {
  std::string text;
  int rc = queryText(db, sql, text, why);
  if (rc == SQLITE_OK) out = std::strtoll(text.c_str(), nullptr, 10);
  return rc;
}

// Steps a write statement once and rearms it for the next use.
int stepOnce(sqlite3_stmt* stmt) {
  int rc = sqlite3_step(stmt);
  // The reset must come before the next bind, since SQLite refuses to bind to a statement still in
  // progress. Clearing the bindings drops the SQLITE_STATIC pointers, so none outlives the
  // caller's strings.
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Commits the open transaction when everything in it went well (rc is SQLITE_OK), else rolls it
// back; false (with `why`) when nothing was committed.
bool finishTransaction(sqlite3* db, int rc, std::string& why) {
  if (rc == SQLITE_OK) rc = exec(db, "COMMIT", why);
  if (rc == SQLITE_OK) return true;
  // A failed step arrives with only its code, so the text is fetched here, before ROLLBACK can
  // replace it.
  if (why.empty()) why = errorText(db, rc);
  // SQLite rolls back by itself on some errors, such as a full disk, while a COMMIT refused as
  // busy leaves the transaction open. Autocommit being off shows that one is still open; left so,
  // the next BEGIN would fail.
  if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

bool sameValue(const std::variant<int, float, std::string>& a,
               const std::variant<int, float, std::string>& b) {
  if (a.index() != b.index()) return false;
  // Floats compare by bits, so NaN equals itself and -0 differs from +0.
  if (const float* fa = std::get_if<float>(&a)) {
    return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  }
  return a == b;
}

// UTC without colons or spaces, fit for a file name. It has one-second resolution, which is why
// moveAside() also tries numbered names.
std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

std::filesystem::path withSuffix(const std::filesystem::path& path, std::string_view suffix) {
  std::filesystem::path result = path;
  result += std::string(suffix);
  return result;
}

}  // namespace

// sqlite3_close() refuses to close while statements are unfinalized and leaves the connection
// open, so every Stmt must be destroyed before its Db.
void Settings::DbClose::operator()(sqlite3* db) const {
  sqlite3_close(db);
}
void Settings::StmtFinalize::operator()(sqlite3_stmt* stmt) const {
  sqlite3_finalize(stmt);
}

Settings::Settings(std::filesystem::path file, Log log)
    : file_(std::move(file)), log_(std::move(log)) {
  open();
}

Settings::~Settings() {
  try {
    if (db_ && dirty()) commit();
  } catch (...) {
    // A throwing log callback must not escape a destructor.
  }
}

void Settings::open() {
  if (file_.empty()) return;
  std::string why;
  const OpenResult result = tryOpen(why);
  if (result == OpenResult::Ok) return;
  // Failed covers causes that may pass, such as a lock or missing access, so the file stays where
  // it is and values_ stays empty for this run.
  if (result == OpenResult::Failed) {
    logLine("cannot use " + file_.string() + ": " + why + "; changes will not be saved");
    return;
  }
  if (result == OpenResult::Damaged) {
    salvage(why);
    return;
  }
  std::string aside;
  if (!moveAside(aside)) {
    logLine(file_.string() + " is not a readable settings store (" + why +
            ") and could not be moved aside: " + aside + "; changes will not be saved");
    return;
  }
  logLine(file_.string() + " is not a readable settings store (" + why + "); moved it to " + aside +
          " and started with empty settings");
  values_.clear();
  if (tryOpen(why) != OpenResult::Ok) {
    db_.reset();
    logLine("cannot create " + file_.string() + ": " + why + "; changes will not be saved");
  }
}

// Works on locals and moves them into the members only when every stage has passed, so a failed
// attempt changes neither values_ nor db_ and can be repeated. Declaring db before statements
// means an early return finalizes the statements first.
Settings::OpenResult Settings::tryOpen(std::string& why) {
  Db db;
  bool fresh = false;
  Statements statements;
  OpenResult result = connect(db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, why);
  if (result == OpenResult::Ok) result = checkStore(db.get(), fresh, why);
  if (result == OpenResult::Ok) result = configure(db.get(), fresh, why);
  if (result == OpenResult::Ok) result = prepareStatements(db.get(), statements, why);
  if (result != OpenResult::Ok) return result;

  Values loaded;
  int skipped = 0;
  const int rc = readRows(statements.select.get(), loaded, nullptr, skipped);
  if (rc != SQLITE_DONE) {
    why = errorText(db.get(), rc);
    // Pages that pass the integrity check but fail to read: salvage what reads.
    return isCorruption(rc) ? OpenResult::Damaged : OpenResult::Failed;
  }
  if (skipped > 0) {
    logLine(file_.string() + ": ignored " + std::to_string(skipped) + " malformed entries");
  }

  values_ = std::move(loaded);
  // Statements are finalized before the connection closes (members are declared in that order).
  db_ = std::move(db);
  upsert_ = std::move(statements.upsert);
  erase_ = std::move(statements.erase);
  eraseAll_ = std::move(statements.eraseAll);
  return OpenResult::Ok;
}

Settings::OpenResult Settings::connect(Db& db, int flags, std::string& why) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file_.c_str(), &raw, flags, nullptr);
  db.reset(raw);  // SQLite may hand out a handle even when opening fails; it must be closed.
  if (rc != SQLITE_OK) {
    why = errorText(raw, rc);
    return OpenResult::Failed;
  }
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  // Until the file is known to be ours, closing must not fold a write-ahead log into it.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  return OpenResult::Ok;
}

// Identity is judged before damage: a foreign file with bad pages is NotOurs, while only a store
// carrying our application id and version can be Damaged and salvaged.
Settings::OpenResult Settings::checkStore(sqlite3* db, bool& fresh, std::string& why) {
  auto failure = [](int rc) { return isCorruption(rc) ? OpenResult::NotOurs : OpenResult::Failed; };
  // Reading the header and every page tells a damaged or foreign file apart from a good one.
  std::string check, headerWhy;
  // Damage is normally reported as a row of text with rc still SQLITE_OK, so the verdict waits in
  // check until the header has been read. queryText() keeps just the first problem listed.
  int rc = queryText(db, "PRAGMA integrity_check", check, why);
  if (rc != SQLITE_OK) return failure(rc);
  long long appId = 0, version = 0, objects = 0;
  if ((rc = queryInt(db, "PRAGMA application_id", appId, headerWhy)) != SQLITE_OK ||
      (rc = queryInt(db, "PRAGMA user_version", version, headerWhy)) != SQLITE_OK ||
      (rc = queryInt(db, "SELECT count(*) FROM sqlite_schema", objects, headerWhy)) != SQLITE_OK) {
    why = headerWhy;
    return failure(rc);
  }
  // A newly created file has zero in both header fields and no schema objects. All three are
  // required, because another program's database may also have an application id of 0 but will
  // normally have tables.
  fresh = appId == 0 && version == 0 && objects == 0;
  if (!fresh && appId != kApplicationId) {
    why = "not a settings database (application id " + std::to_string(appId) + ")";
    return OpenResult::NotOurs;
  }
  if (!fresh && version != kSchemaVersion) {
    why = "unknown settings format version " + std::to_string(version);
    return OpenResult::NotOurs;
  }
  if (check != "ok") {
    // Our store, but damaged: what still reads is worth more than an empty store.
    why = "integrity check: " + check;
    return OpenResult::Damaged;
  }
  return OpenResult::Ok;
}

Settings::OpenResult Settings::configure(sqlite3* db, bool fresh, std::string& why) {
  auto failure = [](int rc) { return isCorruption(rc) ? OpenResult::NotOurs : OpenResult::Failed; };
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  // WAL keeps committed transactions intact whatever instant the process dies at. NORMAL
  // synchronisation (no fsync per commit) loses nothing when the process is killed, only on a
  // power cut, and then just the last transactions; an fsync every frame would wear phone flash.
  std::string mode;
  int rc = queryText(db, "PRAGMA journal_mode = WAL", mode, why);
  if (rc != SQLITE_OK) return failure(rc);
  if (mode != "wal") logLine(file_.string() + ": journal mode is " + mode + ", not wal");
  if ((rc = exec(db, "PRAGMA synchronous = NORMAL", why)) != SQLITE_OK) return failure(rc);
  if (fresh && (rc = exec(db, createSchemaSql().c_str(), why)) != SQLITE_OK) {
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return failure(rc);
  }
  return OpenResult::Ok;
}

Settings::OpenResult Settings::prepareStatements(sqlite3* db, Statements& out, std::string& why) {
  auto prepare = [&](const char* sql, Stmt& stmt) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    stmt.reset(raw);
    if (rc != SQLITE_OK) why = errorText(db, rc);
    return rc;
  };
  int rc = SQLITE_OK;
  // Preparing compiles against the real schema, so a missing table or column shows up here as
  // SQLITE_ERROR. The || chain stops at the first failure with rc still holding its code.
  if ((rc = prepare("SELECT key, type, value FROM settings", out.select)) != SQLITE_OK ||
      (rc = prepare("INSERT OR REPLACE INTO settings(key, type, value) VALUES(?1, ?2, ?3)",
                    out.upsert)) != SQLITE_OK ||
      (rc = prepare("DELETE FROM settings WHERE key = ?1", out.erase)) != SQLITE_OK ||
      (rc = prepare("DELETE FROM settings", out.eraseAll)) != SQLITE_OK) {
    // Our header but no usable table: a damaged store.
    return (rc & 0xff) == SQLITE_ERROR || isCorruption(rc) ? OpenResult::NotOurs
                                                           : OpenResult::Failed;
  }
  return OpenResult::Ok;
}

// A row is accepted only when its type agrees with the storage class and range of its value.
// Accepted rows continue the loop; a break leads to the counting at the end. The key is moved only
// on acceptance, so a rejected row still has it for its RawRow.
int Settings::readRows(sqlite3_stmt* row, Values& values, std::vector<RawRow>* unreadable,
                       int& skipped) {
  int rc;
  while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    std::string key =
        keyText ? std::string(keyText, static_cast<std::size_t>(sqlite3_column_bytes(row, 0)))
                : std::string();
    // Taken before any other access to column 2, because reading it as another type may convert it
    // and make its reported type undefined.
    const int storage = sqlite3_column_type(row, 2);
    const long long type = sqlite3_column_int64(row, 1);
    if (keyText) {
      switch (static_cast<Type>(type)) {
        case Type::Int: {
          const sqlite3_int64 v = sqlite3_column_int64(row, 2);
          // A 64-bit value outside int is rejected rather than truncated: 2147483648 would
          // otherwise turn into -2147483648.
          if (storage == SQLITE_INTEGER && v >= std::numeric_limits<int>::min() &&
              v <= std::numeric_limits<int>::max()) {
            values[std::move(key)] = static_cast<int>(v);
            continue;
          }
          break;
        }
        case Type::Float: {
          // SQLite turns NaN into NULL, so NULL in a float row is NaN.
          if (storage == SQLITE_NULL) {
            values[std::move(key)] = std::numeric_limits<float>::quiet_NaN();
            continue;
          }
          const double v = sqlite3_column_double(row, 2);
          // Infinity converts to float exactly, but a finite double such as 1e39 is beyond FLT_MAX
          // (about 3.4e38) and its conversion would be undefined.
          if (storage == SQLITE_FLOAT && (std::isinf(v) || std::fabs(v) <= FLT_MAX)) {
            values[std::move(key)] = static_cast<float>(v);
            continue;
          }
          break;
        }
        case Type::String:
          if (storage == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
            values[std::move(key)] =
                std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 2)));
            continue;
          }
          break;
      }
    }
    ++skipped;
    if (!unreadable) continue;
    RawRow& raw = unreadable->emplace_back();
    raw.key = std::move(key);
    raw.type = type;
    raw.storage = storage;
    // Numbers are read before the blob, since asking for a blob converts a number to text. The
    // blob is fetched before its length, because that conversion decides what the length counts.
    raw.integer = sqlite3_column_int64(row, 2);
    raw.real = sqlite3_column_double(row, 2);
    const auto* blob = static_cast<const char*>(sqlite3_column_blob(row, 2));
    raw.bytes.assign(blob ? blob : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 2)));
  }
  return rc;
}

// Reads into memory, moves the damaged file away, creates a new store and writes the rows back, in
// that order. A failure to move, create or commit still leaves the recovered values usable in
// memory.
void Settings::salvage(const std::string& why) {
  // Read what still reads, from both ends of the table: a scan stops at the first bad page, so
  // the rows past it are reached by scanning backwards.
  Values recovered;
  std::vector<RawRow> unreadable;
  {
    // This scope closes the connection before moveAside() renames the file it has open.
    Db db;
    std::string ignored;
    if (connect(db, SQLITE_OPEN_READONLY, ignored) == OpenResult::Ok) {
      for (const char* sql : {"SELECT key, type, value FROM settings ORDER BY key",
                              "SELECT key, type, value FROM settings ORDER BY key DESC"}) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db.get(), sql, -1, &raw, nullptr) != SQLITE_OK) {
          sqlite3_finalize(raw);
          continue;
        }
        Stmt select(raw);
        Values values;
        std::vector<RawRow> rows;
        int skipped = 0;
        readRows(select.get(), values, &rows, skipped);
        // merge() adds just the keys not yet present. With rows a to z and a bad page holding m,
        // the first pass gives a to l and the second adds z down to n.
        recovered.merge(values);
        for (RawRow& r : rows) {
          const bool seen = std::any_of(unreadable.begin(), unreadable.end(),
                                        [&](const RawRow& u) { return u.key == r.key; });
          if (!seen) unreadable.push_back(std::move(r));
        }
      }
    }
  }

  std::string aside;
  if (!moveAside(aside)) {
    // Keep what was read for this run at least; nothing is written over the damaged file.
    values_ = std::move(recovered);
    logLine(file_.string() + " is damaged (" + why + ") and could not be moved aside: " + aside +
            "; changes will not be saved");
    return;
  }
  std::string openWhy;
  if (tryOpen(openWhy) != OpenResult::Ok) {
    db_.reset();
    values_ = std::move(recovered);
    logLine(file_.string() + " is damaged (" + why + "); kept it as " + aside +
            " but cannot create a new one: " + openWhy + "; changes will not be saved");
    return;
  }
  // tryOpen() has just replaced values_ with the new, empty table, so set() finds each key missing
  // and queues it for writing. The keys stay in recovered, whose size is logged below.
  for (auto& [key, value] : recovered) set(key, std::move(value));
  std::string writeWhy;
  if (!commit() || !writeAside(unreadable, writeWhy)) {
    logLine(file_.string() + ": could not write the recovered settings yet: " + writeWhy);
  }
  logLine(file_.string() + " was damaged (" + why + "); kept it as " + aside + ", recovered " +
          std::to_string(recovered.size()) + " settings" +
          (unreadable.empty() ? std::string()
                              : " and set " + std::to_string(unreadable.size()) +
                                    " unreadable rows aside in its table settings_aside"));
}

// Keeps each rejected value in its original storage class; the columns other than found have no
// declared type, so SQLite converts nothing.
bool Settings::writeAside(const std::vector<RawRow>& rows, std::string& why) {
  if (rows.empty()) return true;
  sqlite3* db = db_.get();
  if (exec(db,
           "BEGIN IMMEDIATE;"
           "CREATE TABLE IF NOT EXISTS settings_aside(key, type, value, found TEXT)",
           why) != SQLITE_OK) {
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, "INSERT INTO settings_aside VALUES(?1, ?2, ?3, ?4)", -1, &raw,
                              nullptr);
  Stmt insert(raw);
  const std::string found = timestamp();
  for (auto it = rows.begin(); rc == SQLITE_OK && it != rows.end(); ++it) {
    // Bound as a blob because the bytes of a rejected key need not be valid text. SQLITE_STATIC
    // makes no copy, which holds because rows and found outlive the step.
    sqlite3_bind_blob(raw, 1, it->key.data(), static_cast<int>(it->key.size()), SQLITE_STATIC);
    sqlite3_bind_int64(raw, 2, it->type);
    switch (it->storage) {
      case SQLITE_INTEGER:
        sqlite3_bind_int64(raw, 3, it->integer);
        break;
      case SQLITE_FLOAT:
        sqlite3_bind_double(raw, 3, it->real);
        break;
      case SQLITE_TEXT:
        sqlite3_bind_text(raw, 3, it->bytes.data(), static_cast<int>(it->bytes.size()),
                          SQLITE_STATIC);
        break;
      case SQLITE_BLOB:
        sqlite3_bind_blob(raw, 3, it->bytes.data(), static_cast<int>(it->bytes.size()),
                          SQLITE_STATIC);
        break;
      default:
        sqlite3_bind_null(raw, 3);
    }
    sqlite3_bind_text(raw, 4, found.data(), static_cast<int>(found.size()), SQLITE_STATIC);
    rc = stepOnce(raw);
  }
  return finishTransaction(db, rc, why);
}

bool Settings::moveAside(std::string& asideName) {
  namespace fs = std::filesystem;
  db_.reset();
  fs::path aside = withSuffix(file_, ".corrupt-" + timestamp());
  std::error_code ec;
  // A second file set aside within the same second gets -2, the next -3; the rename would
  // otherwise replace the earlier copy.
  for (int n = 2; fs::exists(aside, ec); ++n) {
    aside = withSuffix(file_, ".corrupt-" + timestamp() + "-" + std::to_string(n));
  }
  fs::rename(file_, aside, ec);
  if (ec) {
    asideName = ec.message();
    return false;
  }
  asideName = aside.string();
  // A journal left beside the bad file holds part of its content: keep the two together.
  for (const char* suffix : {"-wal", "-journal"}) {
    const fs::path journal = withSuffix(file_, suffix);
    if (!fs::exists(journal, ec)) continue;
    // Named after the moved file, so SQLite still finds it when that copy is opened. One left
    // under the old name could be taken for the new store's journal.
    fs::rename(journal, withSuffix(aside, suffix), ec);
    if (ec) fs::remove(journal, ec);
    if (fs::exists(journal, ec)) {
      asideName = "cannot remove " + journal.string();
      return false;
    }
  }
  fs::remove(withSuffix(file_, "-shm"), ec);
  return true;
}

// BEGIN IMMEDIATE takes the write lock up front, so another writer makes this fail after the busy
// timeout, before anything has been changed. pending_ is only read here; commit() clears it once
// this returns true.
bool Settings::writePending(std::string& why) {
  sqlite3* db = db_.get();
  int rc = exec(db, "BEGIN IMMEDIATE", why);
  // The clear runs first because the pending entries were made after it: deleteAll() followed by
  // setInt("a", 1) must leave the row a. In the reverse order the delete would remove it again.
  if (rc == SQLITE_OK && clearAll_) {
    rc = stepOnce(eraseAll_.get());
  }
  for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it) {
    const std::string& key = it->first;
    const std::optional<Value>& value = it->second;
    sqlite3_stmt* stmt = value ? upsert_.get() : erase_.get();
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
      // The variant index plus one is the stored type: int is index 0 and stored as 1, float as 2,
      // string as 3. Reordering the alternatives of Value would break the reading of existing
      // files.
      sqlite3_bind_int(stmt, 2, static_cast<int>(value->index()) + 1);
      if (const int* i = std::get_if<int>(&*value)) {
        sqlite3_bind_int(stmt, 3, *i);
      } else if (const float* f = std::get_if<float>(&*value)) {
        if (std::isnan(*f)) {
          sqlite3_bind_null(stmt, 3);
        } else {
          sqlite3_bind_double(stmt, 3, *f);
        }
      } else {
        const std::string& s = std::get<std::string>(*value);
        sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
      }
    }
    rc = stepOnce(stmt);
  }
  return finishTransaction(db, rc, why);
}

bool Settings::commit() {
  if (!dirty()) return true;
  std::string why;
  if (file_.empty()) {
    // In-memory store: nothing to write.
  } else if (!db_) {
    why = "the settings file is not open";
  } else if (!writePending(why)) {
    // `why` says what failed.
  } else if (failedCommits_ > 0) {
    logLine("saved to " + file_.string() + " again after " + std::to_string(failedCommits_) +
            " failed attempts");
    failedCommits_ = 0;
  }
  // An empty why means success, since each failing branch above has filled it. An in-memory store
  // passes too, so its changes count as committed and dirty() turns false.
  if (why.empty()) {
    pending_.clear();
    clearAll_ = false;
    if (!file_.empty()) DataFolder::committed();
    return true;
  }
  // Logged once per run of failures: the engine retries every frame.
  if (failedCommits_++ == 0) {
    logLine("could not save to " + file_.string() + ": " + why + "; will retry");
  }
  return false;
}

int Settings::getInt(std::string_view key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : def;
}

float Settings::getFloat(std::string_view key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : def;
}

std::string Settings::getString(std::string_view key, std::string_view def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(def);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(def);
}

bool Settings::hasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void Settings::setInt(std::string_view key, int value) {
  set(key, value);
}
void Settings::setFloat(std::string_view key, float value) {
  set(key, value);
}
void Settings::setString(std::string_view key, std::string_view value) {
  set(key, std::string(value));
}

// Updates the memory copy and queues the same value, replacing any earlier pending entry for the
// key, including a deletion. Several sets between two commits therefore write one row: 1, 2, 3
// leaves just 3 pending.
void Settings::set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (sameValue(it->second, value)) return;  // Setting a key every frame costs no write.
    it->second = value;
  } else {
    it = values_.emplace(std::string(key), value).first;
  }
  pending_.insert_or_assign(it->first, std::move(value));
}

void Settings::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  // Recorded before erase(), which destroys the key that it->first refers to. The nullopt replaces
  // a value still waiting to be written, so that value is not written.
  pending_.insert_or_assign(it->first, std::nullopt);
  values_.erase(it);
}

void Settings::deleteAll() {
  // Always recorded, so rows skipped as malformed at load go too.
  values_.clear();
  // Earlier changes are moot once the table is emptied; later ones queue up again and run after
  // the clear.
  pending_.clear();
  clearAll_ = true;
}

std::vector<Settings::Entry> Settings::entries() const {
  std::vector<Entry> result;
  result.reserve(values_.size());
  for (const auto& [key, value] : values_) {
    Entry& e = result.emplace_back();
    e.key = key;
    // Same index-plus-one mapping as in writePending(). The value fields that do not match the
    // type keep their defaults.
    e.type = static_cast<Type>(value.index() + 1);
    if (const int* i = std::get_if<int>(&value)) {
      e.intValue = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
      e.floatValue = *f;
    } else {
      e.stringValue = std::get<std::string>(value);
    }
  }
  return result;
}

nlohmann::json Settings::toJson() const {
  // Starting from object() makes an empty store come out as {} and not null.
  nlohmann::json result = nlohmann::json::object();
  for (const auto& entry : values_) {
    // (A named reference: clang 14 cannot capture a structured binding.)
    const std::string& key = entry.first;
    std::visit([&](const auto& v) { result[key] = v; }, entry.second);
  }
  return result;
}

void Settings::logLine(const std::string& line) const {
  const std::string text = "settings: " + line;
  if (log_) {
    log_(text);
  } else {
    std::cerr << text << '\n';
  }
}

}  // namespace platform
