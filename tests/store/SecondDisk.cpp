// The private mount namespace, entered once per process, and the memory-backed mounts in it.
#include "tests/store/SecondDisk.h"

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace {

bool WriteProcFile(const char* path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    return bool(out.flush());
}

// True once the process has a mount namespace of its own, where mounts are allowed.
bool PrivateNamespace(std::string& why) {
    static int state = 0;  // 0: not tried, 1: entered, -1: refused
    static std::string refusal;
    if (state == 0) {
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        bool entered = ::unshare(CLONE_NEWNS) == 0;
        // Without the right to mount, a user namespace of one's own gives it.
        if (!entered && errno == EPERM && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0) {
            entered = WriteProcFile("/proc/self/setgroups", "deny") &&
                      WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
                      WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
        }
        if (entered && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            entered = false;
        state = entered ? 1 : -1;
        if (!entered) refusal = std::string("no private mount namespace: ") + std::strerror(errno);
    }
    why = refusal;
    return state == 1;
}

}  // namespace

bool MountSecondDisk(const std::filesystem::path& folder, std::string& why) {
    if (!PrivateNamespace(why)) return false;
    if (::mount("skrivo-second-disk", folder.c_str(), "tmpfs", 0, "size=64m,mode=0777") != 0) {
        why = std::string("no memory file system could be mounted: ") + std::strerror(errno);
        return false;
    }
    return true;
}

void UnmountSecondDisk(const std::filesystem::path& folder) {
    ::umount2(folder.c_str(), MNT_DETACH);
}
