/*
 * Gives the date the run time takes as today, which fixToday can pin until given nullopt, and the
 * milliseconds since midnight UTC.
 */
#include "runtime/WallClock.h"

#include <QDateTime>

namespace wallclock {
namespace {
std::optional<QDate> fixedToday;
}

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
    return static_cast<std::uint32_t>(
        QDateTime::currentDateTimeUtc().time().msecsSinceStartOfDay());
}

} // namespace wallclock
