/*
 * Checks how the data folder is chosen, in real temporary directories. resolve() takes an override
 * or, given an empty path, falls back to the user's data location, and it creates the folder it
 * returns. A successful call also sets what persistent() reports, which is state shared by the
 * whole process, while a failed call throws and leaves it alone.
 */
#include "platform/storage/DataFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <stdexcept>

#include "TempDir.h"

namespace {

using platform::DataFolder;

// Sets an environment variable for the scope of a test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // The old value is copied at once, because the pointer from getenv may no longer be valid
    // after setenv.
    if (const char* old = getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      // A variable that was not set before is removed, since an empty value is not the same as
      // none.
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name has to outlive the object, as a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataFolder, OverrideIsCreatedAndUsed) {
  storage_test::TempDir dir;
  const auto wanted = dir.path() / "nested" / "data";
  const auto folder = DataFolder::resolve(wanted);
  EXPECT_EQ(folder, wanted);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(DataFolder::settingsFile(folder), wanted / "settings.db");
}

TEST(DataFolder, OverrideThatCannotBeAFolderIsAnError) {
  storage_test::TempDir dir;
  // A regular file stands where a parent folder is needed, so creating the folder fails whatever
  // the user's permissions.
  const auto blocker = dir / "file";
  storage_test::writeFile(blocker, "x");
  try {
    DataFolder::resolve(blocker / "data");
    FAIL() << "expected an error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find((blocker / "data").string()), std::string::npos)
        << e.what();
  }
}

TEST(DataFolder, TheFolderLastChosenIsTheAppsPersistentFolder) {
  storage_test::TempDir dir;
  const auto folder = DataFolder::resolve(dir.path() / "chosen");
  EXPECT_EQ(DataFolder::persistent(), folder);
  // A folder that cannot be used is not chosen.
  storage_test::writeFile(dir / "file", "x");
  EXPECT_THROW(DataFolder::resolve(dir / "file" / "data"), std::runtime_error);
  EXPECT_EQ(DataFolder::persistent(), folder);
}

TEST(DataFolder, WithoutOverrideUsesTheUsersPreferencePath) {
  storage_test::TempDir dir;
  ScopedEnv xdg("XDG_DATA_HOME", dir.path().string());
  const auto folder = DataFolder::resolve({});
  EXPECT_EQ(folder, dir.path() / "shardline");
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

}  // namespace
