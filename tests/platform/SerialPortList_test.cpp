#include "platform/SerialPortList.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/UserSettings.h"

namespace {

// Each case starts with no remembered devices and no test ports, in a settings store of its own.
class SerialPortListTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(storeFolder_.isValid());
        SetUserSettingsFile(Store());
    }
    void TearDown() override {
        for (int16_t n : added_) RemoveTestSerialPort(n);
        SetConsoleListFileForTests("");
        SetTtyClassFolderForTests("");
        SetSystemSerialDevicesForTests([] { return QStringList(); });
        SetUserSettingsFile(QString());
    }
    QString Store() const { return storeFolder_.filePath("user.ini"); }
    void Forget() const { QFile::remove(Store()); }
    QByteArray ReadStore() const {
        QFile f(Store());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void AddPort(int16_t number, const QString& path) {
        AddTestSerialPort(number, path);
        added_.push_back(number);
    }
    static QString Numbers(const QList<SerialPortEntry>& entries) {
        QStringList out;
        for (const SerialPortEntry& e : entries) out << QStringLiteral("%1=%2").arg(e.number).arg(e.path);
        return out.join(' ');
    }
    std::vector<int16_t> added_;
    QTemporaryDir storeFolder_;
};

TEST_F(SerialPortListTest, NewDevicesTakeTheLowestFreeNumbersAndKeepThem) {
    EXPECT_EQ(Numbers(NumberSerialDevices({"/dev/ttyUSB0", "/dev/ttyACM0"})),
              "1=/dev/ttyUSB0 2=/dev/ttyACM0");

    // The first cable unplugged, a new one plugged in: the new one gets the next free number,
    // not the absent cable's.
    EXPECT_EQ(Numbers(NumberSerialDevices({"/dev/ttyACM0", "/dev/ttyUSB1"})),
              "2=/dev/ttyACM0 3=/dev/ttyUSB1");

    // Plugged in again, in another order: the same numbers, listed in number order.
    EXPECT_EQ(Numbers(NumberSerialDevices({"/dev/ttyUSB1", "/dev/ttyUSB0", "/dev/ttyACM0"})),
              "1=/dev/ttyUSB0 2=/dev/ttyACM0 3=/dev/ttyUSB1");

    // The port dialog lists the ports every second: devices already numbered leave the store as
    // it is, the very same file.
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(Store()).constData(), &before), 0);
    const QByteArray bytes = ReadStore();
    for (int i = 0; i < 3; ++i) NumberSerialDevices({"/dev/ttyACM0", "/dev/ttyUSB1", "/dev/ttyUSB0"});
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(Store()).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the store was replaced";
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(ReadStore(), bytes);
}

// A store cut short inside the quoted path of its last port: the new adapter's number is written
// once, comes back, and the listings after it (the Com Port dialog's, every second) leave the store
// as it is.
TEST_F(SerialPortListTest, ADamagedStoreIsWrittenOnceForANewDevice) {
    {
        QFile f(Store());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Travune]\nSerialPorts\\COM1=\"/dev/ttyUSB0");
    }
    EXPECT_EQ(Numbers(NumberSerialDevices({"/dev/ttyUSB0", "/dev/ttyUSB1"})),
              "1=/dev/ttyUSB0 2=/dev/ttyUSB1");
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(Store()).constData(), &before), 0);
    const QByteArray bytes = ReadStore();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Numbers(NumberSerialDevices({"/dev/ttyUSB0", "/dev/ttyUSB1"})),
                  "1=/dev/ttyUSB0 2=/dev/ttyUSB1");
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(Store()).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the store was replaced";
    EXPECT_EQ(ReadStore(), bytes);
}

TEST_F(SerialPortListTest, NumbersSurviveInTheSettingsStore) {
    NumberSerialDevices({"/dev/ttyUSB0", "/dev/ttyS0"});
    const QString program = "Travune";  // the program's name in the store
    EXPECT_EQ(GetSetting(program, "SerialPorts", "COM1"), "/dev/ttyUSB0");
    EXPECT_EQ(GetSetting(program, "SerialPorts", "COM2"), "/dev/ttyS0");
    // A number freed by hand is handed out again; a number taken by hand is respected.
    DeleteSetting(program, "SerialPorts", "COM1");
    SaveSetting(program, "SerialPorts", "COM3", "/dev/ttyUSB7");
    EXPECT_EQ(Numbers(NumberSerialDevices({"/dev/ttyUSB9", "/dev/ttyUSB7", "/dev/ttyS0"})),
              "1=/dev/ttyUSB9 2=/dev/ttyS0 3=/dev/ttyUSB7");
}

TEST_F(SerialPortListTest, TestPortsTakeTheirNumber) {
    AddPort(1, "/dev/pts/91");
    // A new device does not get a test port's number.
    EXPECT_EQ(Numbers(NumberSerialDevices({"/dev/ttyUSB0"})), "2=/dev/ttyUSB0");

    // The port list holds the test ports in number order.
    AddPort(7, "/dev/pts/97");
    AddPort(4, "/dev/pts/94");
    const QList<SerialPortEntry> list = SerialPortList();
    QStringList tests;
    int16_t last = 0;
    for (const SerialPortEntry& e : list) {
        EXPECT_GT(e.number, last);
        last = e.number;
        if (e.path.startsWith("/dev/pts/9")) tests << QString::number(e.number);
    }
    EXPECT_EQ(tests.join(' '), "1 4 7");

    EXPECT_TRUE(IsComPortExist(4));
    EXPECT_EQ(ComPortDevicePath(4), "/dev/pts/94");
    EXPECT_EQ(GetFirstComPort(), 1);

    RemoveTestSerialPort(1);
    EXPECT_FALSE(IsComPortExist(1));
    EXPECT_EQ(ComPortDevicePath(1), "");
    EXPECT_GT(GetFirstComPort(), 1);
}

TEST_F(SerialPortListTest, AbsentPorts) {
    for (int16_t n : {int16_t{0}, int16_t{-1}, int16_t{999}}) {
        EXPECT_FALSE(IsComPortExist(n)) << n;
        EXPECT_EQ(ComPortDevicePath(n), "") << n;
    }
    AddTestSerialPort(0, "/dev/pts/90");  // 0 means no port: never listed
    EXPECT_FALSE(IsComPortExist(0));
}

// The machine's console (here ttyS0, as on servers and virtual machines) is never a port: it
// gets no number, a stored number pointing at it counts as absent, and the first port is the
// first real one.
TEST_F(SerialPortListTest, ConsoleDevicesAreNeverPorts) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString consoles = dir.filePath("active");
    // A symbolic link standing for the console is the console too.
    ASSERT_TRUE(QFile::link("/dev/ttyS0", dir.filePath("by-id-console")));

    struct Case {
        const char* consoleList;  // nullptr: no list file
        QStringList devices;
        const char* listed;
    };
    const Case cases[] = {
        {"tty0 ttyS0\n", {"/dev/ttyS0", "/dev/ttyUSB0"}, "/dev/ttyUSB0"},
        {"ttyS0", {"/dev/ttyS0"}, ""},
        {"ttyS0", {dir.filePath("by-id-console"), "/dev/ttyACM0"}, "/dev/ttyACM0"},
        {"ttyS1 ../ttyS0", {"/dev/ttyS0", "/dev/ttyS1"}, "/dev/ttyS0"},
        {"tty0", {"/dev/ttyS0", "/dev/ttyUSB0"}, "/dev/ttyS0 /dev/ttyUSB0"},
        {"", {"/dev/ttyS0", "/dev/ttyUSB0"}, "/dev/ttyS0 /dev/ttyUSB0"},
        {nullptr, {"/dev/ttyS0", "/dev/ttyUSB0"}, "/dev/ttyS0 /dev/ttyUSB0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.consoleList ? c.consoleList : "(no list)");
        Forget();
        QFile::remove(consoles);
        if (c.consoleList) {
            QFile f(consoles);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.consoleList);
        }
        SetConsoleListFileForTests(consoles);
        const QStringList devices = c.devices;
        SetSystemSerialDevicesForTests([devices] { return devices; });
        QStringList listed;
        for (const SerialPortEntry& e : SerialPortList()) listed << e.path;
        EXPECT_EQ(listed.join(' '), c.listed);
    }

    // The console was numbered by an earlier version: its number is a port no longer there,
    // and a start with comPort 0 or that number falls to the first real port.
    Forget();
    SetConsoleListFileForTests("");
    SetSystemSerialDevicesForTests([] { return QStringList{"/dev/ttyS0", "/dev/ttyUSB0"}; });
    QFile f(consoles);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("ttyS0\n");
    f.close();
    NumberSerialDevices({"/dev/ttyS0"});  // COM1 = the console, remembered
    SetConsoleListFileForTests(consoles);
    EXPECT_FALSE(IsComPortExist(1));
    EXPECT_EQ(ComPortDevicePath(1), "");
    EXPECT_EQ(GetFirstComPort(), 2);
    EXPECT_EQ(ComPortDevicePath(2), "/dev/ttyUSB0");

    // Only the console present: no port at all.
    SetSystemSerialDevicesForTests([] { return QStringList{"/dev/ttyS0"}; });
    EXPECT_EQ(GetFirstComPort(), 0);
}

// The devices come from the kernel's tty list, read from its attribute files alone (no device is
// opened to list it): the consoles are left out, ttys without a device or a driver are no ports
// unless their names make them virtual serial ports (Bluetooth, USB gadget, null-modem pairs), and
// an on-board port entry that found no chip (type 0) is left out.
TEST_F(SerialPortListTest, PortsComeFromTheKernelTtyList) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir root(dir.path());
    struct Tty {
        const char* name;
        const char* driver;  // nullptr: a virtual tty with no device
        const char* type;    // nullptr: no type attribute (not a serial-core port)
    };
    const Tty ttys[] = {
        {"console", nullptr, nullptr},    {"tty0", nullptr, nullptr},      {"ptmx", nullptr, nullptr},
        {"ttyS0", "serial8250", nullptr}, {"ttyS1", "serial8250", "0\n"},  {"ttyS2", "serial8250", "4\n"},
        {"ttyUSB0", "ftdi_sio", nullptr}, {"ttyACM0", "cdc_acm", nullptr}, {"ttyS3", "", nullptr},
        {"rfcomm0", nullptr, nullptr},    {"ttyGS0", nullptr, nullptr},    {"tnt0", nullptr, nullptr},
        {"ttyGS1", nullptr, nullptr},  // a gadget port serving as a console
        {"rfcommX", nullptr, nullptr},    {"tnt", nullptr, nullptr},
    };
    ASSERT_TRUE(root.mkpath("sys/tty") && root.mkpath("sys/drivers"));
    for (const Tty& t : ttys) {
        const QString entry = root.filePath(QStringLiteral("sys/tty/") + t.name);
        ASSERT_TRUE(root.mkpath(entry));
        if (t.driver) {
            ASSERT_TRUE(root.mkpath(entry + "/device"));
            if (*t.driver) {
                ASSERT_TRUE(root.mkpath(root.filePath(QStringLiteral("sys/drivers/") + t.driver)));
                ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("sys/drivers/") + t.driver),
                                        entry + "/device/driver"));
            }
        }
        if (t.type) {
            QFile f(entry + "/type");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(t.type);
        }
    }
    const QString consoles = root.filePath("active");
    QFile list(consoles);
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("tty0 ttyS0 ttyGS1\n");
    list.close();

    SetTtyClassFolderForTests(root.filePath("sys/tty"));
    SetConsoleListFileForTests(consoles);
    EXPECT_EQ(SysfsSerialDevices(ActiveConsoleDevices()).join(' '),
              "/dev/rfcomm0 /dev/tnt0 /dev/ttyACM0 /dev/ttyGS0 /dev/ttyS2 /dev/ttyUSB0");

    // The program's list uses them when no test source stands in.
    SetSystemSerialDevicesForTests({});
    EXPECT_EQ(Numbers(SerialPortList()),
              "1=/dev/rfcomm0 2=/dev/tnt0 3=/dev/ttyACM0 4=/dev/ttyGS0 5=/dev/ttyS2 6=/dev/ttyUSB0");
}

}  // namespace
