// The port dialog over the list of present serial ports: simulated radios on pseudo-terminals are
// plugged in and pulled while the dialog is open.

#include <gtest/gtest.h>

#include <QFile>
#include <memory>
#include <optional>
#include <vector>

#include "common/TestSupport.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModGlobeV.h"
#include "link/FrmComSet.h"
#include "platform/MsgBox.h"
#include "platform/Profile.h"
#include "platform/SerialPortList.h"
#include "radiosim/RadioSim.h"

namespace {

// Simulated radios are plugged in as numbered ports, and the tests then drive either the list
// functions or the whole dialog. The global comPort carries the setting: a test sets it before
// LoadForm, the dialog starts from it, and OK writes it back while Cancel leaves it. Ports that
// the computer has of its own appear in the same list, so most expected values are taken from
// SerialPortList and GetFirstComPort instead of being fixed numbers.
constexpr int16_t kPortA = 41;
constexpr int16_t kPortB = 42;
constexpr int16_t kPortC = 43;

class PortsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The responder captures this fixture, so TearDown has to replace it before the fixture is
        // destroyed.
        SetMsgBoxResponder([this](const MsgBoxCall& call) {
            boxes.push_back(call.prompt);
            return static_cast<int>(vbOK);
        });
        // With no setup file at the start, a test can tell a setting that was never written from
        // one that was.
        QFile::remove(SetupIni());
    }
    void TearDown() override { SetMsgBoxResponder({}); }

    // A radio plugged in as port n.
    RadioSim& Plug(int16_t n) {
        // Each radio lives behind its own pointer, so a reference returned by an earlier call
        // stays valid when the vector grows.
        radios.push_back(std::make_unique<RadioSim>());
        RadioSim& r = *radios.back();
        // The ASSERT macros need a void function, so a failed open is recorded here and the test
        // goes on.
        EXPECT_TRUE(r.Open()) << r.ErrorText().toStdString();
        r.AttachAsComPort(n);
        return r;
    }

    static QStringList Items(const VbList& list) {
        QStringList items;
        for (int i = 0; i < list.ListCount(); ++i) items << list.List(i);
        return items;
    }

    TempProgramFolder folder;
    std::vector<std::unique_ptr<RadioSim>> radios;
    std::vector<QString> boxes;
};

TEST_F(PortsTest, ItemNumbers) {
    // A missing or non-numeric number gives no port at all rather than 0.
    const struct {
        const char* item;
        std::optional<int16_t> port;
    } cases[] = {{"COM3", 3}, {"COM12", 12}, {"COM255", 255}, {"COM", std::nullopt}, {"COMx", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(ComPortOfItem(c.item), c.port) << c.item;
}

TEST_F(PortsTest, ListNamesEveryPresentPortWithItsDevice) {
    RadioSim& a = Plug(kPortA);
    RadioSim& b = Plug(kPortB);
    VbComboBox list;
    const int16_t first = ReShowComPort(list);

    // Filling the list only reports the first port; selecting it is left to the caller, hence the
    // index of -1.
    EXPECT_EQ(first, GetFirstComPort());
    EXPECT_EQ(list.ListIndex(), -1);
    QStringList expected;
    for (const SerialPortEntry& e : SerialPortList()) expected << QStringLiteral("COM%1").arg(e.number);
    EXPECT_EQ(Items(list), expected);
    // The computer's own ports may stand before the simulated ones, so the positions are looked
    // up.
    const int ia = static_cast<int>(expected.indexOf("COM41"));
    const int ib = static_cast<int>(expected.indexOf("COM42"));
    ASSERT_GE(ia, 0);
    ASSERT_GE(ib, 0);
    EXPECT_EQ(list.itemData(ia, Qt::ToolTipRole).toString(), a.DevicePath());
    EXPECT_EQ(list.itemData(ib, Qt::ToolTipRole).toString(), b.DevicePath());

    // An empty list selects nothing.
    VbComboBox empty;
    EXPECT_EQ(SelectComPort(empty, kPortA), 0);
    EXPECT_EQ(empty.ListIndex(), -1);
}

TEST_F(PortsTest, OpensOnTheConfiguredPortOrTheFirst) {
    Plug(kPortA);
    Plug(kPortB);
    // 42 is plugged in and is kept; 0 and 99 stand for settings without a present port and fall
    // back to the first one.
    for (const int16_t configured : {kPortB, int16_t{0}, int16_t{99}}) {
        SCOPED_TRACE(configured);
        comPort = configured;
        auto dialog = LoadForm<FrmComSet>();
        const int16_t expected = configured == kPortB ? kPortB : GetFirstComPort();
        EXPECT_EQ(dialog->Combo1->Text(), QStringLiteral("COM%1").arg(expected));
        EXPECT_EQ(dialog->PortID, expected);
        EXPECT_EQ(dialog->windowTitle(), GetLangText(1401));
        EXPECT_EQ(dialog->Label1->text(), GetLangText(1402));
        EXPECT_EQ(dialog->CommandOK->text(), GetLangText(101));
        EXPECT_TRUE(dialog->ReShowComPortTimer->isActive());
        EXPECT_EQ(dialog->ReShowComPortTimer->interval(), 1000);

        dialog->CommandOK_Click();
        // For a setting that fell back, OK stores the port shown, not the old number: 0 becomes
        // the first port both in memory and in the file.
        EXPECT_EQ(comPort, expected);
        EXPECT_EQ(SavedSetting("comPort"), QString::number(expected));
        EXPECT_FALSE(dialog->ReShowComPortTimer->isActive());
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
    }
}

TEST_F(PortsTest, PortsComeAndGoWhileTheDialogIsOpen) {
    RadioSim& a = Plug(kPortA);
    comPort = kPortA;
    auto dialog = LoadForm<FrmComSet>();
    dialog->open();
    ASSERT_EQ(dialog->PortID, kPortA);

    // Plugged in: listed within a second, the selection stays.
    RadioSim& c = Plug(kPortC);
    // findText gives -1 for a missing entry, so 0 or more means that the timer has refreshed the
    // list.
    ASSERT_TRUE(radiosim::WaitFor([&] { return dialog->Combo1->findText("COM43") >= 0; }));
    EXPECT_EQ(dialog->Combo1->Text(), "COM41");
    EXPECT_EQ(dialog->PortID, kPortA);
    EXPECT_EQ(dialog->Combo1->itemData(dialog->Combo1->findText("COM43"), Qt::ToolTipRole).toString(),
              c.DevicePath());

    // The user picks the new port; a refresh keeps it.
    dialog->Combo1->SetText("COM43");
    // PortID follows the selection at once, while comPort waits for OK.
    EXPECT_EQ(dialog->PortID, kPortC);
    // Calling the handler directly stands for one timer tick, without the wait.
    dialog->ReShowComPortTimer_Timer();
    EXPECT_EQ(dialog->Combo1->Text(), "COM43");

    // The selected port pulled: gone within a second, the first remaining port selected.
    c.Unplug();
    ASSERT_TRUE(radiosim::WaitFor([&] { return dialog->Combo1->findText("COM43") < 0; }));
    // The first remaining port is COM41 only if the computer has none with a lower place in the
    // list.
    EXPECT_EQ(dialog->PortID, GetFirstComPort());
    EXPECT_EQ(dialog->Combo1->Text(), QStringLiteral("COM%1").arg(GetFirstComPort()));

    // Every port pulled (only possible where the computer has none of its own): an empty list,
    // and OK makes comPort 0 without writing it.
    a.Unplug();
    dialog->ReShowComPortTimer_Timer();
    if (SerialPortList().isEmpty()) {
        EXPECT_EQ(dialog->Combo1->ListCount(), 0);
        EXPECT_EQ(dialog->PortID, 0);
    }
    // Clearing the selection by hand brings PortID to 0 on computers with ports of their own too,
    // so the checks below hold everywhere.
    dialog->Combo1->SetListIndex(-1);
    EXPECT_EQ(dialog->PortID, 0);
    dialog->CommandOK_Click();
    EXPECT_EQ(comPort, 0);
    // "-" is what the helper gives here for a setting absent from the file.
    EXPECT_EQ(SavedSetting("comPort"), "-");
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(PortsTest, CancelAndCloseChangeNothing) {
    Plug(kPortA);
    Plug(kPortB);
    // The file starts with 41, so a stray write of the picked 42 would show.
    WritePrivateProfileString("language", "comPort", "41", SetupIni());
    for (const bool closeBox : {false, true}) {
        comPort = kPortA;
        auto dialog = LoadForm<FrmComSet>();
        dialog->open();
        dialog->Combo1->SetText("COM42");
        // The pick has reached the dialog's own PortID, which makes the unchanged comPort below
        // meaningful.
        EXPECT_EQ(dialog->PortID, kPortB);
        if (closeBox)
            dialog->close();
        else
            dialog->CommandCancel_Click();
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_FALSE(dialog->ReShowComPortTimer->isActive());
        EXPECT_EQ(comPort, kPortA);
        EXPECT_EQ(SavedSetting("comPort"), "41");
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PortsTest, FixedListWhenThePortsCannotBeListed) {
    // This flag switches the dialog to a fixed list of COM1 to COM255, which needs no radios and
    // no refresh timer.
    IsWinVista = true;
    for (const int16_t configured : {int16_t{7}, int16_t{0}, int16_t{300}}) {
        comPort = configured;
        auto dialog = LoadForm<FrmComSet>();
        EXPECT_EQ(dialog->Combo1->ListCount(), 255);
        // The list counts from 0, so index 254 holds port 255.
        EXPECT_EQ(dialog->Combo1->List(254), "COM255");
        // 7 lies within 1 to 255 and is selected; 0 and 300 lie outside and give COM1.
        EXPECT_EQ(dialog->Combo1->Text(), configured == 7 ? "COM7" : "COM1");
        EXPECT_FALSE(dialog->ReShowComPortTimer->isActive());
    }
}

}  // namespace
