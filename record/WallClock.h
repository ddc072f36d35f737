// The time of day and today's date, as the drill needs them. Tests fix "today" so that a score
// line written at any hour carries the date they expect, and the time of day so that a deal
// comes out in an order they know.
#pragma once

#include <QDate>
#include <cstdint>
#include <optional>

namespace wallclock {

// Today in local time, or the date fixed by fixToday.
QDate today();

// Pass an empty optional to go back to the real date.
void fixToday(std::optional<QDate> date);

// Milliseconds since midnight, coordinated universal time: the generator's seed. The date does
// not enter, so two deals seeded in the same millisecond of any two days come out alike.
std::uint32_t millisecondsSinceMidnightUtc();

// Tests fix the time of day so that a deal comes out the same at every run; an empty optional
// goes back to the clock.
void fixMillisecondsSinceMidnightUtc(std::optional<std::uint32_t> milliseconds);

} // namespace wallclock
