#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace storage_test {

using test_support::readFile;
using test_support::writeFile;

// Named for the store's tests.
class TempDir : public test_support::TempDir {
 public:
  TempDir() : test_support::TempDir("shardline-storage") {}
};

// Runs SQL on its own connection and returns the first column of every row ("error: ..." on
// failure), to look at the file the way another program would.
inline std::vector<std::string> query(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  std::vector<std::string> rows;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    rows.push_back(std::string("error: ") + sqlite3_errmsg(db));
    sqlite3_close(db);
    return rows;
  }
  auto collect = [](void* out, int, char** values, char**) {
    static_cast<std::vector<std::string>*>(out)->push_back(values[0] ? values[0] : "NULL");
    return 0;
  };
  char* message = nullptr;
  if (sqlite3_exec(db, sql.c_str(), collect, &rows, &message) != SQLITE_OK) {
    rows.push_back(std::string("error: ") + (message ? message : "?"));
  }
  sqlite3_free(message);
  sqlite3_close(db);
  return rows;
}

}  // namespace storage_test
