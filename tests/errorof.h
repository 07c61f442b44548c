#pragma once

// The message of the halvora::Error an action throws, or an empty text when
// it throws none.

#include "decay/error.h"

#include <QString>

#include <functional>

inline QString errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const halvora::Error &error) {
        return QString::fromUtf8(error.what());
    }
    return QString();
}
