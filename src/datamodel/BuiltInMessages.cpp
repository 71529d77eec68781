/*
 * Fills the global bilingual message tables in one pass. Until InitMsgText has run, the tables
 * hold empty strings and LangMsg gives "" in either language, so it must run before the first
 * message is shown.
 */
#include "datamodel/BuiltInMessages.h"

void InitMsgText() {
    const auto pair = [](const char* en, const char* zh) {
        // The order empty, English, Chinese must stay, because LangMsg uses LangIndex 1 or 2
        // directly as the array index.
        return LangPair{QString(), QString::fromUtf8(en), QString::fromUtf8(zh)};
    };
    // Operations count from 1, so entry 0 is left empty.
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
