// Reads and writes against the simulated radio paced at 9600 baud, for the default data and for
// data with all 200 memory channels in use. The line itself needs the time of every byte of every
// frame and every reply at 10 bits a byte (960 bytes a second): that is the wire time. The
// simulator keeps to the line's schedule and records how late each reply's last byte went out;
// that lateness is its share. The rest of the transfer's time is the program's: its turnaround
// from a reply's last byte to its next frame, and its work before the first frame and after the
// last reply. The reported time is the program's (the transfer's time less the simulator's
// share); the counters give the wire time, the program's time as a ratio to it ("program", the
// headline figure), the simulator's share as a part of it ("simulator"), the program's mean
// turnaround an exchange and the transfer's whole time as a ratio to the wire time ("total").
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <memory>

#include "BenchMain.h"
#include "common/TestSupport.h"
#include "datamodel/BuiltInMessages.h"
#include "datamodel/ModDataDefine.h"
#include "datamodel/ModFreDataFun.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModGlobeV.h"
#include "datamodel/ModelNames.h"
#include "link/ModComm.h"
#include "link/ModImage.h"
#include "platform/MsgBox.h"
#include "platform/UserSettings.h"
#include "radiosim/RadioSim.h"
#include "shell/frmMain.h"

namespace {

constexpr int16_t kPort = 43;

struct Link {
    explicit Link(bool allChannels) {
        SetUserSettingsFile(folder.File("user.ini"));
        SetMsgBoxResponder([](const MsgBoxCall&) { return static_cast<int>(vbOK); });
        InitMsgText();
        InitFunLangText();
        ModelShowName = GetModelShowName(ModelCode);
        InitAllData();
        if (allChannels)
            for (int16_t n = 1; n <= 200; ++n) AddDefaultChannel(n, n % 2 ? "440.0" : "145.5");
        if (!sim.Open()) return;
        sim.AttachAsComPort(kPort);
        comPort = kPort;
        sim.SetPaced(true);
        // The radio holds the same data, so a read moves as many blocks as a write.
        InitCommBuffer();
        CommDataOK = true;
        SetCommDataAll();
        sim.SetMemory(0x0100, QByteArray(reinterpret_cast<const char*>(RadioImage.data()) + 0x0100, 0x3F00));
        data = CurData;
        table = UFreData;
        window = std::make_unique<frmMain>();
    }
    ~Link() {
        window.reset();
        SetMsgBoxResponder({});
        SetUserSettingsFile(QString());
    }

    // Runs one transfer and takes its figures.
    void Run(bool write) {
        CurData = data;
        UFreData = table;
        sim.ClearReceived();
        QElapsedTimer clock;
        clock.start();
        if (write)
            window->MnuProWrite_Click();
        else
            window->mnuProRead_Click();
        const qint64 total = clock.nsecsElapsed();

        qint64 wire = 0, late = 0, turnaround = 0;
        for (const radiosim::ReceivedFrame& f : sim.Received()) wire += radiosim::LineNs(f.bytes.size());
        const QList<radiosim::PacedReply>& replies = sim.PacedReplies();
        for (qsizetype i = 0; i < replies.size(); ++i) {
            const radiosim::PacedReply& r = replies[i];
            wire += radiosim::LineNs(r.replyBytes);
            if (r.sent >= r.due) late += r.sent - r.due;
            if (i > 0 && replies[i - 1].sent >= 0) turnaround += r.arrival - replies[i - 1].sent;
        }
        wireSeconds = wire / 1e9;
        programSeconds = (total - late) / 1e9;
        simulatorShare = static_cast<double>(late) / static_cast<double>(wire);
        totalRatio = static_cast<double>(total) / static_cast<double>(wire);
        turnaroundMs = replies.size() > 1 ? turnaround / 1e6 / static_cast<double>(replies.size() - 1) : 0;
        blocks = sim.CountReceived(write ? radiosim::Frame::Write : radiosim::Frame::Read);
    }

    TempProgramFolder folder;
    RadioSim sim;
    AllData data;
    ChannelTable table{};
    std::unique_ptr<frmMain> window;
    double wireSeconds = 0;
    double programSeconds = 0;
    double simulatorShare = 0;
    double totalRatio = 0;
    double turnaroundMs = 0;
    int blocks = 0;
};

void Transfer(benchmark::State& state, bool write, bool allChannels) {
    Link link(allChannels);
    if (!link.window) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    for (auto _ : state) {
        link.Run(write);
        state.SetIterationTime(link.programSeconds);
    }
    state.counters["wire_s"] = link.wireSeconds;
    state.counters["program"] = link.programSeconds / link.wireSeconds;
    state.counters["simulator"] = link.simulatorShare;
    state.counters["turnaround_ms"] = link.turnaroundMs;
    state.counters["total"] = link.totalRatio;
    state.counters["blocks"] = link.blocks;
}

void BM_ReadDefaultData(benchmark::State& state) { Transfer(state, false, false); }
void BM_WriteDefaultData(benchmark::State& state) { Transfer(state, true, false); }
void BM_ReadAllChannels(benchmark::State& state) { Transfer(state, false, true); }
void BM_WriteAllChannels(benchmark::State& state) { Transfer(state, true, true); }
BENCHMARK(BM_ReadDefaultData)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_WriteDefaultData)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_ReadAllChannels)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_WriteAllChannels)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
