#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <clocale>
#include <cstdlib>

#include "link/StartValues.h"
#include "platform/SerialPortList.h"

namespace {

// Every case starts from the program's start values, whatever the case before it left, so cases
// do not depend on each other or on their order.
class StartValuesForEveryCase : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { SetStartValues(); }
};

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Each test program keeps its per-user settings in a folder of its own, so tests never touch
    // the real user's settings and test programs running side by side never see each other's.
    QTemporaryDir config(QDir::tempPath() + "/travune-test-config-XXXXXX");
    if (config.isValid()) setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);
    QApplication::setApplicationName("TravuneTest");
    QApplication::setOrganizationName("TravuneTest");
    std::setlocale(LC_NUMERIC, "C");
    // Tests see only the pseudo-terminals they add: no serial device of the machine (its
    // console least of all) is ever listed, so none is ever opened.
    SetSystemSerialDevicesForTests([] { return QStringList(); });
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new StartValuesForEveryCase);
    return RUN_ALL_TESTS();
}
