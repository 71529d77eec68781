// The start-up: settings file, port check, first run, language and decimal point, with the real
// Main on the offscreen platform.

#include <sys/syscall.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "StartupFixture.h"
#include "channels/ModBatchFun.h"
#include "common/FifoInPlace.h"
#include "common/HangLimit.h"
#include "common/ModalDriver.h"
#include "common/UnprivilegedUser.h"
#include "datamodel/BuiltInMessages.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModGlobeV.h"
#include "platform/Profile.h"
#include "platform/SerialPortList.h"
#include "shell/ModMain.h"

namespace {

// Whether the main thread of process `pid` sleeps waiting for events, as Qt's event loop does only
// once nothing posted to it is left: in poll() or ppoll() with a time-out that is not zero (a zero
// one only looks between two passes). Nothing when the kernel does not tell.
std::optional<bool> WaitsForEvents(qint64 pid) {
    QFile call(QStringLiteral("/proc/%1/syscall").arg(pid));
    if (!call.open(QIODevice::ReadOnly)) return std::nullopt;
    const QList<QByteArray> fields = call.readAll().simplified().split(' ');
    if (fields.size() < 4) return false;  // running, or in no system call
    bool ok = false;
    const qulonglong timeout = fields[3].toULongLong(&ok, 0);
    if (!ok) return false;
    const long number = fields[0].toLong();
#ifdef SYS_poll
    if (number == SYS_poll) return timeout != 0;  // poll(fds, count, milliseconds), -1 for none
#endif
    if (number != SYS_ppoll) return false;
    if (timeout == 0) return true;  // ppoll(fds, count, no time-out)
    QFile memory(QStringLiteral("/proc/%1/mem").arg(pid));
    if (!memory.open(QIODevice::ReadOnly) || !memory.seek(qint64(timeout))) return std::nullopt;
    const QByteArray time = memory.read(16);  // struct timespec
    return time.size() == 16 && time.count('\0') != 16;
}

// Puts values into the globals that the start-up must overwrite.
void Scramble() {
    IsFirstRun = true;
    comPort = -7;
    Handshaking = StopBit = FactoryFres = -7;
    HelpEnabled = PrintEnabled = IsSetInit = true;
    NoEcho = false;
    CurPassWord = "secret";
    CurCHNo = 55;
    CurEditRow = CurEditCol = 9;
    RadioFreLow = RadioFreHigh = AMFreLow = AMFreHigh = 1.0;
    RadioModelCode = ModelCode = ModelShowName = "OrviUSD";
    BandText = "UHF(446 - 447 MHz) VHF(144 - 148 MHz)";
    BandCode = 7;
    BandFreLow = BandFreHigh = {1.0, 1.0};
    RadioVersion = "V999";
    ReadBlockLen = WriteBlockLen = EchoLen = 99;
}

struct SetupCase {
    const char* name;
    std::optional<QByteArray> file;  // nothing: no settings file at all
    bool isFirstRun;
    int16_t comPort, handshaking, stopBit, factoryFres;
};

class ReadSetup : public StartupFixture, public ::testing::WithParamInterface<SetupCase> {};

TEST_P(ReadSetup, ValuesAndDefaults) {
    const SetupCase& c = GetParam();
    QFile::remove(SetupIni());
    if (c.file) folder.Write("language/mysetup.ini", *c.file);
    Scramble();
    ReadSetupIni();
    EXPECT_EQ(IsFirstRun, c.isFirstRun);
    EXPECT_EQ(comPort, c.comPort);
    EXPECT_EQ(Handshaking, c.handshaking);
    EXPECT_EQ(StopBit, c.stopBit);
    EXPECT_EQ(FactoryFres, c.factoryFres);
    EXPECT_TRUE(boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ReadSetup,
    ::testing::Values(
        SetupCase{"NoFile", std::nullopt, false, 0, 0, 0, 0},
        SetupCase{
            "Full",
            "[language]\nIsFirstRun=1\nSkin=blue sky\ncomPort=3\nHandshaking=2\nStopBit=1\nFactoryFres=1\n",
            true, 3, 2, 1, 1},
        SetupCase{"OtherLetterCaseAndBlanks", "[LANGUAGE]\n  iSfIrStRuN = 0 \nCOMPORT =  12 \n", false, 12, 0,
                  0, 0},
        SetupCase{"NotConvertible",
                  "[language]\nIsFirstRun=yes\ncomPort=COM3\nHandshaking=\nStopBit=70000\nFactoryFres=1,5\n",
                  false, 0, 0, 0, 0},
        SetupCase{"NumbersOfOtherForms",
                  "[language]\nIsFirstRun=-1\ncomPort=&H10\nHandshaking=2.5\nStopBit=3.5\nFactoryFres=1E0\n",
                  true, 16, 2, 4, 1},
        SetupCase{"BooleanWords", "[language]\nIsFirstRun=True\n", true, 0, 0, 0, 0},
        SetupCase{"FractionIsTrue", "[language]\nIsFirstRun=0.5\n", true, 0, 0, 0, 0},
        SetupCase{"KeysInAnotherSection", "[other]\nIsFirstRun=1\ncomPort=4\n", false, 0, 0, 0, 0},
        SetupCase{"EmptyFile", "", false, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<SetupCase>& info) { return std::string(info.param.name); });

using Startup = StartupFixture;

TEST_F(Startup, InstalledSettingsFileOpensTheSplashWithoutARadio) {
    // The file as the build installs it.
    EXPECT_EQ(GetPrivateProfileString("language", "IsFirstRun", "", 512, SetupIni()), "0");
    Scramble();
    Main();

    frmSplash* splash = FindSplash();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_TRUE(splash->Timer1->isActive());
    EXPECT_EQ(MainForm(), nullptr);
    EXPECT_TRUE(boxes.empty());

    EXPECT_FALSE(IsFirstRun);
    EXPECT_EQ(comPort, GetFirstComPort());
    EXPECT_EQ(GetPrivateProfileString("language", "comPort", "", 512, SetupIni()), QString::number(comPort));
    EXPECT_EQ(GetPrivateProfileString("language", "IsFirstRun", "", 512, SetupIni()), "0");

    // Start values.
    EXPECT_FALSE(HelpEnabled || PrintEnabled || IsSetInit || SkipInitFile || IsWinVista);
    EXPECT_TRUE(NoEcho);
    EXPECT_EQ(CurPassWord, "");
    EXPECT_EQ(CurCHNo, 0);
    EXPECT_EQ(CurEditRow, 0);
    EXPECT_EQ(CurEditCol, 0);
    EXPECT_EQ(RadioFreLow, 76.0);
    EXPECT_EQ(RadioFreHigh, 108.0);
    EXPECT_EQ(AMFreLow, 118.0);
    EXPECT_EQ(AMFreHigh, 136.0);
    EXPECT_EQ(RadioModelCode, "OrviUSA");
    EXPECT_EQ(ModelCode, "OrviUSA");
    EXPECT_EQ(ModelShowName, "OrviUV-A-USA");
    EXPECT_EQ(BandText, "UHF(400 - 480 MHz) VHF(136 - 174 MHz)");
    EXPECT_EQ(BandCode, 0);
    EXPECT_EQ(BandFreLow, (std::array<double, 2>{400.0, 136.0}));
    EXPECT_EQ(BandFreHigh, (std::array<double, 2>{480.0, 174.0}));
    EXPECT_EQ(BandFreHighCur, BandFreHigh);
    EXPECT_EQ(RadioVersion, "V101");
    EXPECT_EQ(ReadBlockLen, 16);
    EXPECT_EQ(WriteBlockLen, 16);
    EXPECT_EQ(EchoLen, 0);

    // Data and built-in texts.
    EXPECT_EQ(CurFileName, "new.dat");
    EXPECT_EQ(MsgReadAsk[1], "Read data from radio.\r\nDo you wish continue?");
    EXPECT_EQ(CloseCaption[2], QString::fromUtf8("关闭(&C)"));
}

TEST_F(Startup, MissingSettingsFileStartsWithDefaults) {
    QFile::remove(SetupIni());
    Scramble();
    Main();
    ASSERT_NE(FindSplash(), nullptr);
    EXPECT_FALSE(IsFirstRun);
    EXPECT_EQ(Handshaking, 0);
    EXPECT_EQ(FactoryFres, 0);
    EXPECT_EQ(comPort, GetFirstComPort());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Startup, AbsentPortGivesWayToTheFirstPresentOne) {
    struct Case {
        const char* configured;
        int16_t expected;  // -1: the first present port
    };
    AddTestSerialPort(7, "/dev/null");
    for (const Case& c : {Case{"7", 7}, Case{"9", -1}, Case{"0", -1}, Case{"-3", -1}}) {
        SCOPED_TRACE(c.configured);
        folder.Write("language/mysetup.ini",
                     QByteArray("[language]\nIsFirstRun=0\ncomPort=") + c.configured + "\n");
        Main();
        const int16_t expected = c.expected < 0 ? GetFirstComPort() : c.expected;
        EXPECT_EQ(comPort, expected);
        EXPECT_EQ(GetPrivateProfileString("language", "comPort", "", 512, SetupIni()),
                  QString::number(expected));
        TearDown();
        SetUp();
    }
    RemoveTestSerialPort(7);
}

// No file the start-up reads is waited on: a FIFO in its place counts as missing.
TEST_F(Startup, FifoInPlaceOfAnyFileItReadsStartsWithDefaults) {
    struct Case {
        const char* name;
        std::vector<const char*> fifos;
    };
    const Case cases[] = {
        {"settings file", {"language/mysetup.ini"}},
        {"language files", {"language/english.ini", "language/chinese.ini"}},
        {"flags file", {"BatchFun.ini"}},
        {"start picture", {"StartE.jpg"}},
        {"test-data marker", {"TestData.ini"}},
        {"template", {"Init/OrviUSA_0.dat", "Init/OrviUSA_0.fre"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<FifoInPlace>> fifos;
        for (const char* name : c.fifos) {
            QFile::remove(folder.File(name));
            fifos.push_back(std::make_unique<FifoInPlace>(folder.File(name)));
            ASSERT_TRUE(fifos.back()->Made());
        }
        Scramble();
        Main();
        EXPECT_NE(FindSplash(), nullptr);
        EXPECT_FALSE(IsFirstRun);
        EXPECT_EQ(comPort, GetFirstComPort());
        EXPECT_EQ(BatchFun, kBatchFunDefaults);
        for (const auto& fifo : fifos) {
            EXPECT_FALSE(fifo->Rescued()) << "the start-up waited on a FIFO";
            EXPECT_TRUE(fifo->StillThere());
        }
        TearDown();
        SetUp();
    }
}

// The per-user store is read at start-up (the port numbers) and by the main window (its
// placement), and written when the window closes: a FIFO in its place, or a link to one, counts as
// an empty store and stays as it is.
TEST_F(Startup, FifoInPlaceOfThePerUserStoreGivesTheMainWindow) {
    const QString store =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Travune/Travune.conf";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(store).path()));
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "a link to a FIFO" : "a FIFO");
        SetUserSettingsFile(QString());  // the user's own store
        QFile::remove(store);
        FifoInPlace fifo(linked ? folder.File("fifo") : store);
        ASSERT_TRUE(fifo.Made());
        if (linked) {
            ASSERT_TRUE(QFile::link(folder.File("fifo"), store));
        }

        Main();
        ASSERT_NE(FindSplash(), nullptr);
        FindSplash()->picLogo_Click();
        ASSERT_NE(MainForm(), nullptr);
        EXPECT_TRUE(MainForm()->isVisible());
        MainForm()->mnuFileExit_Click();
        EXPECT_EQ(CountMainWindows(), 0);

        EXPECT_FALSE(fifo.Rescued()) << "the program waited on the FIFO";
        EXPECT_TRUE(fifo.StillThere());
        if (linked) {
            EXPECT_TRUE(QFileInfo(store).isSymLink());
        }
        QFile::remove(store);
        TearDown();
        SetUp();
    }
}

TEST_F(Startup, UnreadableSettingsFileIsLeftAsItIs) {
    const QByteArray file = "[language]\nIsFirstRun=0\ncomPort=42\nFactoryFres=1\n";
    folder.Write("language/mysetup.ini", file);
    ASSERT_TRUE(QFile::setPermissions(SetupIni(), QFile::WriteOwner));
    {
        // The superuser reads a file whatever its mode: the user who meets such a file is another.
        AsUnprivilegedUser user({folder.Path(), folder.File("language"), SetupIni()});
        ASSERT_TRUE(user.Ok());
        Main();
    }
    EXPECT_NE(FindSplash(), nullptr);
    EXPECT_EQ(FactoryFres, 0);
    ASSERT_TRUE(QFile::setPermissions(SetupIni(), QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_EQ(folder.Read("language/mysetup.ini"), file);
}

TEST_F(Startup, AbandonedFirstRunEndsWithoutWindowAndLeavesTheFile) {
    const QByteArray file =
        "[language]\nIsFirstRun=1\nSkin=0\ncomPort=42\nHandshaking=0\nStopBit=0\nFactoryFres=0\n";
    folder.Write("language/mysetup.ini", file);
    // Whatever dialog the first run shows is cancelled as soon as it is up.
    EXPECT_TRUE(RunModal<QWidget>([] { Main(); }, [](QWidget* dialog) { dialog->close(); }));

    EXPECT_TRUE(IsFirstRun);
    EXPECT_EQ(FindSplash(), nullptr);
    EXPECT_EQ(MainForm(), nullptr);
    EXPECT_EQ(folder.Read("language/mysetup.ini"), file);
}

TEST_F(Startup, NumbersUseThePointWhateverTheLocale) {
    Main();
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_EQ(QLocale().decimalPoint(), ".");
    EXPECT_EQ(QLocale().toString(145.5), "145.5");
    EXPECT_EQ(SavedDecimalSep, QLocale::system().decimalPoint());
}

TEST_F(Startup, ProgramLivesOnPastTheSplash) {
    // The program itself, from a program folder of its own: closing the splash must not end it,
    // and the main window keeps it running.
    const QString bin = qEnvironmentVariable("TRAVUNE_BIN_DIR");
    for (const char* name : {"travune", "StartE.jpg", "StartC.jpg"})
        QFile::copy(bin + "/" + name, folder.File(name));
    QFile::setPermissions(folder.File("travune"), QFile::ReadOwner | QFile::ExeOwner);
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_CONFIG_HOME", folder.File("config"));
    // Qt says so when the main window's menu gets its shortcuts: the window is being built.
    env.insert("QT_LOGGING_RULES", "qt.gui.shortcutmap.debug=true");
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(folder.File("travune"));
    ASSERT_TRUE(program.waitForStarted(kHangLimitMs));
    // The main window comes when the splash closes on its timer, however late that runs.
    const QDeadlineTimer hang(kHangLimit);
    QByteArray said;
    while (!said.contains("\"mnuFileNew\"") && program.state() == QProcess::Running && !hang.hasExpired()) {
        program.waitForReadyRead(10);
        said += program.readAll();
    }
    ASSERT_TRUE(said.contains("\"mnuFileNew\""))
        << "no main window; the program said: " << said.toStdString();
    // Then the program waits for events again: had closing the splash ended it, the end would have
    // come first.
    bool waiting = false;
    while (!waiting && !hang.hasExpired()) {
        const std::optional<bool> now = WaitsForEvents(program.processId());
        waiting = now.value_or(false);
        if (!waiting && program.waitForFinished(10)) break;
        ASSERT_TRUE(now.has_value()) << "the kernel does not tell what the program waits in";
    }
    EXPECT_TRUE(waiting && program.state() == QProcess::Running)
        << "ended with " << program.exitCode() << "; the program said: " << said.toStdString();
    program.kill();
    program.waitForFinished(kHangLimitMs);
}

TEST(StartupLanguage, ChineseOnlyForChina) {
    struct Case {
        QLocale locale;
        int16_t langIndex;
    };
    const Case cases[] = {
        {QLocale("zh_CN"), 2}, {QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China), 2},
        {QLocale("zh_TW"), 1}, {QLocale("zh_HK"), 1},
        {QLocale("zh_SG"), 1}, {QLocale("en_US"), 1},
        {QLocale("de_DE"), 1}, {QLocale::c(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        LangIndex = 0;
        ChooseLanguage(c.locale);
        EXPECT_EQ(LangIndex, c.langIndex);
        const QString file = c.langIndex == 2 ? "chinese.ini" : "english.ini";
        EXPECT_EQ(LangFileName, file);
        EXPECT_EQ(LangFilePath, "/language/" + file);
    }
    ChooseLanguage(QLocale("en_US"));
}

// Run in a child process with the environment's locale: prints what the start-up chose.
TEST_F(Startup, DISABLED_ChildReportsLanguageAndPoint) {
    std::setlocale(LC_NUMERIC, "");  // the environment's numeric locale, as QApplication left it
    Main();
    char number[32];
    std::snprintf(number, sizeof number, "%.2f", 145.25);
    std::printf("RESULT lang=%d file=%s saved=%s numeric=%s printf=%s cancel=%s\n", LangIndex,
                qPrintable(LangFileName), qPrintable(SavedDecimalSep), std::setlocale(LC_NUMERIC, nullptr),
                number, qPrintable(QCoreApplication::translate("QPlatformTheme", "Cancel")));
}

TEST(StartupEnvironment, LanguageAndPointFollowTheEnvironment) {
    struct Case {
        const char* locale;
        int lang;
        const char* saved;
    };
    for (const Case& c : {Case{"zh_CN.UTF-8", 2, "."}, Case{"zh_TW.UTF-8", 1, "."},
                          Case{"en_US.UTF-8", 1, "."}, Case{"de_DE.UTF-8", 1, ","}}) {
        SCOPED_TRACE(c.locale);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LANG", c.locale);
        env.insert("LC_ALL", c.locale);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_also_run_disabled_tests",
                     "--gtest_filter=Startup.DISABLED_ChildReportsLanguageAndPoint"});
        ASSERT_TRUE(child.waitForFinished(kHangLimitMs));
        const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
        const QRegularExpressionMatch m =
            QRegularExpression(
                "RESULT lang=(\\d) file=(\\S+) saved=(\\S) numeric=(\\S+) printf=(\\S+) cancel=(\\S+)")
                .match(out);
        ASSERT_TRUE(m.hasMatch()) << out.toStdString();
        EXPECT_EQ(m.captured(1).toInt(), c.lang);
        EXPECT_EQ(m.captured(2), c.lang == 2 ? "chinese.ini" : "english.ini");
        EXPECT_EQ(m.captured(3), c.saved);
        EXPECT_EQ(m.captured(4), "C");
        EXPECT_EQ(m.captured(5), "145.25");
        EXPECT_EQ(m.captured(6), c.lang == 2 ? "取消" : "Cancel");  // Qt's own texts in the same language
    }
}

}  // namespace
