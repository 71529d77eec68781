#include "channels/ModBatchFun.h"

#include <algorithm>

#include "platform/FileHead.h"
#include "platform/ProgramFolder.h"

namespace {

QByteArray FlagBytes() {
    return QByteArray(reinterpret_cast<const char*>(BatchFun.data()),
                      static_cast<qsizetype>(BatchFun.size()));
}

int writeHolds = 0;       // BatchFunWrites objects alive
bool heldChange = false;  // an item changed while they live

}  // namespace

QString BatchFunFile() { return AppPath() + QStringLiteral("/BatchFun.ini"); }

void DefaultBatchFun() { BatchFun = kBatchFunDefaults; }

int16_t ByteToCheck(uint8_t flag) { return flag != 0 ? 1 : 0; }

void LoadBatchFun() {
    const QString name = BatchFunFile();
    const FileContents file = ReadRegularFile(name, kBatchItemCount);
    switch (file.status) {
        case FileReadStatus::Read:
            DefaultBatchFun();
            std::copy(file.bytes.begin(), file.bytes.end(), BatchFun.begin());
            break;
        case FileReadStatus::Missing:
        case FileReadStatus::NotRegular:
            // Something that is no file in the flags file's place counts as missing; it is never
            // written over, so the defaults hold for this run.
            DefaultBatchFun();
            if (!WriteFileHead(name, FlagBytes())) return;
            break;
        case FileReadStatus::Failed:
            return;
    }
    BatchFun[kItemCompander] = 0;
}

void SetBatchFun(int index, int16_t checkValue) {
    if (index < 0 || index >= kBatchItemCount) return;
    BatchFun[index] = checkValue > 0 ? 1 : 0;
    if (writeHolds > 0) {
        heldChange = true;
        return;
    }
    SaveBatchFun();
}

BatchFunWrites::BatchFunWrites() { ++writeHolds; }

BatchFunWrites::~BatchFunWrites() {
    if (--writeHolds > 0 || !heldChange) return;
    heldChange = false;
    SaveBatchFun();
}

bool SaveBatchFun() { return WriteFileHead(BatchFunFile(), FlagBytes()); }
