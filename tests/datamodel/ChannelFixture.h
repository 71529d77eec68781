#pragma once

// A clean data model for the channel, bank, conversion and repair tests: the program's start
// values (every case starts from them: empty masters, the band plan "UHF(400 - 480 MHz)
// VHF(136 - 174 MHz)", the broadcast and AM limits of the model "OrviUSA"), and every message box
// answered with OK and recorded.

#include <gtest/gtest.h>

#include <QString>
#include <vector>

#include "datamodel/ModDataDefine.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModGlobeV.h"
#include "platform/MsgBox.h"

namespace channeltest {

class DataModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetMsgBoxResponder([this](const MsgBoxCall& call) {
            boxes.push_back(call);
            return static_cast<int>(vbOK);
        });
    }
    void TearDown() override { SetMsgBoxResponder({}); }

    // Appends a bare channel record numbered n receiving on the stored 9-digit text.
    static FreData& Put(int16_t n, const char* freRx = "044000000") {
        FreData& r = UFreData[CurData.CHCount];
        r = FreData{};
        r.CHNo = n;
        r.UseFlag = 1;
        r.FreRx = FixedText<9>(freRx);
        r.FreOffset = FixedText<9>("000000000");
        ++CurData.CHCount;
        return r;
    }

    // The channel numbers of the table in table order.
    static std::vector<int> Numbers() {
        std::vector<int> v;
        for (int i = 0; i < CurData.CHCount; ++i) v.push_back(UFreData[i].CHNo);
        return v;
    }

    int Warnings() const {
        int n = 0;
        for (const MsgBoxCall& b : boxes)
            if (b.prompt == GetLangText(2001) && (b.buttons & 0x70) == vbExclamation) ++n;
        return n;
    }

    int BoxesSaying(const QString& prompt) const {
        int n = 0;
        for (const MsgBoxCall& b : boxes)
            if (b.prompt == prompt) ++n;
        return n;
    }

    std::vector<MsgBoxCall> boxes;
};

}  // namespace channeltest
