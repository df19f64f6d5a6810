/*
 * Merges up to eight controllers into one pad. The feed calls only queue events; BeginFrame, run
 * from Input::BeginFrame, clears the last frame's edges and applies the queue to the state of each
 * pad, and Refresh then folds the pads into the shared button states that the queries read.
 * Scripted input skips the queue and has to come after BeginFrame, which would otherwise wipe its
 * edges. While the back key is on, a press of B is passed on to Input as Escape.
 */
#include "platform/input/Gamepad.h"

#include <array>
#include <vector>

#include "platform/core/Statics.h"
#include "platform/input/Input.h"

namespace platform {
namespace {

constexpr size_t kButtons = size_t(PadButton::Count);
// The gap keeps a stick resting near the threshold from flickering: y 0.6 presses up, 0.4 keeps it
// pressed, 0.3 lets go, and 0.4 after that does not press it again.
constexpr float kStickPress = 0.5f, kStickRelease = 0.33f;

struct Pad {
    bool connected = false;
    std::array<bool, kButtons> held{};  // the buttons themselves
    std::array<bool, 4> stick{};        // up, down, left, right from the stick
};

struct Edges {
    bool held = false, down = false, up = false;
};

enum class Kind : uint8_t { Down, Up, Stick, Connect, Disconnect };
struct Event {
    Kind kind;
    int pad = 0;
    PadButton button = PadButton::A;
    float x = 0, y = 0;
};

struct State {
    std::array<Pad, Gamepad::kMaxPads> pads{};
    std::array<Edges, kButtons> buttons{};
    std::vector<Event> queue;
    bool inUse = false;
    bool backKey = true;
    bool backHeld = false;  // the Escape that B holds down
    State() { queue.reserve(64); }
};

State& S() {
    static State s;
    return s;
}

bool ValidPad(int pad) {
    return pad >= 0 && pad < Gamepad::kMaxPads;
}
bool ValidButton(PadButton b) {
    return b < PadButton::Count;
}

// Held when any pad holds it, by the button or by the stick.
void Refresh(State& s) {
    for (size_t b = 0; b < kButtons; ++b) {
        bool held = false;
        for (const Pad& p : s.pads) {
            held = held || p.held[b];
            // DPadUp to DPadRight must stay last in PadButton and in the order of Pad::stick:
            // DPadLeft is two past DPadUp, so it reads stick[2].
            if (b >= size_t(PadButton::DPadUp))
                held = held || p.stick[b - size_t(PadButton::DPadUp)];
        }
        Edges& e = s.buttons[b];
        // The merged state is compared, so a second pad pressing or releasing a button gives no
        // edge while the first still holds it.
        if (e.held == held) continue;
        e.held = held;
        (held ? e.down : e.up) = true;
        // B is the back key as well; its release always lets go of the key.
        if (b == size_t(PadButton::B)) {
            // The release goes by backHeld, not backKey, so turning the back key off while B is
            // down does not leave Escape held. Turning it on while B is down sends nothing until
            // the next press.
            if (held && s.backKey) {
                Input::KeyDown(KeyCode::Escape);
                s.backHeld = true;
            } else if (!held && s.backHeld) {
                Input::KeyUp(KeyCode::Escape);
                s.backHeld = false;
            }
        }
    }
}

void ApplyEvent(State& s, const Event& e) {
    if (!ValidPad(e.pad)) return;
    Pad& p = s.pads[size_t(e.pad)];
    switch (e.kind) {
        case Kind::Down:
        case Kind::Up:
            if (!ValidButton(e.button)) return;
            // A button or stick event shows that the pad is there, even when no Connect was fed
            // for it.
            p.connected = true;
            p.held[size_t(e.button)] = e.kind == Kind::Down;
            if (e.kind == Kind::Down) s.inUse = true;
            break;
        case Kind::Stick: {
            p.connected = true;
            const float v[4] = {e.y, -e.y, -e.x, e.x};
            for (int d = 0; d < 4; ++d) {
                const bool was = p.stick[size_t(d)];
                p.stick[size_t(d)] = was ? v[d] > kStickRelease : v[d] > kStickPress;
                // Only a new press past the threshold counts as use, so slight drift does not
                // bring up the pad's focus.
                if (!was && p.stick[size_t(d)]) s.inUse = true;
            }
            break;
        }
        case Kind::Connect:
            p.connected = true;
            break;
        case Kind::Disconnect:
            // With the pad blank, the Refresh below releases whatever no other pad holds, B's
            // Escape included.
            p = Pad{};
            break;
    }
    Refresh(s);
}

void Push(Event e) {
    // Gamepad has no scene service of its own: Input's service runs BeginFrame, so feeding a pad
    // has to attach that one.
    Input::Attach();
    // Events pile up only while no frame takes them.
    if (S().queue.size() < 1024) S().queue.push_back(e);
}

}  // namespace

PELLORA_STATIC_RESET({ Gamepad::Reset(); });

bool Gamepad::GetButton(PadButton b) {
    if (!ValidButton(b)) return false;
    const Edges& e = S().buttons[size_t(b)];
    return e.held || e.down;
}
bool Gamepad::GetButtonDown(PadButton b) {
    return ValidButton(b) && S().buttons[size_t(b)].down;
}
bool Gamepad::GetButtonUp(PadButton b) {
    return ValidButton(b) && S().buttons[size_t(b)].up;
}
bool Gamepad::AnyFaceButton() {
    return GetButton(PadButton::A) || GetButton(PadButton::B) || GetButton(PadButton::X) ||
           GetButton(PadButton::Y);
}
bool Gamepad::AnyFaceButtonDown() {
    return GetButtonDown(PadButton::A) || GetButtonDown(PadButton::B) ||
           GetButtonDown(PadButton::X) || GetButtonDown(PadButton::Y);
}
int Gamepad::connected() {
    int n = 0;
    for (const Pad& p : S().pads) n += p.connected;
    return n;
}
bool Gamepad::inUse() {
    return S().inUse;
}

void Gamepad::ButtonDown(int pad, PadButton b) {
    Push({Kind::Down, pad, b});
}
void Gamepad::ButtonUp(int pad, PadButton b) {
    Push({Kind::Up, pad, b});
}
void Gamepad::Stick(int pad, float x, float y) {
    Push({Kind::Stick, pad, PadButton::A, x, y});
}
void Gamepad::Connected(int pad) {
    Push({Kind::Connect, pad});
}
void Gamepad::Disconnected(int pad) {
    Push({Kind::Disconnect, pad});
}
void Gamepad::SetBackKey(bool on) {
    S().backKey = on;
}
// Input calls this for a mouse press or a new touch. Queued pad events are applied first, so the
// pointer wins when both are queued for one frame.
void Gamepad::NotInUse() {
    S().inUse = false;
}

void Gamepad::BeginFrame() {
    State& s = S();
    for (Edges& e : s.buttons) e.down = e.up = false;
    // Applying an event may feed Escape to Input's queue but adds nothing to this one, so the walk
    // stays valid.
    for (const Event& e : s.queue) ApplyEvent(s, e);
    s.queue.clear();
}

void Gamepad::Apply(int pad, PadButton b, bool down) {
    // Goes past the queue because the script runs after this frame's BeginFrame has drained it; a
    // queued event would wait a frame.
    ApplyEvent(S(), {down ? Kind::Down : Kind::Up, pad, b});
}
void Gamepad::ApplyStick(int pad, float x, float y) {
    ApplyEvent(S(), {Kind::Stick, pad, PadButton::A, x, y});
}

void Gamepad::Reset() {
    // Also turns the back key on again, its default, and drops events not yet applied.
    S() = State{};
}

}  // namespace platform
