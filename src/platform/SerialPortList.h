#pragma once

// The serial ports present on this computer, each under a port number of its own: the program
// names a port "COM" followed by that number, and `comPort` holds the number of the port the
// link uses.
//
// The first time a device is seen it gets the lowest number no other device has had; the
// per-user settings store keeps the device-to-number mapping, so a cable that is unplugged and
// plugged in again comes back under its old number.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

struct SerialPortEntry {
    int16_t number = 0;  // 1 and up
    QString path;        // the device to open, for example /dev/ttyUSB0
};

// The ports present now, in number order (USB and ACM adapters, on-board ports, and the ports
// tests have added).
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

// Tests: a device (a pseudo-terminal) listed under the number given, for this run only. It
// takes the place of any other device with that number, and new devices never get it.
void AddTestSerialPort(int16_t number, const QString& path);
void RemoveTestSerialPort(int16_t number);
