#pragma once

#include "archive/calendar.h"
#include "archive/draw_archive.h"
#include "archive/draw_record.h"
#include "archive/failure.h"
#include "archive/file_safety.h"

#include <functional>

#include <string>
#include <string_view>
#include <vector>

namespace vl {

// The history file form: a header line, then one draw per line, its ISO date and its 20
// numbers ascending, comma-separated. Line i + 2 is `DrawIndex` i.
inline constexpr std::string_view kHistoryHeader =
    "date,n1,n2,n3,n4,n5,n6,n7,n8,n9,n10,n11,n12,n13,n14,n15,n16,n17,n18,n19,n20";

// Dated by the default calendar, by a table of dates, or by the archive's own calendar. A
// history of a game drawn several times a day has its draws' times, and their draw numbers
// where it has them, in columns "time" and "draw" after the date.
std::string formatHistoryCsv(const std::vector<DrawRecord> &draws);
std::string formatHistoryCsv(const std::vector<DrawRecord> &draws, const std::function<CalendarDate(int)> &dateOf);
std::string formatHistoryCsv(const DrawArchive &archive);
// The same text handed to `write` in pieces of about `piece` bytes as it is formatted, so that
// a long history need not stand in memory whole; stops at the first piece `write` refuses,
// and says whether every piece was taken.
bool writeHistoryCsv(const DrawArchive &archive, std::size_t piece, const std::function<bool(std::string_view)> &write);
// The same in pieces of kFilePiece, for a file written as they come (`writeOutputFile`); it
// holds on to the archive.
PieceWriter historyCsvWriter(const DrawArchive &archive);

// Reads a complete history from the first draw on, strictly: every draw on the day after the
// one before (no December 25), 20 distinct numbers 1..80 ascending. A failure names the line of
// the first fault.
Result<std::vector<DrawRecord>> parseHistoryCsv(std::string_view text);

} // namespace vl
