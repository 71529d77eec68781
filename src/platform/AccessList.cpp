#include "platform/AccessList.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The access list of a file (POSIX.1e ACL) in the binary form of its extended attribute, as the kernel
// gives and takes it: a 4-byte version (2), then 8 bytes an entry: a tag and the entry's rights (16
// bits each) and the id of the user or group it names (32 bits), all little-endian.
constexpr char kAccessAcl[] = "system.posix_acl_access";
constexpr quint16 kAclGroupObj = 0x04;  // the owning group
constexpr quint16 kAclMask = 0x10;      // the most any entry but the owner's and everybody's gives
constexpr quint16 kAclOther = 0x20;     // everybody

bool WellFormedAcl(const QByteArray& acl) {
    return acl.size() >= 4 && (acl.size() - 4) % 8 == 0 && quint8(acl[0]) == 2 && acl[1] == 0 &&
           acl[2] == 0 && acl[3] == 0;
}

// The rights of the entry of that tag (the first one), nothing when the list has no such entry.
std::optional<unsigned> AclRights(const QByteArray& acl, quint16 tag) {
    if (!WellFormedAcl(acl)) return std::nullopt;
    for (qsizetype at = 4; at < acl.size(); at += 8) {
        const auto byte = [&](qsizetype i) { return unsigned(quint8(acl[at + i])); };
        if ((byte(0) | byte(1) << 8) == tag) return (byte(2) | byte(3) << 8) & 07;
    }
    return std::nullopt;
}

void SetAclRights(QByteArray& acl, quint16 tag, unsigned rights) {
    if (!WellFormedAcl(acl)) return;
    for (qsizetype at = 4; at < acl.size(); at += 8) {
        if ((unsigned(quint8(acl[at])) | unsigned(quint8(acl[at + 1])) << 8) != tag) continue;
        acl[at + 2] = char(rights & 07);
        acl[at + 3] = 0;
        return;
    }
}

}  // namespace

std::optional<QByteArray> AccessAcl(const QByteArray& name) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = ::getxattr(name.constData(), kAccessAcl, nullptr, 0);
        if (size <= 0) return std::nullopt;
        QByteArray acl(size, Qt::Uninitialized);
        const ssize_t n = ::getxattr(name.constData(), kAccessAcl, acl.data(), acl.size());
        if (n >= 0) return acl.left(n);
        if (errno != ERANGE) return std::nullopt;  // ERANGE: the list grew meanwhile
    }
    return std::nullopt;
}

// A file with an access list shows the list's mask in its mode's group bits, not the owning group's
// rights: the list is set after the mode (setting it sets the mode bits from it), and where it cannot
// be set the group gets the rights the list gave it. A new file that took an access list from its
// folder's default loses it where the old file had none.
void TakeOwnerAndMode(int fd, const struct stat& old, std::optional<QByteArray> acl) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) return;  // it keeps the private mode it was created with
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // the system allows neither: the file stays the user's, in the user's group
    }
    if (::fstat(fd, &now) != 0) return;
    const bool otherGroup = now.st_gid != old.st_gid;
    mode_t mode = old.st_mode & 0777;
    if (otherGroup) mode &= ~S_IRWXG | ((mode & S_IRWXO) << 3);
    if (acl && otherGroup) {
        const std::optional<unsigned> group = AclRights(*acl, kAclGroupObj);
        const std::optional<unsigned> other = AclRights(*acl, kAclOther);
        SetAclRights(*acl, kAclGroupObj, group.value_or(0) & other.value_or(0));
    }
    if (!acl && ::fremovexattr(fd, kAccessAcl) != 0) {
        // none to remove (ENODATA), or a file system without access lists
    }
    if (::fchmod(fd, mode) != 0) {
        // a file system without modes: the file keeps the private mode it was created with
    }
    if (acl && ::fsetxattr(fd, kAccessAcl, acl->constData(), static_cast<size_t>(acl->size()), 0) != 0) {
        // The list stays behind: the owning group gets the rights the list gave it, not the mask.
        const unsigned group =
            AclRights(*acl, kAclGroupObj).value_or(0) & AclRights(*acl, kAclMask).value_or(07);
        if (::fchmod(fd, (mode & ~S_IRWXG) | mode_t(group << 3)) != 0) {
            // as above
        }
    }
}
