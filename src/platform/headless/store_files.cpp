#include "platform/headless/store_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

#include "platform/storage_texts.h"

namespace cs {

namespace {

// Closes a file descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now; the errno of a failed close, 0 on success.
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

FileContent Faulty(FileContent::Fault fault, std::string reason) {
  FileContent content;
  content.fault = fault;
  content.reason = std::move(reason);
  return content;
}

// A failed open or stat of a file to read, from its errno. A 32-bit build without large-file
// offsets cannot describe a file of 2 GiB or more: that file is too large, not unreadable.
FileContent FailedToRead(int error) {
  if (error == ENOENT) return Faulty(FileContent::Fault::Missing, "it does not exist");
  if (error == EOVERFLOW) return Faulty(FileContent::Fault::TooLarge, "it is too large");
  return Faulty(FileContent::Fault::Unreadable, std::strerror(error));
}

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

int SyncFolder(const std::filesystem::path& folder) {
  Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) return errno;
  if (::fsync(fd.get()) != 0) return errno;
  return fd.Close();
}

}  // namespace

FileContent ReadRegularFile(const std::filesystem::path& path, std::size_t limit) {
  // Non-blocking, so that opening a FIFO does not wait for a writer.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) return FailedToRead(errno);
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) return FailedToRead(errno);
  if (S_ISDIR(status.st_mode)) return Faulty(FileContent::Fault::NotAFile, "it is a folder");
  if (!S_ISREG(status.st_mode)) {
    return Faulty(FileContent::Fault::NotAFile,
                  "it is not a regular file (a device, a FIFO or a socket)");
  }
  if (static_cast<std::uintmax_t>(status.st_size) > limit) {
    return Faulty(FileContent::Fault::TooLarge, "it is too large");
  }
  // The size may change while it is read: read one byte past the limit to see it did.
  FileContent content;
  content.bytes.resize(static_cast<std::size_t>(status.st_size) + 1);
  std::size_t filled = 0;
  while (filled <= limit) {
    if (filled == content.bytes.size()) content.bytes.resize(std::min(limit + 1, filled * 2 + 1));
    const ssize_t got =
        ::read(fd.get(), content.bytes.data() + filled, content.bytes.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      return Faulty(FileContent::Fault::Unreadable, std::strerror(errno));
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  if (filled > limit) return Faulty(FileContent::Fault::TooLarge, "it is too large");
  content.bytes.resize(filled);
  return content;
}

int WriteSyncedFile(const std::filesystem::path& path, std::string_view bytes) {
  Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (fd.get() < 0) return errno;
  int error = WriteAll(fd.get(), bytes);
  if (error == 0 && ::fsync(fd.get()) != 0) error = errno;
  if (error == 0) error = fd.Close();
  if (error != 0) ::unlink(path.c_str());
  return error;
}

int RenameSynced(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return errno;
  return SyncFolder(to.parent_path());
}

std::string QuotedPath(const std::filesystem::path& path) {
  return nlohmann::json(path.string())
      .dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

std::string WriteProblem(int error, const std::filesystem::path& path) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return storage_texts::kFull;
    case EACCES:
    case EPERM:
    case EROFS:
      return storage_texts::ReadOnly(QuotedPath(path.parent_path()));
    case EISDIR:
    case ENOTDIR:
    case EEXIST:
      return storage_texts::InTheWay(QuotedPath(path));
    default:
      return storage_texts::Refused(std::strerror(error));
  }
}

}  // namespace cs
