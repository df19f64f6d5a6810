#include "platform/core/Scene.h"
#include "support/SceneFixture.h"

using namespace platform;
using testing_support::SceneTest;

TEST_F(SceneTest, Smoke) {
    GameObject* o = GameObject::Create("a");
    EXPECT_EQ(o->name(), "a");
    Frames(2);
}
