#include "platform/FileHead.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

std::optional<QByteArray> ReadFileHead(const QString& path, qsizetype size) {
    if (!QFileInfo(path).isFile()) return std::nullopt;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = in.read(size);
    if (bytes.size() != size || in.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
}

bool WriteFileHead(const QString& path, const QByteArray& head) {
    const QFileInfo info(path);
    QByteArray contents = head;
    if (info.exists()) {
        if (!info.isFile() || !info.isWritable()) return false;
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly)) return false;
        const QByteArray old = in.readAll();
        if (in.error() != QFileDevice::NoError) return false;
        if (old.size() > head.size()) contents += old.mid(head.size());
    }
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return false;
    if (out.write(contents) != contents.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}
