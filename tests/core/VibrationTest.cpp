// The player's buzz: on Android it is a "Vibrate" message to the helper, on
// the desktop a pulse of SDL's haptic device; with the switch off, neither.
#include "core/Vibration.h"

#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "bridge/SendMsgAndroidUtil.h"
#include "persistence/MyConfiguration.h"
#include "platform/core/Application.h"
#include "platform/input/Haptics.h"

namespace {

using platform::RuntimePlatform;

// A class of its own rather than an alias, which gives these tests their own suite name on top of
// the shared fixture.
class VibrationTest : public flow_testing::FlowTest {};

TEST_F(VibrationTest, EachPlatformBuzzesItsOwnWayAndOnlyWithTheSwitchOn) {
    // One row: the platform, the switch, whether the message is expected, and how many haptic
    // pulses.
    struct Case {
        RuntimePlatform platform;
        bool on;
        bool message;
        int pulses;
    };
    const Case cases[] = {
        {RuntimePlatform::Android, true, true, 0},
        {RuntimePlatform::Android, false, false, 0},
        {RuntimePlatform::LinuxPlayer, true, false, 1},
        {RuntimePlatform::LinuxPlayer, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.platform == RuntimePlatform::Android ? "Android" : "desktop")
                     << (c.on ? " on" : " off"));
        platform::Application::SetPlatformOverride(c.platform);
        MyConfiguration::SetVibrate(c.on);
        // Fetched before the record is cleared, so anything it sends while being set up is not
        // mistaken for the buzz.
        SendMsgAndroidUtil::Instance();
        flow_testing::RecordingSide::sent.clear();
        // The pulse count keeps running from row to row, so the difference is compared and not the
        // total.
        const int before = platform::Haptics::pulseCount();
        Vibration::Pulse(Vibration::kRecordMs);
        EXPECT_EQ(Sent("Vibrate120"), c.message);
        // The size is checked as well, so a second message of another kind would also fail the
        // row.
        EXPECT_EQ(flow_testing::RecordingSide::sent.size(), c.message ? 1u : 0u);
        EXPECT_EQ(platform::Haptics::pulseCount() - before, c.pulses);
    }
}

}  // namespace
