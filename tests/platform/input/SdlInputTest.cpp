// SDL events to the engine's input, without a window.
#include "platform/input/SdlInput.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "support/SceneFixture.h"

using namespace platform;
using testing_support::SceneTest;

namespace {

// The mapping functions need no scene, so this is a plain TEST without the fixture. Both Escape
// and the Android back key map to KeyCode::Escape, and keys without a counterpart map to None.
TEST(SdlKeys, MapToTheGamesKeys) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    };
    const Case cases[] = {
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_AC_BACK, KeyCode::Escape},
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_UP, KeyCode::UpArrow},
        {SDLK_DOWN, KeyCode::DownArrow},
        {SDLK_RETURN, KeyCode::Return},
        {SDLK_a, KeyCode::A},
        {SDLK_z, KeyCode::Z},
        {SDLK_0, KeyCode::Alpha0},
        {SDLK_9, KeyCode::Alpha9},
        {SDLK_F12, KeyCode::F12},
        {SDLK_MENU, KeyCode::Menu},
        {SDLK_CAPSLOCK, KeyCode::None},
        {SDLK_VOLUMEUP, KeyCode::None},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyCodeFromSdl(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
    EXPECT_EQ(MouseButtonFromSdl(SDL_BUTTON_LEFT), 0);
    EXPECT_EQ(MouseButtonFromSdl(SDL_BUTTON_RIGHT), 1);
    // A button without a counterpart gives -1, since 0 is already the left button.
    EXPECT_EQ(MouseButtonFromSdl(SDL_BUTTON_X1), -1);
}

class SdlFeedTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The tap and click tests pass a 540 × 960 window, so one window pixel is two screen
        // pixels along both axes.
        Screen::SetSize(1080, 1920);
    }
    // SDL_Event is a union, so the helper fills the button member that matches the types passed
    // here. The which field carries the source: SDL_TOUCH_MOUSEID marks a click that SDL made from
    // a finger.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // SDL gives finger positions as fractions of the window from its top left corner, not as
    // pixels, so 0.5 is the middle whatever the size.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode k, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        e.key.repeat = repeat;
        return e;
    }
};

TEST_F(SdlFeedTest, ATapIsOnePressThoughSdlAlsoSendsItAsAMouseClick) {
    // A finger and the mouse events SDL makes from it.
    EXPECT_TRUE(FeedSdlEvent(Finger(SDL_FINGERDOWN, 4, 0.5f, 0.25f), 540, 960));
    // The false return says the event was not taken. The finger has already pressed the pointer,
    // so taking its mouse copy too would count one tap twice.
    EXPECT_FALSE(FeedSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID), 540, 960));
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::touchCount(), 1);
    // x is 0.5 × 1080 = 540. y is 0.25 × 1920 = 480 from the top, which becomes 1920 - 480 = 1440
    // from the bottom.
    EXPECT_EQ(Input::mousePosition(), Vec3(540, 1440, 0));  // origin bottom-left
    FeedSdlEvent(Finger(SDL_FINGERUP, 4, 0.5f, 0.25f), 540, 960);
    FeedSdlEvent(Mouse(SDL_MOUSEBUTTONUP, 270, 240, SDL_TOUCH_MOUSEID), 540, 960);
    // The synthesised release must not end a second, real press either.
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlFeedTest, MouseClicksAreScaledFromWindowToScreenPixels) {
    // A half-size window: window (100, 0) is screen (200, 1920).
    FeedSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 100, 0), 540, 960);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // x is 100 × 2 = 200. Window y 0 is the top edge, which is 1920 when measured from the bottom.
    EXPECT_EQ(Input::mousePosition(), Vec3(200, 1920, 0));
}

TEST_F(SdlFeedTest, BackButtonAndKeysArriveOnceWithoutRepeats) {
    // Keys have no position, so the window size of 1 × 1 plays no part here.
    FeedSdlEvent(Key(SDL_KEYDOWN, SDLK_AC_BACK), 1, 1);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    // The system sends repeats while a key stays down. This one must not give a second down edge,
    // or holding the back button would go back several times.
    FeedSdlEvent(Key(SDL_KEYDOWN, SDLK_AC_BACK, true), 1, 1);
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    FeedSdlEvent(Key(SDL_KEYUP, SDLK_AC_BACK), 1, 1);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    // A key that maps to None is reported as not taken.
    EXPECT_FALSE(FeedSdlEvent(Key(SDL_KEYDOWN, SDLK_CAPSLOCK), 1, 1));
}

}  // namespace
