/*
 * Writes the bytes to a temporary file, forces them to disk and renames it over the target. Every
 * failure after the temporary file is created removes it again and ends in fail, which throws with
 * the saved error code.
 */
#include "toolkit/prefs/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace HomeTools::HPrefs {

namespace {

// Owns a file descriptor.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now, so a failing close is reported.
  int close() {
    const int r = ::close(fd_);
    // Cleared even when the close failed, so the destructor never closes the same number twice.
    fd_ = -1;
    return r;
  }

 private:
  int fd_;
};

[[noreturn]] void fail(int error, const std::string& what, const std::filesystem::path& file) {
  throw std::system_error(error, std::generic_category(), what + " '" + file.string() + "'");
}

}  // namespace

std::filesystem::path AtomicFile::temporaryFor(const std::filesystem::path& file) {
  std::filesystem::path tmp = file;
  // += appends to the whole name, so "a.txt" becomes "a.txt.tmp" in the same folder, where a
  // rename needs no copying between file systems.
  tmp += ".tmp";
  return tmp;
}

void AtomicFile::write(const std::filesystem::path& file, std::string_view bytes) {
  const std::filesystem::path tmp = temporaryFor(file);
  {
    // O_TRUNC empties a temporary file left by an interrupted run.
    Descriptor fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) fail(errno, "cannot create", tmp);
    std::size_t done = 0;
    // write may take fewer bytes than asked, so the loop goes on from what is done; an interrupted
    // call is simply repeated.
    while (done < bytes.size()) {
      const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        // Saved first, because the removal can change errno.
        const int error = errno;
        std::error_code ignored;
        std::filesystem::remove(tmp, ignored);
        fail(error, "cannot write", tmp);
      }
      done += static_cast<std::size_t>(n);
    }
    // The flush must come before the rename, or the new name could outlive a crash without its
    // content.
    if (::fsync(fd.get()) != 0 || fd.close() != 0) {
      const int error = errno;
      std::error_code ignored;
      std::filesystem::remove(tmp, ignored);
      fail(error, "cannot write", tmp);
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(tmp, ignored);
    fail(ec.value(), "cannot replace", file);
  }
}

}  // namespace HomeTools::HPrefs
