/*
 * Names the five periods in calendar words or in numbers of draws. The calendar wording is the
 * source: periodName and periodTitle look up a calendar phrase and hand it to namingPeriods, which
 * returns it as it is or rewrites it by the kRenamings table. periodNamesOf picks the wording from
 * whether the archive has several draws a day. Text that no table entry matches is copied
 * unchanged.
 */
#include "texts/period_names.h"

#include "archive/draw_archive.h"

#include <algorithm>
#include <array>

namespace vl {
namespace {

struct Renaming
{
    std::string_view daily, byDraws;
};

// Longest first, so that a shorter name does not match inside a longer one.
constexpr std::array<Renaming, 18> kRenamings{{
    {"Past 6 Months - 182 Draws", "Last 182 Draws"},
    {"Past 3 Months - 91 Draws", "Last 91 Draws"},
    {"Past 6 Weeks - 42 Draws", "Last 42 Draws"},
    {"Past 3 Weeks - 21 Draws", "Last 21 Draws"},
    {"Past Week - 7 Draws", "Last 7 Draws"},
    {"Past 6 Month Draws", "the Last 182 Draws"},
    {"6 Month Draws", "182 Draws"},
    {"Past 6 Months", "Last 182 Draws"},
    {"Past 3 Months", "Last 91 Draws"},
    {"Past 6 Weeks", "Last 42 Draws"},
    {"Past 3 Weeks", "Last 21 Draws"},
    {"Past Week", "Last 7 Draws"},
    {"6 Months", "182 Draws"},
    {"3 Months", "91 Draws"},
    {"6 Weeks", "42 Draws"},
    {"3 Weeks", "21 Draws"},
    {"1 Weeks", "7 Draws"},
    {"1 Week", "7 Draws"},
}};

} // namespace

PeriodNames periodNamesOf(const DrawArchive &archive)
{
    return archive.severalDrawsADay() ? PeriodNames::ByDraws : PeriodNames::ByCalendar;
}

std::string periodName(int timePeriod, PeriodNames names)
{
    static constexpr std::array<std::string_view, 5> kNames{"Past 6 Months", "Past 3 Months", "Past 6 Weeks",
                                                            "Past 3 Weeks", "Past Week"};
    if (timePeriod < 1 || timePeriod > 5)
        return {};
    return namingPeriods(std::string(kNames[std::size_t(timePeriod - 1)]), names);
}

std::string periodTitle(int timePeriod, PeriodNames names)
{
    // Each title equals a whole entry at the head of the table. Were "Past 6 Months" tried first,
    // the title would come out as "Last 182 Draws - 182 Draws".
    static constexpr std::array<std::string_view, 5> kTitles{"Past 6 Months - 182 Draws", "Past 3 Months - 91 Draws",
                                                             "Past 6 Weeks - 42 Draws", "Past 3 Weeks - 21 Draws",
                                                             "Past Week - 7 Draws"};
    if (timePeriod < 1 || timePeriod > 5)
        return {};
    return namingPeriods(std::string(kTitles[std::size_t(timePeriod - 1)]), names);
}

std::string namingPeriods(std::string text, PeriodNames names, bool shorter)
{
    if (names == PeriodNames::ByCalendar)
        return text;
    // One pass over the text: what a renaming wrote is not renamed again.
    std::string renamed;
    for (std::size_t at = 0; at < text.size();) {
        // Takes the first entry that starts at this position, so the table's order decides.
        // Without a match one character is copied and the search moves on by one.
        const auto match = std::find_if(kRenamings.begin(), kRenamings.end(), [&](const Renaming &r) {
            return std::string_view(text).substr(at).starts_with(r.daily);
        });
        if (match == kRenamings.end()) {
            renamed += text[at++];
            continue;
        }
        std::string_view byDraws = match->byDraws;
        // Only a leading "Last " goes, five characters: "Past Week" becomes "7 Draws", while "the
        // Last 182 Draws" stays whole.
        if (shorter && byDraws.starts_with("Last "))
            byDraws.remove_prefix(5);
        renamed += byDraws;
        at += match->daily.size();
    }
    return renamed;
}

} // namespace vl
