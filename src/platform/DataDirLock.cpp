// The data directory's lock on flock(): one lock file, the holder's process id written in it for the message of
// whoever finds it taken.
#include "platform/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace lv {

DataDirLock DataDirLock::take(const std::filesystem::path& dir) {
    DataDirLock lock;
    const std::filesystem::path file = dir / fileName;
    lock.fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    bool writable = lock.fd_ >= 0;
    // A lock file someone made read-only still locks: flock() needs no write access.
    if (!writable) lock.fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (lock.fd_ < 0) {
        lock.cause_ = std::strerror(errno);
        return lock;
    }
    if (::flock(lock.fd_, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EWOULDBLOCK) {
            lock.state_ = State::inUse;
            char pid[24] = {};
            const ssize_t n = ::pread(lock.fd_, pid, sizeof pid - 1, 0);
            for (ssize_t i = 0; i < n && pid[i] >= '0' && pid[i] <= '9'; ++i) lock.cause_ += pid[i];
        } else {
            lock.cause_ = std::strerror(err);
        }
        lock.release();
        return lock;
    }
    lock.state_ = State::held;
    if (writable) {
        const std::string pid = std::to_string(::getpid()) + "\n";
        if (::ftruncate(lock.fd_, 0) != 0 || ::pwrite(lock.fd_, pid.data(), pid.size(), 0) < 0) {
            // The id is only for messages; the lock holds without it.
        }
    }
    return lock;
}

DataDirLock::~DataDirLock() {
    release();
}

DataDirLock::DataDirLock(DataDirLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      state_(std::exchange(other.state_, State::unavailable)),
      cause_(std::move(other.cause_)) {}

DataDirLock& DataDirLock::operator=(DataDirLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        state_ = std::exchange(other.state_, State::unavailable);
        cause_ = std::move(other.cause_);
    }
    return *this;
}

void DataDirLock::release() {
    // Closing the only descriptor of this open drops the lock.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace lv
