#pragma once

// The serial ports present on this computer, each under a port number of its own: the program
// names a port "COM" followed by that number, and `comPort` holds the number of the port the
// link uses.
//
// The first time a device is seen it gets the lowest number no other device has had; the
// program's per-user settings store keeps the device-to-number mapping, so a cable that is
// unplugged and plugged in again comes back under its old number.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

struct SerialPortEntry {
    int16_t number = 0;  // 1 and up
    QString path;        // the device to open, for example /dev/ttyUSB0
};

// The ports present now, in number order (USB and ACM adapters, on-board ports, and the ports
// tests have added). A device that is an active system console is never listed: opening it
// would garble the console and hang up whoever is logged in on it.
QList<SerialPortEntry> SerialPortList();

// True when a present port has this number.
bool IsComPortExist(int16_t port);

// The lowest number of the present ports, 0 when there is none.
int16_t GetFirstComPort();

// The device of the present port with this number, "" when there is none.
QString ComPortDevicePath(int16_t port);

// Gives each of the devices its number (new devices get the lowest free numbers, in the order
// given, and are remembered) and returns them in number order. SerialPortList uses it with the
// devices present; tests call it with device paths of their own.
QList<SerialPortEntry> NumberSerialDevices(const QStringList& devicePaths);

// The system consoles: the devices named in the kernel's list of active consoles
// (/sys/class/tty/console/active, "tty0 ttyS0"), as /dev paths. An empty or unreadable list
// gives none.
QStringList ActiveConsoleDevices();

// The serial devices the kernel lists (/sys/class/tty), as /dev paths in name order: every tty
// that a driver serves (USB and ACM adapters, on-board ports) and the virtual ttys that are serial
// ports (Bluetooth rfcomm, USB gadget ttyGS, null-modem tnt), without the consoles given and
// without the on-board port entries that found no chip. Only the kernel's attribute files are
// read: no device is ever opened to find out.
QStringList SysfsSerialDevices(const QStringList& consoles);

// True when the device (followed through symbolic links) is one of the consoles given.
bool IsConsoleDevice(const QString& devicePath, const QStringList& consoles);

// Tests: read the list of active consoles from this file instead of the kernel's ("" puts the
// kernel's back).
void SetConsoleListFileForTests(const QString& path);

// Tests: take the kernel's list of ttys from this folder instead of /sys/class/tty ("" puts the
// kernel's back).
void SetTtyClassFolderForTests(const QString& path);

// Tests: the serial devices of the system as this function gives them (device paths), instead
// of the devices present; an empty function puts the system's back (SysfsSerialDevices). Test
// programs start with a source that gives none, so no test ever lists a device of the machine.
void SetSystemSerialDevicesForTests(std::function<QStringList()> source);

// Tests: a device (a pseudo-terminal) listed under the number given, for this run only. It
// takes the place of any other device with that number, and new devices never get it.
void AddTestSerialPort(int16_t number, const QString& path);
void RemoveTestSerialPort(int16_t number);
