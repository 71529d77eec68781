#pragma once

// A clean data model (see ChannelFixture.h) with the program's language files in a temporary
// program folder, English chosen.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

#include "common/HangLimit.h"
#include "common/TestSupport.h"
#include "datamodel/ChannelFixture.h"

namespace settingstest {

// Records byte by byte, in field order.
inline ScanData ScanRecord(std::array<uint8_t, 14> b) {
    return {b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13]};
}
inline AlertData AlertRecord(std::array<uint8_t, 12> b) {
    return {b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11]};
}

class SettingsTest : public channeltest::DataModelTest {
protected:
    void SetUp() override {
        DataModelTest::SetUp();
        UseLanguage(1);
    }
    void TearDown() override {
        UseLanguage(1);
        DataModelTest::TearDown();
    }

    // Memory channels and special channels by number, in the order given.
    static void PutChannels(std::initializer_list<int16_t> numbers) {
        for (int16_t n : numbers) Put(n);
    }

    TempProgramFolder folder;
};

}  // namespace settingstest

#include <QApplication>
#include <QTest>
#include <deque>
#include <memory>
#include <vector>

#include "platform/FileDialogs.h"
#include "platform/MsgBox.h"

namespace settingstest {

// The program's state after a start in English (new data with its eight default channels), in a
// temporary program folder. Message boxes are answered OK and file dialogs from a queue of paths
// (none queued: cancelled); every one is recorded.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        SetMsgBoxResponder([this](const MsgBoxCall& call) {
            boxes.push_back(call);
            return static_cast<int>(vbOK);
        });
        SetFileDialogResponder([this](const FileDialogCall& call) {
            dialogs.push_back(call);
            if (paths.empty()) return QString();
            const QString p = paths.front();
            paths.pop_front();
            return p;
        });
    }
    void TearDown() override {
        SetMsgBoxResponder({});
        SetFileDialogResponder({});
    }

    // The dialog built, shown (which loads it) and active.
    template <class D>
    static std::unique_ptr<D> Show() {
        auto d = std::make_unique<D>();
        d->show();
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d.get(), kHangLimitMs));
        return d;
    }

    // Only memory channels 1..n, besides the special channels of new data.
    static void KeepChannels(std::initializer_list<int16_t> numbers) {
        ChannelTable kept{};
        int16_t count = 0;
        for (int i = 0; i < CurData.CHCount; ++i) {
            const FreData& r = UFreData[static_cast<std::size_t>(i)];
            if (r.CHNo > kMemoryChannels) kept[static_cast<std::size_t>(count++)] = r;
        }
        for (int16_t n : numbers) {
            FreData r = UFreData[0];
            r.CHNo = n;
            kept[static_cast<std::size_t>(count++)] = r;
        }
        UFreData = kept;
        CurData.CHCount = count;
    }

    TempProgramFolder folder;
    std::vector<MsgBoxCall> boxes;
    std::vector<FileDialogCall> dialogs;
    std::deque<QString> paths;
};

}  // namespace settingstest
