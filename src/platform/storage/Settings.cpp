#include "platform/storage/Settings.h"

#include <sqlite3.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <limits>
#include <system_error>

namespace platform {

namespace {

// Marks the file as ours in the SQLite header, so another program's database is never mistaken
// for a settings store.
constexpr int kApplicationId = 0x53484C4E;  // "SHLN"
constexpr int kSchemaVersion = 1;
// A second copy of the game holding the write lock makes a commit wait at most this long; the
// changes stay pending and the next frame retries.
constexpr int kBusyTimeoutMs = 50;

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
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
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
  OpenResult result = tryOpen(why);
  if (result == OpenResult::Ok) return;
  if (result == OpenResult::Failed) {
    logLine("cannot use " + file_.string() + ": " + why + "; changes will not be saved");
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

Settings::OpenResult Settings::tryOpen(std::string& why) {
  auto failure = [&](int rc) {
    return isCorruption(rc) ? OpenResult::NotOurs : OpenResult::Failed;
  };

  sqlite3* raw = nullptr;
  int rc =
      sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Db db(raw);  // SQLite may hand out a handle even when opening fails; it must be closed.
  if (rc != SQLITE_OK) {
    why = errorText(raw, rc);
    return OpenResult::Failed;
  }
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  // Until the file is known to be ours, closing must not fold a write-ahead log into it.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // Reading the header and every page tells a damaged or foreign file apart from a good one.
  std::string check;
  rc = queryText(raw, "PRAGMA integrity_check", check, why);
  if (rc != SQLITE_OK) return failure(rc);
  if (check != "ok") {
    why = "integrity check: " + check;
    return OpenResult::NotOurs;
  }
  long long appId = 0, version = 0, objects = 0;
  if ((rc = queryInt(raw, "PRAGMA application_id", appId, why)) != SQLITE_OK ||
      (rc = queryInt(raw, "PRAGMA user_version", version, why)) != SQLITE_OK ||
      (rc = queryInt(raw, "SELECT count(*) FROM sqlite_schema", objects, why)) != SQLITE_OK) {
    return failure(rc);
  }
  const bool fresh = appId == 0 && version == 0 && objects == 0;
  if (!fresh) {
    if (appId != kApplicationId) {
      why = "not a settings database (application id " + std::to_string(appId) + ")";
      return OpenResult::NotOurs;
    }
    if (version != kSchemaVersion) {
      why = "unknown settings format version " + std::to_string(version);
      return OpenResult::NotOurs;
    }
  }

  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

  // WAL keeps committed transactions intact whatever instant the process dies at. NORMAL
  // synchronisation (no fsync per commit) loses nothing when the process is killed, only on a
  // power cut, and then just the last transactions; an fsync every frame would wear phone flash.
  std::string mode;
  if ((rc = queryText(raw, "PRAGMA journal_mode = WAL", mode, why)) != SQLITE_OK)
    return failure(rc);
  if (mode != "wal") logLine(file_.string() + ": journal mode is " + mode + ", not wal");
  if ((rc = exec(raw, "PRAGMA synchronous = NORMAL", why)) != SQLITE_OK) return failure(rc);

  if (fresh && (rc = exec(raw, createSchemaSql().c_str(), why)) != SQLITE_OK) {
    if (!sqlite3_get_autocommit(raw)) sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
    return failure(rc);
  }

  auto prepare = [&](const char* sql, Stmt& out) {
    sqlite3_stmt* stmt = nullptr;
    int prc = sqlite3_prepare_v3(raw, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    out.reset(stmt);
    if (prc != SQLITE_OK) why = errorText(raw, prc);
    return prc;
  };
  // Declared after `db`, so they are finalized first if this attempt fails.
  Stmt upsert, erase, eraseAll, select;
  if ((rc = prepare("SELECT key, type, value FROM settings", select)) != SQLITE_OK ||
      (rc = prepare("INSERT OR REPLACE INTO settings(key, type, value) VALUES(?1, ?2, ?3)",
                    upsert)) != SQLITE_OK ||
      (rc = prepare("DELETE FROM settings WHERE key = ?1", erase)) != SQLITE_OK ||
      (rc = prepare("DELETE FROM settings", eraseAll)) != SQLITE_OK) {
    // Our header but no usable table: a damaged store.
    return (rc & 0xff) == SQLITE_ERROR ? OpenResult::NotOurs : failure(rc);
  }

  std::map<std::string, Value, std::less<>> loaded;
  int skipped = 0;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    sqlite3_stmt* row = select.get();
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    if (!keyText) {
      ++skipped;
      continue;
    }
    std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
    const int storage = sqlite3_column_type(row, 2);
    switch (static_cast<Type>(sqlite3_column_int(row, 1))) {
      case Type::Int: {
        const sqlite3_int64 v = sqlite3_column_int64(row, 2);
        if (storage == SQLITE_INTEGER && v >= std::numeric_limits<int>::min() &&
            v <= std::numeric_limits<int>::max()) {
          loaded[std::move(key)] = static_cast<int>(v);
          continue;
        }
        break;
      }
      case Type::Float: {
        // SQLite turns NaN into NULL, so NULL in a float row is NaN.
        if (storage == SQLITE_NULL) {
          loaded[std::move(key)] = std::numeric_limits<float>::quiet_NaN();
          continue;
        }
        const double v = sqlite3_column_double(row, 2);
        if (storage == SQLITE_FLOAT && (std::isinf(v) || std::fabs(v) <= FLT_MAX)) {
          loaded[std::move(key)] = static_cast<float>(v);
          continue;
        }
        break;
      }
      case Type::String:
        if (storage == SQLITE_TEXT) {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
          loaded[std::move(key)] =
              std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 2)));
          continue;
        }
        break;
    }
    ++skipped;
  }
  if (rc != SQLITE_DONE) {
    why = errorText(raw, rc);
    return failure(rc);
  }
  if (skipped > 0) {
    logLine(file_.string() + ": ignored " + std::to_string(skipped) + " malformed entries");
  }

  values_ = std::move(loaded);
  db_ = std::move(db);
  upsert_ = std::move(upsert);
  erase_ = std::move(erase);
  eraseAll_ = std::move(eraseAll);
  return OpenResult::Ok;
}

bool Settings::moveAside(std::string& asideName) {
  namespace fs = std::filesystem;
  db_.reset();
  fs::path aside = withSuffix(file_, ".corrupt-" + timestamp());
  std::error_code ec;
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

bool Settings::writePending(std::string& why) {
  sqlite3* db = db_.get();
  int rc = exec(db, "BEGIN IMMEDIATE", why);
  if (rc == SQLITE_OK && clearAll_) {
    rc = stepOnce(eraseAll_.get());
  }
  for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it) {
    const std::string& key = it->first;
    const std::optional<Value>& value = it->second;
    sqlite3_stmt* stmt = value ? upsert_.get() : erase_.get();
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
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
  if (rc == SQLITE_OK) rc = exec(db, "COMMIT", why);
  if (rc == SQLITE_OK) return true;
  if (why.empty()) why = errorText(db, rc);
  if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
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
  if (why.empty()) {
    pending_.clear();
    clearAll_ = false;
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
  pending_.insert_or_assign(it->first, std::nullopt);
  values_.erase(it);
}

void Settings::deleteAll() {
  // Always recorded, so rows skipped as malformed at load go too.
  values_.clear();
  pending_.clear();
  clearAll_ = true;
}

std::vector<Settings::Entry> Settings::entries() const {
  std::vector<Entry> result;
  result.reserve(values_.size());
  for (const auto& [key, value] : values_) {
    Entry& e = result.emplace_back();
    e.key = key;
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
  nlohmann::json result = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    std::visit([&](const auto& v) { result[key] = v; }, value);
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
