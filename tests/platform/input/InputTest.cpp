// The input of a frame: edges that last one frame, quick taps that are not
// lost, fingers and the primary pointer, keys, and scripted input by frame.
#include "platform/input/Input.h"

#include <gmock/gmock.h>

#include "platform/core/Time.h"
#include "platform/input/InputScript.h"
#include "support/SceneFixture.h"

using namespace platform;
using testing_support::SceneTest;

namespace {

struct Seen {
    // The defaults mean an idle button, so Seen{} stands for a frame in which nothing happened.
    bool down = false, held = false, up = false;
    friend bool operator==(const Seen&, const Seen&) = default;
};

// Google Test finds this operator by argument lookup and uses it to print the flags when a
// comparison fails, instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << "{down " << s.down << ", held " << s.held << ", up " << s.up << "}";
}

// What the game's components read, in both steps of a frame.
class Reader : public Behaviour<Reader> {
  public:
    // A frame appends one entry to each list, so index 0 is the first frame run after the reader
    // was made.
    std::vector<Seen> updates, lates;
    std::vector<Vec3> positions;
    std::vector<int> touches;
    void Update() override {
        updates.push_back(
            {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)});
        positions.push_back(Input::mousePosition());
        touches.push_back(Input::touchCount());
    }
    // Samples the same three calls as Update, later in the frame. If an edge were cleared between
    // the two steps, the lists would differ at that index.
    void LateUpdate() override {
        lates.push_back(
            {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)});
    }
};

class InputTest : public SceneTest {
  protected:
    Reader* reader = nullptr;
    void SetUp() override {
        SceneTest::SetUp();
        // The base SetUp has to come first because it provides the scene. No frame has run yet as
        // far as the reader is concerned, so its lists start with the test's first Frames call.
        reader = scene->CreateObject("reader")->AddComponent<Reader>();
    }
};

TEST_F(InputTest, PointerEdgesLastOneFrameAndAQuickTapIsNotLost) {
    Input::PointerDown(100, 200);
    Frames(1);  // pressed
    Frames(1);  // held
    Input::PointerUp(100, 200);
    Frames(1);  // released
    Frames(1);  // nothing
    // Both events arrive before the next frame. Keeping just the final state would show an idle
    // button, so the frame must report down, held and up together, and the one after it nothing.
    Input::PointerDown(5, 6);
    Input::PointerUp(5, 6);
    Frames(1);  // tap inside one frame
    Frames(1);
    const Seen none{}, pressed{true, true, false}, held{false, true, false},
        released{false, false, true}, tapped{true, true, true};
    EXPECT_THAT(reader->updates, testing::ElementsAre(pressed, held, released, none, tapped, none));
    EXPECT_EQ(reader->lates, reader->updates) << "the whole frame sees one state";
    EXPECT_EQ(reader->positions[0], Vec3(100, 200, 0));
    // Index 4 is the tap's frame: two frames for press and hold, one for the release and one idle
    // come before it.
    EXPECT_EQ(reader->positions[4], Vec3(5, 6, 0));
}

TEST_F(InputTest, FeedTakesEffectAtTheNextFrameNotInTheMiddleOfOne) {
    Frames(1);
    Input::PointerDown(1, 1);
    // The press has been fed but no frame has begun, so the state read here is still that of the
    // frame before.
    EXPECT_FALSE(Input::GetMouseButton(0));
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

TEST_F(InputTest, FirstFingerIsThePrimaryPointerAndOthersOnlyCount) {
    Input::TouchDown(7, 10, 10);
    Frames(1);
    Input::TouchDown(8, 500, 500);
    Input::TouchMove(8, 600, 600);  // not the primary: the position stays
    Frames(1);
    Input::TouchUp(8, 600, 600);
    Frames(1);
    // The move and the lift fall in one frame. Finger 7 is the primary, so that frame shows both
    // the new position (20, 30) and the release.
    Input::TouchMove(7, 20, 30);
    Input::TouchUp(7, 20, 30);
    Frames(1);
    // Finger 8 is lifted before the third frame yet still counted there, which gives 2, and finger
    // 7 is likewise counted in the fourth, which gives 1.
    EXPECT_THAT(reader->touches, testing::ElementsAre(1, 2, 2, 1))
        << "a lifted finger counts in its last frame";
    EXPECT_THAT(reader->updates,
                testing::ElementsAre(Seen{true, true, false}, Seen{false, true, false},
                                     Seen{false, true, false}, Seen{false, false, true}));
    EXPECT_EQ(reader->positions[1], Vec3(10, 10, 0));
    EXPECT_EQ(reader->positions[3], Vec3(20, 30, 0));
}

TEST_F(InputTest, MouseAndFingerTogetherReleaseThePointerOnlyWhenBothAreUp) {
    Input::PointerDown(1, 1);
    Input::TouchDown(3, 2, 2);
    Frames(1);
    // Finger 3 still holds the pointer, so this frame must stay held with no up edge. The edge
    // comes when the finger lifts as well.
    Input::PointerUp(1, 1);
    Frames(1);
    Input::TouchUp(3, 2, 2);
    Frames(1);
    EXPECT_THAT(reader->updates,
                testing::ElementsAre(Seen{true, true, false}, Seen{false, true, false},
                                     Seen{false, false, true}));
}

TEST_F(InputTest, KeysHaveEdgesAndARepeatedDownIsOnePress) {
    Input::KeyDown(KeyCode::Escape);
    Input::KeyDown(KeyCode::Escape);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::anyKeyDown());
    // The key is already held from the earlier frame, so another down must not make a new edge,
    // while GetKey stays true.
    Input::KeyDown(KeyCode::Escape);
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Input::KeyUp(KeyCode::Escape);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    // KeyCode::None and a button number that was never pressed read as not held.
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputTest, LosingFocusReleasesWhatWasHeld) {
    Input::PointerDown(1, 1);
    Input::KeyDown(KeyCode::Space);
    Input::TouchDown(1, 1, 1);
    Frames(1);
    // Stands for the loss of focus. The button and key get a normal up edge in the next frame, so
    // code waiting for a release still sees one. The touch count is already 0 in that frame,
    // unlike after TouchUp, where the lifted finger is counted once more.
    Input::ReleaseAll();
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_EQ(Input::touchCount(), 0);
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, ScriptPlaysEventsInTheFramesItNames) {
    // Script frames are absolute numbers, so they are written relative to the current count. The
    // first Frames(1) below is start + 1, hence list index i belongs to frame start + 1 + i.
    const int start = Time::frameCount();
    InputScript script;
    // The last argument of Tap is the number of frames from press to release: 2 presses at start +
    // 2 and releases at start + 4, indices 1 and 3. With 0, both fall in start + 6, index 5, as a
    // tap inside one frame.
    script.Tap(start + 2, 50, 60, 2)
        .Move(start + 3, 70, 80)
        .Key(start + 3, KeyCode::UpArrow)
        .Tap(start + 6, 1, 1, 0);
    Input::Play(script);
    std::vector<bool> up;
    for (int i = 0; i < 7; ++i) {
        Frames(1);
        up.push_back(Input::GetKey(KeyCode::UpArrow));
    }
    const Seen none{}, pressed{true, true, false}, held{false, true, false},
        released{false, false, true}, tapped{true, true, true};
    EXPECT_THAT(reader->updates,
                testing::ElementsAre(none, pressed, held, released, none, tapped, none));
    EXPECT_EQ(reader->positions[2], Vec3(70, 80, 0));
    // Key without a length holds for one frame: start + 3 is index 2, and the key is up again at
    // index 3.
    EXPECT_THAT(up, testing::ElementsAre(false, false, true, false, false, false, false));
}

TEST_F(InputTest, ScriptEventsWhoseFrameHasPassedComeAtTheNextFrame) {
    Frames(5);
    InputScript script;
    // Frame 1 is already past after five frames. The event must be played late rather than
    // dropped, or a script started late would lose its press.
    script.Press(1, 3, 3);
    Input::Play(script);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

TEST_F(InputTest, ScriptKeepsTheOrderOfEventsWrittenForOneFrame) {
    InputScript s;
    // Events are added out of order and must come back sorted by frame, with ties in the order
    // written. At frame 5 the release stays before the press; swapped, the frame would end with
    // the button up instead of down.
    s.Release(5, 0, 0).Press(3, 0, 0).Press(5, 1, 1).KeyDown(4, KeyCode::Space);
    std::vector<int> frames;
    std::vector<InputScript::Type> types;
    for (auto& e : s.events()) {
        frames.push_back(e.frame);
        types.push_back(e.type);
    }
    EXPECT_THAT(frames, testing::ElementsAre(3, 4, 5, 5));
    EXPECT_THAT(types, testing::ElementsAre(InputScript::Type::Press, InputScript::Type::KeyDown,
                                            InputScript::Type::Release, InputScript::Type::Press));
}

}  // namespace
