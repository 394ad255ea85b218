// A file system that forgets what was never synced, for power-cut tests: an SQLite VFS over the default one that
// keeps, next to every file SQLite opens, an image of the file as it was at its last sync.
#pragma once
#include <filesystem>

namespace lv {

class PowerCutVfs {
public:
    // Makes this VFS the default for every connection opened from now on in this process. Call it in a forked
    // child that stands for the machine losing power: the parent calls cutPower() once the child is dead.
    static void install();
    // What the disk holds after the power went: every file with an image is put back to it, so writes made since
    // its last sync are gone (a file never synced is empty), and the shared-memory index is gone. Returns how
    // many files were put back.
    static int cutPower(const std::filesystem::path& dir);

    // Syncs are counted by the thread that asks for them: the calling thread is watched from now on, and
    // watchedSyncs() tells how many syncs watched threads asked for, otherSyncs() how many the rest did.
    static void watchThisThread();
    static int watchedSyncs();
    static int otherSyncs();

    static constexpr const char* kImageSuffix = ".synced-image";
};

}  // namespace lv
