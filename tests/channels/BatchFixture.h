#pragma once

// The batch editor's tests: a clean data model (see the data model's channel fixture), a
// program folder of the test's own whose language files hold the batch editor's list texts,
// and every edit item off.

#include <QByteArray>
#include <initializer_list>

#include "channels/ModBatchFun.h"
#include "common/TestSupport.h"
#include "datamodel/ChannelFixture.h"
#include "datamodel/ModFunLang.h"

namespace channeltest {

class BatchTest : public DataModelTest {
protected:
    void SetUp() override {
        DataModelTest::SetUp();
        UseLanguage(1);
        folder.Write("language/english.ini", "[OTHER]\r\n4030=Custom\r\n4070=None\r\n");
        folder.Write("language/chinese.ini", "[OTHER]\r\n4030=Own\r\n4070=Off\r\n");
        BatchFun.fill(0);
    }
    void TearDown() override {
        BatchFun.fill(0);
        UseLanguage(1);
        DataModelTest::TearDown();
    }
    // Switches on exactly the items given.
    static void Only(std::initializer_list<int> items) {
        BatchFun.fill(0);
        for (int i : items) BatchFun[i] = 1;
    }

    TempProgramFolder folder;
};

}  // namespace channeltest
