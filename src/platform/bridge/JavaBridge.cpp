#include "platform/bridge/JavaBridge.h"

#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/bridge/AndroidHelperStandIn.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Statics.h"
#include "platform/core/Time.h"

namespace platform {
namespace {

struct InboundCall {
    std::string object, op, text;
    float delay = 0;
    std::optional<double> due;  // set on the main thread when first seen
};

struct State {
    std::mutex mutex;  // guards queue: the Android side calls from its own threads
    std::vector<InboundCall> queue;
    std::map<std::string, JavaBridge::StandInFactory, std::less<>> standIns;
    float videoSeconds = 0;

    State() { RestoreStandIns(); }
    void RestoreStandIns();
};

State& S() {
    static State state;
    return state;
}

std::unique_ptr<AndroidStandIn> MakeHelper() {
    return std::make_unique<AndroidHelperStandIn>();
}

// Leaves just the built-in helper, so a reset drops other registered factories and brings back a
// helper that was removed or replaced.
void State::RestoreStandIns() {
    standIns.clear();
    standIns.emplace(std::string(JavaBridge::kHelperClass), MakeHelper);
}

// Drains the queue at the start of every frame, before any component runs.
class JavaBridgeService : public SceneService {
  public:
    void BeginFrame() override { JavaBridge::DeliverDue(Time::realtimeSinceStartup()); }
};

void Deliver(const InboundCall& call) {
    GameObject* target = GameObject::Find(call.object);
    if (!target) {
        Debug::LogError("JavaBridge: no scene object " + call.object + " to receive " + call.op);
        return;
    }
    target->SendMessage(call.op, call.text);
}

}  // namespace

PELLORA_STATIC_RESET({ JavaBridge::Reset(); });

void JavaBridge::Reset() {
    State& s = S();
    {
        std::lock_guard lock(s.mutex);
        s.queue.clear();
    }
    s.RestoreStandIns();
    s.videoSeconds = 0;
}

void JavaBridge::RegisterStandIn(std::string className, StandInFactory factory) {
    State& s = S();
    // An empty factory removes the class, and MakeStandIn then returns null for it.
    if (!factory) {
        s.standIns.erase(className);
        return;
    }
    s.standIns.insert_or_assign(std::move(className), std::move(factory));
}

std::unique_ptr<AndroidStandIn> JavaBridge::MakeStandIn(std::string_view className) {
    State& s = S();
    auto it = s.standIns.find(className);
    if (it == s.standIns.end()) return nullptr;
    return it->second();
}

void JavaBridge::SendToScene(std::string objectName, std::string op, std::string text,
                             float delaySeconds) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // A negative or NaN delay fails the comparison and becomes 0.
    s.queue.push_back({std::move(objectName), std::move(op), std::move(text),
                       delaySeconds > 0 ? delaySeconds : 0, std::nullopt});
}

void JavaBridge::Attach(Scene& scene) {
    scene.Service<JavaBridgeService>();
}

void JavaBridge::DeliverDue(double now) {
    State& s = S();
    // Due calls keep their queue order here. One that a receiver queues during delivery waits for
    // the next pass.
    std::vector<InboundCall> due;
    {
        std::lock_guard lock(s.mutex);
        for (auto it = s.queue.begin(); it != s.queue.end();) {
            // The delay runs from the first pass that sees the call, not from when it was queued:
            // 2 seconds first seen at 10.0 fall due at 12.0, while a delay of 0 is due in this
            // same pass.
            if (!it->due) it->due = now + it->delay;
            if (*it->due <= now) {
                due.push_back(std::move(*it));
                it = s.queue.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Outside the lock: a receiver may well queue the next call.
    for (const InboundCall& call : due) SafeCall([&] { Deliver(call); });
}

size_t JavaBridge::PendingCount() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.queue.size();
}

void JavaBridge::SetSimulatedVideoSeconds(float seconds) {
    S().videoSeconds = seconds > 0 ? seconds : 0;
}
float JavaBridge::SimulatedVideoSeconds() {
    return S().videoSeconds;
}

// Goes by the requested delay, not the time left, and counts any delayed call still queued,
// whoever sent it. With a simulated length of 0 a reward has no delay and does not count.
bool JavaBridge::VideoShowing() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    for (const InboundCall& call : s.queue)
        if (call.delay > 0) return true;
    return false;
}

}  // namespace platform
