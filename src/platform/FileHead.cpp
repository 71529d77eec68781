#include "platform/FileHead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <memory>
#include <vector>

namespace {

bool IsRegular(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// Writes contents into the temporary file of out and makes sure every byte reached the disk: the
// buffered bytes are flushed and the file synced, and any error on the way counts. The old file is
// not touched until out is committed.
bool WriteWhole(QSaveFile& out, const QByteArray& contents) {
    if (!out.open(QIODevice::WriteOnly)) return false;
    if (out.write(contents) != contents.size() || !out.flush() || out.error() != QFileDevice::NoError)
        return false;
    // A file system that cannot sync (EINVAL, EROFS) has nothing more to give; any other error
    // (no space left, an I/O error) means the bytes may never reach the disk.
    if (::fsync(out.handle()) != 0 && errno != EINVAL && errno != EROFS) return false;
    return true;
}

}  // namespace

FileContents ReadRegularFile(const QString& path, qint64 maxBytes) {
    FileContents result;
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (path.isEmpty() || ::stat(native.constData(), &st) != 0) {
        result.status = path.isEmpty() || errno == ENOENT || errno == ENOTDIR ? FileReadStatus::Missing
                                                                              : FileReadStatus::Failed;
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.status = FileReadStatus::NotRegular;
        return result;
    }
    // Opened without waiting and checked again, so that something put in the file's place after it
    // was looked at is still never read.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result.status = errno == ENOENT ? FileReadStatus::Missing : FileReadStatus::Failed;
        return result;
    }
    if (!IsRegular(fd)) {
        ::close(fd);
        result.status = FileReadStatus::NotRegular;
        return result;
    }
    QByteArray bytes;
    char buf[65536];
    result.status = FileReadStatus::Read;
    while (maxBytes < 0 || bytes.size() < maxBytes) {
        const qint64 want =
            maxBytes < 0 ? qint64(sizeof buf) : std::min<qint64>(qint64(sizeof buf), maxBytes - bytes.size());
        const ssize_t n = ::read(fd, buf, static_cast<size_t>(want));
        if (n > 0) {
            bytes.append(buf, n);
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            result.status = FileReadStatus::Failed;
            break;
        }
    }
    ::close(fd);
    if (result.status == FileReadStatus::Read) result.bytes = std::move(bytes);
    return result;
}

std::optional<QByteArray> ReadFileHead(const QString& path, qsizetype size) {
    FileContents file = ReadRegularFile(path, size);
    if (file.status != FileReadStatus::Read || file.bytes.size() != size) return std::nullopt;
    return std::move(file.bytes);
}

std::optional<QByteArray> FileBytesWithHead(const QString& path, const QByteArray& head) {
    const FileContents file = ReadRegularFile(path);
    if (file.status == FileReadStatus::Missing) return head;
    if (file.status != FileReadStatus::Read) return std::nullopt;
    QByteArray contents = head;
    if (file.bytes.size() > head.size()) contents += file.bytes.sliced(head.size());
    return contents;
}

bool ReplaceFiles(std::initializer_list<FileReplacement> files) {
    for (const FileReplacement& f : files) {
        const QFileInfo info(f.path);
        if (f.path.isEmpty()) return false;
        // Something that is no regular file is never written over, and a file the user made
        // read-only is left as it is.
        if (info.exists() && (!info.isFile() || !info.isWritable())) return false;
    }
    // Every new file is complete on the disk before any replaces its old one; the temporary files
    // of a set that fails go with their QSaveFile.
    std::vector<std::unique_ptr<QSaveFile>> outs;
    outs.reserve(files.size());
    for (const FileReplacement& f : files) {
        outs.push_back(std::make_unique<QSaveFile>(f.path));
        if (!WriteWhole(*outs.back(), f.contents)) return false;
    }
    for (const auto& out : outs)
        if (!out->commit()) return false;
    return true;
}

bool ReplaceFile(const QString& path, const QByteArray& contents) { return ReplaceFiles({{path, contents}}); }

bool WriteFileHead(const QString& path, const QByteArray& head) {
    const std::optional<QByteArray> contents = FileBytesWithHead(path, head);
    return contents && ReplaceFile(path, *contents);
}
