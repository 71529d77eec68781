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
// whole, and no temporary file behind. A write past the process's file-size limit (ulimit -f) fails
// as on a full disk: the signal that would end the program with it is ignored from the start. A replaced file
// keeps its owner, group, mode and access list, also when the program runs as the superuser, and a file
// without any write permission is read-only for every user, the superuser too.
//
// A path means what the kernel makes of it for the same user, and another user's link in a shared
// sticky folder (/tmp) is never followed as a path's last name (platform/PathWalk.h). The superuser
// run in a folder of another user's, or anywhere below one (a program run with sudo, in the user's
// home), works there with that user's rights: a new file or folder is made by that user, so it is the
// user's (in the user's own group) from the start and nothing is ever given away by its name; a
// symbolic link there (or one of that user's anywhere) leads a write, or the making of a folder,
// only where that user could write; and where those rights cannot be taken, nothing is written
// there. In the superuser's own folders, and for every other user, files and folders are made as
// the system makes them.
//
// Files of a fixed binary layout are read and written as one block at their start: a longer file
// keeps whatever lies past the block.

#include <sys/stat.h>

#include <QByteArray>
#include <QString>
#include <functional>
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

// The regular file at path opened for reading by the same rule, for a reader that takes it in pieces:
// its descriptor (the caller closes it) with `opened` its state, or -1 with `status` telling why not.
int OpenRegularFile(const QString& path, FileReadStatus& status, struct stat& opened);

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

// Replaces every file of the set with its new contents, in the order given. Nothing is replaced
// until each new file has been written whole beside its old one (in the same folder, without a name
// there where the file system allows it: O_TMPFILE), given the old file's owner, group, mode and
// access list (ACL) where the user may give them (never more rights than the old file gave: where the
// group or the access list cannot be carried over, the group gets no more than the old file gave the
// owning group and everybody), and synced to the disk. A file with no old one gets the usual mode less
// the umask (or the folder's default access list), and the folder's owner by the rule above.
//
// Then the new files get their names beside the old ones, one after the other, and are renamed over
// them in order and their folders synced, the last file only once every other file of the set and
// its folder are on the disk: a set that names its companions (a data file and its channel and
// test-data files) gives that file last, so that even after a power cut it never stands beside
// companions older than itself. A program killed (or a power cut) before the new files have their
// names leaves the folder as it was: an unnamed file goes with the program (or at the next mount).
// Only one killed in the short time between the naming and its rename can leave a new file under a
// name of its own (the file's name, cut short where it must be, a dot and six letters). Where the
// file system (or /proc) cannot make and name unnamed files, the new files are written under such
// names from the start.
//
// Before anything is written, the set fails when any of its files is read-only (no write permission
// bit at all, or none for this user) or when something that is no regular file stands in a file's
// place. A name that is a symbolic link has the file it points to replaced and stays a link (where
// another user's link led there, for the superuser, only when that user may write the file).
//
// False on any failure. A failure before the renames (a full disk also where a folder has no room
// left for a name) leaves every old file as it was. A rename that fails in the middle leaves the files
// renamed before it new and the others old. False also when a folder could not be synced after its
// renames: the new files then stand, but a power cut may still bring old ones back. A failed set
// leaves no new file behind.
bool ReplaceFiles(std::initializer_list<FileReplacement> files);

// What replacing a file does with a symbolic link at its name.
enum class LinkAtName {
    Followed,  // the file it points to is replaced and the link stays (a user's link to a data file)
    Replaced,  // the link itself is replaced by the new file, as any name (in a folder whose names
               // are the program's own, where a link is never the user's way to another file); so is
               // a file there, whoever's it is and whatever its mode: the new file is made as a new
               // file is. Something that is neither a file nor a link still fails the write.
};

bool ReplaceFile(const QString& path, const QByteArray& contents, LinkAtName link = LinkAtName::Followed);

// Writes the new contents of one file into the new file's descriptor, from its start (in pieces, at
// places of its choice: pwrite), so that a large file is never held whole in memory. True when the
// whole of it was written.
using FileWriter = std::function<bool(int fd)>;

// Replaces one file by the rule of ReplaceFiles, its new contents written by `write`. The writer runs
// with the program's own rights whatever folder the file is in; it may hand the descriptor's file to
// another writer by the name /proc/self/fd/<fd> (the printer writing a PDF file).
bool ReplaceFileWith(const QString& path, const FileWriter& write, LinkAtName link = LinkAtName::Followed);

// Writes head over the first bytes of the file and keeps every byte after them; a missing file
// is created holding head alone. False on any failure, the file then being unchanged.
bool WriteFileHead(const QString& path, const QByteArray& head);

// Makes a folder and every folder above it that is missing, as QDir::mkpath does (the usual mode
// less the umask), each one made by the rule of new files above: a folder the superuser makes in a
// folder of another user is that user's. True when the folder stands at the end, also when nothing
// had to be made; false when it could not be made or something that is no folder stands in its way.
bool MakeFolders(const QString& path);

// Makes a folder of the program's own (and every folder missing above it) that only its user may
// write: a new one takes the mode 0700; one that stands there is taken only when it is a folder
// itself (not a symbolic link to one) of the user the program works as there, and loses any write
// right others had. False when there is no such folder at the end.
bool MakePrivateFolder(const QString& path);

// Removes the file or symbolic link at path (never what a link points to), with the rights the
// program works with in its folder. True when nothing stands at the name afterwards.
bool RemoveFile(const QString& path);

// Removes what stands at path, a folder with everything in it, as `rm -rf` run by the user whose
// rights rule in each folder would: a folder whose own name may not go (in a read-only folder, or
// another user's in a shared sticky folder) is still emptied as far as it may be, and a folder that
// may not be read or searched is still removed where it is empty. Each name goes with the rights
// the program works with in its folder, taken once for all the names of that folder, so the
// superuser removes a user's folder, and all below it, only as far as that user could (nothing in a
// folder whose user's rights could not be learned); the thread has the rights it had back
// afterwards. A symbolic link met on the way goes as a link, never followed: a link put in a
// folder's place meanwhile leads the removal nowhere. However deep the tree, only a few of its
// folders are held open, and fewer where descriptors run short (down to the one it works in), so a
// tree goes whole with fewer descriptors to spare than `rm -rf` needs; one let go is taken again on
// the way back only where it is still the folder that was left, so nothing more of a tree moved
// meanwhile is removed. True when nothing stands at the name afterwards; what could not be removed
// (and the folders holding it) stays, and the rest goes.
bool RemoveTree(const QString& path);

// Tests: a step at which a user who owns the folder could put something else in a new name's place.
enum class FileStep {
    FolderMade,  // a new folder, before it is looked at and entered
    FileNamed,   // a new file under a name of its own, before it replaces the old one
};
using FileStepHook = std::function<void(FileStep step, const QString& path)>;
void SetFileStepHookForTests(FileStepHook hook);
