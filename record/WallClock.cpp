/*
 * Gives the drill today's date and the UTC time of day, each from the clock unless a test has
 * fixed it in namespace state that holds until cleared.
 */
#include "record/WallClock.h"

#include <QDateTime>

namespace wallclock {
namespace {
std::optional<QDate> fixedToday;
std::optional<std::uint32_t> fixedTimeOfDay;
} // namespace

QDate today()
{
    return fixedToday ? *fixedToday : QDate::currentDate();
}

void fixToday(std::optional<QDate> date)
{
    fixedToday = date;
}

std::uint32_t millisecondsSinceMidnightUtc()
{
    if (fixedTimeOfDay)
        return *fixedTimeOfDay;
    // msecsSinceStartOfDay stays below 86,400,000, so the cast to 32 bits loses nothing.
    return static_cast<std::uint32_t>(
        QDateTime::currentDateTimeUtc().time().msecsSinceStartOfDay());
}

void fixMillisecondsSinceMidnightUtc(std::optional<std::uint32_t> milliseconds)
{
    fixedTimeOfDay = milliseconds;
}

} // namespace wallclock
