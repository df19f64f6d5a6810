/*
 * One flag gates both kinds of line, so switching it off silences errors too.
 */
#include "diagnostics/NxDebug.h"

#include "platform/core/Log.h"
#include "platform/core/Statics.h"

// Restores the flag's initial value, whatever was set before.
PELLORA_STATIC_RESET({ NxDebug::Enable = true; });

void NxDebug::Log(std::string_view message, const platform::GameObject* context) {
    if (Enable) platform::Debug::Log(message, context);
}

void NxDebug::LogError(std::string_view message, const platform::GameObject* context) {
    if (Enable) platform::Debug::LogError(message, context);
}
