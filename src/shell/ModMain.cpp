#include "shell/ModMain.h"

#include "datamodel/ModPubFun.h"
#include "platform/Numbers.h"

// ---- Band plans ----------------------------------------------------------------------------

const std::array<QString, 8>& BandPlanTexts() {
    static const std::array<QString, 8> texts = {
        QStringLiteral("UHF(400 - 480 MHz) VHF(136 - 174 MHz)"),
        QStringLiteral("UHF(400 - 480 MHz) VHF(144 - 146 MHz)"),
        QStringLiteral("UHF(430 - 440 MHz) VHF(136 - 174 MHz)"),
        QStringLiteral("UHF(430 - 440 MHz) VHF(144 - 146 MHz)"),
        QStringLiteral("UHF(400 - 520 MHz) VHF(136 - 174 MHz)"),
        QStringLiteral("UHF(400 - 520 MHz) VHF(144 - 146 MHz)"),
        QStringLiteral("UHF(446 - 447 MHz) VHF(136 - 174 MHz)"),
        QStringLiteral("UHF(446 - 447 MHz) VHF(144 - 148 MHz)"),
    };
    return texts;
}

QString GetFreRangeText(int16_t code) {
    if (code < 0 || code > 7) return QString();
    return BandPlanTexts()[code];
}

namespace {
// "400 - 480 MHz" of "UHF(400 - 480 MHz)": the low edge in front of the first blank, the high
// edge between the second and third blanks.
bool ParseRange(const QString& text, const QString& head, double* low, double* high) {
    const qsizetype at = text.indexOf(head);
    if (at < 0) return false;
    const qsizetype from = at + head.size();
    const qsizetype close = text.indexOf(u')', from);
    if (close < 0) return false;
    const QString range = text.mid(from, close - from);
    const qsizetype b1 = range.indexOf(u' ');
    if (b1 < 0) return false;
    const qsizetype b2 = range.indexOf(u' ', b1 + 1);
    if (b2 < 0) return false;
    const qsizetype b3 = range.indexOf(u' ', b2 + 1);
    if (b3 < 0) return false;
    const auto lo = NumericValue(range.left(b1));
    const auto hi = NumericValue(range.mid(b2 + 1, b3 - b2 - 1));
    if (!lo || !hi) return false;
    *low = *lo;
    *high = *hi;
    return true;
}
}  // namespace

bool SetFreRangeByBand() {
    double uLow = 0, uHigh = 0, vLow = 0, vHigh = 0;
    if (!ParseRange(BandText, QStringLiteral("UHF("), &uLow, &uHigh) ||
        !ParseRange(BandText, QStringLiteral("VHF("), &vLow, &vHigh))
        return false;
    BandFreLow = {uLow, vLow};
    BandFreHigh = {uHigh, vHigh};
    BandFreLowCur = BandFreLow;
    BandFreHighCur = BandFreHigh;
    return true;
}

// ---- Built-in messages ---------------------------------------------------------------------

void InitMsgText() {
    const auto pair = [](const char* en, const char* zh) {
        return LangPair{QString(), QString::fromUtf8(en), QString::fromUtf8(zh)};
    };
    MsgCommTitle[1] = pair("Read data from radio", "从对讲机读取数据");
    MsgCommTitle[2] = pair("Write data to radio", "向对讲机写入数据");
    MsgCompletion = pair("Completion percentage:", "完成进度:");
    MsgReadAsk = pair("Read data from radio.\r\nDo you wish continue?", "从对讲机读取数据。\r\n是否继续？");
    MsgWriteAsk = pair("Write data to radio.\r\nDo you wish continue?", "向对讲机写入数据。\r\n是否继续？");
    MsgModelWrong = pair("Model type is wrong. Overwrite?", "机型类型错误。");
    MsgRadioKilled = pair("Radio is killed,can't be written!", "对讲机被遥毙，不能写入！");
    MsgRadioStunned = pair("Radio is fainted,can't be written!", "对讲机被遥晕，不能写入！");
    MsgVersionWrong = pair("Version is wrong. Overwrite?", "版本错误。");
    MsgBandWrong = pair("Frequencys is wrong!", "频段类型错误！");
    MsgDataClear = pair("All data will be cleared.", "所有数据将被清空。");
    MsgFileError = pair("file error.", "文件错误。");
    MsgFileOverwrite = pair("file will be Overwrite,Continue?", "文件将被覆盖，是否继续？");
    MsgFileModified = pair("File has been modify,save it now?", "当前文件已被修改，是否现在保存？");
    MsgDataFile = pair("Data File", "数据文件");
    MsgFreClear = pair("Frequency data will be cleared.", "频率数据将被清除。");
    MsgWarning = pair("Warning", "警告");
}

// ---- Model codes and names -----------------------------------------------------------------

QString GetModelShowName(const QString& code) {
    const QString c = CutStrByNull(code);
    if (c == QLatin1String("OrviUSA") || c == QLatin1String("OrviUS")) return QStringLiteral("OrviUV-A-USA");
    if (c == QLatin1String("OrviUSB")) return QStringLiteral("OrviUV-B-USA");
    if (c == QLatin1String("OrviUSC")) return QStringLiteral("OrviUV-C-USA");
    if (c == QLatin1String("OrviUSD")) return QStringLiteral("OrviUV-D-USA");
    return c;
}

QString GetModelCode(const QString& showName) {
    const QString c = CutStrByNull(showName);
    if (c == QLatin1String("OrviUV-A-USA")) return QStringLiteral("OrviUSA");
    if (c == QLatin1String("OrviUV-B-USA")) return QStringLiteral("OrviUSB");
    if (c == QLatin1String("OrviUV-C-USA")) return QStringLiteral("OrviUSC");
    if (c == QLatin1String("OrviUV-D-USA")) return QStringLiteral("OrviUSD");
    return c;
}
