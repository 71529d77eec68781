#pragma once

// The program as an ordinary user meets it, for the tests of files a user may or may not read or
// write, which the superuser could always read and write. Run as root (as CI runs the tests), the
// process takes the effective user and group "nobody" (65534) while the object lives, with no other
// groups, and the paths given (the test's own folders and files) belong to that user meanwhile;
// everything goes back when the object goes. Run as an ordinary user, it changes nothing: the tests
// already run as one.

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <algorithm>
#include <initializer_list>
#include <vector>

class AsUnprivilegedUser {
public:
    static constexpr uid_t kUser = 65534;
    static constexpr gid_t kGroup = 65534;

    // True when the process runs as the superuser, so a test may give files to other users.
    static bool Superuser() { return ::geteuid() == 0; }

    explicit AsUnprivilegedUser(std::initializer_list<QString> lentPaths = {}) {
        if (!Superuser()) {
            ok_ = true;
            return;
        }
        wasSuperuser_ = true;
        group_ = ::getegid();
        groups_.resize(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
        if (::getgroups(static_cast<int>(groups_.size()), groups_.data()) < 0) groups_.clear();
        for (const QString& path : lentPaths) {
            const QByteArray name = QFile::encodeName(path);
            struct stat st {};
            if (::lstat(name.constData(), &st) != 0 || ::lchown(name.constData(), kUser, kGroup) != 0) return;
            lent_.push_back({name, st.st_uid, st.st_gid});
        }
        if (::setgroups(0, nullptr) != 0 || ::setegid(kGroup) != 0 || ::seteuid(kUser) != 0) return;
        dropped_ = true;
        ok_ = true;
    }

    ~AsUnprivilegedUser() {
        if (!wasSuperuser_) return;
        if (::seteuid(0) != 0 || ::setegid(group_) != 0 || ::setgroups(groups_.size(), groups_.data()) != 0) {
            // nothing better to do: the cases that follow fail loudly
        }
        for (const Lent& l : lent_)
            if (::lchown(l.name.constData(), l.uid, l.gid) != 0) {
                // a path the test removed meanwhile
            }
    }

    AsUnprivilegedUser(const AsUnprivilegedUser&) = delete;
    AsUnprivilegedUser& operator=(const AsUnprivilegedUser&) = delete;

    // The code of the scope runs as an ordinary user.
    bool Ok() const { return ok_; }
    // The superuser gave up its rights for the scope (false when the tests run as a user).
    bool Dropped() const { return dropped_; }

private:
    struct Lent {
        QByteArray name;
        uid_t uid;
        gid_t gid;
    };
    std::vector<Lent> lent_;
    std::vector<gid_t> groups_;
    gid_t group_ = 0;
    bool wasSuperuser_ = false;
    bool ok_ = false;
    bool dropped_ = false;
};
