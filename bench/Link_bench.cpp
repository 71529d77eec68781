// Reads and writes against the simulated radio paced at 9600 baud, for the default data and for
// data with all 200 memory channels in use. Each run reports its time as a ratio to the time the
// line itself needs: every byte of every frame and every reply at 10 bits a byte (960 bytes a
// second). The link's own share is what lies above 1.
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

// The length of the radio's reply to a frame.
int ReplyLength(const radiosim::ReceivedFrame& f) {
    switch (f.kind) {
        case radiosim::Frame::Program:
        case radiosim::Frame::Factory:
            return 3;
        case radiosim::Frame::ModelRequest:
            return 16;
        case radiosim::Frame::Read:
            return f.length + 6;
        default:
            return 1;
    }
}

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

    // Runs one transfer and returns its time over the line's time.
    double Run(bool write) {
        CurData = data;
        UFreData = table;
        sim.ClearReceived();
        QElapsedTimer clock;
        clock.start();
        if (write)
            window->MnuProWrite_Click();
        else
            window->mnuProRead_Click();
        const double seconds = clock.nsecsElapsed() / 1e9;
        qint64 bytes = 0;
        for (const radiosim::ReceivedFrame& f : sim.Received()) bytes += f.bytes.size() + ReplyLength(f);
        lineSeconds = bytes / 960.0;
        blocks = sim.CountReceived(write ? radiosim::Frame::Write : radiosim::Frame::Read);
        return seconds / lineSeconds;
    }

    TempProgramFolder folder;
    RadioSim sim;
    AllData data;
    ChannelTable table{};
    std::unique_ptr<frmMain> window;
    double lineSeconds = 0;
    int blocks = 0;
};

void Transfer(benchmark::State& state, bool write, bool allChannels) {
    Link link(allChannels);
    if (!link.window) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    double ratio = 0;
    for (auto _ : state) ratio = link.Run(write);
    state.counters["ratio"] = ratio;
    state.counters["line_s"] = link.lineSeconds;
    state.counters["blocks"] = link.blocks;
}

void BM_ReadDefaultData(benchmark::State& state) { Transfer(state, false, false); }
void BM_WriteDefaultData(benchmark::State& state) { Transfer(state, true, false); }
void BM_ReadAllChannels(benchmark::State& state) { Transfer(state, false, true); }
void BM_WriteAllChannels(benchmark::State& state) { Transfer(state, true, true); }
BENCHMARK(BM_ReadDefaultData)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_WriteDefaultData)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ReadAllChannels)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_WriteAllChannels)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
