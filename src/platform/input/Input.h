#pragma once
// The input of one frame. Events fed by the window (from SDL) or by a script
// are queued and applied when the frame's input phase begins, so every
// component sees the same state for the whole frame. Button and key edges last
// one frame; a press and a release inside one frame give both edges, and the
// button reads as held in that frame so that a quick tap is never lost.
//
// Pointer positions are screen pixels with the origin at the bottom-left. The
// primary pointer is mouse button 0 or the first finger down.
#include <cstdint>

#include "platform/core/Mathf.h"
#include "platform/input/InputEvent.h"
#include "platform/input/KeyCode.h"

namespace platform {

class InputScript;

class Input {
  public:
    // Queries, valid for the current frame.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vec3 mousePosition();
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    // Fingers on the screen this frame, those lifted in it included.
    static int touchCount();

    // Feed: the mouse (button 0 is the primary pointer).
    static void PointerDown(float x, float y);
    static void PointerUp(float x, float y);
    static void PointerMove(float x, float y);
    static void MouseButtonDown(int button, float x, float y);
    static void MouseButtonUp(int button, float x, float y);
    // Feed: fingers by id; the first finger down drives the primary pointer.
    static void TouchDown(int64_t id, float x, float y);
    static void TouchUp(int64_t id, float x, float y);
    static void TouchMove(int64_t id, float x, float y);
    // Feed: keys. A key already held gives no second edge.
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    // Releases everything held, as when the app loses focus.
    static void ReleaseAll();
    // Any of the above as one event (a replay feeds its events so).
    static void Feed(const InputEvent& e);
    // Told of each fed event as its frame applies it (script events are not
    // input from outside and are not told); nullptr stops it.
    static void SetRecorder(InputRecorder* recorder);

    // Plays a script from the next frame on, replacing any playing one.
    static void Play(const InputScript& script);
    static void StopScript();

    // Makes the current scene run the input phase (done by every feed).
    static void Attach();

    // The frame's input phase: script events of this frame, then queued events.
    static void BeginFrame();
    static void Reset();

    static constexpr int kMouseButtons = 3;
};

}  // namespace platform
