// The radio's identification, the refusals of a radio that does not fit the data, and the
// programming password with its dialog.

#include "link/LinkFixture.h"

using namespace linktest;
using radiosim::Frame;
using radiosim::Identity;
using radiosim::ModelReplyOf;

namespace {

const QByteArray kModelRequest(1, '\x02');

TEST(LinkIdentification, ModelReplyFields) {
    struct Case {
        const char* name;
        Identity identity;
        QString model;
        int16_t band;
        QString bandText;
        QString version;
        bool killed, stunned;
    };
    auto id = [](QByteArray model, uint8_t band, QByteArray version, uint8_t flags) {
        Identity i;
        i.model = model;
        i.band = band;
        i.version = version;
        i.lockFlags = flags;
        return i;
    };
    const QString plan0 = GetFreRangeText(0), plan3 = GetFreRangeText(3);
    const Case cases[] = {
        {"plain", id("OrviUSA", 0, "V101", 0), "OrviUSA", 0, plan0, "V101", false, false},
        {"six-letter model", id("OrviUS", 3, "V101", 0), "OrviUSA", 3, plan3, "V101", false, false},
        {"model ended by 00", id(QByteArray("OrviUSD\0", 8), 0, "V101", 0), "OrviUSD", 0, plan0, "V101",
         false, false},
        {"version with FF inside",
         id("OrviUSA", 0,
            QByteArray("V\xFF"
                       "10"),
            0),
         "OrviUSA", 0, plan0, "V10", false, false},
        {"band 0x08", id("OrviUSA", 0x08, "V101", 0), "OrviUSA", 0x30, "", "V101", false, false},
        {"band 0x17", id("OrviUSA", 0x17, "V101", 0), "OrviUSA", 0x17, "", "V101", false, false},
        {"band 0x40", id("OrviUSA", 0x40, "V101", 0), "OrviUSA", 0x30, "", "V101", false, false},
        {"killed and stunned", id("OrviUSA", 0, "V101", 3), "OrviUSA", 0, plan0, "V101", true, true},
        {"stunned", id("OrviUSA", 0, "V101", 2), "OrviUSA", 0, plan0, "V101", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Whatever an earlier reply left, the texts come from this reply alone.
        RadioModelCode = "OrviUSB";
        RadioVersion = "V999";
        ASSERT_TRUE(GetModelByComm(ModelReplyOf(c.identity)));
        EXPECT_EQ(RadioModelCode, c.model);
        EXPECT_EQ(RadioBandCode, c.band);
        EXPECT_EQ(RadioBandText, c.bandText);
        EXPECT_EQ(RadioVersion, c.version);
        EXPECT_EQ(RadioKilled, c.killed);
        EXPECT_EQ(RadioStunned, c.stunned);
    }
    // Not a model reply: nothing is stored.
    const QByteArray good = ModelReplyOf(id("OrviUSB", 1, "V102", 0));
    for (const QByteArray& bad : {good + '\x06', QByteArray("J") + good.mid(1), good.left(15) + '\x07'}) {
        EXPECT_FALSE(GetModelByComm(bad));
        EXPECT_EQ(RadioModelCode, QStringLiteral("OrviUSA"));
    }
    RadioModelCode = "OrviUSA";
    RadioVersion = "V101";
    RadioBandCode = 0;
    RadioBandText = plan0;
    RadioKilled = RadioStunned = false;
}

TEST(LinkIdentification, ModelMatch) {
    EXPECT_TRUE(IsModelMatch("OrviUSB", "OrviUSB", CommModeWrite));
    EXPECT_TRUE(IsModelMatch("OrviUSA", "OrviUS", CommModeWrite));
    EXPECT_FALSE(IsModelMatch("OrviUSB", "OrviUSA", CommModeWrite));
    EXPECT_TRUE(IsModelMatch("OrviUSB", "OrviUSA", CommModeRead));
    EXPECT_TRUE(IsModelMatch("OrviUSB", "OrviUSA", CommModeReadInfo));
    EXPECT_FALSE(IsModelMatch("OrviUSA", "OrviUSB", CommModeRead));
}

TEST(LinkPassWord, RadioPassWordAgainstTheTypedOne) {
    struct Case {
        QByteArray bytes;  // data bytes 12..15
        QString typed;
        bool right;
    };
    const Case cases[] = {
        {"AB\xFF\xFF", "AB", true},
        {"AB\xFF\xFF", "XAB", false},
        {"AB\xFF\xFF", "", false},
        {"AB\xFF\xFF", "ab", false},
        {QByteArray("\0XYZ", 4), "", true},
        {QByteArray("\0XYZ", 4), "Q", true},
        {"\xFF\xFF\xFF\xFF", "Q", true},
        {"A B ", "A B", true},
        {"A\xFF"
         "BC",
         "A", true},
        {"WXYZ", "WXYZ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString() + " / " + c.typed.toStdString());
        QByteArray data(16, '\0');
        data.replace(12, 4, c.bytes);
        CurPassWord = c.typed;
        EXPECT_EQ(IsPassWordRight(radiosim::DataReplyOf(0x0040, data)), c.right);
    }
    CurPassWord.clear();
}

class LinkRadioTest : public LinkTest {};

TEST_F(LinkRadioTest, RadioThatDoesNotFitTheDataIsRefused) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        bool write;
        QStringList messages;  // after the start question, before the failure text
    };
    const QString modelBtoA =
        QStringLiteral("Model type is wrong. Overwrite?\r\nPC is OrviUV-B-USA\r\nRadio is OrviUV-A-USA");
    const Case cases[] = {
        {"other model, write", [] { ModelCode = "OrviUSB"; }, true, {modelBtoA}},
        {"other model and band plan, write",
         [this] {
             ModelCode = "OrviUSB";
             sim.SetBandByte(1);
         },
         true,
         {modelBtoA, "Frequencys is wrong!"}},
        {"other version, read",
         [this] {
             sim.SetVersion(
                 QByteArray("V\xFF"
                            "10"));
         },
         false,
         {"Version is wrong. Overwrite?\r\nPC is V101\r\nRadio is V10"}},
        {"other band plan, write", [this] { sim.SetBandByte(2); }, true, {"Frequencys is wrong!"}},
        {"band code of no plan, read", [this] { sim.SetBandByte(0x08); }, false, {"Frequencys is wrong!"}},
        {"killed and stunned, write",
         [this] { sim.SetLockFlags(3); },
         true,
         {"Radio is killed,can't be written!"}},
        {"stunned, write", [this] { sim.SetStunned(true); }, true, {"Radio is fainted,can't be written!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshStart();
        sim.identity() = Identity();
        sim.ClearReceived();
        boxes.clear();
        c.setUp();
        ModelShowName = GetModelShowName(ModelCode);
        const QString modelBefore = ModelCode;
        if (c.write)
            Write();
        else
            Read();
        std::vector<QString> expected{c.write ? MsgWriteAsk[1] : MsgReadAsk[1]};
        for (const QString& m : c.messages) expected.push_back(m);
        expected.push_back(GetLangText(c.write ? 2007 : 2006));
        EXPECT_EQ(boxes, expected);
        EXPECT_EQ(Frames(), (QList<QByteArray>{"PROGRAM", kModelRequest}));
        EXPECT_EQ(ModelCode, modelBefore);
        EXPECT_FALSE(host.port->PortOpen());
    }
}

TEST_F(LinkRadioTest, ReadIgnoresTheLockFlags) {
    sim.SetLockFlags(3);
    Read();
    EXPECT_TRUE(Shown(2004)) << Boxes().toStdString();
}

TEST_F(LinkRadioTest, PassWordDialogDecides) {
    struct Case {
        const char* name;
        QString stored;  // CurPassWord before the transfer
        QString typed;   // empty with ok false: Cancel
        bool ok;
        bool dialog;
        bool success;
        QString storedAfter;
    };
    const Case cases[] = {
        {"typed before", "AB", "", false, false, true, "AB"},
        {"right password", "", "AB", true, true, true, "AB"},
        {"right password with a trailing blank", "XY", "AB ", true, true, true, "AB"},
        {"wrong password", "XY", "ab", true, true, false, "ab"},
        {"cancel", "XY", "AB", false, true, false, "XY"},
    };
    sim.SetPassWord("AB");
    for (bool write : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(write ? "write, " : "read, ") + c.name);
            sim.ClearReceived();
            boxes.clear();
            CurPassWord = c.stored;
            PassWordTyper typer(c.typed, c.ok);
            if (write)
                Write();
            else
                Read();
            EXPECT_EQ(typer.Opened(), c.dialog ? 1 : 0);
            if (c.dialog) {
                EXPECT_EQ(typer.Prefilled(), c.stored);
            }
            EXPECT_EQ(CurPassWord, c.storedAfter);
            EXPECT_TRUE(Shown(write ? (c.success ? 2005 : 2007) : (c.success ? 2004 : 2006)))
                << Boxes().toStdString();
            const QList<QByteArray> opening{"PROGRAM", kModelRequest, ReadFrame(0x0040)};
            EXPECT_EQ(Frames().mid(0, 3), opening);
            if (c.dialog && c.success) {
                EXPECT_EQ(Frames().mid(3, 4),
                          (QList<QByteArray>{"END", "PROGRAM", kModelRequest, ReadFrame(0x0040)}));
            } else if (!c.success) {
                EXPECT_EQ(Frames().size(), 3);
            }
            // The password block is never written.
            EXPECT_EQ(sim.CountReceived(Frame::Write, 0x0040), 0);
        }
    }
}

TEST_F(LinkRadioTest, PassWordDialogTexts) {
    CurPassWord = "Q1";
    auto dialog = LoadForm<FrmPassWord>();
    EXPECT_EQ(dialog->windowTitle(), GetLangText(3100));
    EXPECT_EQ(dialog->Label1->text(), GetLangText(3101));
    EXPECT_EQ(dialog->CommandOK->text(), GetLangText(101));
    EXPECT_EQ(dialog->CommandCancel->text(), GetLangText(102));
    EXPECT_EQ(dialog->Text1->text(), QStringLiteral("Q1"));
    EXPECT_LE(dialog->Label1->geometry().right(), dialog->Text1->x());
    dialog->Text1->clear();
    dialog->Text1->insert(QStringLiteral("AbCdE"));
    EXPECT_EQ(dialog->Text1->text(), QStringLiteral("AbCd"));
    dialog->Text1->clear();
    dialog->Text1->insert(QStringLiteral("密码"));
    EXPECT_EQ(dialog->Text1->text(), QString());
    EXPECT_FALSE(PassWordEntered);
    dialog->CommandCancel_Click();
    EXPECT_EQ(CurPassWord, QStringLiteral("Q1"));
}

}  // namespace
