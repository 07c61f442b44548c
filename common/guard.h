#pragma once

// The one place where failures reach the user. Every event handler runs its
// work through guarded(): an exception ends the work where it stands, its
// message goes to the error display of the installed prompts
// (common/prompts.h), and the program carries on with whatever the work
// changed before the failure. Nothing is let through, because an exception
// must never unwind through Qt's own frames.

#include <utility>

namespace halvora {

// Shows the exception being handled: the message of a std::exception (the
// program's own errors and the standard library's carry UTF-8 text), "Unknown
// error" for anything else. Only for use inside a catch block.
void showCurrentException() noexcept;

// Runs the action; returns false when it threw, after the message was shown.
template<typename Action>
bool guarded(Action &&action) noexcept
{
    try {
        std::forward<Action>(action)();
        return true;
    } catch (...) {
        showCurrentException();
        return false;
    }
}

} // namespace halvora
