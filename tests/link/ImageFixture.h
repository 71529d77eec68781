#pragma once

// A clean data model and a blank radio image for the image converter tests, with every message
// box recorded. Cases that go through several data sets run SetUp again for each.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>
#include <vector>

#include "datamodel/ModDataDefine.h"
#include "datamodel/ModGlobeV.h"
#include "link/ModImage.h"
#include "link/StartValues.h"
#include "platform/MsgBox.h"

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetStartValues();
        InitAllSetData();
        InitRadioListData();
        InitCommBuffer();
        boxes.clear();
        SetMsgBoxResponder([this](const MsgBoxCall& call) {
            boxes.append(call.prompt);
            return static_cast<int>(vbOK);
        });
    }
    void TearDown() override { SetMsgBoxResponder({}); }

    // Appends channel n with a receive frequency (9 digits) as a used channel.
    static FreData& AddChannel(int n, const char* freRx = "043512500") {
        FreData& ch = UFreData[static_cast<std::size_t>(CurData.CHCount)];
        ch = NewFreDataRecord(static_cast<int16_t>(n));
        ch.UseFlag = 1;
        ch.FreRx = freRx;
        ++CurData.CHCount;
        return ch;
    }

    // VFO1 and VFO2 have no occupancy bit: a read takes them whenever their bytes hold decimal
    // digits, so reads that are about other channels mark them as holding no frequency.
    static void NoVfos() {
        Put(0x01C0, "FF FF FF FF");
        Put(0x01E0, "FF FF FF FF");
    }

    // The image bytes addr .. addr + count - 1.
    static std::vector<uint8_t> Bytes(int addr, int count) {
        return std::vector<uint8_t>(RadioImage.begin() + addr, RadioImage.begin() + addr + count);
    }
    // Bytes written as hexadecimal pairs separated by blanks: "04 35 12 50".
    static std::vector<uint8_t> Hex(const std::string& text) {
        std::vector<uint8_t> out;
        for (std::size_t i = 0; i + 1 < text.size(); i += 3) {
            out.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
        }
        return out;
    }
    static void Put(int addr, const std::string& hex) {
        const auto bytes = Hex(hex);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            RadioImage[static_cast<std::size_t>(addr) + i] = bytes[i];
    }
    static bool BitSet(int base, int k) {
        return (RadioImage[static_cast<std::size_t>(base + k / 8)] >> (k % 8)) & 1;
    }

    template <std::size_t N>
    static std::string Text(const FixedText<N>& t) {
        return t.Str();
    }

    // The messages shown, joined by "|".
    std::string Shown() const { return boxes.join("|").toStdString(); }

    QStringList boxes;
};
