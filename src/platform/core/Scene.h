#pragma once
// The scene owns every object and runs the frame loop. One frame, in order:
//   1. time advances
//   2. input of this frame                     (services: BeginFrame)
//   3. physics step, then its contact notices  (services: PhysicsStep)
//   4. Start of new components, then Update of every active component
//   5. LateUpdate, the step after all movement
//   6. routines waiting a frame or a time resume; due delayed calls run
//   7. render                 (services: BeforeRender, Render, AfterRender)
//   8. routines waiting for the end of the frame resume
//   9. destroyed objects go                    (services: EndFrame first)
// Each step walks the components present when it began, in creation order,
// and of those only the active ones with work in that step: a frame costs what
// runs, not how many objects there are.
// A display frame may run several steps and draw only in the last one, or
// draw without a step when the display is faster than the steps.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/PhaseList.h"
#include "platform/core/Routine.h"

namespace platform {

// An engine facility that lives with a scene and takes part in the frame.
class SceneService {
  public:
    virtual ~SceneService() = default;
    virtual void BeginFrame() {}
    virtual void PhysicsStep(float /*scaledDelta*/) {}
    // Around the drawing: a service may show objects where they are drawn
    // (between two steps) and put them back after.
    virtual void BeforeRender() {}
    virtual void Render() {}
    virtual void AfterRender() {}
    virtual void EndFrame() {}
};

class Scene {
  public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene being played (the last one made that still exists).
    static Scene* Current();

    GameObject* CreateObject(std::string name = "GameObject");
    // An object that will hold about that many children, made where possible
    // from the storage of one that held as many, so its child list need not grow.
    GameObject* CreateParent(std::string name, size_t children);
    // Storage for count such objects made ahead, outside any frame.
    void StockParents(size_t count, size_t children);
    // Copies original with its subtree and components. The copy starts at the
    // original's world position unless placed; under parent it keeps that world
    // position when worldPositionStays, else the original's local values.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                            bool worldPositionStays = false);
    GameObject* Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                            Transform* parent = nullptr);
    // Destroyed at the end of the frame, with its subtree.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // At once: for set-up and tear-down code, never from inside a frame step.
    void DestroyImmediate(GameObject* object);

    GameObject* Find(std::string_view name) const;
    template <class T>
    T* FindObjectOfType() const {
        for (Component* c : components_)
            if (c && !c->destroying_ && c->owner_->activeInHierarchy())
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    size_t objectCount() const { return objects_.size() - objectHoles_; }
    // Every object not being destroyed, active or not: for checks over a whole scene.
    void ForEachObject(const std::function<void(const GameObject&)>& f) const;

    // One frame with an unscaled step in seconds; phase 7 only when render.
    void Step(float unscaledStep, bool render = true);
    // Phase 7 alone: draws the latest state again, no time passes.
    void Render();
    // Steps frames of 1/60 s.
    void StepFrames(int frames, float step = 1.0f / 60.0f);

    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);

    RoutineScheduler& routines() { return routines_; }

    // A facility of this scene, made on first use.
    template <class S>
    S& Service() {
        static const char key = 0;
        for (auto& [k, s] : services_)
            if (k == &key) return static_cast<S&>(*s);
        auto made = std::make_unique<S>();
        S& ref = *made;
        services_.emplace_back(&key, std::move(made));
        return ref;
    }

    // Delayed calls by name (Component::Invoke).
    void AddInvoke(Component* c, std::string_view op, float seconds);
    void CancelInvoke(const Component* c, std::string_view op);  // empty op: all of c
    bool IsInvoking(const Component* c, std::string_view op) const;

  private:
    friend class GameObject;
    friend class Component;
    void Register(Component* c) {
        c->order_ = nextOrder_++;
        c->sceneIndex_ = uint32_t(components_.size());
        components_.push_back(c);
    }
    // A component's OnEnable or OnDisable: it starts or stops taking part in the steps.
    void JoinPhases(Component* c);
    void LeavePhases(Component* c);
    GameObject* CloneTree(const GameObject& src, Transform* parent, CloneMap& map,
                          std::vector<Component*>& made);
    void MarkDestroying(GameObject* o);
    void DestroyNow(GameObject* o);
    void FinishComponent(Component* c);
    void FlushDestroyed();
    // Closes the gaps destroyed objects and components left in the tables, once
    // they are half gaps: every destroy pays a share of it, whatever the
    // scene holds. Only where nothing walks the tables.
    void CloseGaps();
    void RunInvokes();

    struct PendingInvoke {
        Ref<Component> target;
        const Component* raw;
        std::string op;
        double due;
    };

    // Objects and components in creation order, each knowing its place, so
    // that one goes without a search; nullptr where one went, until CloseGaps.
    std::vector<std::unique_ptr<GameObject>> objects_;
    size_t objectHoles_ = 0;
    // Storage of destroyed objects, reused by CreateObject: a run builds and
    // clears course stretches all the time, and must not allocate for them.
    std::vector<std::unique_ptr<GameObject>> spare_;
    static constexpr size_t kMaxSpare = 4096;
    // Those whose child list had room for kParentRoom or more: kept apart,
    // for CreateParent only.
    std::vector<std::unique_ptr<GameObject>> spareParents_;
    static constexpr size_t kParentRoom = 64;
    static constexpr size_t kMaxSpareParents = 256;
    GameObject* Reuse(std::vector<std::unique_ptr<GameObject>>& from, std::string name);
    std::vector<Component*> components_;
    size_t componentHoles_ = 0;
    uint64_t nextOrder_ = 1;
    // Enabled components not started yet; those with an Update; with a LateUpdate.
    PhaseList starting_, updating_, lateUpdating_;
    // By reference: one may go with its parent before its turn comes.
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<PendingInvoke> invokes_;
    std::vector<PendingInvoke> dueInvokes_;
    std::vector<std::pair<const void*, std::unique_ptr<SceneService>>> services_;
    // By index: a service may make another one during its hook.
    template <class F>
    void ForEachService(F&& f);
    RoutineScheduler routines_;
    Scene* previous_ = nullptr;
    bool tearingDown_ = false;
};

// Shorthands on the current scene, as game code writes them.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                        bool worldPositionStays = false);
GameObject* Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                        Transform* parent = nullptr);
void Destroy(GameObject* object);
void Destroy(Component* component);

// Runs a call from the engine into game code: an escaping error is written to
// the error log and the frame goes on.
template <class F>
void SafeCall(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogError(e.what());
    } catch (...) {
        Debug::LogError("unknown error in a game callback");
    }
}

}  // namespace platform
