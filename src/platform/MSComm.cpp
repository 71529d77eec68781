#include "platform/MSComm.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <QFile>
#include <QSocketNotifier>
#include <QStringList>
#include <cerrno>

#include "platform/SerialPortList.h"

namespace {

struct LineSettings {
    qint32 baud = 9600;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
};

bool ParseSettings(const QString& text, LineSettings* out) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4) return false;
    LineSettings s;
    bool ok = false;
    s.baud = parts[0].trimmed().toInt(&ok);
    if (!ok || s.baud <= 0) return false;

    const QString parity = parts[1].trimmed().toUpper();
    if (parity == QLatin1String("N"))
        s.parity = QSerialPort::NoParity;
    else if (parity == QLatin1String("E"))
        s.parity = QSerialPort::EvenParity;
    else if (parity == QLatin1String("O"))
        s.parity = QSerialPort::OddParity;
    else if (parity == QLatin1String("M"))
        s.parity = QSerialPort::MarkParity;
    else if (parity == QLatin1String("S"))
        s.parity = QSerialPort::SpaceParity;
    else
        return false;

    const int bits = parts[2].trimmed().toInt(&ok);
    if (!ok || bits < 5 || bits > 8) return false;
    s.dataBits = static_cast<QSerialPort::DataBits>(bits);

    const QString stop = parts[3].trimmed();
    if (stop == QLatin1String("1"))
        s.stopBits = QSerialPort::OneStop;
    else if (stop == QLatin1String("1.5"))
        s.stopBits = QSerialPort::OneAndHalfStop;
    else if (stop == QLatin1String("2"))
        s.stopBits = QSerialPort::TwoStop;
    else
        return false;
    *out = s;
    return true;
}

QSerialPort::FlowControl FlowOf(int16_t handshaking) {
    switch (handshaking) {
        case MSComm::comXOnXoff:
            return QSerialPort::SoftwareControl;
        case MSComm::comRTS:
        case MSComm::comRTSXOnXOff:
            return QSerialPort::HardwareControl;
        default:
            return QSerialPort::NoFlowControl;
    }
}

// True when the open line has the stop bits and the flow control it was given. A device may take
// a request and silently leave out what it does not support (a pseudo-terminal may drop hardware
// flow control, an adapter without the wires for it too); what the line reports then differs. A
// line that cannot be asked is taken as it is.
bool LineTook(int fd, const LineSettings& s, QSerialPort::FlowControl flow) {
    termios tio{};
    if (fd < 0 || ::tcgetattr(fd, &tio) != 0) return true;
    const bool twoStop = (tio.c_cflag & CSTOPB) != 0;
    const bool rtsCts = (tio.c_cflag & CRTSCTS) != 0;
    const tcflag_t xonXoff = tio.c_iflag & (IXON | IXOFF);
    return twoStop == (s.stopBits == QSerialPort::TwoStop) &&
           rtsCts == (flow == QSerialPort::HardwareControl) &&
           xonXoff == (flow == QSerialPort::SoftwareControl ? tcflag_t{IXON | IXOFF} : tcflag_t{0});
}

// True when this user may not read and write the device (as opposed to the device being busy).
bool AccessDenied(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    return ::faccessat(AT_FDCWD, native.constData(), R_OK | W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

}  // namespace

QString DeviceGroup(const QString& path) {
    QString group;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
        if (const struct group* g = ::getgrgid(st.st_gid))
            group = QString::fromLocal8Bit(g->gr_name);
        else
            group = QString::number(st.st_gid);
    }
    return group.isEmpty() ? QStringLiteral("dialout") : group;
}

MSComm::MSComm(QObject* parent) : QObject(parent) {
    connect(&port_, &QSerialPort::readyRead, this, &MSComm::DataArrived);
    connect(&port_, &QSerialPort::errorOccurred, this, &MSComm::PortError);
    connect(&port_, &QSerialPort::bytesWritten, this, &MSComm::BytesWritten);
}

MSComm::~MSComm() {
    if (port_.isOpen()) port_.close();
}

void MSComm::Fail(PortFailure::Kind kind, const QString& systemText) {
    failure_ = PortFailure{};
    failure_.kind = kind;
    failure_.port = commPort_;
    failure_.device = devicePath_;
    failure_.settings = settings_;
    failure_.handshaking = handshaking_;
    failure_.systemText = systemText;
    if (kind == PortFailure::NoAccess) failure_.group = DeviceGroup(devicePath_);
}

bool MSComm::SetCommPort(int16_t port) {
    if (port_.isOpen()) {
        Fail(PortFailure::AlreadyOpen);
        return false;
    }
    commPort_ = port;  // a number no port has (0: none chosen) fails when the port is opened
    return true;
}

bool MSComm::SetSettings(const QString& settings) {
    LineSettings parsed;
    if (!ParseSettings(settings, &parsed)) {
        const QString kept = settings_;
        settings_ = settings;  // named in the failure
        Fail(PortFailure::InvalidSettings);
        settings_ = kept;
        return false;
    }
    const QString previous = settings_;
    settings_ = settings;
    if (!port_.isOpen() || ApplySettings()) return true;
    // The device refused them: it keeps the settings it has.
    settings_ = previous;
    ApplySettings();
    return false;
}

bool MSComm::SetHandshaking(int16_t handshaking) {
    if (handshaking < comNone || handshaking > comRTSXOnXOff) {
        const int16_t kept = handshaking_;
        handshaking_ = handshaking;  // named in the failure
        Fail(PortFailure::InvalidSettings);
        handshaking_ = kept;
        return false;
    }
    const int16_t previous = handshaking_;
    handshaking_ = handshaking;
    if (!port_.isOpen() || ApplySettings()) return true;
    handshaking_ = previous;
    ApplySettings();
    return false;
}

bool MSComm::ApplySettings() {
    LineSettings s;
    ParseSettings(settings_, &s);
    const bool ok = port_.setBaudRate(s.baud) && port_.setParity(s.parity) && port_.setDataBits(s.dataBits) &&
                    port_.setStopBits(s.stopBits) && port_.setFlowControl(FlowOf(handshaking_));
    if (!ok) {
        const QString reason = port_.errorString();
        port_.clearError();
        Fail(PortFailure::SettingsRefused, reason);
        return false;
    }
    if (port_.isOpen() && !LineTook(static_cast<int>(port_.handle()), s, FlowOf(handshaking_))) {
        Fail(PortFailure::SettingsRefused);
        return false;
    }
    return true;
}

int MSComm::InBufferCount() const { return port_.isOpen() ? static_cast<int>(port_.bytesAvailable()) : 0; }

void MSComm::SetInBufferCount(int count) {
    if (count != 0 || !port_.isOpen()) return;
    port_.clear(QSerialPort::Input);
    DropReadNotice();
}

void MSComm::DropReadNotice() {
    // The event loop may have seen the line readable in the turn that took the bytes: that
    // notice is stale now, and the port's read on it would find nothing and take the line for
    // lost. Switching the port's read notifier off and on again drops the notice.
    for (QSocketNotifier* notifier : port_.findChildren<QSocketNotifier*>()) {
        if (notifier->type() != QSocketNotifier::Read || !notifier->isEnabled()) continue;
        notifier->setEnabled(false);
        notifier->setEnabled(true);
    }
}

int MSComm::OutBufferCount() const { return port_.isOpen() ? static_cast<int>(port_.bytesToWrite()) : 0; }

void MSComm::SetOutBufferCount(int count) {
    if (count != 0 || !port_.isOpen()) return;
    port_.clear(QSerialPort::Output);
    DropWaitingOutput();
}

void MSComm::DropWaitingOutput() {
    if (!outputWaiting_) return;
    // The rest of the last Output never went.
    outputWaiting_ = false;
    outputGoneAt_.reset();
}

QByteArray MSComm::Input() {
    if (!port_.isOpen()) return QByteArray();
    return inputLen_ > 0 ? port_.read(inputLen_) : port_.readAll();
}

bool MSComm::TakeArrived() {
    if (!port_.isOpen()) return false;
    // A zero-wait poll of the line also hands over what the system still holds on its way to the
    // port (a pseudo-terminal passes bytes on from a worker of its own); the port's own read then
    // takes it without waiting.
    pollfd line{static_cast<int>(port_.handle()), POLLIN, 0};
    if (::poll(&line, 1, 0) > 0 && (line.revents & POLLIN) != 0) {
        port_.waitForReadyRead(0);
        // A line that had nothing after all leaves a time-out error behind: not a failure.
        if (port_.error() == QSerialPort::TimeoutError) port_.clearError();
        DropReadNotice();
    }
    return port_.isOpen() && rThreshold_ > 0 && port_.bytesAvailable() >= rThreshold_;
}

bool MSComm::Output(const QByteArray& bytes) {
    outputWaiting_ = false;
    outputGoneAt_.reset();
    if (!port_.isOpen()) {
        Fail(PortFailure::Closed);
        return false;
    }
    if (port_.write(bytes) != bytes.size()) {
        Fail(PortFailure::Other, port_.errorString());
        return false;
    }
    // Hand the bytes to the system now, as far as it takes them without waiting; the rest goes
    // out from the event loop.
    port_.flush();
    if (port_.bytesToWrite() == 0)
        outputGoneAt_ = std::chrono::steady_clock::now();
    else
        outputWaiting_ = port_.isOpen();
    return true;
}

void MSComm::BytesWritten() {
    if (!outputWaiting_ || port_.bytesToWrite() > 0) return;
    outputWaiting_ = false;
    outputGoneAt_ = std::chrono::steady_clock::now();
}

bool MSComm::PortOpen() const { return port_.isOpen(); }

bool MSComm::SetPortOpen(bool open) {
    if (!open) {
        if (port_.isOpen()) port_.close();
        DropWaitingOutput();
        return true;
    }
    if (port_.isOpen()) return true;

    const QString path = ComPortDevicePath(commPort_);
    if (path.isEmpty()) {
        devicePath_.clear();
        Fail(PortFailure::NotPresent);
        return false;
    }
    devicePath_ = path;
    port_.setPortName(path);
    if (!ApplySettings()) return false;
    if (!port_.open(QIODevice::ReadWrite)) {
        const QString reason = port_.errorString();
        switch (port_.error()) {
            case QSerialPort::DeviceNotFoundError:
                Fail(PortFailure::NoDevice, reason);
                break;
            case QSerialPort::PermissionError:
                // The device is busy or locked unless this user may not use it at all.
                Fail(AccessDenied(path) ? PortFailure::NoAccess : PortFailure::InUse, reason);
                break;
            default:
                Fail(PortFailure::Other, reason);
                break;
        }
        port_.clearError();
        return false;
    }
    // The device may have left out a setting it was given while it opened.
    if (!ApplySettings()) {
        port_.close();
        return false;
    }
    // A port just opened starts with empty buffers: bytes that reached the device while it was
    // closed belong to nobody.
    port_.clear(QSerialPort::AllDirections);
    return true;
}

void MSComm::DataArrived() {
    // The receive event is raised from the event loop rather than from inside the port's own
    // notification, so a handler that opens a modal window still gets the next receive events.
    if (checkQueued_) return;
    checkQueued_ = true;
    QMetaObject::invokeMethod(this, &MSComm::CheckReceive, Qt::QueuedConnection);
}

void MSComm::CheckReceive() {
    checkQueued_ = false;
    if (!port_.isOpen() || rThreshold_ <= 0) return;
    if (port_.bytesAvailable() < rThreshold_) return;
    commEvent_ = comEvReceive;
    emit OnComm();
}

void MSComm::PortError(QSerialPort::SerialPortError error) {
    if (!port_.isOpen() || (error != QSerialPort::ResourceError && error != QSerialPort::ReadError)) return;
    // A device that has gone (a cable pulled) hangs the line up; it would report itself
    // readable for ever. The port is closed, as the system has lost it.
    pollfd line{static_cast<int>(port_.handle()), POLLIN, 0};
    const bool gone = error == QSerialPort::ResourceError ||
                      (::poll(&line, 1, 0) > 0 && (line.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0);
    if (!gone) return;
    Fail(PortFailure::Gone);
    port_.close();
    DropWaitingOutput();
}
