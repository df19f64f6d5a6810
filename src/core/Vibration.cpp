/*
 * Reads the settings switch at each pulse, so a change counts from the next one. The 0.6 strength
 * applies only off Android; Android gets the milliseconds alone.
 */
#include "core/Vibration.h"

#include <string>

#include "bridge/SendMsgAndroidUtil.h"
#include "persistence/MyConfiguration.h"
#include "platform/core/Application.h"
#include "platform/input/Haptics.h"

void Vibration::Pulse(int milliseconds) {
    if (!MyConfiguration::GetVibrate()) return;
    if (platform::Application::platform() == platform::RuntimePlatform::Android) {
        SendMsgAndroidUtil::Instance()->Vibrate(milliseconds);
        return;
    }
    platform::Haptics::Pulse(0.6f, milliseconds);
}
