#pragma once

// A disk with only so many bytes of room, for the writers that must survive a full disk: while the
// object lives, no file of this process can grow past the given size (the process's file size
// limit). A write beyond it fails as on a full disk, at the moment the bytes leave the program's
// buffers; the signal the kernel sends with it is the program's own to ignore (platform/FileHead),
// so a writer that would be ended by it ends the test too. Old files are not touched by it.

#include <cstddef>

#include "common/LoweredLimit.h"

class DiskRoom {
public:
    explicit DiskRoom(std::size_t bytes) : limit_(RLIMIT_FSIZE, static_cast<rlim_t>(bytes)) {}

    bool Set() const { return limit_.Set(); }

private:
    LoweredLimit limit_;
};
