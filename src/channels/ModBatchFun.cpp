#include "channels/ModBatchFun.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

#include "platform/ProgramFolder.h"

namespace {

QByteArray FlagBytes() {
    return QByteArray(reinterpret_cast<const char*>(BatchFun.data()),
                      static_cast<qsizetype>(BatchFun.size()));
}

// Replaces the whole file by contents through a temporary file, so a failure at any point leaves
// the file as it was.
bool ReplaceFile(const QString& name, const QByteArray& contents) {
    QSaveFile out(name);
    if (!out.open(QIODevice::WriteOnly)) return false;
    if (out.write(contents) != contents.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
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
        if (!ReplaceFile(name, FlagBytes())) return;
    }
    BatchFun[kItemCompander] = 0;
}

void SetBatchFun(int index, int16_t checkValue) {
    if (index < 0 || index >= kBatchItemCount) return;
    BatchFun[index] = checkValue > 0 ? 1 : 0;
    SaveBatchFun();
}

bool SaveBatchFun() {
    const QString name = BatchFunFile();
    const QFileInfo info(name);
    QByteArray contents;
    if (info.exists()) {
        // A file the user made read-only keeps its flags.
        if (!info.isWritable()) return false;
        QFile in(name);
        if (!in.open(QIODevice::ReadOnly)) return false;
        contents = in.readAll();
        if (in.error() != QFileDevice::NoError) return false;
    }
    const QByteArray flags = FlagBytes();
    if (contents.size() < flags.size()) contents.resize(flags.size());
    std::copy(flags.begin(), flags.end(), contents.begin());
    return ReplaceFile(name, contents);
}
