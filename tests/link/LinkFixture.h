#pragma once

// End-to-end transfers: the link, on a small host of the test's own (its serial control, reply
// timer and window, common/TestLinkHost.h), talks to the simulated radio on a pseudo-terminal of
// its own, listed as a serial port. The radio answers on the test's event loop and has its say
// before every time-out of the reply timer (RadioSim::AnswerBeforeTimeOut): a frame it answers at
// once or within the reply time is never taken as unanswered, however long the process waits
// for a CPU, and one whose reply is lost or later still is (the radio holds a late reply until
// the time-out has been judged). Message boxes are answered from a
// queue (a box without a queued answer gets OK, Cancel for Retry / Cancel, No for Yes / No) and
// recorded; a case may also act while a box is "open" (onBox), and queue the answer to it there. The program
// state is what the start-up leaves (English, "OrviUSA", band plan 0, default data, no password).

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "common/HangLimit.h"
#include "common/ModalDriver.h"
#include "common/TestLinkHost.h"
#include "common/TestSupport.h"
#include "datamodel/BandPlans.h"
#include "datamodel/BuiltInMessages.h"
#include "datamodel/ModDataDefine.h"
#include "datamodel/ModFreDataFun.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModGlobeV.h"
#include "datamodel/ModelNames.h"
#include "link/FrmPassWord.h"
#include "link/FrmProgress.h"
#include "link/ModComm.h"
#include "link/ModImage.h"
#include "link/ModSkip.h"
#include "platform/MsgBox.h"
#include "platform/UserSettings.h"
#include "radiosim/RadioSim.h"

namespace linktest {

inline constexpr int16_t kPort = 41;
inline uint8_t Sum(const QByteArray& bytes, int first, int last) {
    unsigned s = 0;
    for (int i = first; i <= last; ++i) s += static_cast<uint8_t>(bytes.at(i));
    return static_cast<uint8_t>(s);
}

inline QByteArray ReadFrame(int address) {
    QByteArray f("R");
    f += static_cast<char>(address >> 8);
    f += static_cast<char>(address & 0xFF);
    f += '\x10';
    return f;
}

// "W", address, 0x10, the bytes, the sum of address, length and bytes, 06.
inline QByteArray WriteFrame(int address, const QByteArray& data) {
    QByteArray f("W");
    f += static_cast<char>(address >> 8);
    f += static_cast<char>(address & 0xFF);
    f += static_cast<char>(data.size());
    f += data;
    f += static_cast<char>(Sum(f, 1, static_cast<int>(f.size()) - 1));
    f += '\x06';
    return f;
}

inline QByteArray ImageBytes(int address, int length) {
    return QByteArray(reinterpret_cast<const char*>(RadioImage.data()) + address, length);
}

inline bool BitOf(const QByteArray& memory, int base, int k) {
    return ((static_cast<uint8_t>(memory.at(base + k / 8)) >> (k % 8)) & 1) != 0;
}

// The blocks a read leaves out, worked out record by record from the radio's bitmaps.
inline std::set<int> SkippedByBitmaps(const QByteArray& memory, bool modelD) {
    std::set<int> skipped;
    const int listBase = modelD ? 0x0140 : 0x0260;
    for (int g = 0; g < 25; ++g) {
        bool empty = true;
        for (int k = 4 * g; k < 4 * g + 4; ++k) empty = empty && BitOf(memory, listBase, k);
        if (empty) skipped.insert(0x0610 + 16 * g);
    }
    for (int k = 0; k < 32; ++k)
        if (BitOf(memory, 0x0380, k)) skipped.insert(0x0B00 + 16 * k);
    for (int k = 0; k < 100; ++k)
        if (BitOf(memory, 0x0390, k)) skipped.insert({0x0D00 + 32 * k, 0x0D10 + 32 * k});
    for (int n = 1; n <= 200; ++n)
        if (BitOf(memory, 0x0100, n - 1)) skipped.insert({0x2000 + 32 * (n - 1), 0x2010 + 32 * (n - 1)});
    return skipped;
}

// The blocks a write leaves out, from the data model.
inline std::set<int> SkippedByData() {
    std::set<int> skipped;
    for (int g = 0; g < 25; ++g) {
        bool empty = true;
        for (int k = 4 * g; k < 4 * g + 4; ++k) empty = empty && CurData.RadioList[k].UseFlag == 0;
        if (empty) skipped.insert(0x0610 + 16 * g);
    }
    for (int k = 0; k < 32; ++k)
        if (CurData.SetData.Tone2.CodeList[k].EmptyFlag) skipped.insert(0x0B00 + 16 * k);
    for (int k = 0; k < 100; ++k)
        if (CurData.SetData.Tone5.CodeList[k].EmptyFlag) skipped.insert({0x0D00 + 32 * k, 0x0D10 + 32 * k});
    for (int n = 1; n <= 200; ++n) {
        bool present = false;
        for (int i = 0; i < CurData.CHCount; ++i) present = present || UFreData[i].CHNo == n;
        if (!present) skipped.insert({0x2000 + 32 * (n - 1), 0x2010 + 32 * (n - 1)});
    }
    return skipped;
}

// The block addresses from first to last (inclusive) without the skipped ones.
inline std::vector<int> BlocksBetween(int first, int last, const std::set<int>& skipped = {}) {
    std::vector<int> blocks;
    for (int a = first; a <= last; a += 16)
        if (!skipped.count(a)) blocks.push_back(a);
    return blocks;
}

// Every memory channel 1..200 in use beside the special ones.
inline void FillAllChannels() {
    for (int16_t n = 1; n <= 200; ++n)
        AddDefaultChannel(n, n % 2 ? QStringLiteral("440.0") : QStringLiteral("145.5"));
}

class LinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetUserSettingsFile(folder.File("user.ini"));
        ResetProgramState();
        ASSERT_FALSE(GetLangText(2003).isEmpty()) << "no language files (TRAVUNE_BIN_DIR)";
        ShowIdentityViewer = [] {};  // the viewer would wait for the user
        ASSERT_TRUE(sim.Open()) << sim.ErrorText().toStdString();
        sim.AttachAsComPort(kPort);
        sim.AnswerBeforeTimeOut(host.replyTimer);
        comPort = kPort;
        waitsRestored = CommWaitsRestored();
        SetMsgBoxResponder([this](const MsgBoxCall& call) {
            boxes.push_back(call.prompt);
            if (onBox) onBox(call);  // may queue the answer to this box
            int answer = DefaultAnswer(call.buttons);
            if (!answers.empty()) {
                answer = answers.front();
                answers.pop_front();
            }
            return answer;
        });
    }

    // The program state of a fresh start (ResetProgramState), on the simulated radio's port.
    static void FreshStart() {
        ResetProgramState();
        comPort = kPort;
    }

    void TearDown() override {
        if (CommMode != 0) {
            ADD_FAILURE() << "a transfer was still running";
            CommIdle();
        }
        // Every step left the transfer waiting for an answer with the reply timer running, or for
        // the user with a question open.
        EXPECT_EQ(CommWaitsRestored(), waitsRestored) << "a transfer waited for nothing";
        ShowIdentityViewer = nullptr;
        SetMsgBoxResponder({});
        SetUserSettingsFile(QString());
    }

    static int DefaultAnswer(int buttons) {
        switch (buttons & 7) {
            case vbRetryCancel:
                return vbCancel;
            case vbYesNo:
            case vbYesNoCancel:
                return vbNo;
            default:
                return vbOK;
        }
    }

    // Runs a command that returns when its transfer has ended (read, write). A transfer still
    // running after the suite's hang limit is ended as a failure of the test: it never ends.
    void RunTransfer(const std::function<void()>& command) {
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            ADD_FAILURE() << "transfer did not end";
            CommIdle();
        });
        watchdog.start(kHangLimit);
        command();
        EXPECT_EQ(CommMode, 0);
    }
    void Read() { RunTransfer(RunCommRead); }
    void Write() { RunTransfer(RunCommWrite); }
    void ReadInfo() {
        StartCommReadInfo();
        EXPECT_TRUE(radiosim::WaitFor([] { return CommMode == 0; }));
    }

    // The program's data converted into an image, put into the radio's memory (0x0010 up).
    void LoadRadioFromData() {
        InitCommBuffer();
        CommDataOK = true;
        SetCommDataAll();
        ASSERT_TRUE(CommDataOK);
        sim.SetMemory(0x0100, ImageBytes(0x0100, 0x3F00));
    }

    QList<QByteArray> Frames() const { return sim.ReceivedBytes(); }
    // The frames received from the first one equal to `from` on (all when empty).
    QList<QByteArray> FramesFrom(int index) const { return Frames().mid(index); }
    int IndexOf(const QByteArray& frame, int from = 0) const {
        return static_cast<int>(Frames().indexOf(frame, from));
    }

    bool Shown(int langText) const { return Shown(GetLangText(langText)); }
    bool Shown(const QString& prompt) const {
        for (const QString& b : boxes)
            if (b == prompt) return true;
        return false;
    }
    QString Boxes() const {
        QStringList l(boxes.begin(), boxes.end());
        return l.join(QStringLiteral(" | "));
    }

    TempProgramFolder folder;
    int waitsRestored = 0;
    RadioSim sim;
    TestLinkHost host;
    std::vector<QString> boxes;
    std::deque<int> answers;
    std::function<void(const MsgBoxCall&)> onBox;
};

// Answers every password dialog that opens: the text typed, then OK (or Cancel).
class PassWordTyper {
public:
    PassWordTyper(const QString& text, bool ok) {
        driver_.On<FrmPassWord>([this, text, ok](FrmPassWord* dialog) {
            prefilled_ = dialog->Text1->text();
            dialog->Text1->setText(text);
            if (ok)
                dialog->CommandOK->click();
            else
                dialog->CommandCancel->click();
        });
    }
    int Opened() const { return driver_.Acted(); }
    QString Prefilled() const { return prefilled_; }

private:
    ModalDriver driver_;
    QString prefilled_;
};

}  // namespace linktest
