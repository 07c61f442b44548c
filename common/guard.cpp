#include "common/guard.h"

#include "common/prompts.h"

#include <exception>

namespace halvora {

void showCurrentException() noexcept
{
    try {
        throw;
    } catch (const std::exception &e) {
        prompts().showError(QString::fromUtf8(e.what()));
    } catch (...) {
        prompts().showError(QStringLiteral("Unknown error"));
    }
}

} // namespace halvora
