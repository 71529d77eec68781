#include "platform/SerialPortList.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <algorithm>
#include <limits>

#include "platform/FileHead.h"
#include "platform/UserSettings.h"

namespace {

// The section of the program's settings store holding one key per numbered device:
// "COM3" = "/dev/ttyUSB0".
const QString kSection = QStringLiteral("SerialPorts");

QMap<int16_t, QString>& TestPorts() {
    static QMap<int16_t, QString> ports;
    return ports;
}

// The remembered mapping, number to device path.
QMap<int16_t, QString> LoadMapping() {
    QMap<int16_t, QString> mapping;
    for (const auto& [key, path] : GetAllSettings(ProgramSettingsName(), kSection)) {
        if (!key.startsWith(QLatin1String("COM"))) continue;
        bool ok = false;
        const int number = key.mid(3).toInt(&ok);
        if (!ok || number < 1 || number > std::numeric_limits<int16_t>::max()) continue;
        if (!path.isEmpty()) mapping.insert(static_cast<int16_t>(number), path);
    }
    return mapping;
}

const char kKernelConsoleList[] = "/sys/class/tty/console/active";

QString& ConsoleListFile() {
    static QString path = QString::fromLatin1(kKernelConsoleList);
    return path;
}

const char kKernelTtyClass[] = "/sys/class/tty";

QString& TtyClassFolder() {
    static QString path = QString::fromLatin1(kKernelTtyClass);
    return path;
}

std::function<QStringList()>& SystemDeviceSource() {
    static std::function<QStringList()> source;
    return source;
}

// A device path with its symbolic links followed (a /dev/serial/by-id name stands for its
// ttyUSB device); the path itself when it cannot be resolved.
QString ResolvedDevice(const QString& path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

// The names of the virtual ttys that are serial ports: rfcomm0 (Bluetooth), ttyGS0 (the USB
// gadget's serial port), tnt0 (one end of a virtual null-modem pair).
bool IsVirtualSerialPort(const QString& name) {
    static const QRegularExpression names(QStringLiteral("^(rfcomm|ttyGS|tnt)[0-9]+$"));
    return names.match(name).hasMatch();
}

QStringList PresentDevices() {
    const QStringList consoles = ActiveConsoleDevices();
    const QStringList devices = SystemDeviceSource() ? SystemDeviceSource()() : SysfsSerialDevices(consoles);
    QStringList paths;
    for (const QString& path : devices)
        if (!path.isEmpty() && !paths.contains(path) && !IsConsoleDevice(path, consoles)) paths << path;
    return paths;
}

}  // namespace

QStringList ActiveConsoleDevices() {
    // The kernel's list is a small text file.
    const FileContents file = ReadRegularFile(ConsoleListFile(), 4096);
    const QString text = QString::fromLatin1(file.bytes);
    QStringList consoles;
    for (const QString& name : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        // Names only: "ttyS0", never a path that leaves /dev.
        if (name.contains(QLatin1Char('/')) || name == QLatin1String("..") || name == QLatin1String("."))
            continue;
        consoles << QStringLiteral("/dev/") + name;
    }
    return consoles;
}

bool IsConsoleDevice(const QString& devicePath, const QStringList& consoles) {
    if (consoles.isEmpty()) return false;
    const QString device = ResolvedDevice(devicePath);
    for (const QString& console : consoles)
        if (devicePath == console || device == console || device == ResolvedDevice(console)) return true;
    return false;
}

QStringList SysfsSerialDevices(const QStringList& consoles) {
    QStringList devices;
    const QDir ttys(TtyClassFolder());
    for (const QString& name : ttys.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString device = QStringLiteral("/dev/") + name;
        // The consoles go first: nothing below is ever done for them.
        if (IsConsoleDevice(device, consoles)) continue;
        const QString entry = ttys.filePath(name);
        // Virtual terminals, pseudo-terminals and the like have no device behind them, and a
        // device that no driver serves cannot be used. Some serial ports are virtual ttys too,
        // known by their names: Bluetooth serial ports, USB gadget serial ports and the ends of
        // virtual null-modem pairs.
        if (!IsVirtualSerialPort(name)) {
            const QString driver = QFileInfo(entry + QStringLiteral("/device/driver")).symLinkTarget();
            if (driver.isEmpty()) continue;
        }
        // A port of the kernel's serial core that found no chip at its address (type 0) is only a
        // placeholder, as on-board ports beyond the first often are.
        const FileContents type = ReadRegularFile(entry + QStringLiteral("/type"), 32);
        if (type.status == FileReadStatus::Read && type.bytes.trimmed() == "0") continue;
        devices << device;
    }
    return devices;
}

void SetTtyClassFolderForTests(const QString& path) {
    TtyClassFolder() = path.isEmpty() ? QString::fromLatin1(kKernelTtyClass) : path;
}

void SetConsoleListFileForTests(const QString& path) {
    ConsoleListFile() = path.isEmpty() ? QString::fromLatin1(kKernelConsoleList) : path;
}

void SetSystemSerialDevicesForTests(std::function<QStringList()> source) {
    SystemDeviceSource() = std::move(source);
}

QList<SerialPortEntry> NumberSerialDevices(const QStringList& devicePaths) {
    QMap<int16_t, QString> mapping = LoadMapping();
    const QMap<int16_t, QString>& tests = TestPorts();
    SettingValues newDevices;

    QList<SerialPortEntry> entries;
    for (const QString& path : devicePaths) {
        if (path.isEmpty()) continue;
        int16_t number = mapping.key(path, 0);
        if (number == 0) {
            int candidate = 1;
            while (candidate <= std::numeric_limits<int16_t>::max() &&
                   (mapping.contains(static_cast<int16_t>(candidate)) ||
                    tests.contains(static_cast<int16_t>(candidate))))
                ++candidate;
            if (candidate > std::numeric_limits<int16_t>::max()) continue;
            number = static_cast<int16_t>(candidate);
            mapping.insert(number, path);
            newDevices.append({QStringLiteral("COM%1").arg(number), path});
        }
        // A test port with the same number stands in for the device.
        if (tests.contains(number)) continue;
        if (std::any_of(entries.cbegin(), entries.cend(),
                        [&](const SerialPortEntry& e) { return e.number == number; }))
            continue;
        entries.append({number, path});
    }
    // The store is written only when a device was seen for the first time, all of them at once.
    if (!newDevices.isEmpty()) SaveSettings(ProgramSettingsName(), kSection, newDevices);
    std::sort(entries.begin(), entries.end(),
              [](const SerialPortEntry& a, const SerialPortEntry& b) { return a.number < b.number; });
    return entries;
}

QList<SerialPortEntry> SerialPortList() {
    QList<SerialPortEntry> entries = NumberSerialDevices(PresentDevices());
    for (auto it = TestPorts().cbegin(); it != TestPorts().cend(); ++it)
        entries.append({it.key(), it.value()});
    std::sort(entries.begin(), entries.end(),
              [](const SerialPortEntry& a, const SerialPortEntry& b) { return a.number < b.number; });
    return entries;
}

bool IsComPortExist(int16_t port) { return !ComPortDevicePath(port).isEmpty(); }

int16_t GetFirstComPort() {
    const QList<SerialPortEntry> entries = SerialPortList();
    return entries.isEmpty() ? int16_t{0} : entries.first().number;
}

QString ComPortDevicePath(int16_t port) {
    if (port < 1) return QString();
    // A test port stands in for any device with its number.
    if (TestPorts().contains(port)) return TestPorts().value(port);
    for (const SerialPortEntry& e : SerialPortList())
        if (e.number == port) return e.path;
    return QString();
}

void AddTestSerialPort(int16_t number, const QString& path) {
    if (number >= 1) TestPorts().insert(number, path);
}

void RemoveTestSerialPort(int16_t number) { TestPorts().remove(number); }
