#pragma once

// A disk with only so many bytes of room, for the writers that must survive a full disk: while the
// object lives, no file of this process can grow past the given size (the process's file size
// limit). A write beyond it fails as on a full disk, at the moment the bytes leave the program's
// buffers; the signal the kernel sends with it is the program's own to ignore (platform/FileHead),
// so a writer that would be ended by it ends the test too. Old files are not touched by it.

#include <sys/resource.h>

#include <cstddef>

class DiskRoom {
public:
    explicit DiskRoom(std::size_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = static_cast<rlim_t>(bytes);
        set_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~DiskRoom() { ::setrlimit(RLIMIT_FSIZE, &previous_); }
    DiskRoom(const DiskRoom&) = delete;
    DiskRoom& operator=(const DiskRoom&) = delete;

    bool Set() const { return set_; }

private:
    rlimit previous_{};
    bool set_ = false;
};
