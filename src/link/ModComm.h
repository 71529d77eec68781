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

// =============================================================================================
// The transfer with the radio: one read, write or identity read at a time, driven only by the
// host's serial receive event (the main window's MSComm1_OnComm -> CommReceive) and its reply
// timer (WaitTimer_Timer -> CommTimeOut), and by the answers of the questions it asks
// (link/LinkHost.h). It never waits
// or polls; while the modal progress window is open its nested event loop keeps the link going.
//
// Every frame sent records the one reply it awaits; bytes that are not that reply are ignored
// and the reply timer (300 ms) sends the frame again; a reply that has reached the port when the
// timer runs out is in time, even when the receive event has not brought it yet. The reply time
// counts from the moment the frame has been handed to the system, not from when it was queued: a
// time-out that comes sooner waits for the rest. After three sends the user is asked Retry /
// Cancel; Retry repeats handshake, identification and password check, then goes on with the
// block that went unanswered. The restart begins with "END" when the radio has answered the
// handshake (it is in programming mode), otherwise with the handshake itself; an "END" of a
// restart left unanswered is taken as sent, as at the end of a transfer.
//
// The radio answers every send of a frame, in order. Bytes that are two or more copies of the
// awaited answer, all the same, answer the frame once (the buffers are emptied before every send,
// so all of them answer it); the last copy may still be on its way, only its beginning come.
// Once a frame that went more than once is answered, the answers of its other sends may still
// come, however late (link/AnswerLedger.h): a write, whose acknowledgement names no block, then
// goes only after a read whose reply (which names its block) has come after them all; any other
// frame waits for them, or one reply time without them. So a block is passed only on an answer
// that can be nothing but its own.
// =============================================================================================

#include <QList>
#include <QString>
#include <array>
#include <chrono>
#include <functional>
#include <vector>

class MSComm;
class QTimer;

// CommMode: the running operation.
inline constexpr int32_t CommModeRead = 1;
inline constexpr int32_t CommModeWrite = 2;
inline constexpr int32_t CommModeReadInfo = 3;    // identity read
inline constexpr int32_t CommModePortSearch = 9;  // automatic port search (StartPortSearch)

// CommStep: the frame whose reply is awaited.
inline constexpr int16_t StepProgram = 1;
inline constexpr int16_t StepModel = 2;
inline constexpr int16_t StepPassWord = 3;
inline constexpr int16_t StepBlock = 4;
inline constexpr int16_t StepTestData = 31;
inline constexpr int16_t StepRestart = 45;
inline constexpr int16_t StepEnd = 69;

// Address ranges of the operations (block addresses).
inline constexpr int32_t ReadStartAddr = 0x0010;
inline constexpr int32_t WriteStartAddr = 0x0100;
inline constexpr int32_t LastBlockAddr = 0x3C00;
inline constexpr int32_t ReadInfoEndAddr = 0x00FF;
// The read builds its skip list when it reaches this block (all bitmaps have arrived).
inline constexpr int32_t ReadSecondPhaseAddr = 0x03A0;

// The reply time-out of every frame (the reply timer's interval; the timer is precise).
inline constexpr std::chrono::milliseconds CommReplyTime{300};
// Sends of one frame before the user is asked.
inline constexpr int16_t CommSendTries = 3;

// Transfer state (one transfer at a time).
inline int32_t CommMode = 0;  // 0 idle
inline int16_t CommStep = 0;  // 0 idle
inline int32_t CommStartAddr = 0;
inline int32_t CommEndAddr = 0;
inline int32_t CommCurAddr = 0;
// Sends left: [0] "PROGRAM" / "FACTORY", [1] the model request, [2] the password block read.
inline std::array<int16_t, 3> RetryCount{};
// Sends left for each block, indexed by (CommCurAddr - CommStartAddr) / 16.
inline std::vector<int16_t> BlockRetryCount;
inline bool IsFactoryWrite = false;  // a write in its factory test-data pass
// Set once the radio has acknowledged the test-data block of a factory write. Until then every
// restart of the write opens with "FACTORY" again, so the test data is never left out.
inline bool TestDataWritten = false;
inline int16_t LastPercent = 0;  // percentage last shown by the progress window

// Set when the password dialog was closed with OK.
inline bool PassWordEntered = false;

// ---- Opening, stepping and ending a transfer ----------------------------------------------------

// Prepares the transfer of CommMode (set by the caller): address range, counters, the host's
// port opened on comPort at "9600,N,8,1" without handshaking. A port that cannot be opened shows
// language text 2002 with the port's reason on a second line, both in the program's language;
// false then (also without a host), and the caller returns to idle (CommIdle). While a transfer
// runs the host's link commands are off, and closing the host's window ends the transfer first.
bool InitComm();
// After an accepted reply: step > 0 is stored in CommStep first; -1 continues from CommStep.
void CommNextStep(int16_t step);
// Ends the transfer: closes the progress window and the port, reports the result (texts 2004 ..
// 2008) and, after a successful read, takes the radio's data into the data model and has the host
// show it; after a successful identity read opens the identity viewer. Idle afterwards.
void EndComm(bool success);
// Back to idle without any message (a start question declined, a failed conversion, the host's
// window closing): port closed, reply timer off, CommMode and CommStep 0, link commands on.
void CommIdle();
// Every counter back to CommSendTries (BlockRetryCount sized for CommMode).
void InitRetryCount();

// The serial receive event: `bytes` are all bytes waiting. While a question or the password
// dialog is open they are dropped.
void CommReceive(const QByteArray& bytes);
// The reply timer fired. Bytes that have reached the port meanwhile (MSComm::TakeArrived) go to
// CommReceive first; when they moved the transfer on, there is no time-out. Nor is there one
// before the reply time since the frame went out has passed: the timer is started for the rest.
void CommTimeOut();

// True while a transfer runs (CommMode not 0).
bool IsCommBusy();
// True while the link shows a question or the password dialog (bytes are dropped meanwhile).
bool IsCommAsking();
// How many times a handler of the link left a running transfer waiting for nothing (no reply
// timer running, no question open); each time the reply timer was started, so that the transfer
// went on with a time-out. Every path of the link keeps one of them going: this stays 0.
int CommWaitsRestored();
// The host's port has been opened (again) during the transfer: nothing sent before is owed an
// answer on it any more.
void CommLineOpened();
// Where the reply time (CommReplyTime) since the last frame on the port went out
// (MSComm::OutputGoneAt) has not run out yet, starts `timer` for the rest, in whole milliseconds
// rounded up, and returns true. False when it has run out, when the frame has not gone out at all
// (the line does not take it: no reply can come to it), and when the port is closed.
bool WaitForTheRestOfTheReplyTime(QTimer& timer, const MSComm& port);
// The host's serial control (nullptr without a host), and its reply timer switched off.
MSComm* CommPort();
void StopCommWaitTimer();
// A message box of the link: whatever the radio sends while it is open is dropped.
int CommMsgBox(const QString& prompt, int buttons = 0);

// ---- The three transfers as the host's commands start them -----------------------------------

// A read: CommModeRead, the port (InitComm), the start question MsgReadAsk, then the progress
// window, in whose modal loop the transfer runs; returns when it has ended. A port that cannot be
// opened or a declined question returns to idle. Does nothing while a transfer runs.
void RunCommRead();
// A write, the same way with MsgWriteAsk; the image is converted from the data model after the
// question, and a conversion that fails (it has said so) returns to idle before any frame.
void RunCommWrite();
// An identity read: the port, then "PROGRAM" at once, without question and without progress
// window; returns while it runs. Does nothing while a transfer runs.
void StartCommReadInfo();

// ---- Senders (each empties both buffers, sets the receive threshold, arms the reply timer) ---

void SendProgramCommand();  // "PROGRAM": CommStep StepProgram, LastPercent 0, IsFactoryWrite off
void SendFactoryCommand();  // "FACTORY": the same, IsFactoryWrite on
void SendModelRequest();
void SendReadPassWord();  // read of 0x0040
void SendReadTestData();  // read of 0x0000
void SendNextReadCommand();
void ReSendReadCommand();
void SendNextWriteData();
void ReSendWriteData();
void SendWriteTestData();  // TestData to 0x0000
void SendEnd();
void SendEndCommand();     // "END", CommStep StepEnd
void SendEndAndRestart();  // "END", CommStep StepRestart

// ---- Replies that depend on the transfer ----------------------------------------------------

// A data reply for the block at CommCurAddr with the length ReadBlockLen.
bool IsSameBlock(const QByteArray& reply);
bool IsReadDataReply(const QByteArray& reply);
// The password block's reply, only while CommStep is StepPassWord.
bool IsPassWordDataOK(const QByteArray& reply);
// The 16 data bytes of an accepted block reply into RadioImage at CommCurAddr.
void SaveReadData(const QByteArray& reply);
// The radio's test data into TestData: all 16 bytes (a read), or only bytes 0, 1 and 15 (the
// factory pass of a write).
void SaveReadTestData(const QByteArray& reply);
void SaveReadTestDataPart(const QByteArray& reply);

// ---- Radio identification and password ------------------------------------------------------

// The required firmware version.
inline const QString RequiredRadioVersion = QStringLiteral("V101");

// A model reply: stores RadioModelCode, RadioBandCode, RadioBandText, RadioVersion, RadioKilled
// and RadioStunned (model and version built afresh from this reply) and gives true; anything
// else changes nothing and gives false.
bool GetModelByComm(const QByteArray& reply);
// CutStrByNull of the code; "OrviUS" becomes "OrviUSA".
QString GetStdModelName(const QString& code);
// Both codes agree, or the operation is not a write and the radio is "OrviUSA".
bool IsModelMatch(const QString& pcCode, const QString& radioCode, int32_t operation);
bool IsVersionMatch(const QString& required, const QString& radioVersion);
// Judges the identified radio for CommMode and shows the refusal messages; true when the transfer
// may go on. A read is also refused for a band code outside the eight band plans (nothing could
// be taken from it).
bool CheckRadioModel();
// The radio's password (data bytes 12..15 of the password block, up to the first FF or 00).
QString RadioPassWordOf(const QByteArray& reply);
// The block holds no password or CurPassWord.
bool IsPassWordRight(const QByteArray& reply);

// ---- Seams for other parts of the link ------------------------------------------------------

// Opens the identity viewer modally after a successful identity read (EMGInfo has been filled).
// Empty (the program): FrmEMG over the host's window (ShowEMGInfo); tests put their own here.
inline std::function<void()> ShowIdentityViewer;

// ---- Automatic port search ----------------------------------------------------------------------

// Looks for the radio on the ports given (port numbers of SerialPortList, in this order) inside
// the read, write or identity read that InitComm has opened. Each port is tried with stop bits 1,
// then 2, and for each the handshaking settings comNone, comXOnXoff, comRTS and comRTSXOnXOff (the
// handshaking varying fastest): "PROGRAM", then the model request, each sent up to three times
// with the reply timer. A port that cannot be opened is skipped with its remaining settings; a
// setting the device does not take is skipped alone.
//
// The first setting whose radio passes IsModelMatch for the transfer's operation is adopted:
// comPort, Handshaking and StopBit (1 or 2) take it and are saved (SaveComSetting), the operation
// and the progress window's caption are back, and the transfer goes on from its handshake with
// the model request ("FACTORY" first for a factory write whose test data is not yet written).
// The first setting that met a radio of another model is remembered; when no radio matched, that
// one is reopened, adopted and saved the same way, and the exchange starts again with "PROGRAM".
// Without one, or when its port cannot be reopened, the transfer ends as failed and nothing is
// saved. False, and nothing happens, when no read, write or identity read is open.
bool StartPortSearch(const QList<int16_t>& ports);
// Writes comPort, Handshaking and StopBit to the settings file.
void SaveComSetting();
// While CommMode is CommModePortSearch the step machine hands the received bytes and the reply
// timer's time-outs to the search.
void PortSearchReceive(const QByteArray& bytes);
void PortSearchTimeOut();
