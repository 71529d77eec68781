#pragma once

// Telling whether a file was changed since it was last read, without reading it again: by its
// size, its modification time and its identity (the inode: a file replaced by a rename is another
// file). The readers that keep what they parsed of a file (the profile files, the per-user settings
// store) parse it once per change.
//
// Time stamps move in clock ticks, so a file changed within a tick of being read may change again
// without its stamp changing: a file whose time is within two seconds of now (either way: another
// machine's clock, or the ticks, need not agree with this one) is checked by its content at every
// look, and its stamp trusted once the content is still the same after that. A file dated further
// ahead of the clock (a clock set back, a folder copied from another machine) gets the time of now
// when it is written again, so its stamp tells a change as well as any other's once it has been
// compared. An edit that keeps the size, the time and the inode (written in place, its time put
// back) is not seen once the stamp is trusted.

#include <QByteArray>
#include <QString>

#include "platform/FileHead.h"

// Only regular files have a stamp: anything else in a file's place stamps as no file.
struct FileStamp {
    bool exists = false;
    long long size = 0;
    long long mtimeNs = 0;
    unsigned long long inode = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const QString& path);

// A file's bytes as last read, with what tells whether they still are the file's.
struct FileSnapshot {
    FileStamp stamp;  // the file's when it was read; no file when it changed while being read
    QByteArray bytes;
    bool racy = true;  // the stamp alone does not tell a change yet: the content is compared
};

struct SnapshotRefresh {
    FileReadStatus status = FileReadStatus::Failed;  // Read when the snapshot holds the file's bytes
    bool changed = false;                            // the snapshot's bytes are new (or gone)
};

// Brings the snapshot up to date with the file at path (read through ReadRegularFile, so only a
// regular file is ever read). When the file cannot be read (missing, no regular file, no right to
// read it) the snapshot is emptied and the reason returned.
SnapshotRefresh RefreshSnapshot(const QString& path, FileSnapshot& snapshot);
