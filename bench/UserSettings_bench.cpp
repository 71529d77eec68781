// The per-user store grown large, as damage or a hostile hand leaves it, against an empty one, in
// what a user meets: the port numbers listed (the Com Port dialog does it every second on the GUI
// thread), one value read, the main window's start (its placement comes from the store) and the
// Com Port dialog. The store is the user's own (APP/APP.conf below XDG_CONFIG_HOME, which main
// points at a folder of its own, and a start in a program of its own at the same one).
//
// Goals: 100,000 port numbers listed in under 100 ms; the main window and the Com Port dialog with
// that store within 1 s of their time with an empty store; a 74 MB store of short sections read
// in a small multiple of its size (the counters of its first case: peak_MB is the growth of the
// process's peak memory, held_MB what stays held for the store).
#include <sys/resource.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <cstdio>
#include <cstdlib>

#include "BenchMain.h"
#include "StartToMainWindow.h"
#include "common/TestSupport.h"
#include "link/FrmComSet.h"
#include "platform/ProgramFolder.h"
#include "platform/SerialPortList.h"
#include "platform/UserSettings.h"

namespace {

constexpr int kPorts = 100000;

QString UserStore() {
    const QString app = ProgramSettingsName();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/' + app + '/' + app +
           ".conf";
}

// A store of port numbers as the Com Port dialog writes them, "COM1=/dev/ttyUSB0" on: 2.6 MB for
// 100,000 of them. The window placement follows them.
QByteArray PortStore(int ports) {
    QByteArray bytes;
    if (ports > 0) bytes += "[SerialPorts]\n";
    for (int n = 1; n <= ports; ++n)
        bytes += "COM" + QByteArray::number(n) + "=/dev/ttyUSB" + QByteArray::number(n - 1) + '\n';
    if (ports > 0) bytes += "\n[Settings]\nMainLeft=1500\nMainTop=1200\nMainWidth=9000\nMainHeight=7000\n";
    return bytes;
}

// Dates the store back to an hour ago, as the last session's exit left it: a store changed within
// the last two seconds is compared by its content at every read.
void DateBack() {
    QFile f(UserStore());
    if (f.open(QIODevice::ReadWrite))
        f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
}

// Puts a store in the user's place, written in place as an editor or another program may do it; an
// empty store is no file at all.
void WriteUserStore(const QByteArray& bytes) {
    if (bytes.isEmpty()) {
        QFile::remove(UserStore());
        return;
    }
    QDir().mkpath(QFileInfo(UserStore()).path());
    QFile f(UserStore());
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

// The store in the user's place for the life of a case, as the last session left it.
class UserStoreHolding {
public:
    explicit UserStoreHolding(const QByteArray& bytes) {
        WriteUserStore(bytes);
        DateBack();
    }
    ~UserStoreHolding() { QFile::remove(UserStore()); }
};

// Two adapters plugged in; with a full store they have their numbers already.
void PlugTwoAdapters() {
    SetSystemSerialDevicesForTests([] { return QStringList{"/dev/ttyUSB0", "/dev/ttyUSB1"}; });
}

double ResidentMB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1048576.0;
}

double PeakMB() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// ---------------------------------------------------------------------------------------------

// A store of 74 MB of short empty sections, "[a]" to "[z]" over and over, and the window placement
// after them; written in pieces, so that the benchmark's own memory stays small.
void WriteShortSectionsStore() {
    QDir().mkpath(QFileInfo(UserStore()).path());
    QFile f(UserStore());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    QByteArray piece;
    for (char c = 'a'; c <= 'z'; ++c) piece += QByteArray("[") + c + "]\n";
    QByteArray block;
    while (block.size() < 1000 * 1000) block += piece;
    while (f.size() < 74 * 1000 * 1000) f.write(block);
    f.write("[Settings]\nMainLeft=1500\n");
}

// One value read from that store, the first time after it changed (the peak memory of the process
// grows by peak_MB over the run, and held_MB stays held for the store after it).
void BM_GetSettingIn74MBOfShortSectionsJustChanged(benchmark::State& state) {
    WriteShortSectionsStore();
    const double peakBefore = PeakMB();
    const double residentBefore = ResidentMB();
    char last = '0';
    for (auto _ : state) {
        state.PauseTiming();
        {
            // The placement's last digit changed in place.
            QFile f(UserStore());
            if (f.open(QIODevice::ReadWrite)) {
                f.seek(f.size() - 2);
                last = static_cast<char>(last == '9' ? '0' : last + 1);
                f.write(&last, 1);
            }
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(GetSetting(ProgramSettingsName(), "Settings", "MainLeft"));
    }
    state.counters["peak_MB"] = PeakMB() - peakBefore;
    state.counters["held_MB"] = ResidentMB() - residentBefore;
    QFile::remove(UserStore());
    // What the reader keeps of the store goes with its next read.
    benchmark::DoNotOptimize(GetSetting(ProgramSettingsName(), "Settings", "MainLeft"));
}
BENCHMARK(BM_GetSettingIn74MBOfShortSectionsJustChanged)->Unit(benchmark::kMillisecond);

// The same value read again, the store unchanged since.
void BM_GetSettingIn74MBOfShortSections(benchmark::State& state) {
    WriteShortSectionsStore();
    DateBack();
    // Read, then compared once with the file: from then on its stamp stands for it.
    for (int i = 0; i < 2; ++i) GetSetting(ProgramSettingsName(), "Settings", "MainLeft");
    for (auto _ : state) benchmark::DoNotOptimize(GetSetting(ProgramSettingsName(), "Settings", "MainLeft"));
    QFile::remove(UserStore());
    benchmark::DoNotOptimize(GetSetting(ProgramSettingsName(), "Settings", "MainLeft"));
}
BENCHMARK(BM_GetSettingIn74MBOfShortSections)->Unit(benchmark::kMillisecond);

// Every port number listed, the store unchanged since the last listing (the Com Port dialog's
// every second).
void BM_GetAllSettingsOf100000Keys(benchmark::State& state) {
    UserStoreHolding store(PortStore(kPorts));
    for (int i = 0; i < 2; ++i) GetAllSettings(ProgramSettingsName(), "SerialPorts");
    qsizetype listed = 0;
    for (auto _ : state) listed = GetAllSettings(ProgramSettingsName(), "SerialPorts").size();
    state.counters["listed"] = static_cast<double>(listed);
}
BENCHMARK(BM_GetAllSettingsOf100000Keys)->Unit(benchmark::kMillisecond);

// The same listing right after the store was changed by another program (or by hand).
void BM_GetAllSettingsOf100000KeysJustChanged(benchmark::State& state) {
    UserStoreHolding store{QByteArray()};
    QByteArray bytes = PortStore(kPorts);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bytes[bytes.size() - 2] = static_cast<char>('0' + round++ % 10);  // the last value's last digit
        WriteUserStore(bytes);
        state.ResumeTiming();
        benchmark::DoNotOptimize(GetAllSettings(ProgramSettingsName(), "SerialPorts").size());
    }
}
BENCHMARK(BM_GetAllSettingsOf100000KeysJustChanged)->Unit(benchmark::kMillisecond);

void BM_GetSettingOf100000Keys(benchmark::State& state) {
    UserStoreHolding store(PortStore(kPorts));
    for (int i = 0; i < 2; ++i) GetSetting(ProgramSettingsName(), "Settings", "MainLeft");
    for (auto _ : state) benchmark::DoNotOptimize(GetSetting(ProgramSettingsName(), "Settings", "MainLeft"));
}
BENCHMARK(BM_GetSettingOf100000Keys)->Unit(benchmark::kMillisecond);

// The window placement stored at exit into a store of 100,000 port numbers (a new placement each
// time), the store's replacement on the disk included.
void BM_SaveWindowPlacementIn100000Keys(benchmark::State& state) {
    UserStoreHolding store(PortStore(kPorts));
    int left = 0;
    for (auto _ : state) {
        SaveSettings(ProgramSettingsName(), "Settings",
                     {{"MainLeft", QString::number(++left)},
                      {"MainTop", "1200"},
                      {"MainWidth", "9000"},
                      {"MainHeight", "7000"}});
    }
}
BENCHMARK(BM_SaveWindowPlacementIn100000Keys)->Unit(benchmark::kMillisecond);

// From the start of the program to its main window on screen, without the splash window's two
// seconds, with an empty store (0) and with 100,000 port numbers in it, the store as the last
// session's exit left it. Each start is a program of its own, as a user's is, started from an
// installed program's folder and timed from outside: from its start until it tells that its main
// window is on screen (StartInAProgramOfItsOwn).
void BM_StartToMainWindow(benchmark::State& state) {
    TempProgramFolder folder;
    for (const char* name : {"StartE.jpg", "StartC.jpg"})
        QFile::copy(qEnvironmentVariable("TRAVUNE_BIN_DIR") + "/" + name, folder.File(name));
    folder.DateBack();
    UserStoreHolding store(PortStore(static_cast<int>(state.range(0))));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TRAVUNE_BENCH_OWN_PROGRAM"), folder.Path());
    environment.insert(QStringLiteral("TRAVUNE_BENCH_CONFIG_HOME"), qEnvironmentVariable("XDG_CONFIG_HOME"));
    environment.insert(QStringLiteral("TRAVUNE_BENCH_CACHE_HOME"), qEnvironmentVariable("XDG_CACHE_HOME"));
    for (auto _ : state) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setStandardErrorFile(QProcess::nullDevice());
        QElapsedTimer timer;
        timer.start();
        program.start(QCoreApplication::applicationFilePath(), {});
        while (!program.canReadLine() && program.waitForReadyRead(60000)) {
        }
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        const QByteArray told = program.readLine().trimmed();
        program.waitForFinished(-1);
        if (told != "shown") {
            state.SkipWithError(told.isEmpty() ? "the program told nothing" : told.constData());
            break;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_StartToMainWindow)
    ->Arg(0)
    ->Arg(kPorts)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// One start of BM_StartToMainWindow, in the program of its own: the program folder the case made,
// the two adapters plugged in, every question answered No. It tells on its output that the main
// window is on screen (or why not) and ends there, storing nothing at its exit, so the next start
// finds the store as the case left it.
int StartInAProgramOfItsOwn() {
    SetAppPath(qEnvironmentVariable("TRAVUNE_BENCH_OWN_PROGRAM"));
    PlugTwoAdapters();
    AnswerNoAtStartUp();
    const char* failed = OpenMainWindow();
    std::fputs(failed ? failed : "shown", stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    std::_Exit(0);
}

// The Com Port dialog loaded with its list of ports, with an empty store (0) and with 100,000 port
// numbers in it.
void BM_OpenComPortDialog(benchmark::State& state) {
    TempProgramFolder folder;
    ResetProgramState();
    UserStoreHolding store(PortStore(static_cast<int>(state.range(0))));
    PlugTwoAdapters();
    for (auto _ : state) {
        auto dialog = LoadForm<FrmComSet>();
        benchmark::DoNotOptimize(dialog->Combo1->ListCount());
    }
    SetSystemSerialDevicesForTests({});
}
BENCHMARK(BM_OpenComPortDialog)->Arg(0)->Arg(kPorts)->Unit(benchmark::kMillisecond);

// The open Com Port dialog's listing, once a second on the GUI thread.
void BM_ComPortDialogListing(benchmark::State& state) {
    TempProgramFolder folder;
    ResetProgramState();
    UserStoreHolding store(PortStore(static_cast<int>(state.range(0))));
    PlugTwoAdapters();
    auto dialog = LoadForm<FrmComSet>();
    dialog->ReShowComPortTimer->stop();
    for (auto _ : state) dialog->ReShowComPortTimer_Timer();
    state.counters["ports"] = dialog->Combo1->ListCount();
    dialog.reset();
    SetSystemSerialDevicesForTests({});
}
BENCHMARK(BM_ComPortDialogListing)->Arg(0)->Arg(kPorts)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv, StartInAProgramOfItsOwn); }
