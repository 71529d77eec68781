#pragma once

// The access list (POSIX.1e ACL) of a file, and the owner, group, mode and list a new file takes from
// the file it replaces.

#include <sys/stat.h>

#include <QByteArray>
#include <optional>

// The access list of the file at `name`; nothing when it has none (its mode says everything) or the
// file system keeps none.
std::optional<QByteArray> AccessAcl(const QByteArray& name);

// The new file `fd` takes the old one's owner, group, mode and access list as far as the user may give
// them: a user who may not give a file away stays its owner, and one who may not give it the old
// group leaves it in a group of his own, whose rights are then cut to those everybody had, so that
// nobody may do more with the new file than with the old. Set-user and set-group bits are never
// copied.
void TakeOwnerAndMode(int fd, const struct stat& old, std::optional<QByteArray> acl);
