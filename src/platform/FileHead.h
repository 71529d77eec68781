#pragma once

// Files of a fixed binary layout that the program reads and writes as one block at their start.
// A longer file keeps whatever lies past the block; a write either replaces the whole file or
// leaves it as it was.

#include <QByteArray>
#include <QString>
#include <optional>

// The first size bytes of the file; nothing when the file is missing, is no regular file, cannot
// be read or holds fewer bytes. Never creates a file.
std::optional<QByteArray> ReadFileHead(const QString& path, qsizetype size);

// The contents a file holds once head is written over its first bytes: head, followed by
// whatever the file holds past it (head alone for a missing file). Nothing when something that
// is no regular file stands in the file's place, or when the file cannot be read.
std::optional<QByteArray> FileBytesWithHead(const QString& path, const QByteArray& head);

// Writes head over the first bytes of the file and keeps every byte after them; a missing file
// is created holding head alone. The file is replaced only once its whole new contents is
// written. False on any failure, the file then being unchanged.
bool WriteFileHead(const QString& path, const QByteArray& head);
