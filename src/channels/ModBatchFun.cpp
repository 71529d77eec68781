#include "channels/ModBatchFun.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "platform/FileHead.h"
#include "platform/ProgramFolder.h"

namespace {

QByteArray FlagBytes() {
    return QByteArray(reinterpret_cast<const char*>(BatchFun.data()),
                      static_cast<qsizetype>(BatchFun.size()));
}

}  // namespace

QString BatchFunFile() { return AppPath() + QStringLiteral("/BatchFun.ini"); }

void DefaultBatchFun() { BatchFun = kBatchFunDefaults; }

int16_t ByteToCheck(uint8_t flag) { return flag != 0 ? 1 : 0; }

void LoadBatchFun() {
    const QString name = BatchFunFile();
    if (QFileInfo::exists(name)) {
        QFile in(name);
        if (!in.open(QIODevice::ReadOnly)) return;
        const QByteArray bytes = in.read(kBatchItemCount);
        if (in.error() != QFileDevice::NoError) return;
        DefaultBatchFun();
        std::copy(bytes.begin(), bytes.end(), BatchFun.begin());
    } else {
        DefaultBatchFun();
        if (!WriteFileHead(name, FlagBytes())) return;
    }
    BatchFun[kItemCompander] = 0;
}

void SetBatchFun(int index, int16_t checkValue) {
    if (index < 0 || index >= kBatchItemCount) return;
    BatchFun[index] = checkValue > 0 ? 1 : 0;
    SaveBatchFun();
}

bool SaveBatchFun() { return WriteFileHead(BatchFunFile(), FlagBytes()); }
