/*
 * Builds the frames sent to the radio and judges its replies from the bytes passed in alone. Write
 * frames and data replies share one layout, so the same CheckSum serves both directions. The
 * recognisers test the size before they read a fixed position, and ReplyData expects a reply that
 * has already been accepted.
 */
#include "link/ModComm.h"

#include "datamodel/ModGlobeV.h"

namespace {

// Plain char may be signed: without the cast a byte of FF would count as -1 in sums and
// comparisons. The index must lie inside the array.
uint8_t Byte(const QByteArray& bytes, int index) { return static_cast<uint8_t>(bytes.at(index)); }

// The high address byte goes first: a read of 0x0320 gives 52 03 20 10.
QByteArray BlockHeader(char command, int32_t address, int length) {
    QByteArray frame;
    frame.append(command);
    frame.append(static_cast<char>((address >> 8) & 0xFF));
    frame.append(static_cast<char>(address & 0xFF));
    frame.append(static_cast<char>(length & 0xFF));
    return frame;
}

}  // namespace

QByteArray ProgramCommandFrame() { return QByteArrayLiteral("PROGRAM"); }

QByteArray FactoryCommandFrame() { return QByteArrayLiteral("FACTORY"); }

QByteArray ModelRequestFrame() { return QByteArray(1, '\x02'); }

QByteArray ReadCommandFrame(int32_t address) { return BlockHeader('R', address, ReadBlockLen); }

QByteArray EndCommandFrame() { return QByteArrayLiteral("END"); }

// With 16 data bytes the frame has 22: the sum covers bytes 1 to 19 and goes into byte 20.
// SetCheckSum counts from the end, so the placeholder and the 06 must be in place first.
QByteArray WriteDataCommandFrame(int32_t address, std::span<const uint8_t> data) {
    QByteArray frame = BlockHeader('W', address, static_cast<int>(data.size()));
    for (uint8_t b : data) frame.append(static_cast<char>(b));
    frame.append('\0');  // CheckSum
    frame.append(static_cast<char>(AckByte));
    SetCheckSum(frame, 1);
    return frame;
}

QByteArray WriteDataCommandFrame(int32_t address, const QByteArray& data) {
    return WriteDataCommandFrame(address,
                                 std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data.constData()),
                                                          static_cast<size_t>(data.size())));
}

int ReceiveThreshold(CommFrame frame) {
    switch (frame) {
        case CommFrame::Program:
        case CommFrame::Factory:
            return ProgramReplyLen;
        case CommFrame::ModelRequest:
            return ModelReplyLen;
        case CommFrame::Read:
            return ReadBlockLen + 6;
        case CommFrame::WriteData:
        case CommFrame::End:
            return 1;
    }
    return 1;
}

// Positions outside the frame add nothing, and an empty range gives 0.
uint8_t CheckSum(const QByteArray& frame, int first, int last) {
    unsigned sum = 0;
    for (int i = first; i <= last && i < frame.size(); ++i)
        if (i >= 0) sum += Byte(frame, i);
    return static_cast<uint8_t>(sum & 0xFF);
}

void SetCheckSum(QByteArray& frame, int first) {
    if (frame.size() < 3) return;
    frame[frame.size() - 2] = static_cast<char>(CheckSum(frame, first, static_cast<int>(frame.size()) - 3));
}

bool IsCheckSumRight(const QByteArray& reply, int first) {
    if (reply.size() < 3) return false;
    const int n = static_cast<int>(reply.size());
    return CheckSum(reply, first, n - 3) == Byte(reply, n - 2);
}

bool IsAckReply(const QByteArray& reply) { return reply.size() == 1 && Byte(reply, 0) == AckByte; }

bool IsResendReply(const QByteArray& reply) { return reply.size() == 1 && Byte(reply, 0) == ResendByte; }

bool IsProgramReply(const QByteArray& reply) {
    return reply.size() == ProgramReplyLen && reply.startsWith("VY") && Byte(reply, 2) == AckByte;
}

bool IsModelReply(const QByteArray& reply) {
    return reply.size() == ModelReplyLen && Byte(reply, 0) == 'I' &&
           Byte(reply, ModelReplyLen - 1) == AckByte;
}

bool IsReadDataReplyFor(const QByteArray& reply, int32_t address, bool ordinaryBlock) {
    if (reply.isEmpty() || Byte(reply, 0) != 'W') return false;
    // Makes the address and length bytes readable. With the exact size test below it also rules
    // out lengths under 16, even when ordinaryBlock is false.
    if (reply.size() < ReadBlockLen + 6) return false;
    if (Byte(reply, 1) * 256 + Byte(reply, 2) != address) return false;
    const int length = Byte(reply, 3);
    if (ordinaryBlock && length != ReadBlockLen) return false;
    // Must precede the last two tests, which read up to byte length + 5. A length of 16 puts
    // CheckSum at 20 and 06 at 21.
    if (reply.size() != length + 6) return false;
    if (Byte(reply, length + 5) != AckByte) return false;
    return CheckSum(reply, 1, length + 3) == Byte(reply, length + 4);
}

bool IsPassWordBlockReply(const QByteArray& reply) {
    return IsReadDataReplyFor(reply, PassWordBlockAddr, false);
}

bool IsTestDataReply(const QByteArray& reply) { return IsReadDataReplyFor(reply, TestDataBlockAddr, false); }

QByteArray ReplyData(const QByteArray& reply) {
    if (reply.size() < 6) return QByteArray();
    const int length = Byte(reply, 3);
    // A length byte larger than what came is cut: 22 bytes with a length of 32 give 16.
    return reply.mid(4, qMin(length, static_cast<int>(reply.size()) - 6));
}
