/*
 * Fills the report's bilingual text tables and turns a stored switch value into its printed word;
 * until InitPrintLangText has run the tables hold only empty strings, so a sheet printed earlier
 * would lose these words without an error.
 */
#include "report/ModPrint.h"

#include <cstddef>

#include "datamodel/ModGlobeV.h"

namespace {
LangPair Pair(const char* english, const char* chinese) {
    // Both literals are decoded as UTF-8, so this source must stay saved in that encoding or the
    // Chinese texts come out garbled.
    return LangPair{QString(), QString::fromUtf8(english), QString::fromUtf8(chinese)};
}
}  // namespace

void InitPrintLangText() {
    PrtFileName = Pair("File Name", "文件名");
    PrtSelectAll = Pair("Select &All", "选择所有(&A)");
    PrtClearAll = Pair("&Clear All", "清除所有(&C)");
    PrtSet = Pair("&Set", "设置(&S)");
    PrtItemChannel = Pair("Channel Infomation", "信道信息");
    PrtItemVHFChannel = Pair("VHF Channel Infomation", "VHF信道信息");
    PrtItemRadioChannel = Pair("Radio Channel Infomation", "Radio信道信息");
    PrtItemOption = Pair("Option", "功能设定");
    PrtItemDTMF = Pair("DTMF", "DTMF");
    PrtItem2Tone = Pair("2Tone", "2Tone");
    PrtItem5Tone = Pair("5Tone", "5Tone");
    PrtItemCommBook = Pair("Communication Book", "通信簿");
    PrtItemEMG = Pair("Embedded Message", "嵌入信息");
    PrtTitle = Pair("Travune Radio Programming Information", "Travune 对讲机编程信息");
    PrtOK = Pair("&OK", "确定(&O)");
    PrtCancel = Pair("&Cancel", "取消(&C)");
    PrtModelType = Pair("Model Type", "机型类型");
    PrtFrequency = Pair("Frequency", "频率");
    PrtSelectWarning = Pair("Please select printing items.", "请选择打印项目。");
    PrtOnOff = {LangPair{}, Pair("OFF", "关"), Pair("ON", "开")};
}

QString PrtOnOffText(int value) {
    // Tested before the cast: 2 would index row 3 of a three-row table, and -2 would wrap to a
    // huge index, while 1 passes and reads row 2, "ON".
    if (value < 0 || value > 1) return QString();
    return LangMsg(PrtOnOff[static_cast<std::size_t>(value + 1)]);
}
