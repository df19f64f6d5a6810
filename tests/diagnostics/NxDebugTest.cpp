/*
 * Checks that both log calls reach the engine's log while the static switch is on, one as info and
 * the other as error, that turning the switch off silences both, and that resetting the statics
 * turns it on again.
 */
#include "diagnostics/NxDebug.h"

#include "platform/core/GameObject.h"
#include "platform/core/Statics.h"
#include "support/SceneFixture.h"

namespace {

using NxDebugTest = testing_support::SceneTest;

TEST_F(NxDebugTest, WritesToTheEngineLogsWhileEnabled) {
    EXPECT_TRUE(NxDebug::Enable);
    platform::GameObject* where = platform::GameObject::Create("Where");
    NxDebug::Log("出现了 one");
    NxDebug::Log("two", where);
    NxDebug::LogError("[代码有毒] three");
    NxDebug::LogError("four", nullptr);
    EXPECT_TRUE(log->HasInfo("出现了 one"));
    EXPECT_TRUE(log->HasInfo("two"));
    EXPECT_TRUE(log->HasError("[代码有毒] three"));
    EXPECT_TRUE(log->HasError("four"));
    // The exact counts show that a call adds one entry to its own list and none to the other, with
    // or without an object.
    EXPECT_EQ(log->infos().size(), 2u);
    EXPECT_EQ(log->errors().size(), 2u);
}

TEST_F(NxDebugTest, DisabledSilencesBothAndAResetEnablesAgain) {
    NxDebug::Enable = false;
    NxDebug::Log("quiet");
    NxDebug::LogError("quiet error", platform::GameObject::Create("Where"));
    EXPECT_TRUE(log->infos().empty());
    EXPECT_TRUE(log->errors().empty());

    platform::Statics::ResetAll();
    EXPECT_TRUE(NxDebug::Enable);
    NxDebug::LogError("heard");
    EXPECT_TRUE(log->HasError("heard"));
}

}  // namespace
