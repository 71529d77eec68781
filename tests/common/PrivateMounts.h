#pragma once

// A case that changes what the system's files are, seen by that case alone: it runs on a thread of
// its own in a mount namespace of its own (as the superuser), where a file can be hidden or a folder
// of its own put in a system folder's place. Nothing of it is seen by the rest of the test program or
// by the system, and it all goes with the thread. The thread has a working folder of its own
// meanwhile. What the thread reads of the user database it reads from the files it sees.

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

// Runs `body` on a thread of its own in a mount namespace of its own, whose mounts the system's never
// receive. False, and `body` not run, where no such namespace could be had (not the superuser).
inline bool RunInPrivateMounts(const std::function<void()>& body) {
    bool ran = false;
    std::thread thread([&] {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return;
        ran = true;
        body();
    });
    thread.join();
    return ran;
}

// In the calling thread's namespace (RunInPrivateMounts), an empty folder in memory in the place of
// the folder `folder`.
inline bool CoverFolder(const std::string& folder) {
    return ::mount("none", folder.c_str(), "tmpfs", 0, "mode=0755") == 0;
}

// In the calling thread's namespace (RunInPrivateMounts), the folder `folder` without its name
// `name`: a folder in memory takes its place, with everything else it holds mounted back where it
// was (each the same file, links made again alike).
inline bool HideName(const std::string& folder, const std::string& name) {
    const int original = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (original < 0) return false;
    std::vector<std::string> names;
    if (DIR* dir = ::fdopendir(::fcntl(original, F_DUPFD_CLOEXEC, 0))) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string n = entry->d_name;
            if (n != "." && n != ".." && n != name) names.push_back(n);
        }
        ::closedir(dir);
    }
    bool ok = !names.empty() && CoverFolder(folder);
    for (const std::string& n : names) {
        if (!ok) break;
        const std::string there = folder + '/' + n;
        struct stat st {};
        ok = ::fstatat(original, n.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
        if (ok && S_ISLNK(st.st_mode)) {
            std::vector<char> text(std::size_t(st.st_size) + 1);
            const ssize_t length = ::readlinkat(original, n.c_str(), text.data(), text.size());
            ok = length >= 0 && std::size_t(length) < text.size() &&
                 ::symlink(std::string(text.data(), std::size_t(length)).c_str(), there.c_str()) == 0;
            continue;
        }
        if (ok && S_ISDIR(st.st_mode)) {
            ok = ::mkdir(there.c_str(), 0755) == 0;
        } else if (ok) {
            const int fd = ::open(there.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            ok = fd >= 0 && ::close(fd) == 0;
        }
        const std::string source = "/proc/self/fd/" + std::to_string(original) + '/' + n;
        ok = ok && ::mount(source.c_str(), there.c_str(), nullptr, MS_BIND | MS_REC, nullptr) == 0;
    }
    ::close(original);
    return ok;
}
