// The windows of the channel editing: the channel dialog on a memory channel with tones and
// signalling, on an empty row, on a special channel and on VFO2; the bank dialog with a bank
// chosen; the batch editor with its value panel and with its edit-item panel.

#include <QPushButton>

#include "WindowPictures.h"
#include "channels/FrmBank.h"
#include "channels/FrmCHBatch.h"
#include "channels/FrmCHEdit.h"
#include "channels/ModBatchFun.h"
#include "datamodel/ModDataDefine.h"
#include "datamodel/ModFreDataFun.h"
#include "datamodel/ModGlobeV.h"
#include "platform/VbList.h"

namespace {

// Channel 5 (shown as 4): a repeater channel with a DCS decode tone, a CTCSS encode tone,
// two-tone signalling and a name, in banks 1 and 3.
FrmCHEdit* MemoryChannel() {
    CurData.SetData.Tone2.CodeList[3].EmptyFlag = 0;
    CurData.SetData.Tone2.DecodeList[1].Valid = 1;
    FreData& r = UFreData[CurData.CHCount++];
    r = NewFreDataRecord(5);
    r.UseFlag = 1;
    r.FreRx = "043812500";
    r.FreOffset = "000500000";
    r.OffsetDir = 1;
    r.CHName = "RPT 1 ";
    r.De_CTC_Type = 2;
    r.De_CDCSS = 19;
    r.En_CTC_Type = 1;
    r.En_CTCSS = 12;
    r.OptSig = 2;
    r.Tone2No = 3;
    r.Tone2DecNo = 1;
    r.SqlMode = 3;
    r.ScanSkip = 1;
    CurData.BankData(1, 1) = 5;
    CurData.BankData(1, 3) = 5;
    CurCHNo = 5;
    return new FrmCHEdit;
}

FrmCHEdit* Channel(int16_t n) {
    CurCHNo = n;
    return new FrmCHEdit;
}

// Channels 1 to 12 (shown as 0 to 11), all in bank 1 and a few in bank 2 too; bank 2 chosen.
FrmBank* Banks() {
    for (int16_t n = 1; n <= 12; ++n) AddDefaultChannel(n, QStringLiteral("438"));
    for (int16_t n : {3, 4, 7}) CurData.BankData(n, 2) = n;
    return new FrmBank;
}

// The batch editor with the edit items a first start switches on.
FrmCHBatch* Batch() {
    LoadBatchFun();
    return new FrmCHBatch;
}

const bool registered = RegisterWindowPictures({
    {"FrmCHEdit-memory", [] { return MemoryChannel(); }, {}},
    {"FrmCHEdit-empty", [] { return Channel(40); }, {}},
    {"FrmCHEdit-special", [] { return Channel(201); }, {}},
    {"FrmCHEdit-vfo", [] { return Channel(206); }, {}},
    {"FrmBank", [] { return Banks(); }, [](QWidget* w) { static_cast<FrmBank*>(w)->List1->SetListIndex(1); }},
    {"FrmCHBatch-values", [] { return Batch(); }, {}},
    {"FrmCHBatch-items", [] { return Batch(); },
     [](QWidget* w) { static_cast<FrmCHBatch*>(w)->CommandFun->click(); }},
});

}  // namespace
