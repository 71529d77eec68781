// A user who runs the program with sudo -E (the superuser with the user's HOME) in a new account,
// with no configuration folder yet: the start, a Save As and a book export through Qt's own file
// dialogs, a report printed in Chinese, and Exit leave nothing in the home that is the superuser's,
// so that the user's own runs can change everything the program made there.

#include <linux/capability.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QPrinter>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <initializer_list>
#include <optional>

#include "StartupFixture.h"
#include "common/Capabilities.h"
#include "common/UnprivilegedUser.h"
#include "platform/FileDialogs.h"
#include "report/ModPrint.h"
#include "report/PrintRun.h"
#include "report/PrinterDialogs.h"
#include "settings/FrmCommuBook.h"
#include "shell/ModMain.h"

namespace {

// Run in a child process as the superuser, with HOME the user's: starts the program, saves the data
// set and exports the book into the home through the real dialogs, prints a report in Chinese
// there, and exits.
TEST(SudoHomeRun, DISABLED_Child) {
    // The user's own folders, as sudo -E leaves them: below HOME.
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_CACHE_HOME");
    // A superuser who may not take another user's rights (confined by a container, say): nothing he
    // saves or prints in the home can be written.
    const bool confined = qEnvironmentVariableIsSet("TRAVUNE_TEST_CONFINED");
    std::optional<WithoutCapabilities> without;
    if (confined) {
        without.emplace(std::initializer_list<int>{CAP_SETUID, CAP_SETGID});
        ASSERT_TRUE(without->Ok());
    }
    const QString home = qEnvironmentVariable("HOME");
    ASSERT_FALSE(home.isEmpty());
    TempProgramFolder folder;
    SetMsgBoxResponder([](const MsgBoxCall& call) {
        std::printf("box: %s\n", qPrintable(call.prompt));
        return vbOK;
    });
    SetFileDialogResponder({});
    // Each file dialog is accepted with the next name in the home.
    QStringList names;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || names.isEmpty()) return;
        std::printf("history: %s\n", qPrintable(dialog->history().join(u' ')));
        dialog->selectFile(home + u'/' + names.takeFirst());
        QMetaObject::invokeMethod(dialog, "accept");
    });
    answer.start(20);

    Main();
    ASSERT_TRUE(WaitUntil([] { return MainForm() != nullptr && MainForm()->isVisible(); }));
    names = {QStringLiteral("mine.dat"), QStringLiteral("mine.cb")};
    MainForm()->mnuFileSaveAs_Click();
    {
        FrmCommuBook book;
        book.CommandOutput->click();
    }
    EXPECT_TRUE(names.isEmpty()) << "a file dialog was not shown";
    // A report printed in Chinese into the home, in the copies of the CJK font it keeps in the
    // user's cache folder.
    UseLanguage(2);
    InitPrintLangText();
    SetPrinterDialogResponder([&](QPrinter& printer, PrinterDialogKind) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(home + QStringLiteral("/report.pdf"));
        return true;
    });
    PrintItemFlags.fill(0);
    PrintItemFlags[kPrintChannel] = 1;
    {
        QPrinter printer;
        EXPECT_EQ(PrintSelectedItems(printer, PrinterDialogKind::Print, MainForm()), !confined);
    }
    SetPrinterDialogResponder({});
    MainForm()->mnuFileExit_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::puts("exited");
}

// The child's output: it runs as the superuser with HOME `home` (and without the capabilities to take
// another user's rights where `confined`).
QString RunChild(const QString& home, bool confined = false) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    if (confined) env.insert("TRAVUNE_TEST_CONFINED", "1");
    return RunCaseInChild(QStringLiteral("SudoHomeRun.DISABLED_Child"), env);
}

// A folder everybody may enter holding the user's home, a new one, and a folder of the superuser's
// that nobody else may enter.
class SudoHome : public ::testing::Test {
protected:
    void SetUp() override {
        if (!AsUnprivilegedUser::Superuser()) GTEST_SKIP() << "a run with sudo needs the superuser";
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        ASSERT_TRUE(QDir().mkdir(home));
        Own(home);
        ASSERT_TRUE(QDir().mkdir(dir.filePath("rootonly")));
        ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath("rootonly")).constData(), 0700), 0);
    }
    static void Own(const QString& path) {
        ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), AsUnprivilegedUser::kUser,
                           AsUnprivilegedUser::kGroup),
                  0);
    }

    // Every entry in the home that is not the user's, with its owner and group.
    QStringList NotTheUsers() const {
        QStringList found;
        QDirIterator all(home, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
        while (all.hasNext()) {
            const QString path = all.next();
            struct stat st {};
            ::lstat(QFile::encodeName(path).constData(), &st);
            if (st.st_uid != AsUnprivilegedUser::kUser || st.st_gid != AsUnprivilegedUser::kGroup)
                found << QStringLiteral("%1 %2:%3").arg(path.mid(home.size())).arg(st.st_uid).arg(st.st_gid);
        }
        return found;
    }

    QTemporaryDir dir;
    const QString home = dir.filePath("home");
};

TEST_F(SudoHome, ANewHomeHoldsNothingOfTheSuperusersAfterASaveAnExportAPrintAndExit) {
    const QString out = RunChild(home);
    ASSERT_TRUE(out.contains("exited") && out.contains("[  PASSED  ] 1 test")) << out.toStdString();
    EXPECT_FALSE(out.contains("box:")) << out.toStdString();

    // What the run made, each of it the user's.
    for (const char* made : {".config", ".config/QtProject.conf", ".config/Travune",
                             ".config/Travune/Travune.conf", "mine.dat", "mine.fre", "mine.cb"})
        EXPECT_TRUE(QFileInfo::exists(home + u'/' + QString::fromLatin1(made))) << made << " is missing";
    EXPECT_TRUE(NotTheUsers().isEmpty()) << NotTheUsers().join('\n').toStdString();
}

// A folder of the superuser's that another program left in the home (~/.config, made by an earlier
// run with sudo), or a superuser who may not take the user's rights: the run works there with the
// user's rights or not at all, so it adds nothing of the superuser's to the home. Where it may not
// be the user, nothing is saved or printed there (each failure said), and nothing made at all.
TEST_F(SudoHome, NothingOfTheSuperusersComesIntoTheHomeWhereHeMayNotWorkAsTheUser) {
    const struct {
        const char* what;
        bool superusersConfig;
        bool confined;
    } cases[] = {
        {"a configuration folder of the superuser's", true, false},
        {"a superuser who may not take the user's rights", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(home).removeRecursively();
        ASSERT_TRUE(QDir().mkdir(home));
        Own(home);
        if (c.superusersConfig) {
            ASSERT_TRUE(QDir().mkdir(home + "/.config"));
        }
        const QString out = RunChild(home, c.confined);
        ASSERT_TRUE(out.contains("exited") && out.contains("[  PASSED  ] 1 test")) << out.toStdString();
        EXPECT_EQ(out.contains("box:"), c.confined) << out.toStdString();
        if (c.superusersConfig) {
            EXPECT_EQ(NotTheUsers(), QStringList{"/.config 0:0"});
            EXPECT_TRUE(QDir(home + "/.config")
                            .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
            EXPECT_TRUE(QFileInfo::exists(home + "/mine.dat"));
        } else {
            EXPECT_TRUE(
                QDir(home).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
                << QDir(home)
                       .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                       .join(u' ')
                       .toStdString();
        }
    }
}

// Qt's file dialog reads its own settings file in the user's configuration folder with the user's
// rights: a link the user put there to a file nobody else may read shows the dialog nothing of it
// (its history, say), so nothing of it could reach a file of the user's when the dialog keeps its
// state; and that file stays as it was.
TEST_F(SudoHome, QtsOwnSettingsAreNeverReadThroughALinkOfTheUsers) {
    const QString secret = dir.filePath("rootonly/qt.conf");
    const QByteArray kept = "[FileDialog]\nhistory=file:///leaked/secret\n";
    {
        QFile f(secret);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kept);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(secret).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(home + "/.config"));
    Own(home + "/.config");
    ASSERT_TRUE(QFile::link(secret, home + "/.config/QtProject.conf"));
    Own(home + "/.config/QtProject.conf");

    const QString out = RunChild(home);
    ASSERT_TRUE(out.contains("exited") && out.contains("history:")) << out.toStdString();
    EXPECT_FALSE(out.contains("leaked")) << out.toStdString();
    QFile f(secret);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), kept);
}

}  // namespace
