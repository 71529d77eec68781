#pragma once

// How the file layer finds a file by its path, and whose rights it works with there.
//
// A path means what the kernel makes of it for the same user: the same file is read, the same name
// written and the same refusal given as open(2) would give. Symbolic links are followed, a path that
// ends in a slash names a folder (a file there is no folder, a missing one is not made as a file), a
// link of the system's (/proc/self/fd/N, /proc/self/cwd) leads where the kernel leads it and not
// where its text reads, and a relative path starts from the working folder itself, also when that
// folder was removed meanwhile. One rule the kernel keeps only where the system is set so is kept
// always: a symbolic link in a folder that everybody may write and whose sticky bit is set (/tmp) is
// followed as a path's last name only when it is the follower's own or the folder owner's, so that
// no other user's link there leads a file of ours to be read or replaced.
//
// The superuser run in a folder of another user's (a program run with sudo, in the user's home), or
// anywhere below such a folder (a folder of the superuser's that another program left in the user's
// home), works there with that user's rights: what it makes there is made by that user, in the
// user's own group (the folder's where the folder passes its group on: set-group-id), as the user's
// own run makes it, and where a symbolic link there (or one of that user's anywhere) leads, it goes
// only as far as that user could go. Where those rights cannot be taken (a superuser without the
// capabilities to take them), or cannot be learned (the user database could not be read, or said it
// did not know the user with too few descriptors to spare for each of its sources to answer; the
// folders above the working folder could not be looked at), nothing is done there. A user the user
// database does not know works with no group at all: no group of a folder's gives that user rights,
// and what the user makes takes a group that gives none (the folder's where the folder passes its
// group on, as the kernel gives it). In the superuser's own folders, and for every other user, the
// program works with its own rights.
//
// Paths are walked one folder at a time, each folder held open while the next name is looked up in
// it, so nothing put in a folder's place meanwhile is followed.

#include <sys/stat.h>
#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/FileHead.h"

// A user's rights on the file system: the user, the group a new file or folder takes, and the
// user's groups.
struct Identity {
    uid_t uid = 0;
    gid_t gid = 0;
    std::vector<gid_t> groups;
    // Where not 0, the user's rights could not be learned, for this reason (errno: EMFILE where too
    // few descriptors were to spare for the user database): they are no rights at all, and cannot be
    // taken.
    int unread = 0;
    bool operator==(const Identity&) const = default;
};

// The rights the program works with in a folder: a user's, or none where it works with its own.
using Rights = std::optional<Identity>;

// The rights the program works with in a folder reached from the folder above it, where it works
// with `above` (see the top of this file): in a folder of another user's, that user's; in a folder of
// the superuser's, those of the folder above. None where the program is not the superuser.
Rights RightsBelow(const Rights& above, const struct stat& folder);

// The calling thread works with the given rights on the file system while the object lives (none:
// with the program's own), then with those it had before. Only the file-system rights of the thread
// change (its file-system user and group and its own groups), so no other thread of the program is
// touched. The rights are taken whole or not at all: where they cannot be taken, Ok is false, errno
// EPERM (or why rights that were not learned could not be: Identity::unread), and the caller does
// nothing.
class ActAs {
public:
    explicit ActAs(const Rights& who);
    ~ActAs();
    ActAs(const ActAs&) = delete;
    ActAs& operator=(const ActAs&) = delete;

    bool Ok() const { return ok_; }

private:
    Rights before_;
    bool ok_ = false;
};

// What a walk does with the last name of its path.
enum class LastName {
    AsIs,        // the name in its folder, whatever stands there
    Followed,    // its symbolic links followed: the name they lead to
    Folder,      // a folder, entered
    MadeFolder,  // a folder, made where it is missing, as every folder missing above it
};

class PathWalk {
public:
    PathWalk() = default;
    ~PathWalk();
    PathWalk(const PathWalk&) = delete;
    PathWalk& operator=(const PathWalk&) = delete;

    // Walks to the folder of the last name of `path` (to the folder itself for Folder and
    // MadeFolder). False, with errno telling why, where the kernel would refuse the path: a folder on
    // the way missing (and not to be made) or not to be entered, something that is no folder in a
    // folder's place, links that loop, a name or path too long, a path that names a folder where a
    // file is meant. The walk then stands in the last folder it reached.
    bool To(const QString& path, LastName last);
    bool To(const QByteArray& nativePath, LastName last);

    // The folder reached, held open (O_PATH); the caller of TakeFolder closes it.
    int Folder() const { return at_; }
    int TakeFolder();
    // The folder's path as the walk went (for messages and for calls that take no folder).
    const QByteArray& FolderPath() const { return path_; }
    const QByteArray& Name() const { return name_; }

    // Where the last name was a link of the system's to a file (/proc/self/fd/N), that file, held
    // open (O_PATH): its name may be gone or read otherwise than the link's text. -1 otherwise.
    int Target() const { return target_; }
    // Walks on to the name the system gives that file, when that name still holds it. False
    // (ENOENT) where the file has no such name any more: nothing can be written in its place.
    bool ToTargetsName();

    // The rights the program works with in the folder reached (see the top of this file).
    Rights RightsHere() const { return link_ ? link_ : owner_; }
    // A link that another user put where the walk went led it on.
    bool ThroughUsersLink() const { return link_.has_value(); }

private:
    enum class Reached { Root, Below, Jump };
    enum class Jumped { Failed, Entered, AtFile };
    bool Fail(int error);
    bool Root();
    bool WorkingFolder();
    bool Search();
    int Open(const QByteArray& name, int flags = 0);
    bool Enter(int fd, const QByteArray& path, Reached how);
    bool MayFollow(const struct stat& link) const;
    bool OnProc() const;
    Jumped Jump(const QByteArray& name, bool more, LastName last, bool folderOnly);
    QByteArray Joined(const QByteArray& name) const { return path_ + '/' + name; }

    int at_ = -1;
    struct stat folder_ {};
    QByteArray path_;  // the folder's path as the walk went (empty for the root folder)
    QByteArray name_;  // the last name
    int target_ = -1;  // see Target
    Rights owner_;     // the rights in the folder, by its owner or the user's folder it lies in
    Rights link_;      // the rights from a link of another user's on
};

// Runs `body` on the calling thread with the rights the program works with in the folder `path` (see
// the top of this file), then goes back to the rights the thread had: for a component of Qt that
// makes, renames or removes files itself by their names (the file dialog's New Folder and renaming,
// Qt's settings file), so that what it makes or changes in a user's folder is the user's doing. The
// rights are held for the body alone, so no thread started later inherits them. False, and the body
// not run, where the walk to the folder is refused (errno tells why: another user's link in a shared
// sticky folder, a folder that is gone) or those rights cannot be taken.
bool RunWithRightsIn(const QString& path, const std::function<void()>& body);

// True where names may be made and removed in the folder `path` with the rights the program works with
// there: that user may write and search it, on a file system that may be written. False where the walk
// to it is refused. For the superuser's file dialog, which shows what the folder's owner may do there.
bool MayChangeNamesIn(const QString& path);

// Tells the test hook of the file layer (SetFileStepHookForTests) that a step was reached.
void TellFileStep(FileStep step, const QByteArray& path);

// The name of the open file `fd` under /proc: an unnamed file is linked into its folder by it, and a
// file in a held folder reached by it without walking its path again.
QByteArray ProcName(int fd);

// The name of a file in a held folder for calls that take no folder: through /proc, or the path the
// walk went where /proc is not there.
QByteArray InFolder(const PathWalk& walk, int folder, const QByteArray& name);
