/*
 * Turns SDL's game controller events into Gamepad calls. One function-local state object maps each
 * open controller's SDL instance id to its pointer, its pad slot and its last left-stick values.
 * Handle drives it: the first event tries Start, device events open and close controllers and fill
 * or empty the maps, and button and axis events look up the slot and pass on to Gamepad. Stop
 * closes what is open and puts the state back to its beginning.
 */
#include "platform/input/SdlGamepads.h"

#include <SDL.h>

#include <string>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/input/Gamepad.h"

namespace platform {
namespace {

struct Open {
    // Owns the open controllers: each is closed on removal or in Stop. byId and slot gain and lose
    // their entries together, so a pad found in one is in the other.
    std::unordered_map<SDL_JoystickID, SDL_GameController*> byId;
    std::unordered_map<SDL_JoystickID, int> slot;
    std::unordered_map<SDL_JoystickID, float> x, y;
    bool started = false;
    bool tried = false;
};

Open& O() {
    static Open o;
    return o;
}

// The lowest slot no open pad holds, so a freed number goes to the next pad; -1 when all are
// taken.
int FreeSlot() {
    for (int i = 0; i < Gamepad::kMaxPads; ++i) {
        bool used = false;
        for (auto& [id, s] : O().slot) used = used || s == i;
        if (!used) return i;
    }
    return -1;
}

// Writes out only for a button it knows; on false the caller must not read it.
bool ButtonFromSdl(uint8_t b, PadButton& out) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            out = PadButton::A;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
            out = PadButton::B;
            return true;
        case SDL_CONTROLLER_BUTTON_X:
            out = PadButton::X;
            return true;
        case SDL_CONTROLLER_BUTTON_Y:
            out = PadButton::Y;
            return true;
        case SDL_CONTROLLER_BUTTON_BACK:
            out = PadButton::Back;
            return true;
        case SDL_CONTROLLER_BUTTON_START:
            out = PadButton::Start;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            out = PadButton::LeftShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            out = PadButton::RightShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            out = PadButton::DPadUp;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            out = PadButton::DPadDown;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            out = PadButton::DPadLeft;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            out = PadButton::DPadRight;
            return true;
        default:
            return false;
    }
}

}  // namespace

bool SdlGamepads::Start() {
    // SDL counts subsystem inits, so only one may go through for the single quit in Stop.
    if (O().started) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Debug::Log(std::string("no game controllers: ") + SDL_GetError());
        return false;
    }
    O().started = true;
    SDL_GameControllerEventState(SDL_ENABLE);
    return true;
}

void SdlGamepads::Stop() {
    if (!O().started) return;
    for (auto& [id, c] : O().byId) SDL_GameControllerClose(c);
    // Drops the closed pointers and clears tried, so a later event to Handle starts the subsystem
    // again.
    O() = Open{};
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlGamepads::Handle(const SDL_Event& e) {
    // Started with the window's first event; SDL then reports the pads already in.
    if (!O().tried) {
        // Set before the attempt, so a failed Start is not repeated on every event.
        O().tried = true;
        Start();
    }
    if (!O().started) return false;
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // which is a device index here; later events carry the instance id.
            SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
            if (!c) return true;
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            if (O().byId.count(id)) {
                SDL_GameControllerClose(c);  // reported twice: once is enough
                return true;
            }
            const int slot = FreeSlot();
            if (slot < 0) {
                SDL_GameControllerClose(c);
                return true;
            }
            O().byId[id] = c;
            O().slot[id] = slot;
            Debug::Log(std::string("controller connected: ") + SDL_GameControllerName(c));
            Gamepad::Connected(slot);
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            const SDL_JoystickID id = e.cdevice.which;
            if (auto it = O().byId.find(id); it != O().byId.end()) {
                // Gamepad needs the slot number, so this comes before the maps are cleared.
                Gamepad::Disconnected(O().slot[id]);
                SDL_GameControllerClose(it->second);
                O().byId.erase(it);
                O().slot.erase(id);
                O().x.erase(id);
                O().y.erase(id);
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto it = O().slot.find(e.cbutton.which);
            PadButton b;
            // A button outside the table is still a controller's event, so it is swallowed with
            // true.
            if (it == O().slot.end() || !ButtonFromSdl(e.cbutton.button, b)) return true;
            if (e.type == SDL_CONTROLLERBUTTONDOWN)
                Gamepad::ButtonDown(it->second, b);
            else
                Gamepad::ButtonUp(it->second, b);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto it = O().slot.find(e.caxis.which);
            if (it == O().slot.end()) return true;
            // A full push right, 32767, becomes 1 and 16384 about 0.5.
            const float v = float(e.caxis.value) / 32767.0f;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                O().x[e.caxis.which] = v;
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                O().y[e.caxis.which] = -v;  // SDL's y points down
            else
                return true;
            // SDL reports one axis per event, while Stick takes both: the other comes from its
            // last report, or is 0 if there was none, as the map's [] inserts it.
            Gamepad::Stick(it->second, O().x[e.caxis.which], O().y[e.caxis.which]);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace platform
