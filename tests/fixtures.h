#pragma once

#include "archive/builtin_history.h"
#include "archive/draw_archive.h"
#include "archive/draw_store.h"
#include "archive/entry_buffer.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>

#include <algorithm>
#include <initializer_list>

namespace vl::test {

// What an action's failure says; empty when it was done.
template <typename T>
QString failureText(const Result<T> &result)
{
    return result.ok() ? QString() : result.failure().text();
}

// What a read or load of a store found: "draws", "no file", or the failure's kind and reason
// ("unusable: ...", "unreadable: ..."), so that a comparison that fails shows why.
inline QString storeOutcome(const Result<DrawStore::Stored> &loaded)
{
    if (loaded)
        return loaded->archive ? QStringLiteral("draws") : QStringLiteral("no file");
    const QString reason = loaded.failure().reason;
    switch (loaded.failure().kind) {
    case Failure::Kind::Unusable:
        return QStringLiteral("unusable: ") + reason;
    case Failure::Kind::Unreadable:
        return QStringLiteral("unreadable: ") + reason;
    default:
        return QStringLiteral("other: ") + reason;
    }
}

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

// Every count of the week period equal: records 179..182 hold each number once, the others
// are empty (whole cycles of four records cannot fill the week's seven).
inline EntryBuffer bufferWithEqualCounts()
{
    EntryBuffer buffer;
    for (int i = 179; i <= 182; ++i)
        buffer.record(i) = run20(1 + 20 * (i - 179));
    return buffer;
}

// An `EntryBuffer` with 1..20 in the given records and 21..40 in the other recent ones.
inline EntryBuffer bufferDrawnIn(const QList<int> &records)
{
    EntryBuffer buffer = bufferOf(run20(21));
    for (int i : records)
        buffer.record(i) = run20(1);
    return buffer;
}

// An archive of `count` draws with 1..20 in the given draws and 21..40 in the others.
inline DrawArchive archiveDrawnIn(int count, const QList<int> &draws)
{
    std::vector<DrawRecord> records(count, run20(21));
    for (int d : draws)
        records[d] = run20(1);
    return *DrawArchive::fromDraws(records);
}

// A history of the user's own: the built-in draws with another first draw, so that it is no
// longer the sample, which an import never adds to; its newest draw is January 28, 1997.
inline DrawArchive ownHistory()
{
    const DrawArchive builtin = builtinHistory();
    std::vector<DrawRecord> draws;
    for (int d = 0; d < builtin.DrawCount(); ++d)
        draws.push_back(builtin.draw(d));
    draws[0] = run20(61);
    return *DrawArchive::fromDraws(draws);
}

// 200 draws of a game drawn twice a day from `firstDay` (a civil day; 2010-01-05 unless
// told), at 14:00 and 22:00, numbered from 4830; the draws of the first three days carry only
// their numbers.
inline DrawArchive twiceADay(long firstDay = civilDay(2010, 1, 5))
{
    std::vector<DrawRecord> draws;
    std::vector<std::int32_t> days;
    DrawTiming timing;
    for (int d = 0; d < 200; ++d) {
        draws.push_back(run20(1 + d % 61));
        days.push_back(std::int32_t(firstDay + d / 2));
        timing.minutes.push_back(std::int16_t(d < 6 ? DrawTiming::kNoTime : d % 2 ? 22 * 60 : 14 * 60));
        timing.numbers.push_back(std::uint32_t(4830 + d));
    }
    return *DrawArchive::fromDraws(draws, days, timing);
}

// A CSV of `count` draws from the first day of the default calendar, as the export writes it.
inline QByteArray historyCsv(int count)
{
    QByteArray csv = "date,n1,n2,n3,n4,n5,n6,n7,n8,n9,n10,n11,n12,n13,n14,n15,n16,n17,n18,n19,n20\n";
    for (int d = 0; d < count; ++d) {
        csv += isoDate(DrawDate(d));
        for (int k = 1; k <= 20; ++k)
            csv += ',' + QByteArray::number(d % 61 + k);
        csv += '\n';
    }
    return csv;
}

// A store file holding `archive`, as a save writes it.
inline bool writeStore(const QString &path, const DrawArchive &archive)
{
    return QDir().mkpath(QFileInfo(path).absolutePath()) && writeFile(path, storeImage(archive));
}

} // namespace vl::test
