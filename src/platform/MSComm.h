#pragma once

// The serial control: one serial port, opened by its port number, with the behaviour the link
// is written against. The port's bytes are raw; `Input` takes every byte waiting, `Output`
// sends a byte array, and `OnComm` is raised with `CommEvent` comEvReceive once at least
// `RThreshold` bytes wait (0 switches the receive event off). It is driven by the event loop
// only: nothing here waits (TakeArrived looks at the line without waiting).
//
// Properties read as `Name()` and are set with `SetName(value)`. A setter that cannot do what
// it is asked returns false and leaves the reason in `Failure` (in parts, for the window that
// words it in the program's language). The line is read back after every change of an open
// port: stop bits or handshaking that the device leaves out (it may take a request and silently
// drop what it does not support) are refused like any other setting, and an opening that the
// device does not take as asked fails.

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <chrono>
#include <cstdint>
#include <optional>

// Why the serial control failed, in parts: the kind of failure and what names it.
struct PortFailure {
    enum Kind : int16_t {
        None = 0,
        NotPresent,       // no present port has the number `port`
        NoDevice,         // the device of the port could not be found when it was opened
        NoAccess,         // the user may not use the device; only members of `group` may
        InUse,            // the device is held by another program (or its lock)
        SettingsRefused,  // the device does not take `settings` with `handshaking`
        Gone,             // the device went away while the port was open (a cable pulled)
        Closed,           // the port is not open
        InvalidSettings,  // a settings text or handshaking value that is not understood
        AlreadyOpen,      // the port number cannot change while the port is open
        Other,            // anything else; `systemText` holds the system's own words
    };
    Kind kind = None;
    int16_t port = 0;
    QString device;  // the device path, once the port number has been looked up
    QString group;
    QString settings;
    int16_t handshaking = 0;
    QString systemText;  // what the system reported, when it reported anything
};

class MSComm : public QObject {
    Q_OBJECT

public:
    // Handshaking values.
    enum : int16_t { comNone = 0, comXOnXoff = 1, comRTS = 2, comRTSXOnXOff = 3 };
    // Input modes; both give the raw bytes.
    enum : int16_t { comInputModeText = 0, comInputModeBinary = 1 };
    // CommEvent values.
    enum : int16_t { comEvReceive = 2 };

    explicit MSComm(QObject* parent = nullptr);
    ~MSComm() override;

    // Port number, as in the port list ("COM" + number). Cannot change while the port is open;
    // a number that no present port has (0, no port chosen) makes the opening fail.
    int16_t CommPort() const { return commPort_; }
    bool SetCommPort(int16_t port);

    // Line settings "baud,parity,data bits,stop bits", for example "9600,N,8,1"; parity is one
    // of N, E, O, M, S, stop bits 1, 1.5 or 2. Applied at once when the port is open.
    QString Settings() const { return settings_; }
    bool SetSettings(const QString& settings);

    // comNone, comXOnXoff, comRTS or comRTSXOnXOff (RTS is used for the last).
    int16_t Handshaking() const { return handshaking_; }
    bool SetHandshaking(int16_t handshaking);

    int16_t RThreshold() const { return rThreshold_; }
    void SetRThreshold(int16_t threshold) { rThreshold_ = threshold < 0 ? int16_t{0} : threshold; }

    // Bytes one Input takes at most; 0 takes all.
    int16_t InputLen() const { return inputLen_; }
    void SetInputLen(int16_t length) { inputLen_ = length < 0 ? int16_t{0} : length; }

    int16_t InputMode() const { return inputMode_; }
    void SetInputMode(int16_t mode) { inputMode_ = mode; }

    // Bytes received and not yet taken. Setting 0 empties the receive buffer.
    int InBufferCount() const;
    void SetInBufferCount(int count);

    // Bytes handed to Output and not yet sent. Setting 0 empties the send buffer.
    int OutBufferCount() const;
    void SetOutBufferCount(int count);

    // Takes the waiting bytes (at most InputLen when that is not 0); empty when none wait or
    // the port is closed.
    QByteArray Input();

    // Moves the bytes that have reached the port and that the event loop has not read yet into
    // the receive buffer now, without waiting, and tells whether the receive event is due: true
    // when at least RThreshold bytes wait (never with RThreshold 0 or the port closed). For a
    // handler of a time-out, which must see what arrived in time before it judges that nothing
    // did: a busy machine may run the timer before it delivers the receive event. Raises no
    // OnComm of its own; bytes left waiting raise it as usual.
    bool TakeArrived();

    // Sends the bytes; false when the port is closed or the bytes cannot be sent. The bytes are
    // handed to the system at once as far as it takes them; what it does not take yet goes from
    // the event loop.
    bool Output(const QByteArray& bytes);
    // When the bytes of the last Output had all been handed to the system (they are on their way
    // down the line): a reply to them cannot have come before. Empty while some of them still
    // wait in the send buffer, and when they never went (the send buffer emptied, the port
    // closed, the Output failed).
    std::optional<std::chrono::steady_clock::time_point> OutputGoneAt() const { return outputGoneAt_; }

    // Opening takes the device of `CommPort` from the port list. A failure leaves the port
    // closed and the reason in Failure.
    bool PortOpen() const;
    bool SetPortOpen(bool open);

    // Why the last failed operation failed (kind None before any failure); the link words it in
    // the program's language.
    const PortFailure& Failure() const { return failure_; }

    // What the last OnComm reported.
    int16_t CommEvent() const { return commEvent_; }

signals:
    void OnComm();

private:
    void DataArrived();
    void CheckReceive();
    // The port has handed bytes of its send buffer to the system.
    void BytesWritten();
    // Bytes of the last Output left in the send buffer are dropped: they never go.
    void DropWaitingOutput();
    // After bytes were taken from the line outside the port's own read (a look without waiting,
    // an emptied buffer): a notice of readable bytes that the event loop holds for this turn
    // is dropped.
    void DropReadNotice();
    bool ApplySettings();
    void PortError(QSerialPort::SerialPortError error);
    // Records a failure of the kind given, naming the port and its device.
    void Fail(PortFailure::Kind kind, const QString& systemText = QString());

    QSerialPort port_;
    int16_t commPort_ = 1;
    QString settings_ = QStringLiteral("9600,N,8,1");
    int16_t handshaking_ = comNone;
    int16_t rThreshold_ = 0;
    int16_t inputLen_ = 0;
    int16_t inputMode_ = comInputModeText;
    int16_t commEvent_ = 0;
    bool checkQueued_ = false;
    bool outputWaiting_ = false;  // bytes of the last Output still in the send buffer
    std::optional<std::chrono::steady_clock::time_point> outputGoneAt_;
    PortFailure failure_;
    QString devicePath_;
};

// The group that owns the device at `path`, whose members may use it ("dialout", the usual group
// of serial ports, when the device cannot be looked at).
QString DeviceGroup(const QString& path);
