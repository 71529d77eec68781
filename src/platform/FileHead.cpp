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

std::optional<QByteArray> FileBytesWithHead(const QString& path, const QByteArray& head) {
    const QFileInfo info(path);
    if (!info.exists()) return head;
    if (!info.isFile()) return std::nullopt;
    QByteArray contents = head;
    if (info.size() > head.size()) {
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly) || !in.seek(head.size())) return std::nullopt;
        const qint64 restSize = in.size() - head.size();
        const QByteArray rest = in.read(restSize);
        if (rest.size() != restSize) return std::nullopt;
        contents += rest;
    }
    return contents;
}

bool WriteFileHead(const QString& path, const QByteArray& head) {
    const QFileInfo info(path);
    // A file the user made read-only is left as it is.
    if (info.exists() && !info.isWritable()) return false;
    const std::optional<QByteArray> contents = FileBytesWithHead(path, head);
    if (!contents) return false;
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return false;
    if (out.write(*contents) != contents->size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}
