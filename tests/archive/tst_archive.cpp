#include "../fixtures.h"

#include "archive/builtin_history.h"
#include "archive/calendar.h"
#include "archive/draw_archive.h"
#include "archive/entry_buffer.h"
#include "archive/history_csv.h"
#include "archive/large_pages.h"
#include "archive/periods.h"

#include <QTest>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>

using namespace vl;
using vl::test::recordOf;

Q_DECLARE_METATYPE(DrawRecord)

namespace {

// A plain archive of `count` draws whose records tell their index apart.
DrawArchive syntheticArchive(int count)
{
    std::vector<DrawRecord> draws(count);
    for (int d = 0; d < count; ++d)
        draws[d] = test::run20(1 + d % 61);
    return *DrawArchive::fromDraws(draws);
}

ByNumber<int> countsOfLast(const EntryBuffer &buffer, int period)
{
    ByNumber<int> count{};
    for (int i = PeriodStart[period]; i <= kRingSize; ++i)
        for (int k = 1; k <= 20; ++k)
            ++count[buffer.byte(i, k)];
    return count;
}

} // namespace

class TestArchive : public QObject
{
    Q_OBJECT

private slots:
    void builtinHeaderAndRing();
    void builtinDocumentedDraws_data();
    void builtinDocumentedDraws();
    void builtinDrawsAreComplete();
    void containsNumberFindsEveryPlace();
    void sameNumbersSeesEveryByte();
    void firstIncompleteDrawIsTheFirst();
    void defaultCalendarIsToldByItsDays();
    void historyWrittenInPiecesIsTheWholeText_data();
    void historyWrittenInPiecesIsTheWholeText();
    void refusedPieceStopsTheWriting();
    void builtinPeriodExtremes_data();
    void builtinPeriodExtremes();
    void periodTables();
    void appendOnBuiltinHistory();
    void appendWrapsTheRing();
    void replaceNewestSeenByBothReaders();
    void appendRefusedPastSignedSixteenBits();
    void drawsAppendedMakeTheHistoryFromDrawsMakes_data();
    void drawsAppendedMakeTheHistoryFromDrawsMakes();
    void datesInTurnAreTheDatesOfEachDraw();
    void largeListKeepsItsValuesAcrossTheThreshold();
};

// Every byte of a record, the ones at both ends and those that the two halves of the search
// share among them, and numbers that no byte can hold: as a plain search answers.
void TestArchive::containsNumberFindsEveryPlace()
{
    const DrawArchive archive = builtinHistory();
    for (const DrawRecord &record : {archive.draw(0), test::run20(1), test::run20(61), DrawRecord{}})
        for (int n = -300; n <= 300; ++n)
            QVERIFY2(containsNumber(record, n) == (std::find(record.begin(), record.end(), n) != record.end()),
                     qPrintable(QString::number(n)));
}

// Two records differing in one byte, wherever it is and by any bit of it, are not the same
// numbers; records alike are.
void TestArchive::sameNumbersSeesEveryByte()
{
    const DrawRecord record = builtinHistory().draw(0);
    QVERIFY(sameNumbers(record, DrawRecord(record)));
    for (std::size_t at = 0; at < record.size(); ++at)
        for (int bit = 0; bit < 8; ++bit) {
            DrawRecord other = record;
            other[at] ^= std::uint8_t(1 << bit);
            QVERIFY2(!sameNumbers(record, other) && !sameNumbers(other, record), qPrintable(QString::number(at)));
        }
}

// Every method finds the first record that is not a complete draw, whatever is wrong with it
// and wherever it sits among the records a method takes at once, and none in sound draws.
void TestArchive::firstIncompleteDrawIsTheFirst()
{
    const DrawArchive archive = builtinHistory();
    std::vector<DrawRecord> sound(std::size_t(archive.DrawCount()));
    for (int d = 0; d < archive.DrawCount(); ++d)
        sound[std::size_t(d)] = archive.draw(d);
    std::mt19937 random(20);
    for (const long count : {1L, 15L, 16L, 17L, 32L, 33L, long(sound.size())}) {
        for (const long found : firstIncompleteDrawByEachMethod(sound.data(), count))
            QCOMPARE(found, -1L);
        for (int trial = 0; trial < 400; ++trial) {
            std::vector<DrawRecord> records(sound.begin(), sound.begin() + count);
            for (int fault = 0; fault < 2; ++fault) { // the first of two must be found
                DrawRecord &record = records[std::size_t(long(random()) % count)];
                const std::size_t at = random() % kNumbersPerDraw;
                const std::uint8_t values[] = {0, kHighestNumber + 1, std::uint8_t(kHighestNumber + 2 + random() % 174),
                                               record[at == 0 ? 1 : at - 1],
                                               std::uint8_t(1 + random() % kHighestNumber)};
                record[at] = values[trial % std::size(values)];
            }
            const auto first = std::find_if(records.begin(), records.end(),
                                            [](const DrawRecord &record) { return !isCompleteDraw(record); });
            const long expected = first == records.end() ? -1 : long(first - records.begin());
            for (const long found : firstIncompleteDrawByEachMethod(records.data(), count))
                QCOMPARE(found, expected);
            QCOMPARE(firstIncompleteDraw(records.data(), count), expected);
        }
    }
}

// The export writes a long history in pieces as it formats it: the pieces, joined, are the text
// made whole, for a daily history and one drawn twice a day, whatever the size of a piece.
// The default calendar told from a table of days, against one made a day at a time (each
// date worked out): every day from the first draw's but December 25, through 32,767 draws.
void TestArchive::defaultCalendarIsToldByItsDays()
{
    std::vector<std::int32_t> days{std::int32_t(kFirstDrawCivilDay)};
    while (days.size() < std::size_t(kMaxDrawCount))
        days.push_back(std::int32_t(nextDrawDay(days.back())));
    QVERIFY(DrawArchive::followsDefaultCalendar(days));
    QVERIFY(DrawArchive::followsDefaultCalendar({}));
    // Off it at the first Christmas and at the last: one kept, a day after it left out.
    for (const long christmas : {civilDay(1992, 12, 25), civilDay(2081, 12, 25)}) {
        const auto after = std::find(days.begin(), days.end(), christmas + 1);
        QVERIFY(after != days.end() && after[-1] == christmas - 1);
        std::vector<std::int32_t> kept(days.begin(), after), missing = kept;
        kept.push_back(std::int32_t(christmas));
        QVERIFY(!DrawArchive::followsDefaultCalendar(kept));
        missing.insert(missing.end(), after + 1, days.end());
        QVERIFY(!DrawArchive::followsDefaultCalendar(missing));
        QVERIFY(DrawArchive::followsDefaultCalendar(std::vector<std::int32_t>(days.begin(), after + 1)));
    }
    std::vector<std::int32_t> later = days;
    for (std::int32_t &day : later)
        ++day;
    QVERIFY(!DrawArchive::followsDefaultCalendar(later));
}

void TestArchive::historyWrittenInPiecesIsTheWholeText_data()
{
    QTest::addColumn<bool>("twiceADay");
    QTest::addColumn<int>("piece");
    for (const bool twice : {false, true})
        for (const int piece : {1, 100, 65536, 1 << 30})
            QTest::addRow("%s, pieces of %d", twice ? "twice a day" : "daily", piece) << twice << piece;
}

void TestArchive::historyWrittenInPiecesIsTheWholeText()
{
    QFETCH(bool, twiceADay);
    QFETCH(int, piece);
    const DrawArchive archive = twiceADay ? test::twiceADay() : builtinHistory();
    std::string joined;
    std::vector<std::size_t> sizes;
    QVERIFY(writeHistoryCsv(archive, std::size_t(piece), [&](std::string_view text) {
        joined += text;
        sizes.push_back(text.size());
        return true;
    }));
    QCOMPARE(joined, formatHistoryCsv(archive));
    // Every piece but the last is whole lines of at least `piece` bytes, and at most a line more
    // (the first a header and a line).
    for (std::size_t i = 0; i + 1 < sizes.size(); ++i)
        QVERIFY2(sizes[i] >= std::size_t(piece) && sizes[i] < std::size_t(piece) + 2 * 128,
                 qPrintable(QString::number(i)));
}

void TestArchive::refusedPieceStopsTheWriting()
{
    int pieces = 0;
    QVERIFY(!writeHistoryCsv(builtinHistory(), 1000, [&](std::string_view) { return ++pieces < 3; }));
    QCOMPARE(pieces, 3); // nothing after the refused one
}

void TestArchive::builtinHeaderAndRing()
{
    const DrawArchive archive = builtinHistory();
    QCOMPARE(archive.RingPosition(), 82);
    QCOMPARE(archive.RingCycles(), 8);
    QCOMPARE(archive.DrawCount(), 1538);
    QCOMPARE(archive.image().size(), std::size_t(20 * (183 + 1538)));
    for (int d = archive.DrawCount() - 182; d < archive.DrawCount(); ++d)
        QVERIFY2(archive.ringSlot(d % 182 + 1) == archive.draw(d), qPrintable(QString::number(d)));
    QCOMPARE(archive.ringSlot(1), archive.draw(1456));

    EntryBuffer buffer;
    buffer.record(183)[0] = 9; // must be cleared
    LoadEntryBuffer(archive, buffer);
    QCOMPARE(buffer.record(182), archive.draw(1537));
    QCOMPARE(buffer.record(1), archive.draw(1356));
    QCOMPARE(buffer.record(1), archive.ringSlot(83));
    QCOMPARE(buffer.record(183), DrawRecord{});
}

void TestArchive::builtinDocumentedDraws_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<DrawRecord>("numbers");
    QTest::newRow("first, Sunday November 8, 1992")
        << 0 << recordOf({5, 6, 18, 23, 25, 30, 32, 35, 37, 38, 40, 43, 44, 51, 55, 57, 60, 64, 78, 79});
    QTest::newRow("in ring slot 1") << 1456 << recordOf({1,  3,  4,  6,  8,  12, 26, 31, 32, 37,
                                                         39, 41, 44, 56, 62, 63, 73, 74, 75, 79});
    QTest::newRow("newest, Tuesday January 28, 1997")
        << 1537 << recordOf({1, 2, 3, 24, 25, 26, 27, 30, 32, 35, 36, 37, 39, 41, 59, 61, 65, 66, 75, 76});
}

void TestArchive::builtinDocumentedDraws()
{
    QFETCH(int, index);
    QFETCH(DrawRecord, numbers);
    QCOMPARE(builtinHistory().draw(index), numbers);
}

void TestArchive::builtinDrawsAreComplete()
{
    const DrawArchive archive = builtinHistory();
    for (int d = 0; d < archive.DrawCount(); ++d)
        QVERIFY2(isCompleteDraw(archive.draw(d)), qPrintable(QString::number(d)));
}

void TestArchive::builtinPeriodExtremes_data()
{
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("low");
    QTest::addColumn<QList<int>>("highHolders"); // empty: not documented
    QTest::addColumn<QList<int>>("lowHolders");
    QTest::newRow("last 182") << 1 << 61 << 34 << QList<int>{73} << QList<int>{29, 72};
    QTest::newRow("last 91") << 2 << 33 << 14 << QList<int>{} << QList<int>{};
    QTest::newRow("last 42") << 3 << 19 << 5 << QList<int>{} << QList<int>{};
    QTest::newRow("last 21") << 4 << 11 << 2 << QList<int>{} << QList<int>{};
    QTest::newRow("last 7") << 5 << 4 << 0 << QList<int>{} << QList<int>{};
}

void TestArchive::builtinPeriodExtremes()
{
    QFETCH(int, period);
    QFETCH(int, high);
    QFETCH(int, low);
    QFETCH(QList<int>, highHolders);
    QFETCH(QList<int>, lowHolders);
    EntryBuffer buffer;
    LoadEntryBuffer(builtinHistory(), buffer);
    const auto count = countsOfLast(buffer, period);
    QCOMPARE(*std::max_element(count.begin() + 1, count.end()), high);
    QCOMPARE(*std::min_element(count.begin() + 1, count.end()), low);
    QList<int> atHigh, atLow;
    for (int n = 1; n <= 80; ++n) {
        if (count[n] == high)
            atHigh << n;
        if (count[n] == low)
            atLow << n;
    }
    if (!highHolders.isEmpty())
        QCOMPARE(atHigh, highHolders);
    if (!lowHolders.isEmpty())
        QCOMPARE(atLow, lowHolders);
}

void TestArchive::periodTables()
{
    for (int p = 1; p <= 5; ++p) {
        QCOMPARE(PeriodStart[p], 183 - PeriodLength[p]);
        QCOMPARE(PeriodHalf[p], PeriodLength[p] / 2);
    }
    EntryBuffer buffer;
    LoadEntryBuffer(builtinHistory(), buffer);
    const auto none = countsOfLast(buffer, kWholeArchivePeriod);
    QVERIFY(std::all_of(none.begin(), none.end(), [](int c) { return c == 0; }));
}

void TestArchive::appendOnBuiltinHistory()
{
    DrawArchive archive = builtinHistory();
    EntryBuffer buffer;
    LoadEntryBuffer(archive, buffer);
    const DrawRecord oldRecord2 = buffer.record(2);
    const DrawRecord fresh = recordOf({2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40});
    const DrawArchive before = archive;
    QCOMPARE(before.revision(), archive.revision()); // a copy is the same contents
    QVERIFY(AppendDraw(archive, buffer, fresh));
    QVERIFY(archive.revision() != before.revision());
    QCOMPARE(archive.ringSlot(83), fresh);
    QCOMPARE(archive.RingPosition(), 83);
    QCOMPARE(archive.RingCycles(), 8);
    QCOMPARE(archive.DrawCount(), 1539);
    QCOMPARE(archive.draw(1538), fresh);
    QCOMPARE(buffer.record(1), oldRecord2);
    QCOMPARE(buffer.record(182), fresh);
    QCOMPARE(buffer.record(183), DrawRecord{});
}

void TestArchive::appendWrapsTheRing()
{
    DrawArchive archive = syntheticArchive(2 * 182);
    QCOMPARE(archive.RingPosition(), 182);
    QCOMPARE(archive.RingCycles(), 1);
    EntryBuffer buffer;
    const DrawRecord fresh = recordOf({61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80});
    QVERIFY(AppendDraw(archive, buffer, fresh));
    QCOMPARE(archive.ringSlot(1), fresh);
    QCOMPARE(archive.RingPosition(), 1);
    QCOMPARE(archive.RingCycles(), 2);
    QCOMPARE(archive.DrawCount(), 2 * 182 + 1);
    QCOMPARE(buffer.record(182), fresh);
}

void TestArchive::replaceNewestSeenByBothReaders()
{
    DrawArchive archive = builtinHistory();
    EntryBuffer buffer;
    LoadEntryBuffer(archive, buffer);
    const DrawRecord changed = recordOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
    const std::uint64_t revision = archive.revision();
    ReplaceDraw(archive, buffer, 182, changed);
    QVERIFY(archive.revision() != revision);
    QCOMPARE(archive.draw(1537), changed); // what the calendar reads
    QCOMPARE(buffer.record(182), changed); // what the recent-period views read
    QCOMPARE(archive.ringSlot(82), changed);
    QCOMPARE(archive.DrawCount(), 1538);
    EntryBuffer reloaded;
    LoadEntryBuffer(archive, reloaded);
    QCOMPARE(reloaded, buffer);
}

void TestArchive::appendRefusedPastSignedSixteenBits()
{
    DrawArchive archive = syntheticArchive(kMaxDrawCount);
    QCOMPARE(archive.DrawCount(), 32767);
    const DrawArchive before = archive;
    EntryBuffer buffer;
    LoadEntryBuffer(archive, buffer);
    const EntryBuffer bufferBefore = buffer;
    QVERIFY(!AppendDraw(archive, buffer, archive.draw(0)));
    QVERIFY(archive == before);
    QVERIFY(buffer == bufferBefore);
    QVERIFY(!DrawArchive::fromDraws(std::vector<DrawRecord>(kMaxDrawCount + 1, archive.draw(0))));
}

void TestArchive::drawsAppendedMakeTheHistoryFromDrawsMakes_data()
{
    // The stored history ("daily": 300 draws of the default calendar; "to Christmas Eve": 411,
    // the newest on December 24, 1993; "twice": two draws a day, the newest at 22:00; "full":
    // 32767 daily draws), the days of the draws added as days after the newest stored one, and
    // their times where they have any (minutes; their draw numbers then from 6000).
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QList<int>>("days");
    QTest::addColumn<QList<int>>("minutes");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<bool>("defaultCalendar");
    QTest::newRow("the default calendar continued") << "daily" << QList<int>{1, 2, 3} << QList<int>{} << true << true;
    QTest::newRow("nothing added") << "daily" << QList<int>{} << QList<int>{} << true << true;
    QTest::newRow("a day left out") << "daily" << QList<int>{1, 3} << QList<int>{} << true << false;
    QTest::newRow("December 25 passed over") << "to Christmas Eve" << QList<int>{2} << QList<int>{} << true << true;
    QTest::newRow("December 25 drawn") << "to Christmas Eve" << QList<int>{1, 2} << QList<int>{} << true << false;
    QTest::newRow("two a day, timed") << "daily" << QList<int>{1, 1} << QList<int>{600, 720} << true << false;
    QTest::newRow("two a day, untimed") << "daily" << QList<int>{1, 1} << QList<int>{} << false << false;
    QTest::newRow("on the newest's day") << "daily" << QList<int>{0} << QList<int>{} << false << false;
    QTest::newRow("before the newest") << "daily" << QList<int>{-1} << QList<int>{} << false << false;
    QTest::newRow("a time past the day") << "daily" << QList<int>{1} << QList<int>{24 * 60} << false << false;
    QTest::newRow("past the last date") << "daily" << QList<int>{int(kLatestDrawDay - civilDay(1993, 9, 4)) + 1}
                                        << QList<int>{} << false << false;
    QTest::newRow("on the last date") << "daily" << QList<int>{int(kLatestDrawDay - civilDay(1993, 9, 4))}
                                      << QList<int>{} << true << false;
    QTest::newRow("past the most draws") << "full" << QList<int>{1} << QList<int>{} << false << false;
    QTest::newRow("twice, a day of two") << "twice" << QList<int>{1, 1} << QList<int>{840, 1320} << true << false;
    QTest::newRow("twice, later on the newest's day") << "twice" << QList<int>{0} << QList<int>{1380} << true << false;
    QTest::newRow("twice, earlier on the newest's day")
        << "twice" << QList<int>{0} << QList<int>{600} << false << false;
    QTest::newRow("timed, on an untimed newest's day") << "daily" << QList<int>{0} << QList<int>{600} << false << false;
    QTest::newRow("twice, at the newest's time") << "twice" << QList<int>{0} << QList<int>{1320} << false << false;
    QTest::newRow("twice, untimed on later days") << "twice" << QList<int>{1, 2} << QList<int>{} << true << false;
}

// Draws added in place make the history that fromDraws makes of all of them, in its calendar's
// form; what it refuses leaves the history as it was.
void TestArchive::drawsAppendedMakeTheHistoryFromDrawsMakes()
{
    QFETCH(QString, stored);
    QFETCH(QList<int>, days);
    QFETCH(QList<int>, minutes);
    QFETCH(bool, taken);
    QFETCH(bool, defaultCalendar);
    const DrawArchive before = stored == "twice"              ? test::twiceADay()
                               : stored == "full"             ? syntheticArchive(kMaxDrawCount)
                               : stored == "to Christmas Eve" ? syntheticArchive(411)
                                                              : syntheticArchive(300);
    const int count = before.DrawCount();
    if (stored == "to Christmas Eve")
        QCOMPARE(before.dayOf(count - 1), civilDay(1993, 12, 24));
    if (stored == "daily")
        QCOMPARE(before.dayOf(count - 1), civilDay(1993, 9, 4));
    std::vector<DrawRecord> newDraws, allDraws;
    std::vector<std::int32_t> newDays, allDays;
    DrawTiming newTiming, allTiming;
    const bool timed = !minutes.isEmpty() || before.severalDrawsADay();
    for (int d = 0; d < count; ++d) {
        allDraws.push_back(before.draw(d));
        allDays.push_back(std::int32_t(before.dayOf(d)));
        allTiming.minutes.push_back(std::int16_t(before.minuteOf(d)));
        allTiming.numbers.push_back(before.drawNumberOf(d));
    }
    for (int i = 0; i < days.size(); ++i) {
        newDraws.push_back(test::run20(1 + (count + i) % 61));
        newDays.push_back(std::int32_t(before.dayOf(count - 1) + days[i]));
        if (!minutes.isEmpty()) {
            newTiming.minutes.push_back(std::int16_t(minutes[i]));
            newTiming.numbers.push_back(std::uint32_t(6000 + i));
        }
        allDraws.push_back(newDraws.back());
        allDays.push_back(newDays.back());
        allTiming.minutes.push_back(std::int16_t(minutes.isEmpty() ? DrawTiming::kNoTime : minutes[i]));
        allTiming.numbers.push_back(minutes.isEmpty() ? 0 : std::uint32_t(6000 + i));
    }
    const std::optional<DrawArchive> whole =
        DrawArchive::fromDraws(allDraws, allDays, timed ? allTiming : DrawTiming{});
    QCOMPARE(whole.has_value(), taken);
    DrawArchive appended = before;
    QCOMPARE(appended.appendDraws(newDraws, newDays, newTiming), taken);
    if (!taken) {
        QVERIFY(appended == before);
        return;
    }
    QVERIFY(appended == *whole);
    QCOMPARE(appended.hasDefaultCalendar(), defaultCalendar);
    QCOMPARE(appended.DrawCount(), count + int(days.size()));
}

// The listings' dates, stepped one from the next, are each draw's own: on the default calendar
// over 89 December 25ths, on a table of dates with gaps longer than a month, and on a history
// of two draws a day.
void TestArchive::datesInTurnAreTheDatesOfEachDraw()
{
    std::vector<DrawRecord> draws(32767, test::run20(1));
    std::vector<std::int32_t> gapped;
    for (int d = 0; d < 400; ++d)
        gapped.push_back(std::int32_t(civilDay(1999, 12, 30) + d * 3 + (d % 50 == 0 ? 40 * d : 0)));
    std::sort(gapped.begin(), gapped.end());
    gapped.erase(std::unique(gapped.begin(), gapped.end()), gapped.end());
    const DrawArchive archives[] = {*DrawArchive::fromDraws(draws),
                                    *DrawArchive::fromDraws(std::span(draws).first(gapped.size()), gapped),
                                    test::twiceADay()};
    for (const DrawArchive &archive : archives) {
        int seen = 0;
        archive.forEachDrawDate([&](int d, const CalendarDate &date) {
            const CalendarDate expected = archive.dateOf(d);
            QCOMPARE(std::tie(date.year, date.month, date.day, date.weekday, date.dayNumber),
                     std::tie(expected.year, expected.month, expected.day, expected.weekday, expected.dayNumber));
            QCOMPARE(d, seen++);
        });
        QCOMPARE(seen, archive.DrawCount());
    }
}

// A list grown a value at a time from a few bytes to megabytes moves from the usual memory to
// large pages and between large pages of several sizes, and back when it shrinks: every value
// stays, and memory given back the wrong way fails under the address sanitizer.
void TestArchive::largeListKeepsItsValuesAcrossTheThreshold()
{
    const auto valueAt = [](std::uint32_t i) { return i * 2654435761u; };
    std::vector<std::uint32_t, LargePageAllocator<std::uint32_t>> list;
    constexpr std::uint32_t kCount = 3 << 20; // 12 MiB
    for (std::uint32_t i = 0; i < kCount; ++i)
        list.push_back(valueAt(i));
    QCOMPARE(reinterpret_cast<std::uintptr_t>(list.data()) % (std::uintptr_t(2) << 20), std::uintptr_t(0));
    for (std::uint32_t i = 0; i < kCount; ++i)
        QCOMPARE(list[i], valueAt(i));
    list.resize(1000);
    list.shrink_to_fit();
    for (std::uint32_t i = 0; i < 1000; ++i)
        QCOMPARE(list[i], valueAt(i));

    // Pages given back are taken again by the next list of their length, and may be written to
    // their last byte.
    const std::size_t bytes = kLargePagesFrom + 12345;
    void *pages = allocateLargePages(bytes);
    QVERIFY(pages);
    std::memset(pages, 0xA5, bytes);
    freeLargePages(pages, bytes);
    void *again = allocateLargePages(bytes);
    QCOMPARE(again, pages);
    std::memset(again, 0x5A, bytes);
    freeLargePages(again, bytes);
}

QTEST_GUILESS_MAIN(TestArchive)
#include "tst_archive.moc"
