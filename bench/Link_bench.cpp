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
//
// The radio answers from a thread of its own, as a radio at the far end of a cable answers
// whatever the program is doing: the program's thread sleeps while a reply is on the line and
// the reply's last byte has to wake it, which costs a tenth of a millisecond and more an exchange
// here, most in a write, where the program sleeps through a whole exchange. (A radio on the
// program's own event loop keeps that thread awake up to the last byte, and the program never
// pays that wake-up.) The radio's own wake-up when a frame arrives falls within the program's
// turnaround, as it does with any radio answering from elsewhere. With --radio=process the radio
// runs in a process of its own instead (RadioProcess, beside this program): the outside radio
// that the figures are checked against.
//
// BM_WriteOneReplyLost writes the default data twice: once clean, once to a radio that loses its
// acknowledgement of one block (0x0200), as a flaky cable does. The block goes again after the
// reply time; "extra_s" is what that costs the user, the second write's time less the first's.
//
// A transfer counts only when it went through: the program reported its success, "END" was the
// last frame, and every block sent or read holds the same bytes in the radio and in the image (the
// write goes to a radio whose blocks hold other bytes). Otherwise the benchmark reports an error.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <cstring>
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
#include "platform/SerialPortList.h"
#include "platform/UserSettings.h"
#include "radiosim/RadioSim.h"
#include "shell/frmMain.h"

namespace {

constexpr int16_t kPort = 43;

// What the radio recorded in a transfer.
struct Records {
    QList<radiosim::ReceivedFrame> frames;
    QList<radiosim::PacedReply> replies;
};

// The paced radio, wherever it runs.
class Radio {
public:
    virtual ~Radio() = default;
    // False (with Error) when it cannot be started.
    virtual bool Start() = 0;
    virtual QString Error() const = 0;
    virtual QString Path() const = 0;
    virtual void SetMemory(int address, const QByteArray& bytes) = 0;
    virtual void Clear() = 0;
    virtual Records Take() = 0;
    virtual QByteArray Memory() = 0;
    // The acknowledgement of the next write to `address` is lost.
    virtual void LoseWriteReply(int address) = 0;
};

// On a thread of its own in this process.
class RadioThread : public Radio {
public:
    bool Start() override {
        if (!sim_.Open()) return false;
        sim_.SetPaced(true);
        return sim_.RunOnOwnThread();
    }
    QString Error() const override { return sim_.ErrorText(); }
    QString Path() const override { return sim_.DevicePath(); }
    void SetMemory(int address, const QByteArray& bytes) override { sim_.SetMemory(address, bytes); }
    void Clear() override { sim_.ClearReceived(); }
    Records Take() override { return {sim_.Received(), sim_.PacedReplies()}; }
    QByteArray Memory() override { return sim_.Memory(); }
    void LoseWriteReply(int address) override {
        sim_.AddFault(radiosim::FaultRule(radiosim::Fault::Lose, radiosim::Frame::Write).At(address));
    }

private:
    RadioSim sim_;
};

// In a process of its own (RadioProcess), told what to do through its standard input.
class RadioOutside : public Radio {
public:
    ~RadioOutside() override {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000)) process_.kill();
    }
    bool Start() override {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QCoreApplication::applicationDirPath() + QStringLiteral("/RadioProcess"), {});
        if (!process_.waitForStarted(5000)) {
            error_ = process_.errorString();
            return false;
        }
        const QByteArray first = Line();
        if (!first.startsWith("path ")) {
            error_ = QStringLiteral("RadioProcess did not start: %1").arg(QString::fromLocal8Bit(first));
            return false;
        }
        path_ = QString::fromLocal8Bit(first.mid(5));
        return true;
    }
    QString Error() const override { return error_; }
    QString Path() const override { return path_; }
    void SetMemory(int address, const QByteArray& bytes) override {
        Ask("memory " + QByteArray::number(address, 16) + ' ' + bytes.toHex());
    }
    void Clear() override { Ask("clear"); }
    Records Take() override {
        Records records;
        Send("report");
        for (QByteArray line = Line(); line != "end" && !line.isEmpty(); line = Line()) {
            const QList<QByteArray> w = line.split(' ');
            if (w.front() == "frame" && w.size() == 2) {
                radiosim::ReceivedFrame frame;
                radiosim::TakeFrame(QByteArray::fromHex(w[1]), &frame);
                records.frames << frame;
            } else if (w.front() == "reply" && w.size() == 6) {
                records.replies << radiosim::PacedReply{w[1].toInt(), w[2].toInt(), w[3].toLongLong(),
                                                        w[4].toLongLong(), w[5].toLongLong()};
            }
        }
        return records;
    }
    QByteArray Memory() override {
        Send("dump");
        const QByteArray line = Line();
        return line.startsWith("memory ") ? QByteArray::fromHex(line.mid(7)) : QByteArray();
    }
    void LoseWriteReply(int address) override { Ask("lose " + QByteArray::number(address, 16)); }

private:
    void Send(const QByteArray& command) {
        process_.write(command + '\n');
        process_.waitForBytesWritten(5000);
    }
    void Ask(const QByteArray& command) {
        Send(command);
        Line();
    }
    // The next line it prints ("" when it has ended).
    QByteArray Line() {
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(10000)) return QByteArray();
        return process_.readLine().trimmed();
    }

    QProcess process_;
    QString path_;
    QString error_;
};

bool radioOutside = false;  // --radio=process

struct Link {
    explicit Link(bool allChannels) {
        SetUserSettingsFile(folder.File("user.ini"));
        SetMsgBoxResponder([this](const MsgBoxCall& call) {
            prompts << call.prompt;
            return static_cast<int>(vbOK);
        });
        InitMsgText();
        InitFunLangText();
        ModelShowName = GetModelShowName(ModelCode);
        InitAllData();
        if (allChannels)
            for (int16_t n = 1; n <= 200; ++n) AddDefaultChannel(n, n % 2 ? "440.0" : "145.5");
        if (radioOutside)
            radio = std::make_unique<RadioOutside>();
        else
            radio = std::make_unique<RadioThread>();
        if (!radio->Start()) return;
        AddTestSerialPort(kPort, radio->Path());
        comPort = kPort;
        // The radio holds the same data, so a read moves as many blocks as a write.
        InitCommBuffer();
        CommDataOK = true;
        SetCommDataAll();
        radio->SetMemory(0x0100,
                         QByteArray(reinterpret_cast<const char*>(RadioImage.data()) + 0x0100, 0x3F00));
        data = CurData;
        table = UFreData;
        window = std::make_unique<frmMain>();
    }
    ~Link() {
        window.reset();
        RemoveTestSerialPort(kPort);
        SetMsgBoxResponder({});
        SetUserSettingsFile(QString());
    }

    // Runs one transfer and takes its figures; `failure` tells why it does not count.
    void Run(bool write) {
        CurData = data;
        UFreData = table;
        if (write) radio->SetMemory(0x0100, QByteArray(0x3F00, '\x5A'));
        radio->Clear();
        prompts.clear();
        QElapsedTimer clock;
        clock.start();
        if (write)
            window->MnuProWrite_Click();
        else
            window->mnuProRead_Click();
        const qint64 total = clock.nsecsElapsed();
        totalSeconds = total / 1e9;

        const Records records = radio->Take();
        qint64 wire = 0, late = 0, turnaround = 0;
        for (const radiosim::ReceivedFrame& f : records.frames) wire += radiosim::LineNs(f.bytes.size());
        const QList<radiosim::PacedReply>& replies = records.replies;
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
        blocks = 0;
        for (const radiosim::ReceivedFrame& f : records.frames)
            if (f.kind == (write ? radiosim::Frame::Write : radiosim::Frame::Read)) ++blocks;
        failure = Check(write, records);
    }

    QString Check(bool write, const Records& records) {
        if (!prompts.contains(GetLangText(write ? 2005 : 2004)))
            return QStringLiteral("the transfer failed: ") + prompts.join(QStringLiteral(" | "));
        if (records.frames.isEmpty() || records.frames.last().kind != radiosim::Frame::End)
            return QStringLiteral("the last frame was not END");
        const QByteArray memory = radio->Memory();
        for (const radiosim::ReceivedFrame& f : records.frames) {
            if (f.kind != radiosim::Frame::Read && f.kind != radiosim::Frame::Write) continue;
            if (f.address < 0x0100) continue;  // the identity and password blocks
            const QByteArray image(reinterpret_cast<const char*>(RadioImage.data()) + f.address, 16);
            if (memory.mid(f.address, 16) != image)
                return QStringLiteral("block %1 differs in the radio and the image").arg(f.address, 4, 16);
        }
        return QString();
    }

    TempProgramFolder folder;
    std::unique_ptr<Radio> radio;
    AllData data;
    ChannelTable table{};
    std::unique_ptr<frmMain> window;
    QStringList prompts;  // the message boxes of the transfer
    QString failure;
    double totalSeconds = 0;
    double wireSeconds = 0;
    double programSeconds = 0;
    double simulatorShare = 0;
    double totalRatio = 0;
    double turnaroundMs = 0;
    int blocks = 0;
};

// False, the benchmark skipped, where the radio could not be started.
bool Started(benchmark::State& state, const Link& link) {
    if (link.window) return true;
    const std::string why = "no radio: " + link.radio->Error().toStdString();
    state.SkipWithError(why.c_str());
    return false;
}

void Transfer(benchmark::State& state, bool write, bool allChannels) {
    Link link(allChannels);
    if (!Started(state, link)) return;
    for (auto _ : state) {
        link.Run(write);
        if (!link.failure.isEmpty()) {
            state.SkipWithError(link.failure.toStdString().c_str());
            return;
        }
        state.SetIterationTime(link.programSeconds);
    }
    state.counters["wire_s"] = link.wireSeconds;
    state.counters["program"] = link.programSeconds / link.wireSeconds;
    state.counters["simulator"] = link.simulatorShare;
    state.counters["turnaround_ms"] = link.turnaroundMs;
    state.counters["total"] = link.totalRatio;
    state.counters["blocks"] = link.blocks;
}

void BM_WriteOneReplyLost(benchmark::State& state) {
    Link link(false);
    if (!Started(state, link)) return;
    for (auto _ : state) {
        link.Run(true);
        const double clean = link.totalSeconds;
        if (link.failure.isEmpty()) {
            link.radio->LoseWriteReply(0x0200);
            link.Run(true);
        }
        if (!link.failure.isEmpty()) {
            state.SkipWithError(link.failure.toStdString().c_str());
            return;
        }
        state.SetIterationTime(link.totalSeconds);
        state.counters["extra_s"] = link.totalSeconds - clean;
    }
}

void BM_ReadDefaultData(benchmark::State& state) { Transfer(state, false, false); }
void BM_WriteDefaultData(benchmark::State& state) { Transfer(state, true, false); }
void BM_ReadAllChannels(benchmark::State& state) { Transfer(state, false, true); }
void BM_WriteAllChannels(benchmark::State& state) { Transfer(state, true, true); }
BENCHMARK(BM_ReadDefaultData)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_WriteDefaultData)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_ReadAllChannels)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_WriteAllChannels)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_WriteOneReplyLost)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    // --radio=process: the radio in a process of its own; --radio=thread (the default): on a thread
    // of its own.
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], "--radio=process") == 0) {
            radioOutside = true;
            continue;
        }
        if (i > 0 && std::strcmp(argv[i], "--radio=thread") == 0) continue;
        argv[kept++] = argv[i];
    }
    argv[kept] = nullptr;
    return RunWindowBenchmarks(kept, argv);
}
