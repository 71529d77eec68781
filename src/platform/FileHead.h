#pragma once

// Reading and replacing the files the program keeps: the data set, the settings and language
// files, the flags, book and test-data files, the templates and pictures of the program folder.
//
// Every reader of such a file goes through ReadRegularFile: only a regular file is ever read. A
// FIFO, a device, a socket or a folder in a file's place is never opened for reading (a FIFO would
// keep the program waiting for a writer for ever, a device could be the system's console).
//
// Every writer goes through ReplaceFiles: a file is replaced only once the whole of its new
// contents has reached the disk, so a full disk or any other failed write leaves the old file
// whole, and no temporary file behind.
//
// Files of a fixed binary layout are read and written as one block at their start: a longer file
// keeps whatever lies past the block.

#include <QByteArray>
#include <QString>
#include <initializer_list>
#include <optional>

enum class FileReadStatus {
    Read,        // the bytes were read
    Missing,     // nothing of that name
    NotRegular,  // a FIFO, a device, a socket or a folder stands there; it was not opened
    Failed,      // a regular file that could not be opened or read
};

struct FileContents {
    FileReadStatus status = FileReadStatus::Failed;
    QByteArray bytes;  // empty unless status is Read
};

// The first maxBytes bytes of a regular file (the whole file when maxBytes is negative; fewer when
// the file is shorter). Never waits and never creates a file.
FileContents ReadRegularFile(const QString& path, qint64 maxBytes = -1);

// The first size bytes of the file; nothing when the file is missing, is no regular file, cannot
// be read or holds fewer bytes.
std::optional<QByteArray> ReadFileHead(const QString& path, qsizetype size);

// The contents a file holds once head is written over its first bytes: head, followed by
// whatever the file holds past it (head alone for a missing file). Nothing when something that
// is no regular file stands in the file's place, or when the file cannot be read.
std::optional<QByteArray> FileBytesWithHead(const QString& path, const QByteArray& head);

struct FileReplacement {
    QString path;
    QByteArray contents;
};

// Replaces every file of the set with its new contents, or none of them: each new file is written
// whole, flushed and synced to the disk beside the old one before the first is renamed over its old
// file. A file the user made read-only, or something that is no regular file in a file's place,
// fails the set. False on any failure, the old files then being unchanged.
bool ReplaceFiles(std::initializer_list<FileReplacement> files);
bool ReplaceFile(const QString& path, const QByteArray& contents);

// Writes head over the first bytes of the file and keeps every byte after them; a missing file
// is created holding head alone. False on any failure, the file then being unchanged.
bool WriteFileHead(const QString& path, const QByteArray& head);
