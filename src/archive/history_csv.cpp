#include "archive/history_csv.h"

#include "archive/calendar.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

namespace vl {
namespace {

std::vector<std::string_view> splitFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma - start));
        if (comma == std::string_view::npos)
            return fields;
        start = comma + 1;
    }
}

bool parseInt(std::string_view field, int &value)
{
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    return ec == std::errc() && end == field.data() + field.size();
}

// ",n" of each number a record can hold (a draw's are 1..80), padded to three bytes, and how
// many of them it takes: written without a branch, whose misses would cost more than the rest
// of a line.
struct NumberField
{
    char bytes[3];
    std::uint8_t length;
};
constexpr std::array<NumberField, 256> kNumberFields = [] {
    std::array<NumberField, 256> fields{};
    for (int n = 0; n < 256; ++n)
        fields[std::size_t(n)] = n < 10 ? NumberField{{',', char('0' + n), 0}, 2}
                                        : NumberField{{',', char('0' + n / 10 % 10), char('0' + n % 10)}, 3};
    return fields;
}();

// ",n1,...,n20" and the line's end, in one append.
void appendNumbers(std::string &text, const DrawRecord &draw)
{
    char line[3 * kNumbersPerDraw + 1];
    char *at = line;
    for (const std::uint8_t number : draw) {
        const NumberField &field = kNumberFields[number];
        std::memcpy(at, field.bytes, 3);
        at += field.length;
    }
    *at++ = '\n';
    text.append(line, std::size_t(at - line));
}

// A line is at most this long: a date, a time, a draw number and the numbers.
constexpr std::size_t kLongestLine = 10 + 6 + 11 + 3 * kNumbersPerDraw + 1;

// The history's text into `text`, handed to `flush` each time it holds `piece` bytes or more
// and emptied after; what is left at the end stays in `text`. False once `flush` refuses, after
// which nothing more is formatted. A game drawn several times a day has each draw's time and,
// where the history has them, its draw number after its date, a field left empty where the
// draw has none.
bool formatInto(const DrawArchive &archive, std::string &text, std::size_t piece,
                const std::function<bool(std::string_view)> &flush)
{
    const DrawTiming &timing = archive.timing();
    const bool times = std::any_of(timing.minutes.begin(), timing.minutes.end(),
                                   [](std::int16_t m) { return m != DrawTiming::kNoTime; });
    const bool numbers =
        std::any_of(timing.numbers.begin(), timing.numbers.end(), [](std::uint32_t n) { return n != 0; });
    text = "date";
    text += times ? ",time" : "";
    text += numbers ? ",draw" : "";
    text += kHistoryHeader.substr(kHistoryHeader.find(','));
    text += '\n';
    text.reserve(std::min(piece, text.size() + std::size_t(archive.DrawCount()) * kLongestLine) + kLongestLine);
    bool taken = true;
    archive.forEachDrawDate([&](int d, const CalendarDate &date) {
        if (!taken)
            return;
        appendIsoDate(text, date);
        if (times)
            text += ',' + (archive.minuteOf(d) == DrawTiming::kNoTime ? std::string() : timeText(archive.minuteOf(d)));
        if (numbers)
            text += ',' + (archive.drawNumberOf(d) ? std::to_string(archive.drawNumberOf(d)) : std::string());
        appendNumbers(text, archive.draw(d));
        if (text.size() >= piece) {
            taken = flush(text);
            text.clear();
        }
    });
    return taken;
}

} // namespace

std::string formatHistoryCsv(const std::vector<DrawRecord> &draws)
{
    return formatHistoryCsv(draws, [](int d) { return DrawDate(d); });
}

std::string formatHistoryCsv(const DrawArchive &archive)
{
    std::string text;
    formatInto(archive, text, std::string::npos, {});
    return text;
}

bool writeHistoryCsv(const DrawArchive &archive, std::size_t piece, const std::function<bool(std::string_view)> &write)
{
    std::string text;
    return formatInto(archive, text, piece, write) && write(text);
}

PieceWriter historyCsvWriter(const DrawArchive &archive)
{
    return [&archive](const std::function<int(QByteArrayView)> &put) {
        int error = 0;
        writeHistoryCsv(archive, kFilePiece, [&](std::string_view text) {
            error = put(QByteArrayView(text.data(), qsizetype(text.size())));
            return error == 0;
        });
        return error;
    };
}

std::string formatHistoryCsv(const std::vector<DrawRecord> &draws, const std::function<CalendarDate(int)> &dateOf)
{
    std::string text(kHistoryHeader);
    text += '\n';
    text.reserve(text.size() + draws.size() * kLongestLine);
    for (std::size_t d = 0; d < draws.size(); ++d) {
        appendIsoDate(text, dateOf(int(d)));
        appendNumbers(text, draws[d]);
    }
    return text;
}

Result<std::vector<DrawRecord>> parseHistoryCsv(std::string_view text)
{
    std::vector<DrawRecord> draws;
    const auto fail = [](int line, const std::string &reason) {
        return Failure{QString::fromStdString(reason), {}, line};
    };
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (lineNumber == 1) {
            if (line != kHistoryHeader)
                return fail(lineNumber, "the header line is missing");
            continue;
        }
        const auto fields = splitFields(line);
        if (fields.size() != 1 + kNumbersPerDraw)
            return fail(lineNumber, "a date and 20 numbers are needed");
        const std::string expectedDate = isoDate(DrawDate(int(draws.size())));
        if (fields[0] != expectedDate)
            return fail(lineNumber, "the date should be " + expectedDate);
        DrawRecord record{};
        for (int k = 0; k < kNumbersPerDraw; ++k) {
            int number = 0;
            if (!parseInt(fields[k + 1], number) || number < 1 || number > kHighestNumber)
                return fail(lineNumber, "a number is not 1..80");
            record[k] = std::uint8_t(number);
        }
        if (!isCompleteDraw(record))
            return fail(lineNumber, "the numbers are not distinct and ascending");
        draws.push_back(record);
    }
    if (lineNumber == 0)
        return fail(1, "the file is empty");
    return draws;
}

} // namespace vl
