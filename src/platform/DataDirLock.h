// The data directory's lock: while one copy of the game saves to a data directory, no other copy does.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace lv {

// An exclusive flock() on <dir>/lumivax.lock, taken without waiting and held until the object is gone. The
// kernel drops it when the holder exits in any way, so a crashed copy never leaves the directory locked. The
// lock belongs to one open of the lock file: a second lock on the same directory fails even in the same
// process, a forked child shares its parent's lock, and a program started with exec does not inherit it. The
// lock file is never deleted: removing it would let two copies lock two different files of the same name.
class DataDirLock {
public:
    enum class State {
        held,         // this object holds the lock
        inUse,        // someone else holds it
        unavailable,  // no lock file can be opened or locked there (cause() says why)
    };

    static DataDirLock take(const std::filesystem::path& dir);

    DataDirLock() = default;
    ~DataDirLock();
    DataDirLock(DataDirLock&& other) noexcept;
    DataDirLock& operator=(DataDirLock&& other) noexcept;
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    State state() const { return state_; }
    // For unavailable: the system's reason. For inUse: the holder's process id as it wrote it, or empty.
    const std::string& cause() const { return cause_; }

    static constexpr std::string_view fileName = "lumivax.lock";

private:
    void release();

    int fd_ = -1;
    State state_ = State::unavailable;
    std::string cause_;
};

}  // namespace lv
