// The automatic port search: tries every line setting on every port of its list until a radio
// answers the handshake and identifies itself, then hands the transfer back to the step machine
// on the setting found.

#include <optional>

#include "datamodel/ModFunLang.h"
#include "datamodel/ModGlobeV.h"
#include "link/FrmComSet.h"
#include "link/FrmProgress.h"
#include "link/ModComm.h"
#include "platform/MSComm.h"
#include "platform/Profile.h"

namespace {

// The line settings tried on each port, the handshaking varying fastest.
constexpr int kStopBitsCount = 2;
constexpr int kHandshakingCount = 4;
constexpr int16_t kStopBits[kStopBitsCount] = {1, 2};
constexpr int16_t kHandshakings[kHandshakingCount] = {MSComm::comNone, MSComm::comXOnXoff, MSComm::comRTS,
                                                      MSComm::comRTSXOnXOff};
constexpr int kSettingsPerPort = kStopBitsCount * kHandshakingCount;

struct Combination {
    int16_t port = 0;
    int16_t stopBits = 1;
    int16_t handshaking = MSComm::comNone;
};

struct SearchState {
    QList<int16_t> ports;
    int portIndex = 0;
    int setting = -1;                       // 0 .. kSettingsPerPort - 1 on ports[portIndex]
    int32_t operation = 0;                  // the transfer the search runs in
    std::optional<Combination> otherModel;  // the first setting that met another model
};

SearchState search;

Combination Current() {
    return {search.ports.at(search.portIndex), kStopBits[search.setting / kHandshakingCount],
            kHandshakings[search.setting % kHandshakingCount]};
}

enum class Opening { Opened, SettingRefused, PortFailed };

// Reopens the host's port on the combination. The port is opened with the plain line first, so
// a port that does not open at all is told apart from a setting that its device does not take.
Opening OpenCombination(const Combination& c) {
    MSComm* port = CommPort();
    if (!port) return Opening::PortFailed;
    port->SetPortOpen(false);
    port->SetCommPort(c.port);
    port->SetSettings(QStringLiteral("9600,N,8,1"));
    port->SetHandshaking(MSComm::comNone);
    port->SetInputMode(MSComm::comInputModeBinary);
    port->SetInputLen(0);
    port->SetRThreshold(1);
    if (!port->SetPortOpen(true)) return Opening::PortFailed;
    CommLineOpened();
    if (!port->SetSettings(QStringLiteral("9600,N,8,%1").arg(c.stopBits)) ||
        !port->SetHandshaking(c.handshaking)) {
        port->SetPortOpen(false);
        return Opening::SettingRefused;
    }
    return Opening::Opened;
}

// The transfer's own operation and progress caption again, with fresh counters.
void RestoreTransfer() {
    CommMode = search.operation;
    if (FrmProgress* p = ActiveProgressWindow()) p->ChangShowByLanguage();
    InitRetryCount();
}

void Adopt(const Combination& c) {
    comPort = c.port;
    Handshaking = c.handshaking;
    StopBit = c.stopBits;
    SaveComSetting();
    RestoreTransfer();
}

// A factory write whose test data has not gone out opens with "FACTORY" again, so the test data
// is never left out.
bool NeedsFactoryOpening() { return CommMode == CommModeWrite && IsTestDataMode && !TestDataWritten; }

void ListExhausted() {
    if (search.otherModel && OpenCombination(*search.otherModel) == Opening::Opened) {
        Adopt(*search.otherModel);
        if (NeedsFactoryOpening())
            SendFactoryCommand();
        else
            SendProgramCommand();
        return;
    }
    RestoreTransfer();
    EndComm(false);
}

// Moves on to the next setting that opens and sends "PROGRAM" on it.
void TryNextSetting() {
    StopCommWaitTimer();
    for (;;) {
        if (++search.setting >= kSettingsPerPort) {
            ++search.portIndex;
            search.setting = 0;
        }
        if (search.portIndex >= search.ports.size()) {
            ListExhausted();
            return;
        }
        switch (OpenCombination(Current())) {
            case Opening::Opened:
                RetryCount.fill(CommSendTries);
                SendProgramCommand();
                return;
            case Opening::SettingRefused:
                break;
            case Opening::PortFailed:
                search.setting = kSettingsPerPort - 1;  // the port's remaining settings go with it
                break;
        }
    }
}

}  // namespace

bool StartPortSearch(const QList<int16_t>& ports) {
    if (CommMode != CommModeRead && CommMode != CommModeWrite && CommMode != CommModeReadInfo) return false;
    if (!CommPort()) return false;
    search = SearchState{};
    search.ports = ports;
    search.operation = CommMode;
    CommMode = CommModePortSearch;
    TryNextSetting();
    return true;
}

void SaveComSetting() {
    SaveComPort(comPort);
    const QString section = QStringLiteral("language");
    WritePrivateProfileString(section, QStringLiteral("Handshaking"), QString::number(Handshaking),
                              SetupIni());
    WritePrivateProfileString(section, QStringLiteral("StopBit"), QString::number(StopBit), SetupIni());
}

void PortSearchReceive(const QByteArray& bytes) {
    if (CommStep == StepProgram && IsProgramReply(bytes)) {
        StopCommWaitTimer();
        CommStep = StepModel;
        SendModelRequest();
    } else if (CommStep == StepModel && GetModelByComm(bytes)) {
        StopCommWaitTimer();
        if (IsModelMatch(ModelCode, RadioModelCode, search.operation)) {
            Adopt(Current());
            if (NeedsFactoryOpening())
                SendFactoryCommand();
            else
                CommNextStep(StepProgram);
            return;
        }
        if (!search.otherModel) search.otherModel = Current();
        TryNextSetting();
    }
}

void PortSearchTimeOut() {
    MSComm* port = CommPort();
    // A port that has gone meanwhile (a cable pulled) fails its next opening and is skipped.
    const bool lineUp = port && port->PortOpen();
    switch (CommStep) {
        case StepProgram:
            if (lineUp && --RetryCount[0] > 0)
                SendProgramCommand();
            else
                TryNextSetting();
            break;
        case StepModel:
            if (lineUp && --RetryCount[1] > 0)
                SendModelRequest();
            else
                TryNextSetting();
            break;
        default:
            break;
    }
}
