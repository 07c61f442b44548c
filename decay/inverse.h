#pragma once

// Storage times for the date helper of the calculation page: the time units a
// half-life may be given in, conversions between a span of milliseconds and a
// time in such a unit, and the inverse of the two decay formulas (how long a
// storage takes until the activity has fallen to a given limit).
//
// Like the rest of the core this is plain C++: the times are long double (the
// 80-bit extended format), arithmetic faults are halvora::Error with the same
// texts as in decaymodel.h, and nothing here reads the C locale.

#include "decay/decaymodel.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace decay {

// The units offered for t and T, in the order the helper lists them. Years
// come first: the isotope table keeps its half-lives in years.
enum class TimeUnit { Years, Days, Hours, Minutes, Seconds };

inline constexpr std::array<TimeUnit, 5> timeUnits{TimeUnit::Years, TimeUnit::Days, TimeUnit::Hours,
                                                   TimeUnit::Minutes, TimeUnit::Seconds};

// Milliseconds in one unit. A year is 365.2422 days, the year the isotope
// table's half-lives were converted with: 31 556 926 080 ms, a whole number,
// so every unit is exact in the extended format.
std::int64_t millisecondsPerUnit(TimeUnit unit);

// The unit's Polish name as the helper lists it: "lata", "dni", "godziny",
// "minuty", "sekundy" (UTF-8).
std::string_view timeUnitName(TimeUnit unit);

// A span of milliseconds as a time in the unit: one correctly rounded
// division in the extended format. Negative spans give negative times.
long double millisecondsToTime(std::int64_t milliseconds, TimeUnit unit);

// A time in the unit as milliseconds, in the extended format and not rounded
// to whole milliseconds (the caller decides about the calendar's range).
// Throws halvora::Error("Floating point overflow") beyond the extended range.
long double timeToMilliseconds(long double time, TimeUnit unit);

// The storage time t after which the activity a0 has fallen (or, for a limit
// above a0, risen back) to `limit` under the chosen formula, in the unit of
// halfLife:
//   HalfLife:    A = A0 / 2^(t/T)            ->  t = T * log2(A0/A)
//   Logarithmic: A = e^((-0.693*t)/T) * A0   ->  t = (T * ln(A0/A)) / 0.693
// so that decayedActivity(a0, t, halfLife, formula) gives back the limit to
// the precision of a double. A limit equal to a0 gives 0, a limit above a0 a
// negative time.
//
// Only positive values have an answer: a0, halfLife and limit must each be
// greater than 0, checked in that order and reported as halvora::Error with
//   "Aktywność początkowa musi być większa od zera"
//   "Okres półrozpadu musi być większy od zera"
//   "Aktywność graniczna musi być większa od zera"
// (UTF-8). Arithmetic faults are reported as in decayedActivity(); for
// positive finite doubles none can occur, since the extended format holds
// every ratio and product involved.
long double storageTimeToReach(double a0, double limit, double halfLife, Formula formula);

} // namespace decay
