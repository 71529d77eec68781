#pragma once

// A clean data model (see ChannelFixture.h) with the program's language files in a temporary
// program folder, English chosen.

#include <QString>
#include <QStringList>

#include "common/TestSupport.h"
#include "datamodel/ChannelFixture.h"

namespace settingstest {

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
