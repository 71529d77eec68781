// Qt's own file dialog, as the superuser (a program run with sudo) shows it in a user's home: what
// it makes there is the user's, its own settings file is one of the user's files and meets the file
// layer's rules, and where the user's rights cannot be taken it neither makes anything nor reads or
// writes that file.

#include "platform/FileDialogs.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <chrono>
#include <initializer_list>
#include <optional>
#include <vector>

#include "common/Capabilities.h"
#include "common/EnvironmentVariable.h"
#include "common/FifoInPlace.h"
#include "common/ModalDriver.h"
#include "common/UnprivilegedUser.h"

namespace {

constexpr uid_t kUser = AsUnprivilegedUser::kUser;
constexpr gid_t kGroup = AsUnprivilegedUser::kGroup;

// A user's home ("home", with a folder "data") in a folder everybody may enter, beside a folder of
// the superuser's that nobody else may enter ("rootonly"); the user's configuration folder is
// home/.config.
class QtFileDialog : public ::testing::Test {
protected:
    void SetUp() override {
        if (!AsUnprivilegedUser::Superuser()) GTEST_SKIP() << "the superuser's run in a user's home";
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(::chmod(Native(dir.path()).constData(), 0755), 0);
        for (const char* folder : {"home", "home/data", "rootonly"})
            ASSERT_TRUE(QDir(dir.path()).mkdir(folder));
        ASSERT_EQ(::chmod(Native(Path("rootonly")).constData(), 0700), 0);
        Own("home");
        Own("home/data");
        SetFileDialogResponder({});
        // Qt takes the configuration folder it keeps its settings in once a run: this one's.
        PointQtSettingsAt(Path("home/.config"));
    }
    void TearDown() override { PointQtSettingsAt(QFile::decodeName(originalConfig)); }
    static void PointQtSettingsAt(const QString& folder) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    }

    QString Path(const QString& name) const { return dir.filePath(name); }
    static QByteArray Native(const QString& path) { return QFile::encodeName(path); }
    void Own(const QString& name, uid_t uid = kUser, gid_t gid = kGroup) const {
        ASSERT_EQ(::lchown(Native(Path(name)).constData(), uid, gid), 0);
    }
    void Put(const QString& name, const QByteArray& bytes, mode_t mode) const {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        ASSERT_EQ(::chmod(Native(Path(name)).constData(), mode), 0);
    }
    QByteArray Read(const QString& name) const {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
    }
    struct stat Stat(const QString& name) const {
        struct stat st {};
        ::lstat(Native(Path(name)).constData(), &st);
        return st;
    }

    // Shows the save dialog in `folder`, runs `act` on it from inside its loop and cancels it.
    void ShowSaveDialogIn(const QString& folder, const std::function<void(QFileDialog*)>& act) const {
        ModalDriver driver(std::chrono::seconds(5));
        driver.On<QFileDialog>([&](QFileDialog* dialog) {
            act(dialog);
            dialog->reject();
        });
        ShowSaveFileDialog(nullptr, QString(), Path(folder) + QStringLiteral("/x.dat"));
        EXPECT_EQ(driver.Acted(), 1);
    }

    QTemporaryDir dir;
    const QByteArray originalConfig = qgetenv("XDG_CONFIG_HOME");
    EnvironmentVariable config{"XDG_CONFIG_HOME", Native(dir.filePath("home/.config"))};
};

// The dialog's New Folder, pressed in the user's folder after the dialog came there from a folder
// of the superuser's, makes a folder of the user's; a superuser who may not take the user's rights
// makes none there (not one of his own, nor one with half of the user's rights).
TEST_F(QtFileDialog, WhatTheDialogMakesInAUsersFolderIsTheUsers) {
    const struct {
        const char* what;
        std::initializer_list<int> dropped;
    } cases[] = {
        {"the user's rights", {}},
        {"no CAP_SETUID", {CAP_SETUID}},
        {"no CAP_SETGID", {CAP_SETGID}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(Path("home/data")).removeRecursively();
        ASSERT_TRUE(QDir(Path("home")).mkdir("data"));
        Own("home/data");
        WithoutCapabilities without(c.dropped);
        ASSERT_TRUE(without.Ok());
        ShowSaveDialogIn(QStringLiteral("rootonly"), [&](QFileDialog* dialog) {
            dialog->setDirectory(Path("home/data"));
            auto* newFolder = dialog->findChild<QToolButton*>(QStringLiteral("newFolderButton"));
            ASSERT_NE(newFolder, nullptr);
            QTest::mouseClick(newFolder, Qt::LeftButton);
        });
        // The window thread works with its own rights again once the dialog is gone.
        EXPECT_EQ(::setfsuid(uid_t(-1)), 0);
        EXPECT_EQ(::setfsgid(gid_t(-1)), 0);
        const bool made = c.dropped.size() == 0;
        const QStringList inData = QDir(Path("home/data")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        EXPECT_EQ(inData.size(), made ? 1 : 0) << inData.join(u' ').toStdString();
        if (made && !inData.isEmpty()) {
            const struct stat st = Stat("home/data/" + inData.first());
            EXPECT_EQ(st.st_uid, kUser);
            EXPECT_EQ(st.st_gid, kGroup);
        }
    }
}

// Qt's settings file (QtProject.conf) is read and written only as a file of the user's that the file
// layer reads and writes: kept and rewritten where it is the user's, never read through a link to a
// file the user may not read, never waited on where a FIFO stands, made the user's where it is new,
// left alone in a folder of the superuser's in the home, and neither read nor written where the
// user's rights cannot be taken. What the dialog read shows in the view it opens with.
TEST_F(QtFileDialog, QtsOwnSettingsFileMeetsTheFileLayersRules) {
    const QByteArray listView = "[FileDialog]\nviewMode=List\n";
    enum Config { UsersFile, LinkToRootOnly, Fifo, NoFolder, SuperusersFolder };
    const struct {
        const char* what;
        Config config;
        std::initializer_list<int> dropped;
        bool read;     // the dialog opened in the view the file names
        bool written;  // the user's file holds what the dialog kept
    } cases[] = {
        {"a file of the user's", UsersFile, {}, true, true},
        {"a link of the user's to a file nobody else may read", LinkToRootOnly, {}, false, false},
        {"a FIFO", Fifo, {}, false, false},
        {"no configuration folder yet", NoFolder, {}, false, true},
        {"a configuration folder of the superuser's", SuperusersFolder, {}, true, false},
        {"a file of the user's, without the rights to be the user",
         UsersFile,
         {CAP_SETUID, CAP_SETGID},
         false,
         false},
        {"no configuration folder, without the rights to be the user", NoFolder, {CAP_SETUID}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(Path("home/.config")).removeRecursively();
        QFile::remove(Path("rootonly/qt.conf"));
        std::optional<FifoInPlace> fifo;
        if (c.config != NoFolder) {
            ASSERT_TRUE(QDir(Path("home")).mkdir(".config"));
            if (c.config != SuperusersFolder) Own("home/.config");
        }
        switch (c.config) {
            case UsersFile:
                Put("home/.config/QtProject.conf", listView, 0600);
                Own("home/.config/QtProject.conf");
                break;
            case LinkToRootOnly:
                Put("rootonly/qt.conf", listView, 0600);
                ASSERT_TRUE(QFile::link(Path("rootonly/qt.conf"), Path("home/.config/QtProject.conf")));
                Own("home/.config/QtProject.conf");
                break;
            case Fifo:
                fifo.emplace(Path("home/.config/QtProject.conf"));
                ASSERT_TRUE(fifo->Made());
                Own("home/.config/QtProject.conf");
                break;
            case SuperusersFolder:
                Put("home/.config/QtProject.conf", listView, 0644);
                break;
            case NoFolder:
                break;
        }
        const QStringList before =
            QDir(Path("home/.config"))
                .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        std::optional<QFileDialog::ViewMode> view;
        {
            WithoutCapabilities without(c.dropped);
            ASSERT_TRUE(without.Ok());
            ShowSaveDialogIn(QStringLiteral("home/data"),
                             [&](QFileDialog* dialog) { view = dialog->viewMode(); });
        }
        EXPECT_EQ(view, c.read ? QFileDialog::List : QFileDialog::Detail);
        const QString file = QStringLiteral("home/.config/QtProject.conf");
        if (c.written) {
            EXPECT_TRUE(Read(file).contains("qtVersion=")) << Read(file).toStdString();
            EXPECT_EQ(Stat("home/.config").st_uid, kUser);
            EXPECT_EQ(Stat(file).st_uid, kUser);
            EXPECT_EQ(Stat(file).st_gid, kGroup);
        } else if (c.config == NoFolder) {
            EXPECT_FALSE(QFileInfo::exists(Path("home/.config")));
        } else {
            EXPECT_EQ(QDir(Path("home/.config"))
                          .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                      before);
            if (c.config == UsersFile || c.config == SuperusersFolder) {
                EXPECT_EQ(Read(file), listView);
            }
        }
        if (c.config == LinkToRootOnly) {
            EXPECT_EQ(Read("rootonly/qt.conf"), listView);
            EXPECT_TRUE(S_ISLNK(Stat(file).st_mode));
        }
        if (fifo) {
            EXPECT_FALSE(fifo->Rescued()) << "the dialog waited on a FIFO";
            EXPECT_TRUE(fifo->StillThere());
        }
    }
}

}  // namespace
