#pragma once

// A clean data model with the five-tone defaults, and a program folder whose English language
// file holds known texts for the keys the five-tone code reads, so every caption a test expects
// is written out here.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <ostream>

#include "common/TestSupport.h"
#include "datamodel/ModDataDefine.h"
#include "datamodel/ModGlobeV.h"

// Readable texts in the messages of failing checks.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace fivetonetest {

// Every key the five-tone windows read. OPTION keys without a text of their own read "K" and the
// key ("K60052").
inline QByteArray LanguageFile() {
    QByteArray f =
        "[OTHER]\r\n101=OK\r\n102=Cancel\r\n1755=Off\r\n3004=Standard\r\n3005=Entry \r\n3103=UserStd\r\n"
        "3104=UserBtn\r\n"
        "[MSG]\r\n900C=FiveDigits\r\n"
        "[OPTION]\r\n"
        "60057=Resp0\r\n60058=Resp1\r\n60059=Resp2\r\n"
        "60073=Message\r\n"
        "60084=Text:\r\n"
        "60085=Frequency\r\n60086=Period\r\n60087=Note\r\n60088=Repeat\r\n"
        "60098=Fn0\r\n60075=Fn1\r\n60074=Fn2\r\n60069=Kill\r\n60093=Stun\r\n60082=Wake\r\n60099=Fn6\r\n"
        "60100=Fn7\r\n";
    for (int key : {60024, 60025, 60052, 60053, 60061, 60062, 60063, 60064, 60070, 60071, 60072, 60076, 60077,
                    60079, 60080, 60081, 60095, 60096, 60097, 60300, 60301, 60302, 60303, 60305, 60306, 60307,
                    60308, 60309, 60310, 60311, 60312, 60313, 60314, 60315, 60316, 60318, 60350})
        f += QByteArray::number(key) + "=K" + QByteArray::number(key) + "\r\n";
    return f;
}

class Tone5Test : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Write("language/english.ini", LanguageFile());
        UseLanguage(1);
        CurData = AllData{};
        UFreData = ChannelTable{};
        InitAllSetData();
    }
    void TearDown() override { UseLanguage(1); }

    static Tone5Data& Master() { return CurData.SetData.Tone5; }

    // An encode entry in use with the code text as stored and its length.
    static Tone5Code Entry(const QString& code, int len = -1, int standard = 0, int period = 70) {
        Tone5Code c;
        c.EmptyFlag = 0;
        c.StandardIndex = static_cast<uint8_t>(standard);
        c.TonePeriod = static_cast<uint8_t>(period);
        c.CodeLen = static_cast<uint8_t>(len < 0 ? code.size() : len);
        c.Code = code.toStdString();
        c.Name = TextWithNul<7>();
        return c;
    }

    TempProgramFolder folder;
};

}  // namespace fivetonetest
