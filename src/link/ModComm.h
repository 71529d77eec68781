#pragma once

// The frames of the serial protocol with the radio: the bytes of every frame the program sends,
// the receive threshold each one sets, and the recognisers of the radio's replies. Plain
// functions without state; the block length is ReadBlockLen / WriteBlockLen (16).
//
// Frames (the program sends)      Reply awaited (the radio sends)
//   "PROGRAM"                      "VY" 06
//   "FACTORY"                      "VY" 06
//   02                             "I", 14 identification bytes, 06
//   "R" addrH addrL len            "W" addrH addrL len, len data bytes, CheckSum, 06
//   "W" addrH addrL len data CheckSum 06     06 (taken) or 0A (send it again)
//   "END"                          06

#include <QByteArray>
#include <cstdint>
#include <span>

// Fixed blocks read besides the ordinary ones.
inline constexpr int32_t PassWordBlockAddr = 0x0040;
inline constexpr int32_t TestDataBlockAddr = 0x0000;

inline constexpr uint8_t AckByte = 0x06;
inline constexpr uint8_t ResendByte = 0x0A;

// Reply lengths.
inline constexpr int ProgramReplyLen = 3;
inline constexpr int ModelReplyLen = 16;

enum class CommFrame { Program, Factory, ModelRequest, Read, WriteData, End };

// The frames.
QByteArray ProgramCommandFrame();              // "PROGRAM"
QByteArray FactoryCommandFrame();              // "FACTORY"
QByteArray ModelRequestFrame();                // 02
QByteArray ReadCommandFrame(int32_t address);  // 52 addrH addrL ReadBlockLen
QByteArray EndCommandFrame();                  // "END"
// 57 addrH addrL length, the data bytes, CheckSum, 06; the length byte is the data's size
// (WriteBlockLen bytes of the image in every write).
QByteArray WriteDataCommandFrame(int32_t address, std::span<const uint8_t> data);
QByteArray WriteDataCommandFrame(int32_t address, const QByteArray& data);

// The receive threshold a frame sets: the length of the reply it awaits, 1 for the frames
// answered by a single byte.
int ReceiveThreshold(CommFrame frame);

// The low byte of the sum of frame[first] .. frame[last].
uint8_t CheckSum(const QByteArray& frame, int first, int last);
// Computes the CheckSum from `first` up to the third-last byte and stores it in the
// second-last byte. Frames shorter than three bytes are left as they are.
void SetCheckSum(QByteArray& frame, int first);
// Recomputes it the same way and compares it with the second-last byte.
bool IsCheckSumRight(const QByteArray& reply, int first);

// Recognisers. Each takes every byte received after the frame was sent.
bool IsAckReply(const QByteArray& reply);      // exactly 06
bool IsResendReply(const QByteArray& reply);   // exactly 0A
bool IsProgramReply(const QByteArray& reply);  // exactly "VY" 06
bool IsModelReply(const QByteArray& reply);    // exactly 16 bytes, "I" first, 06 last

// A data reply for `address`, tested in this order: first byte "W"; at least ReadBlockLen + 6
// bytes; the address (and, for an ordinary block, the length byte equal to ReadBlockLen);
// exactly length byte + 6 bytes; last byte 06; the CheckSum right.
bool IsReadDataReplyFor(const QByteArray& reply, int32_t address, bool ordinaryBlock);
// The data replies of the two fixed blocks (any step).
bool IsPassWordBlockReply(const QByteArray& reply);  // address 0x0040
bool IsTestDataReply(const QByteArray& reply);       // address 0x0000

// The data bytes of an accepted data reply (bytes 4 to length byte + 3).
QByteArray ReplyData(const QByteArray& reply);
