#pragma once

#include "decay/error.h"

#include <cfenv>

// Not part of the library's interface: shared by its sources only.
namespace decay::detail {

// The program treats invalid operation, division by zero and overflow as
// errors and underflow as harmless, as an FPU with those exceptions unmasked
// would. Here the flags do the job of the traps: each computation starts with
// clean flags and round-to-nearest, and check() turns what was raised into the
// error the user sees. The caller's own environment is put back afterwards, so
// that a flag left over from elsewhere can neither fake nor hide an error.
//
// A trap stops at the first operation that raises, so the computations call
// check() after every operation that can raise, not once at the end: in
// e^x * A0 with A0 = 0 an overflowing e^x must be reported as the overflow it
// is, not as the invalid 0 * inf that would follow it.
//
// The computations store every step in a volatile variable: that keeps each
// operation between the flag reset and the flag test, and makes the result
// pass through the precision it is stored in (the final store to double can
// overflow on its own).
class FpStatusScope final
{
public:
    FpStatusScope()
    {
        std::feholdexcept(&m_saved);
        std::fesetround(FE_TONEAREST);
    }

    ~FpStatusScope() { std::fesetenv(&m_saved); }

    FpStatusScope(const FpStatusScope &) = delete;
    FpStatusScope &operator=(const FpStatusScope &) = delete;

    // Throws for what the operations since the last check raised. A single
    // IEEE operation raises at most one of the three; should a library call
    // raise several, the order is the one in which an FPU checks them.
    void check() const
    {
        const int raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
        if (raised & FE_INVALID)
            throw halvora::Error("Invalid floating point operation");
        if (raised & FE_DIVBYZERO)
            throw halvora::Error("Floating point division by zero");
        if (raised & FE_OVERFLOW)
            throw halvora::Error("Floating point overflow");
    }

private:
    std::fenv_t m_saved;
};

// The number-text conversions do their digit work in integers and raise
// none of the three (checked over millions of values, denormals and texts
// beyond the range included; the range is judged from their result code),
// but their fast paths multiply in double, and a rounding mode left by the
// caller would change the last bit. This guard only puts round-to-nearest in
// force when it is not, which costs a control-word read, where a full
// FpStatusScope would cost several times the conversion itself.
class RoundToNearestScope final
{
public:
    RoundToNearestScope()
        : m_mode(std::fegetround())
    {
        if (m_mode != FE_TONEAREST)
            std::fesetround(FE_TONEAREST);
    }

    ~RoundToNearestScope()
    {
        if (m_mode != FE_TONEAREST)
            std::fesetround(m_mode);
    }

    RoundToNearestScope(const RoundToNearestScope &) = delete;
    RoundToNearestScope &operator=(const RoundToNearestScope &) = delete;

private:
    int m_mode;
};

} // namespace decay::detail
