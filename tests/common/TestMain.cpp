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
    if (config.isValid() && !std::getenv("XDG_RUNTIME_DIR"))
        setenv("XDG_RUNTIME_DIR", config.path().toLocal8Bit().constData(), 1);
    // The same for what the program keeps in the user's cache folder (the print font copies).
    QTemporaryDir cache(QDir::tempPath() + "/travune-test-cache-XXXXXX");
    if (cache.isValid()) setenv("XDG_CACHE_HOME", cache.path().toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);
    // The built program folder (language files, templates, pictures) is the one the test program
    // sits in, and the sources are where this build found them, unless the caller says otherwise.
    if (!qEnvironmentVariableIsSet("TRAVUNE_BIN_DIR"))
        qputenv("TRAVUNE_BIN_DIR", QCoreApplication::applicationDirPath().toLocal8Bit());
    if (!qEnvironmentVariableIsSet("TRAVUNE_SOURCE_DIR"))
        qputenv("TRAVUNE_SOURCE_DIR", TRAVUNE_TEST_SOURCE_DIR);
    QApplication::setApplicationName("TravuneTest");
    // As the program's main: no window closing ends the application until the splash has shown the
    // main window (the start-up tests see the splash switch it on).
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setOrganizationName("TravuneTest");
    std::setlocale(LC_NUMERIC, "C");
    // Tests see only the pseudo-terminals they add: no serial device of the machine (its
    // console least of all) is ever listed, so none is ever opened.
    SetSystemSerialDevicesForTests([] { return QStringList(); });
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new StartValuesForEveryCase);
    return RUN_ALL_TESTS();
}
