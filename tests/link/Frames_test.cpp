/*
 * Checks the byte frames exchanged with the radio: the commands and write blocks as they are
 * built, and the replies as they are accepted or refused. The tests are mostly tables of literal
 * bytes, run row by row against functions that work on byte arrays, so no port or radio is
 * involved. Data replies are made by a local helper that relies on SetCheckSum, which has a test
 * of its own against fixed bytes. If that test fails, look at it before the data reply tests.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <array>

#include "link/ModComm.h"

namespace {

// fromHex skips characters that are not hexadecimal digits, so a mistyped digit shortens the frame
// instead of raising an error.
QByteArray Hex(const char* text) { return QByteArray::fromHex(text); }

QByteArray Repeat(const char* hexByte, int count) { return Hex(hexByte).repeated(count); }

TEST(LinkFrames, CommandBytes) {
    struct Case {
        const char* name;
        QByteArray frame;
        QByteArray bytes;
        CommFrame kind;
        int threshold;
    };
    // A read command is 52, the address with its high byte first, and the length 10 (16 bytes).
    // Its threshold of 22 is the full reply: 4 header bytes, 16 data bytes, the checksum and 06.
    // The 3 for PROGRAM matches "VY" and 06, and the 16 for the model request matches an
    // identification.
    const Case cases[] = {
        {"PROGRAM", ProgramCommandFrame(), Hex("50524F4752414D"), CommFrame::Program, 3},
        {"FACTORY", FactoryCommandFrame(), Hex("464143544F5259"), CommFrame::Factory, 3},
        {"model request", ModelRequestFrame(), Hex("02"), CommFrame::ModelRequest, 16},
        {"read 0x0010", ReadCommandFrame(0x0010), Hex("52001010"), CommFrame::Read, 22},
        {"read password block", ReadCommandFrame(PassWordBlockAddr), Hex("52004010"), CommFrame::Read, 22},
        {"read test data", ReadCommandFrame(TestDataBlockAddr), Hex("52000010"), CommFrame::Read, 22},
        {"read 0x3C00", ReadCommandFrame(0x3C00), Hex("523C0010"), CommFrame::Read, 22},
        {"END", EndCommandFrame(), Hex("454E44"), CommFrame::End, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compared as spaced hexadecimal text so that a failure prints readable bytes.
        EXPECT_EQ(c.frame.toHex(' '), c.bytes.toHex(' '));
        EXPECT_EQ(ReceiveThreshold(c.kind), c.threshold);
    }
    // A written block is answered by a single byte, as IsAckReply and IsResendReply expect.
    EXPECT_EQ(ReceiveThreshold(CommFrame::WriteData), 1);
}

// Write frames and data replies carry the low byte of the sum of address, length and data.
TEST(LinkFrames, WriteFrameChecksum) {
    struct Case {
        const char* name;
        int32_t address;
        QByteArray data;
        QByteArray expected;
    };
    // The leading 57 and the closing 06 stay out of the sum. For 0x0100 of FF it is 01 + 00 + 10 +
    // 16 times FF = 0x1001, so 01 is sent. For 0x3C00 of 80 it is 3C + 00 + 10 + 0x800 = 0x84C, so
    // 4C is sent.
    const Case cases[] = {
        {"block 0x0100 of FF", 0x0100, Repeat("FF", 16), Hex("57010010") + Repeat("FF", 16) + Hex("0106")},
        {"block 0x0010 of 00", 0x0010, Repeat("00", 16), Hex("57001010") + Repeat("00", 16) + Hex("2006")},
        {"test data 00..0F", 0x0000, Hex("000102030405060708090A0B0C0D0E0F"),
         Hex("57000010000102030405060708090A0B0C0D0E0F") + Hex("8806")},
        {"sum wraps twice", 0x3C00, Repeat("80", 16), Hex("573C0010") + Repeat("80", 16) + Hex("4C06")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray frame = WriteDataCommandFrame(c.address, c.data);
        EXPECT_EQ(frame.toHex(' '), c.expected.toHex(' '));
        EXPECT_EQ(frame.size(), 22);
        // The 1 is the index of the first summed byte, which skips the leading 57.
        EXPECT_TRUE(IsCheckSumRight(frame, 1));
    }
    // The image slice form gives the same bytes.
    std::array<uint8_t, 16> block;
    block.fill(0xFF);
    // Uses the first row of the table, which therefore has to stay the block of FF at 0x0100.
    EXPECT_EQ(WriteDataCommandFrame(0x0100, block), cases[0].expected);
}

TEST(LinkFrames, SetAndCheckChecksum) {
    // Starts with a wrong sum, FF, in the last place but one; the right one is 10 + 10 = 20.
    QByteArray frame = Hex("57001010") + Repeat("00", 16) + Hex("FF06");
    EXPECT_FALSE(IsCheckSumRight(frame, 1));
    SetCheckSum(frame, 1);
    EXPECT_EQ(static_cast<uint8_t>(frame.at(20)), 0x20);
    EXPECT_EQ(static_cast<uint8_t>(frame.at(21)), 0x06);
    EXPECT_TRUE(IsCheckSumRight(frame, 1));
    // FF + 01 is 0x100, of which only the low byte 00 is kept.
    EXPECT_EQ(CheckSum(Hex("57FF01"), 1, 2), 0x00);

    QByteArray tiny = Hex("0606");
    SetCheckSum(tiny, 1);  // too short to carry one: left alone
    EXPECT_EQ(tiny, Hex("0606"));
    EXPECT_FALSE(IsCheckSumRight(tiny, 1));
}

TEST(LinkFrames, SingleByteAndHandshakeReplies) {
    struct Case {
        const char* name;
        QByteArray reply;
        bool ack, resend, program, model;
    };
    // 1 + 7 + 1 + 4 + 2 + 1 = 16 bytes. The zero bytes go through Hex because a C string would end
    // at them.
    const QByteArray model = QByteArray("I") + "OrviUSA" + Hex("00") + "V101" + Hex("0000") + Hex("06");
    // The flags stand in the order ack, resend, program, model. Replies are matched over their
    // whole length, so a right beginning with an extra byte is refused.
    const Case cases[] = {
        {"ack", Hex("06"), true, false, false, false},
        {"resend", Hex("0A"), false, true, false, false},
        {"ack twice", Hex("0606"), false, false, false, false},
        {"empty", QByteArray(), false, false, false, false},
        {"VY 06", QByteArray("VY\x06"), false, false, true, false},
        {"other letters", QByteArray("VX\x06"), false, false, false, false},
        {"VY without 06", QByteArray("VY\x07"), false, false, false, false},
        {"VY 06 and more", QByteArray("VY\x06\x06"), false, false, false, false},
        {"identification", model, false, false, false, true},
        {"identification of 17 bytes", model + Hex("06"), false, false, false, false},
        {"identification not starting with I", QByteArray("J") + model.mid(1), false, false, false, false},
        {"identification not ending with 06", model.left(15) + Hex("07"), false, false, false, false},
    };
    ASSERT_EQ(model.size(), 16);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsAckReply(c.reply), c.ack);
        EXPECT_EQ(IsResendReply(c.reply), c.resend);
        EXPECT_EQ(IsProgramReply(c.reply), c.program);
        EXPECT_EQ(IsModelReply(c.reply), c.model);
    }
}

// A data reply as the radio sends it.
QByteArray DataReply(int address, const QByteArray& data) {
    QByteArray reply = Hex("57");
    reply += static_cast<char>(address >> 8);
    reply += static_cast<char>(address & 0xFF);
    // The length byte follows the data, so 15 or 17 bytes still give a consistent frame.
    reply += static_cast<char>(data.size());
    reply += data;
    // Room for the checksum and the closing 06 must be there first, as SetCheckSum writes into the
    // last place but one.
    reply += Hex("0006");
    SetCheckSum(reply, 1);
    return reply;
}

TEST(LinkFrames, DataReplies) {
    const QByteArray good = Hex("57001010") + Repeat("00", 16) + Hex("2006");
    QByteArray changedByte = good;
    // Index 9 is a data byte: the header takes 0 to 3 and the data 4 to 19.
    changedByte[9] = '\x01';
    QByteArray wrongEnd = good;
    // The first and last bytes are outside the sum, so this frame and the next keep a right
    // checksum and are refused for that one byte alone.
    wrongEnd[21] = '\x07';
    QByteArray notW = good;
    notW[0] = 'R';
    QByteArray shortLength = DataReply(0x0010, Repeat("00", 15));
    const QByteArray longLength = DataReply(0x0040, Repeat("00", 17));

    struct Case {
        const char* name;
        QByteArray reply;
        int32_t address;
        bool ordinary;
        bool accepted;
    };
    // "An earlier block" is a valid frame for 0x0010 while 0x0020 is awaited, so the address must
    // match too. The ordinary flag demands 16 data bytes; without it the 17-byte block is
    // accepted.
    const Case cases[] = {
        {"block 0x0010 of 00", good, 0x0010, true, true},
        {"a data byte changed", changedByte, 0x0010, true, false},
        {"an earlier block", good, 0x0020, true, false},
        {"last byte not 06", wrongEnd, 0x0010, true, false},
        {"first byte not W", notW, 0x0010, true, false},
        {"one byte more", good + Hex("06"), 0x0010, true, false},
        {"one byte less", good.left(21), 0x0010, true, false},
        {"15 data bytes", shortLength, 0x0010, true, false},
        {"fixed block: 17 data bytes", longLength, 0x0040, false, true},
        {"ordinary block: 17 data bytes", longLength, 0x0040, true, false},
        {"empty", QByteArray(), 0x0010, true, false},
        {"high address", DataReply(0x3C00, Repeat("5A", 16)), 0x3C00, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsReadDataReplyFor(c.reply, c.address, c.ordinary), c.accepted);
    }

    // 12 zero bytes, "AB" and two FF make up the 16 data bytes.
    const QByteArray password =
        DataReply(PassWordBlockAddr, Hex("000000000000000000000000") + "AB" + Hex("FFFF"));
    EXPECT_TRUE(IsPassWordBlockReply(password));
    EXPECT_FALSE(IsTestDataReply(password));
    // The password block's address read as an ordinary block is an ordinary reply too.
    EXPECT_TRUE(IsReadDataReplyFor(password, 0x0040, true));

    const QByteArray test = DataReply(TestDataBlockAddr, Hex("000102030405060708090A0B0C0D0E0F"));
    EXPECT_TRUE(IsTestDataReply(test));
    EXPECT_FALSE(IsPassWordBlockReply(test));
    // Only the data comes back, without the 4 header bytes and the 2 at the end.
    EXPECT_EQ(ReplyData(test), Hex("000102030405060708090A0B0C0D0E0F"));
}

}  // namespace
