/*
 * Keeps the installed error and information reporters in function-local statics, and logs through
 * Qt when none is set. guarded turns a thrown halvora::Error into a reported error.
 */
#include "isotopes/errorreporter.h"

#include "decay/error.h"

#include <QtGlobal>

namespace isotopes {

namespace {

std::function<void(const std::string &)> &reporterSlot()
{
    // A function-local static is created on first use, so it exists whatever the order of static
    // initialisation. It stays empty until a reporter is set.
    static std::function<void(const std::string &)> reporter;
    return reporter;
}

std::function<void(const std::string &)> &informationSlot()
{
    static std::function<void(const std::string &)> reporter;
    return reporter;
}

} // namespace

void setInformationReporter(std::function<void(const std::string &message)> reporter)
{
    informationSlot() = std::move(reporter);
}

void reportInformation(const std::string &message)
{
    // An empty std::function tests false, which selects the Qt log fallback.
    if (const auto &reporter = informationSlot())
        reporter(message);
    else
        qInfo("%s", message.c_str());
}

void setErrorReporter(std::function<void(const std::string &message)> reporter)
{
    reporterSlot() = std::move(reporter);
}

void reportError(const std::string &message)
{
    if (const auto &reporter = reporterSlot())
        reporter(message);
    else
        qWarning("%s", message.c_str());
}

bool guarded(const std::function<void()> &action)
{
    try {
        action();
        return true;
    } catch (const halvora::Error &error) {
        // Only halvora::Error is caught; any other exception passes on to the caller.
        reportError(error.what());
        return false;
    }
}

} // namespace isotopes
