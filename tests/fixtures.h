#pragma once

#include "archive/entry_buffer.h"
#include "platform/recording_surface.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <initializer_list>

namespace vl::test {

// A file's bytes, empty when it cannot be read.
inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The 20 consecutive numbers first..first+19.
inline DrawRecord run20(int first)
{
    DrawRecord r{};
    for (int k = 0; k < 20; ++k)
        r[k] = std::uint8_t(first + k);
    return r;
}

inline DrawRecord recordOf(std::initializer_list<int> numbers)
{
    DrawRecord r{};
    std::copy(numbers.begin(), numbers.end(), r.begin());
    return r;
}

// An `EntryBuffer` whose 182 recent records all hold `record`; record 183 empty.
inline EntryBuffer bufferOf(const DrawRecord &record)
{
    EntryBuffer buffer;
    for (int i = 1; i <= kRingSize; ++i)
        buffer.record(i) = record;
    return buffer;
}

using Line = platform::RecordingSurface::Line;

// The lines of one pen that start or end at x, in drawing order.
inline std::vector<Line> linesAtX(const platform::RecordingSurface &s, int x, const platform::Pen &pen)
{
    std::vector<Line> found;
    for (const Line &l : s.lines())
        if (l.pen == pen && (l.from.x == x || l.to.x == x))
            found.push_back(l);
    return found;
}

} // namespace vl::test
