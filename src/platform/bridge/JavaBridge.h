#pragma once
// Both directions between the game and the Android side of the app. Outbound,
// AndroidJavaObject makes Java objects and calls their methods; off Android a
// registered stand-in answers instead. Inbound, the Android side names a scene
// object, an operation and one text: those calls may come from any thread and
// are queued, then delivered on the main thread at the start of a frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Scene;

// The Android side of one Java class, as seen from desktop builds and tests.
class AndroidStandIn {
  public:
    virtual ~AndroidStandIn() = default;
    // Throws AndroidJavaException for a method the class does not have.
    virtual void Call(std::string_view method, std::string_view text) = 0;
};

class JavaBridge {
  public:
    using StandInFactory = std::function<std::unique_ptr<AndroidStandIn>()>;

    // The Android helper's class name, a build setting.
    static constexpr std::string_view kHelperClass = PELLORA_ANDROID_HELPER_CLASS;
    // What a simulated video lasts in a window; headless it answers at once.
    static constexpr float kWindowVideoSeconds = 3.0f;

    // Stand-ins by class name. The helper class has the logging stand-in until
    // another is registered; an empty factory removes the entry.
    static void RegisterStandIn(std::string className, StandInFactory factory);
    static std::unique_ptr<AndroidStandIn> MakeStandIn(std::string_view className);

    // The Android side calls op(text) on the scene object named objectName.
    // Any thread; delivered after delaySeconds of real time, at a frame start.
    static void SendToScene(std::string objectName, std::string op, std::string text,
                            float delaySeconds = 0);

    // Makes sure the scene delivers the queue (a frame-start hook).
    static void Attach(Scene& scene);
    // Delivers every queued call that is due at realtime now. Main thread.
    static void DeliverDue(double now);
    // Calls waiting in the queue, delivered or not yet due.
    static size_t PendingCount();

    // The stand-in's rewarded video: its length, and whether one is showing,
    // so the window can draw it.
    static void SetSimulatedVideoSeconds(float seconds);
    static float SimulatedVideoSeconds();
    static bool VideoShowing();

    static void Reset();
};

}  // namespace platform
