#pragma once

// Damage to a font file that its check sums do not show: two of a table's 32-bit words swapped
// keep the table's sum, and so the file's.

#include <QByteArray>
#include <QFile>
#include <QtEndian>

// Swaps the first two different aligned words of the table `tag` from `from` bytes into it on.
// False where the file has no such table or no such words.
inline bool SwapTableWords(QFile& file, const char* tag, qint64 from) {
    if (!file.seek(0)) return false;
    const QByteArray bytes = file.readAll();
    const auto get32 = [&bytes](qint64 at) {
        return at + 4 <= bytes.size() ? qFromBigEndian<quint32>(bytes.constData() + at) : 0u;
    };
    const int tables = bytes.size() >= 6 ? qFromBigEndian<quint16>(bytes.constData() + 4) : 0;
    for (int i = 0; i < tables; ++i) {
        const qint64 entry = 12 + 16 * i;
        if (bytes.mid(entry, 4) != QByteArray(tag, 4)) continue;
        const qint64 start = get32(entry + 8);
        const qint64 end = start + get32(entry + 12) / 4 * 4;
        for (qint64 at = start + (from + 3) / 4 * 4; at + 8 <= end; at += 4) {
            if (get32(at) == get32(at + 4)) continue;
            const QByteArray two = bytes.mid(at, 8);
            return file.seek(at) && file.write(two.sliced(4) + two.first(4)) == 8 && file.flush();
        }
    }
    return false;
}
