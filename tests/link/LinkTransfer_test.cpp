// Reads, writes and identity reads that go through: the frames on the line, the radio's memory,
// the image and the data model afterwards, and the progress window.

#include "common/ModalDriver.h"
#include "datamodel/ModDataFile.h"
#include "datamodel/ModPubFun.h"
#include "link/FrmEMG.h"
#include "link/LinkFixture.h"

using namespace linktest;

namespace {

// Compares two frame lists and names the first difference instead of printing hundreds of frames.
void ExpectFrames(const QList<QByteArray>& actual, const QList<QByteArray>& expected) {
    // Compares the common length first. If that part agrees, the size check at the end still
    // catches missing or extra frames.
    const qsizetype n = qMin(actual.size(), expected.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (actual[i] != expected[i]) {
            ADD_FAILURE() << "frame " << i << ": " << actual[i].toHex(' ').toStdString() << ", expected "
                          << expected[i].toHex(' ').toStdString();
            return;
        }
    }
    EXPECT_EQ(actual.size(), expected.size()) << "frame count";
}

// What a normal transfer sends before its data blocks: the handshake, the one-byte identification
// request and the read of the password block.
QList<QByteArray> Opening() { return {"PROGRAM", QByteArray(1, '\x02'), ReadFrame(0x0040)}; }

class LinkTransferTest : public LinkTest {
protected:
    // Lets one test run several transfers on the same fixture: data, radio memory, recorded frames
    // and message boxes all start over, so the exact comparisons see a single run.
    void Fresh() {
        FreshStart();
        sim.FillBlank();
        sim.ClearReceived();
        boxes.clear();
    }
};

TEST_F(LinkTransferTest, WriteSendsEveryUsedBlockOnce) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "all 200 memory channels" : "default data");
        Fresh();
        if (full) FillAllChannels();
        // Worked out from the data before the transfer, as the expected frames must not depend on
        // the skip table that the write itself builds.
        const std::set<int> skipped = SkippedByData();
        QString lastPercent;
        // Samples the label while the window is still up, as END reaches the radio; after Write
        // returns there is no window left to ask.
        QObject::connect(&sim, &RadioSim::FrameReceived, &host.window, [&](const QByteArray& f) {
            if (f == "END" && ActiveProgressWindow()) {
                lastPercent = ActiveProgressWindow()->Label2->text();
            }
        });

        Write();

        EXPECT_EQ(boxes, (std::vector<QString>{MsgWriteAsk[1], GetLangText(2005)}));
        QList<QByteArray> expected = Opening();
        // A write starts at 0x0100, a read at 0x0010: the blocks below 0x0100 are read but not
        // written.
        const std::vector<int> blocks = BlocksBetween(0x0100, 0x3C00, skipped);
        for (int a : blocks) expected << WriteFrame(a, ImageBytes(a, 16));
        expected << "END";
        ExpectFrames(Frames(), expected);
        if (full) {
            // 200 channels take 25 bytes of bitmap, and a zero bit marks a channel in use.
            EXPECT_EQ(sim.MemoryAt(0x0100, 25), QByteArray(25, '\0')) << "every memory channel used";
        }
        for (int a : blocks) ASSERT_EQ(sim.MemoryAt(a, 16), ImageBytes(a, 16)) << std::hex << a;
        EXPECT_EQ(lastPercent, QStringLiteral("100%"));
        EXPECT_FALSE(host.port->PortOpen());
        // The handler refers to lastPercent, which ends with this pass of the loop, so it must be
        // gone before the next pass sends frames.
        QObject::disconnect(&sim, &RadioSim::FrameReceived, &host.window, nullptr);
    }
}

TEST_F(LinkTransferTest, ReadTakesTheRadioImageIntoTheData) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "all 200 memory channels" : "default data");
        Fresh();
        if (full) FillAllChannels();
        // A name that the default data lacks, so the comparison at the end can tell the radio's
        // channels from those the program held before.
        SetFixedText(UFreData[0].CHName, QStringLiteral("RADIO"));
        LoadRadioFromData();
        // Copies, because FreshStart below replaces the global table and count that the radio was
        // loaded from.
        const ChannelTable radioTable = UFreData;
        const int16_t radioCount = CurData.CHCount;

        // The program holds other data, of a model a read accepts.
        FreshStart();
        ModelCode = "OrviUSB";
        ModelShowName = GetModelShowName(ModelCode);
        CurFileName = "site.dat";
        IsNewFile = false;
        // The host lives through both passes, so the check is on the increase and not on the
        // total.
        const int reShownBefore = host.reShownAfterRead;
        QString title;
        std::vector<QString> percentAt;
        QObject::connect(&sim, &RadioSim::FrameReceived, &host.window, [&](const QByteArray& f) {
            FrmProgress* p = ActiveProgressWindow();
            if (!p) return;
            title = p->windowTitle();
            // 0x0390 is the last block of the first phase, (0x0390 - 0x0010) / 16 + 1 = 57. The
            // count already includes a block when its request reaches the radio.
            if (f == ReadFrame(0x0390)) {
                EXPECT_EQ(ProgressCount, 57);
                EXPECT_EQ(ProgressTotal, 57);
            }
            // Four samples, in this order: before any block, at the end of the first phase, at the
            // start of the second, and at the end.
            if (f == QByteArray(1, '\x02') || f == ReadFrame(0x0390) || f == ReadFrame(0x03A0) || f == "END")
                percentAt.push_back(p->Label2->text());
        });

        Read();

        EXPECT_EQ(boxes, (std::vector<QString>{MsgReadAsk[1], GetLangText(2004)}));
        EXPECT_EQ(title, QStringLiteral("Read data from radio"));
        // Derived from the radio's memory, so the expected frames don't rely on the image that the
        // read filled.
        const std::set<int> skipped = SkippedByBitmaps(sim.Memory(), false);
        const std::vector<int> blocks = BlocksBetween(0x0010, 0x3C00, skipped);
        QList<QByteArray> expected = Opening();
        for (int a : blocks) expected << ReadFrame(a);
        expected << "END";
        ExpectFrames(Frames(), expected);
        // None of the first 57 blocks may be skipped, since the bitmaps that decide about skipping
        // are among them.
        EXPECT_EQ(BlocksBetween(0x0010, 0x0390, skipped).size(), 57u);
        for (int a : blocks) ASSERT_EQ(ImageBytes(a, 16), sim.MemoryAt(a, 16)) << std::hex << a;
        // Skipped blocks are not fetched, and their part of the image stays zero.
        for (int a : skipped) ASSERT_EQ(ImageBytes(a, 16), QByteArray(16, '\0')) << std::hex << a;
        ASSERT_EQ(percentAt.size(), 4u);
        EXPECT_EQ(percentAt[0], QStringLiteral("0%"));
        EXPECT_EQ(percentAt[1], QStringLiteral("98%"));  // 57 of 57 blocks of the first phase
        EXPECT_LT(percentAt[2].chopped(1).toInt(), 5);   // the second phase starts again

        // The radio's data, untitled and counted as saved; the host shows it.
        EXPECT_EQ(ModelCode, QStringLiteral("OrviUSA"));
        EXPECT_EQ(host.reShownAfterRead, reShownBefore + 1);
        EXPECT_EQ(CurFileName, QStringLiteral("new.dat"));
        EXPECT_TRUE(IsNewFile);
        EXPECT_FALSE(IsDataModified());
        ASSERT_EQ(CurData.CHCount, radioCount);
        // Looks each channel up by number, receive frequency and name, so a different order of the
        // table after the read is no failure.
        for (int i = 0; i < radioCount; ++i) {
            bool found = false;
            for (int j = 0; j < radioCount && !found; ++j)
                found = UFreData[j].CHNo == radioTable[i].CHNo && UFreData[j].FreRx == radioTable[i].FreRx &&
                        CutStrByNull(UFreData[j].CHName) == CutStrByNull(radioTable[i].CHName);
            ASSERT_TRUE(found) << "channel " << radioTable[i].CHNo;
        }
        QObject::disconnect(&sim, &RadioSim::FrameReceived, &host.window, nullptr);
    }
}

// A machine busy elsewhere may run the reply timer out before its event loop has raised the
// receive event of a reply that reached the port in time. The reply is taken all the same: no
// frame is sent again, and the transfer goes on as after a prompt receive event.
TEST_F(LinkTransferTest, ReplyOnThePortWhenTheReplyTimeRunsOutIsTaken) {
    struct Case {
        const char* name;
        bool write;
        // A prefix, as a write frame also carries its data. The write case gives its length, 3,
        // because the address 0x0100 ends in a zero byte that would otherwise cut the text short.
        QByteArray frameStart;  // the frame whose reply waits on the port when its time runs out
    };
    const Case cases[] = {
        {"handshake", false, "PROGRAM"},
        {"identification", false, QByteArray(1, '\x02')},
        {"password block", false, ReadFrame(0x0040)},
        {"block read", false, ReadFrame(0x0500)},
        {"block write", true, QByteArray("W\x01\x00", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // A read needs a radio with contents; loading must not leave frames in the record that is
        // compared below.
        if (!c.write) {
            LoadRadioFromData();
            sim.ClearReceived();
        }
        // Limits the handler to the first matching frame, and shows afterwards that the situation
        // did arise.
        bool ranOut = false;
        QObject::connect(&sim, &RadioSim::FrameReceived, &host.window, [&](const QByteArray& f) {
            if (ranOut || !f.startsWith(c.frameStart)) return;
            ranOut = true;
            // The radio puts its reply on the line when this returns; the port's receive event
            // comes from the event loop after the call queued here.
            QMetaObject::invokeMethod(
                &host.window, [this] { radiosim::RunOut(host.replyTimer); }, Qt::QueuedConnection);
        });

        if (c.write)
            Write();
        else
            Read();
        QObject::disconnect(&sim, &RadioSim::FrameReceived, &host.window, nullptr);

        EXPECT_TRUE(ranOut);
        EXPECT_TRUE(Shown(c.write ? 2005 : 2004)) << Boxes().toStdString();
        // The list is exact, so a frame sent a second time would show as a difference.
        QList<QByteArray> expected = Opening();
        const std::set<int> skipped = c.write ? SkippedByData() : SkippedByBitmaps(sim.Memory(), false);
        for (int a : BlocksBetween(c.write ? 0x0100 : 0x0010, 0x3C00, skipped))
            expected << (c.write ? WriteFrame(a, ImageBytes(a, 16)) : ReadFrame(a));
        expected << "END";
        ExpectFrames(Frames(), expected);
    }
}

TEST_F(LinkTransferTest, WriteWithAFailingConversionDoesNotStart) {
    CurData.SetData.Option.Tot = 300;  // does not fit its byte
    Write();
    EXPECT_TRUE(Shown(QStringLiteral("SetCommDataByOptionError"))) << Boxes().toStdString();
    // The conversion error is reported by itself. With no frame sent and the port closed, the data
    // must convert before the radio is spoken to.
    EXPECT_FALSE(Shown(2007));
    EXPECT_TRUE(Frames().isEmpty());
    EXPECT_FALSE(host.port->PortOpen());
    EXPECT_EQ(ActiveProgressWindow(), nullptr);
}

TEST_F(LinkTransferTest, IdentityReadReadsTheIdentityBlockOnly) {
    // The serial number fills its 16-byte block with 0xFF after the text, so the check in the
    // viewer looks at the first 7 characters only.
    sim.SetMemory(0x0020, QByteArray("SN-0001").leftJustified(16, '\xFF'));
    int viewerOpened = 0;
    // The checks sit inside the hook because the viewer opens before the transfer is over: the
    // mode is still set and the host still busy.
    ShowIdentityViewer = [&] {
        ++viewerOpened;
        EXPECT_EQ(CommMode, CommModeReadInfo);
        EXPECT_TRUE(host.Busy());
        EXPECT_EQ(QString::fromLatin1(EMGInfo.SerialNo.Str()).left(7), QStringLiteral("SN-0001"));
    };
    bool enabledMeanwhile = true;
    QObject::connect(&sim, &RadioSim::FrameReceived, &host.window, [&] {
        enabledMeanwhile = enabledMeanwhile && !host.Busy();
        EXPECT_EQ(ActiveProgressWindow(), nullptr);
    });

    ReadInfo();

    QList<QByteArray> expected = Opening();
    // Starts at 0x0010 and so asks for 0x0040 again, although the opening has already read it.
    for (int a : BlocksBetween(0x0010, 0x00F0)) expected << ReadFrame(a);
    expected << "END";
    ExpectFrames(Frames(), expected);
    EXPECT_EQ(viewerOpened, 1);
    EXPECT_TRUE(boxes.empty()) << Boxes().toStdString();
    EXPECT_FALSE(enabledMeanwhile);
    // The host is told once that it is busy and once that it is free, with the viewer shown in
    // between.
    EXPECT_EQ(host.busyCalls, (std::vector<bool>{true, false}));
    EXPECT_FALSE(host.port->PortOpen());

    // The program's own viewer opens over the host's window, modally.
    QObject::disconnect(&sim, &RadioSim::FrameReceived, &host.window, nullptr);
    // With no hook set, the program opens its own viewer. This also drops the lambda that refers
    // to this test's locals.
    ShowIdentityViewer = nullptr;
    ModalDriver driver;
    // The viewer is modal, so ReadInfo below would not return unless something closed it from
    // inside its event loop.
    driver.On<FrmEMG>([&](FrmEMG* viewer) {
        EXPECT_EQ(viewer->parentWidget(), &host.window);
        viewer->CommandClose_Click();
    });
    ReadInfo();
    EXPECT_EQ(driver.Acted(), 1);
}

TEST_F(LinkTransferTest, TransfersAreRefusedWhileOneRuns) {
    // Holds back the reply to the identification request, so the transfer is still running when
    // the other commands are called.
    sim.AddFault(radiosim::FaultRule(radiosim::Fault::Delay, radiosim::Frame::ModelRequest).Value(150));
    // Returns while the transfer is still going on, which is why the test waits for CommMode to
    // return to 0 further down.
    StartCommReadInfo();
    ASSERT_EQ(CommMode, CommModeReadInfo);
    EXPECT_TRUE(host.Busy());
    // The commands leave the running transfer alone.
    RunCommRead();
    RunCommWrite();
    StartCommReadInfo();
    // A refused command is silent: not even the question that a read or write normally starts with
    // appears.
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(CommMode, CommModeReadInfo);
    EXPECT_TRUE(radiosim::WaitFor([] { return CommMode == 0; }));
    EXPECT_EQ(sim.CountReceived(radiosim::Frame::Program), 1);
    EXPECT_EQ(host.busyCalls, (std::vector<bool>{true, false}));
}

TEST_F(LinkTransferTest, ClosingTheHostWindowEndsTheTransfer) {
    // During a read, inside the progress window's loop, while block 0x0500 waits for its reply
    // (closed as the radio takes the frame in, before its reply time can run out).
    sim.AddFault(radiosim::FaultRule(radiosim::Fault::Lose, radiosim::Frame::Read).At(0x0500).Forever());
    QObject::connect(&sim, &RadioSim::FrameReceived, &host.window, [&](const QByteArray& f) {
        if (f == ReadFrame(0x0500)) host.window.close();
    });
    Read();
    // A count of 1 shows that the block was not requested again after the window closed.
    EXPECT_EQ(sim.CountReceived(radiosim::Frame::Read, 0x0500), 1);
    EXPECT_EQ(ActiveProgressWindow(), nullptr);
    EXPECT_FALSE(host.port->PortOpen());
    EXPECT_FALSE(host.replyTimer->isActive());
    EXPECT_EQ(sim.CountReceived(radiosim::Frame::Read, 0x0510), 0);
    // 2006 is the text of a failed read; closing the window ends the read without reporting a
    // failure.
    EXPECT_FALSE(Shown(2006)) << Boxes().toStdString();

    // During an identity read, with the window in use.
    QObject::disconnect(&sim, &RadioSim::FrameReceived, &host.window, nullptr);
    // The first half closed the window, so it has to be shown again before it can be closed a
    // second time.
    host.window.show();
    sim.ClearReceived();
    sim.AddFault(radiosim::FaultRule(radiosim::Fault::Lose, radiosim::Frame::Read).At(0x0030).Forever());
    // Starts as true, so the test also fails if the handler never gets to the block.
    bool portOpenAfterClose = true;
    QObject::connect(&sim, &RadioSim::FrameReceived, &host.window, [&](const QByteArray& f) {
        if (f != ReadFrame(0x0030)) return;
        host.window.close();
        // Read straight after close() returns: the port must be closed by then, not at some later
        // turn of the event loop.
        portOpenAfterClose = host.port->PortOpen();
    });
    ReadInfo();
    EXPECT_FALSE(portOpenAfterClose);
    EXPECT_FALSE(host.replyTimer->isActive());
    // Gives a reply timer or a repeat that was left behind time to act before the frames are
    // counted.
    radiosim::RunEventsFor(400);
    EXPECT_EQ(sim.CountReceived(radiosim::Frame::Read, 0x0030), 1);
}

// The message and the port's reason under it are both in the program's language.
TEST_F(LinkTransferTest, PortThatCannotBeOpenedIsReportedWithItsReason) {
    comPort = 77;  // no port has this number
    const std::vector<std::pair<int, QString>> languages{{1, QStringLiteral("COM77 is not present.")},
                                                         {2, QString::fromUtf8("COM77 不存在。")}};
    for (const auto& [language, reason] : languages) {
        SCOPED_TRACE(language);
        UseLanguage(language);
        // One box per command means that the port is tried before a read or write asks its start
        // question.
        for (void (*command)() : {&RunCommRead, &RunCommWrite, &StartCommReadInfo}) {
            boxes.clear();
            command();
            ASSERT_EQ(boxes.size(), 1u);
            const QStringList lines = boxes[0].split(QStringLiteral("\r\n"));
            ASSERT_EQ(lines.size(), 2);
            EXPECT_EQ(lines[0], GetLangText(2002));
            EXPECT_EQ(lines[1], reason);
            // A failed opening must leave the program idle, or the next command in the loop would
            // be refused as if a transfer were running.
            EXPECT_EQ(CommMode, 0);
            EXPECT_FALSE(host.Busy());
        }
    }
    // The language is global, so it is set back for the tests that follow.
    UseLanguage(1);
    EXPECT_TRUE(Frames().isEmpty());
}

TEST_F(LinkTransferTest, FactoryWritePassesTheTestDataFirst) {
    IsTestDataMode = true;
    for (int i = 0; i < 16; ++i) TestData[i] = static_cast<uint8_t>(0x40 + i);
    // The radio's first two bytes and its last differ from the program's, which makes it visible
    // whose bytes end up in the block.
    sim.SetTestData(QByteArray::fromHex("A1A2030405060708090A0B0C0D0E0FAF"));
    const std::set<int> skipped = SkippedByData();
    Write();
    EXPECT_TRUE(Shown(2005)) << Boxes().toStdString();
    QByteArray sent(16, '\0');
    for (int i = 0; i < 16; ++i) sent[i] = static_cast<char>(0x40 + i);
    // Bytes 0, 1 and 15 are kept from the radio and the other 13 come from TestData, giving A1 A2
    // 42 to 4E AF.
    sent[0] = '\xA1';
    sent[1] = '\xA2';
    sent[15] = '\xAF';
    // The factory exchange reads block 0x0000 before writing it, since it needs the radio's own
    // bytes. It has no END; the normal opening follows directly.
    QList<QByteArray> expected = {"FACTORY", QByteArray(1, '\x02'), ReadFrame(0x0040), ReadFrame(0x0000),
                                  WriteFrame(0x0000, sent)};
    expected << Opening();
    for (int a : BlocksBetween(0x0100, 0x3C00, skipped)) expected << WriteFrame(a, ImageBytes(a, 16));
    expected << "END";
    ExpectFrames(Frames(), expected);
    EXPECT_EQ(sim.TestData(), sent);
    // The merged bytes also go back into TestData: byte 0 is now the radio's, byte 2 still the
    // program's.
    EXPECT_EQ(TestData[0], 0xA1);
    EXPECT_EQ(TestData[2], 0x42);
}

}  // namespace
