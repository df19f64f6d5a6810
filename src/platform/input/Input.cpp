/*
 * Turns queued pointer, finger and key events into one steady state per frame. The feed calls push
 * events and see that the current scene has the service that runs BeginFrame. That clears the old
 * edges, lets Gamepad go first, plays the script events that are due, then drains the queue
 * through Apply. Queries read only the result, so what is fed in the middle of a frame shows from
 * the next input phase on. Mouse button 0 and the primary finger share one button and one
 * position.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/Statics.h"
#include "platform/core/Time.h"
#include "platform/input/Gamepad.h"
#include "platform/input/InputScript.h"

namespace platform {
namespace {

constexpr int kMaxTouches = 10;
constexpr size_t kKeys = size_t(KeyCode::Count);

using Event = InputEvent;
using EventType = InputEvent::Type;

struct Edges {
    bool held = false;  // after this frame's events
    bool down = false;
    bool up = false;
};

struct State {
    std::vector<Event> queue;
    std::array<Edges, Input::kMouseButtons> buttons{};
    // The mouse alone. buttons[0] also counts the primary finger, so the two sources are kept
    // apart and merged by RefreshPrimary.
    bool mouseHeld[Input::kMouseButtons] = {};
    std::array<Edges, kKeys> keys{};
    Vec2 position{0};
    // Only the first touchesHeld entries are live; the rest are leftovers.
    int64_t touches[kMaxTouches] = {};
    int touchesHeld = 0;
    int touchesEnded = 0;  // lifted this frame: still counted, like a button's up edge
    bool primaryIsTouch = false;
    // Has a meaning only while primaryIsTouch is true.
    int64_t primaryTouch = 0;
    std::vector<InputScript::Event> script;
    size_t scriptNext = 0;
    InputRecorder* recorder = nullptr;

    State() {
        queue.reserve(256);
        script.reserve(64);
    }
};

State& S() {
    static State s;
    return s;
}

// The frame's input phase as a facility of the scene.
class InputService : public SceneService {
  public:
    void BeginFrame() override { Input::BeginFrame(); }
};

// Made when input is first fed, never from a query, so that no frame step adds a
// facility to the scene while the scene walks them.
void Ensure() {
    if (Scene* s = Scene::Current()) s->Service<InputService>();
}

// Events pile up only while no scene takes them; past this they are dropped.
constexpr size_t kMaxQueued = 1024;

void Push(Event e) {
    Ensure();
    if (S().queue.size() < kMaxQueued) S().queue.push_back(e);
}

void SetButton(State& s, int button, bool held) {
    Edges& b = s.buttons[size_t(button)];
    // No change, no edge: a repeated press, or the release of a button that is not held, leaves
    // the state alone.
    if (b.held == held) return;
    b.held = held;
    (held ? b.down : b.up) = true;
}

// Button 0 is held while the mouse button or the primary finger is.
void RefreshPrimary(State& s) {
    // With both held, lifting the finger gives no up edge; that comes when the mouse button lets
    // go too.
    SetButton(s, 0, s.mouseHeld[0] || s.primaryIsTouch);
}

int FindTouch(const State& s, int64_t id) {
    for (int i = 0; i < s.touchesHeld; ++i)
        if (s.touches[i] == id) return i;
    return -1;
}

void Apply(State& s, const Event& e) {
    switch (e.type) {
        case EventType::ButtonDown:
        case EventType::ButtonUp:
            // Feed passes events on unchecked, so this range check is what guards the array
            // indexing below.
            if (e.button < 0 || e.button >= Input::kMouseButtons) return;
            s.position = {e.x, e.y};
            s.mouseHeld[e.button] = e.type == EventType::ButtonDown;
            if (e.type == EventType::ButtonDown) Gamepad::NotInUse();
            if (e.button == 0)
                RefreshPrimary(s);
            else
                SetButton(s, e.button, s.mouseHeld[e.button]);
            return;
        case EventType::Move:
            s.position = {e.x, e.y};
            return;
        case EventType::TouchDown:
            // A repeated id is ignored, and so is an eleventh finger, whose later lift then finds
            // no entry.
            if (FindTouch(s, e.id) >= 0 || s.touchesHeld == kMaxTouches) return;
            Gamepad::NotInUse();
            s.touches[s.touchesHeld++] = e.id;
            // Only a finger landing on an empty screen becomes primary. With fingers 1 and 2 down,
            // lifting 1 promotes neither 2 nor a new finger 3; all have to lift first.
            if (!s.primaryIsTouch && s.touchesHeld == 1) {
                s.primaryIsTouch = true;
                s.primaryTouch = e.id;
                s.position = {e.x, e.y};
                RefreshPrimary(s);
            }
            return;
        case EventType::TouchUp: {
            int i = FindTouch(s, e.id);
            // Unknown ids are normal here: ReleaseAll forgets fingers whose lift may still arrive
            // later.
            if (i < 0) return;
            // The last entry fills the gap, so the order is not kept: lifting 7 from {7, 8, 9}
            // leaves {9, 8}.
            s.touches[i] = s.touches[--s.touchesHeld];
            ++s.touchesEnded;
            if (s.primaryIsTouch && s.primaryTouch == e.id) {
                s.primaryIsTouch = false;
                s.position = {e.x, e.y};
                RefreshPrimary(s);
            }
            return;
        }
        case EventType::TouchMove:
            if (s.primaryIsTouch && s.primaryTouch == e.id) s.position = {e.x, e.y};
            return;
        case EventType::KeyDown:
        case EventType::KeyUp: {
            if (e.key == KeyCode::None || e.key >= KeyCode::Count) return;
            Edges& k = s.keys[size_t(e.key)];
            bool held = e.type == EventType::KeyDown;
            if (k.held == held) return;
            k.held = held;
            (held ? k.down : k.up) = true;
            return;
        }
        case EventType::ReleaseAll:
            // The sources are cleared along with the merged buttons, or the next RefreshPrimary
            // would press button 0 again. touchesEnded is not raised, so these fingers leave
            // touchCount at once. The state of the controllers is not touched.
            for (bool& m : s.mouseHeld) m = false;
            s.primaryIsTouch = false;
            s.touchesHeld = 0;
            for (int b = 0; b < Input::kMouseButtons; ++b) SetButton(s, b, false);
            for (Edges& k : s.keys)
                if (k.held) {
                    k.held = false;
                    k.up = true;
                }
            return;
    }
}

bool ValidButton(int b) {
    return b >= 0 && b < Input::kMouseButtons;
}
bool ValidKey(KeyCode k) {
    return k != KeyCode::None && k < KeyCode::Count;
}

}  // namespace

PELLORA_STATIC_RESET({ Input::Reset(); });

bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && S().buttons[size_t(button)].down;
}
bool Input::GetMouseButton(int button) {
    if (!ValidButton(button)) return false;
    const Edges& b = S().buttons[size_t(button)];
    return b.held || b.down;
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && S().buttons[size_t(button)].up;
}
Vec3 Input::mousePosition() {
    return {S().position.x, S().position.y, 0};
}

bool Input::GetKeyDown(KeyCode key) {
    return ValidKey(key) && S().keys[size_t(key)].down;
}
bool Input::GetKey(KeyCode key) {
    if (!ValidKey(key)) return false;
    const Edges& k = S().keys[size_t(key)];
    return k.held || k.down;
}
bool Input::GetKeyUp(KeyCode key) {
    return ValidKey(key) && S().keys[size_t(key)].up;
}
// Mouse buttons count as keys here, and so does the primary finger through button 0. Other fingers
// do not, and a pad does so only through B's Escape.
bool Input::anyKeyDown() {
    for (const Edges& k : S().keys)
        if (k.down) return true;
    for (const Edges& b : S().buttons)
        if (b.down) return true;
    return false;
}
int Input::touchCount() {
    // A tap within one frame leaves 0 held and 1 ended, so it still counts as one finger.
    return S().touchesHeld + S().touchesEnded;
}

void Input::PointerDown(float x, float y) {
    MouseButtonDown(0, x, y);
}
void Input::PointerUp(float x, float y) {
    MouseButtonUp(0, x, y);
}
void Input::PointerMove(float x, float y) {
    // The braces fill InputEvent by position: type, button, id, x, y, key. Reordering those fields
    // would break these feeds.
    Push({EventType::Move, 0, 0, x, y});
}
void Input::MouseButtonDown(int button, float x, float y) {
    Push({EventType::ButtonDown, button, 0, x, y});
}
void Input::MouseButtonUp(int button, float x, float y) {
    Push({EventType::ButtonUp, button, 0, x, y});
}
void Input::TouchDown(int64_t id, float x, float y) {
    Push({EventType::TouchDown, 0, id, x, y});
}
void Input::TouchUp(int64_t id, float x, float y) {
    Push({EventType::TouchUp, 0, id, x, y});
}
void Input::TouchMove(int64_t id, float x, float y) {
    Push({EventType::TouchMove, 0, id, x, y});
}
void Input::KeyDown(KeyCode key) {
    Push({EventType::KeyDown, 0, 0, 0, 0, key});
}
void Input::KeyUp(KeyCode key) {
    Push({EventType::KeyUp, 0, 0, 0, 0, key});
}
void Input::ReleaseAll() {
    Push({EventType::ReleaseAll});
}
void Input::Feed(const InputEvent& e) {
    Push(e);
}
void Input::SetRecorder(InputRecorder* recorder) {
    // Kept as a bare pointer and not owned, so the recorder must stay alive until it is replaced,
    // cleared with nullptr or dropped by Reset.
    S().recorder = recorder;
}

void Input::Attach() {
    Ensure();
}

void Input::Play(const InputScript& script) {
    Ensure();
    State& s = S();
    // Copied, so the caller need not keep its script. Event frames are compared with
    // Time::frameCount, not counted from this call.
    s.script = script.events();
    s.scriptNext = 0;
}

void Input::StopScript() {
    // Nothing is released here: what the script has pressed stays held until another event lets it
    // go.
    S().script.clear();
    S().scriptNext = 0;
}

void Input::BeginFrame() {
    State& s = S();
    for (Edges& b : s.buttons) b.down = b.up = false;
    for (Edges& k : s.keys) k.down = k.up = false;
    s.touchesEnded = 0;
    // First: a pad's B queues the back key for this same frame.
    Gamepad::BeginFrame();
    const int frame = Time::frameCount();
    // Relies on the script being sorted by frame. Events whose frame has passed are applied late,
    // not skipped: in a script started at frame 4, an event for frame 3 runs at once and one for
    // frame 5 waits.
    while (s.scriptNext < s.script.size() && s.script[s.scriptNext].frame <= frame) {
        const InputScript::Event& e = s.script[s.scriptNext++];
        switch (e.type) {
            case InputScript::Type::Press:
                Apply(s, {EventType::ButtonDown, 0, 0, e.x, e.y});
                break;
            case InputScript::Type::Release:
                Apply(s, {EventType::ButtonUp, 0, 0, e.x, e.y});
                break;
            case InputScript::Type::Move:
                Apply(s, {EventType::Move, 0, 0, e.x, e.y});
                break;
            case InputScript::Type::KeyDown:
                Apply(s, {EventType::KeyDown, 0, 0, 0, 0, e.key});
                break;
            case InputScript::Type::KeyUp:
                Apply(s, {EventType::KeyUp, 0, 0, 0, 0, e.key});
                break;
            case InputScript::Type::PadDown:
            case InputScript::Type::PadUp:
                // Runs after Gamepad::BeginFrame, so the edges set here last the frame. A scripted
                // B queues Escape, which the loop below takes in this same frame.
                Gamepad::Apply(0, e.button, e.type == InputScript::Type::PadDown);
                break;
            case InputScript::Type::PadStick:
                Gamepad::ApplyStick(0, e.x, e.y);
                break;
        }
    }
    for (const Event& e : s.queue) {
        // The recorder is told before Apply, and also of events that Apply then ignores. OnInput
        // must not feed input, as that would append to the queue being walked.
        if (s.recorder) s.recorder->OnInput(frame, e);
        Apply(s, e);
    }
    s.queue.clear();
}

void Input::Reset() {
    State& s = S();
    // State is cleared field by field, so a new field needs its own line here. Old ids may stay in
    // touches because touchesHeld is 0. Gamepad has its own Reset.
    s.queue.clear();
    s.buttons = {};
    for (bool& m : s.mouseHeld) m = false;
    s.keys = {};
    s.position = {0, 0};
    s.touchesHeld = s.touchesEnded = 0;
    s.primaryIsTouch = false;
    s.primaryTouch = 0;
    s.script.clear();
    s.scriptNext = 0;
    s.recorder = nullptr;
}

}  // namespace platform
