/*
 * Implements a scene's object storage, cloning, two-stage destruction, delayed calls and the frame
 * step that drives them. Creation and cloning append to index-addressed tables, and enabling a
 * component files it under its order number in the phase lists that Step walks. Destroy only marks
 * and queues; FlushDestroyed at the end of Step does the real work, and emptied slots stay as
 * nulls until CloseGaps. Destroyed objects are kept as spares, which later creations take before
 * allocating. Hooks and component callbacks run through SafeCall, so an error in one does not end
 * the frame.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {

// The size is read again on each turn, so a service made during a hook still gets its call in the
// same pass. The pointer is fetched before the call because the vector may reallocate meanwhile,
// while the service itself stays where it is.
template <class F>
void Scene::ForEachService(F&& f) {
    for (size_t i = 0; i < services_.size(); ++i) {
        SceneService* s = services_[i].second.get();
        SafeCall([&] { f(*s); });
    }
}

namespace {
Scene* g_current = nullptr;
}

// Scenes form a chain through previous_: the new one becomes current and remembers the one before,
// which its destructor puts back.
Scene::Scene() : previous_(g_current) {
    objects_.reserve(1024);
    // Both spare lists get their full capacity here. Pushes stop at the same limits, so retiring
    // an object never makes these lists grow.
    spare_.reserve(kMaxSpare);
    spareParents_.reserve(kMaxSpareParents);
    components_.reserve(2048);
    destroyQueue_.reserve(256);
    componentDestroyQueue_.reserve(64);
    invokes_.reserve(64);
    dueInvokes_.reserve(64);
    g_current = this;
}

Scene::~Scene() {
    // From here on DestroyNow frees objects instead of keeping them as spares.
    tearingDown_ = true;
    routines_.StopAll();
    // Roots first; each takes its subtree with it and runs its components' ends.
    for (auto& o : objects_)
        if (o && !o->transform().parent() && !o->destroying_) MarkDestroying(o.get());
    // All trees are marked before the first one goes, so an OnDestroy that looks at another tree
    // already finds it marked. DestroyNow empties slots without erasing them, hence the null test.
    for (auto& o : objects_)
        if (o && !o->transform().parent()) DestroyNow(o.get());
    objects_.clear();
    components_.clear();
    objectHoles_ = componentHoles_ = 0;
    starting_.Clear();
    updating_.Clear();
    lateUpdating_.Clear();
    services_.clear();
    // Only the current scene hands back its place. With A made before B, destroying B makes A
    // current again.
    if (g_current == this) g_current = previous_;
}

Scene* Scene::Current() {
    return g_current;
}

// Takes the last spare, or allocates when there is none. Either way the object goes to the end of
// objects_, which keeps the table in creation order, and learns its index there for DestroyNow.
GameObject* Scene::Reuse(std::vector<std::unique_ptr<GameObject>>& from, std::string name) {
    if (from.empty()) {
        objects_.push_back(std::unique_ptr<GameObject>(new GameObject(this, std::move(name))));
    } else {
        objects_.push_back(std::move(from.back()));
        from.pop_back();
        objects_.back()->Recycle(std::move(name));
    }
    GameObject* o = objects_.back().get();
    o->sceneIndex_ = uint32_t(objects_.size() - 1);
    return o;
}

GameObject* Scene::CreateObject(std::string name) {
    return Reuse(spare_, std::move(name));
}

// Puts new objects into the same retired state as DestroyNow does, so that Reuse can recycle them
// alike. Stops early once the list holds kMaxSpareParents.
void Scene::StockParents(size_t count, size_t children) {
    while (count-- > 0 && spareParents_.size() < kMaxSpareParents) {
        auto o = std::unique_ptr<GameObject>(new GameObject(this, std::string()));
        o->Retire();
        o->transform_.Retire();
        o->transform_.ReserveChildren(children);
        spareParents_.push_back(std::move(o));
    }
}

// Falls back to an ordinary spare when no roomy one is left; ReserveChildren then makes up the
// missing room.
GameObject* Scene::CreateParent(std::string name, size_t children) {
    GameObject* o = Reuse(spareParents_.empty() ? spare_ : spareParents_, std::move(name));
    o->transform_.ReserveChildren(children);
    return o;
}

// Copies one object and then, recursively, its children. The map collects old and new pairs over
// the whole tree, and made collects the new components, because references can only be remapped
// once every copy exists.
GameObject* Scene::CloneTree(const GameObject& src, Transform* parent, CloneMap& map,
                             std::vector<Component*>& made) {
    GameObject* o = CreateObject(src.name_);
    o->activeSelf_ = src.activeSelf_;
    o->activeInHierarchy_ = false;  // switched on by the caller, after remapping
    o->layer_ = src.layer_;
    o->tag_ = src.tag_;
    o->transform_.localPosition_ = src.transform_.localPosition_;
    o->transform_.localRotation_ = src.transform_.localRotation_;
    o->transform_.localScale_ = src.transform_.localScale_;
    if (parent) {
        o->transform_.parent_ = parent;
        parent->children_.push_back(&o->transform_);
    }
    o->transform_.Touch();  // set behind the setters' backs
    o->SubtreeChanged();
    map.Add(&src, o);
    map.Add(&src.transform_, &o->transform_);
    for (auto& c : src.components_) {
        if (c->destroying_) continue;
        std::unique_ptr<Component> copy = c->Clone();
        copy->owner_ = o;
        map.Add(c.get(), copy.get());
        made.push_back(copy.get());
        // Registering gives the copy its own order number and table slot. The table's raw pointer
        // stays valid when the unique_ptr moves on the next line.
        Register(copy.get());
        o->components_.push_back(std::move(copy));
    }
    for (Transform* ch : src.transform_.children_)
        CloneTree(ch->gameObject(), &o->transform_, map, made);
    return o;
}

GameObject* Scene::Instantiate(const GameObject& original, Transform* parent,
                               bool worldPositionStays) {
    CloneMap map;
    std::vector<Component*> made;
    // Copied without a parent at first: if parent lies inside original's own subtree, attaching
    // now would change a child list that CloneTree is still walking.
    GameObject* root = CloneTree(original, nullptr, map, made);
    // Start from the original's place in the world, then attach.
    const Transform& t = original.transform_;
    root->transform_.localPosition_ = t.position();
    root->transform_.localRotation_ = t.rotation();
    root->transform_.localScale_ = t.lossyScale();
    // Example without rotation or scale: the original has local x 1 under a parent at 10, so the
    // copy starts at 11. Under a new parent at 5 it stays at 11 with worldPositionStays; otherwise
    // it takes local x 1 and stands at 6.
    if (parent) {
        if (worldPositionStays) {
            root->transform_.SetParent(parent, true);
        } else {
            root->transform_.parent_ = parent;
            parent->children_.push_back(&root->transform_);
            root->transform_.localPosition_ = t.localPosition_;
            root->transform_.localRotation_ = t.localRotation_;
            root->transform_.localScale_ = t.localScale_;
        }
    }
    root->transform_.Touch();  // with its copied subtree
    root->SubtreeChanged();
    // Runs after the whole tree is copied, so a component can find the copy of any object or
    // component in it, whatever the order they were made in.
    for (Component* c : made) SafeCall([&] { c->Remap(map); });
    root->activeInHierarchy_ = false;
    root->RefreshActiveInHierarchy();
    return root;
}

// Position and rotation are world values even with a parent: the copy is placed while it has none,
// then attached keeping its place in the world.
GameObject* Scene::Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                               Transform* parent) {
    GameObject* o = Instantiate(original, nullptr, false);
    o->transform_.setPosition(position);
    o->transform_.setRotation(rotation);
    if (parent) o->transform_.SetParent(parent, true);
    return o;
}

// Marks the subtree at once, so Find and ForEachObject skip it for the rest of the frame although
// it still exists.
void Scene::MarkDestroying(GameObject* o) {
    o->destroying_ = true;
    for (Transform* c : o->transform_.children_) MarkDestroying(&c->gameObject());
}

// The mark also keeps duplicates out of the queue: a second call, or one for a child of a marked
// object, returns here.
void Scene::Destroy(GameObject* object) {
    if (!object || object->destroying_) return;
    MarkDestroying(object);
    destroyQueue_.emplace_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component || component->destroying_) return;
    component->destroying_ = true;
    componentDestroyQueue_.push_back(component);
}

void Scene::DestroyImmediate(GameObject* object) {
    if (!object) return;
    if (!object->destroying_) MarkDestroying(object);
    DestroyNow(object);  // its place in the destroy queue reads as empty now
    CloseGaps();
}

// A component enabled again after its Start skips starting_. One not yet started still joins the
// update lists at once, so Step has to test started_ before calling it.
void Scene::JoinPhases(Component* c) {
    if (!c->started_) starting_.Add(c->order_, c);
    const uint8_t phases = c->phases();
    if (phases & Component::kUpdatePhase) updating_.Add(c->order_, c);
    if (phases & Component::kLateUpdatePhase) lateUpdating_.Add(c->order_, c);
}

void Scene::LeavePhases(Component* c) {
    starting_.Remove(c->order_);
    updating_.Remove(c->order_);
    lateUpdating_.Remove(c->order_);
}

// Each ending callback pairs with an earlier one: OnDisable runs only after OnEnable, OnDestroy
// only after the component awoke. Its routines and delayed calls are dropped between the two.
void Scene::FinishComponent(Component* c) {
    if (c->onEnableCalled_) {
        c->MarkEnabled(false);
        SafeCall([&] { c->OnDisable(); });
    }
    routines_.StopAllOf(c);
    CancelInvoke(c, {});
    if (c->awoken_) SafeCall([&] { c->OnDestroy(); });
    if (c->sceneIndex_ < components_.size() && components_[c->sceneIndex_] == c) {
        // The slot is nulled rather than erased, so the other components' indexes stay right.
        components_[c->sceneIndex_] = nullptr;
        ++componentHoles_;
    }
}

// Destroys an object with its subtree, depth first. The loop over the children ends because each
// child detaches itself from its parent before its own call returns.
void Scene::DestroyNow(GameObject* o) {
    // Children first, so that a parent's OnDestroy sees no half-gone children.
    while (!o->transform_.children_.empty())
        DestroyNow(&o->transform_.children_.back()->gameObject());
    o->activeInHierarchy_ = false;
    for (auto& c : o->components_) {
        c->destroying_ = true;
        FinishComponent(c.get());
    }
    o->components_.clear();
    o->SubtreeChanged();
    o->transform_.DetachFromParent();
    std::unique_ptr<GameObject>& slot = objects_[o->sceneIndex_];
    ++objectHoles_;
    // Judged by capacity, since the children themselves are gone by now. Room for 64 or more sends
    // the object to spareParents_, less to spare_; when that list is full the object is freed.
    const bool parent = o->transform_.children_.capacity() >= kParentRoom;
    auto& spares = parent ? spareParents_ : spare_;
    if (!tearingDown_ && spares.size() < (parent ? kMaxSpareParents : kMaxSpare)) {
        // Nothing may reach it any more: its handles read as empty now.
        o->Retire();
        o->transform_.Retire();
        spares.push_back(std::move(slot));
    }
    slot.reset();
}

void Scene::FlushDestroyed() {
    if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;
    // Destroying can queue more destroys (OnDestroy code): drain until quiet.
    while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
        // Components go before objects because this queue holds raw pointers, which would dangle
        // once DestroyNow had freed the owner's components.
        while (!componentDestroyQueue_.empty()) {
            Component* c = componentDestroyQueue_.back();
            componentDestroyQueue_.pop_back();
            GameObject* o = c->owner_;
            if (o->destroying_) continue;  // goes with its object
            FinishComponent(c);
            std::erase_if(o->components_,
                          [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
            o->SubtreeChanged();
        }
        while (!destroyQueue_.empty()) {
            // Empty when already gone with a destroyed ancestor.
            GameObject* o = destroyQueue_.back().get();
            destroyQueue_.pop_back();
            if (o) DestroyNow(o);
        }
    }
    CloseGaps();
}

void Scene::CloseGaps() {
    // With 100 slots, 50 gaps are left alone (100 > 100 fails) and 51 close them. Erasing keeps
    // the remaining order, so creation order survives, but every stored index must be renewed.
    if (objectHoles_ * 2 > objects_.size()) {
        std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o; });
        for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->sceneIndex_ = uint32_t(i);
        objectHoles_ = 0;
    }
    if (componentHoles_ * 2 > components_.size()) {
        std::erase(components_, nullptr);
        for (size_t i = 0; i < components_.size(); ++i) components_[i]->sceneIndex_ = uint32_t(i);
        componentHoles_ = 0;
    }
}

// A linear search that returns the earliest created match, or nullptr. Inactive objects are passed
// over.
GameObject* Scene::Find(std::string_view name) const {
    for (auto& o : objects_)
        if (o && o->activeInHierarchy_ && !o->destroying_ && o->name_ == name) return o.get();
    return nullptr;
}

void Scene::ForEachObject(const std::function<void(const GameObject&)>& f) const {
    for (auto& o : objects_)
        if (o && !o->destroying_) f(*o);
}

// Stores the target twice: the Ref tells whether the component still exists when the call is due,
// the raw pointer serves only for comparing in CancelInvoke and IsInvoking.
void Scene::AddInvoke(Component* c, std::string_view op, float seconds) {
    invokes_.push_back({Ref<Component>(c), c, std::string(op), Time::timeAsDouble() + seconds});
}

void Scene::CancelInvoke(const Component* c, std::string_view op) {
    std::erase_if(invokes_,
                  [&](const PendingInvoke& p) { return p.raw == c && (op.empty() || p.op == op); });
}

bool Scene::IsInvoking(const Component* c, std::string_view op) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const PendingInvoke& p) {
        return p.raw == c && (op.empty() || p.op == op);
    });
}

// Moves the due calls out before running any, because the called code may add or cancel invokes
// and so change invokes_. A call added meanwhile waits for the next pass, even with zero delay.
// Due calls run in the order they were added, not by due time.
void Scene::RunInvokes() {
    if (invokes_.empty()) return;
    const double now = Time::timeAsDouble();
    dueInvokes_.clear();
    for (auto it = invokes_.begin(); it != invokes_.end();) {
        if (it->due <= now) {
            dueInvokes_.push_back(std::move(*it));
            it = invokes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& p : dueInvokes_) {
        Component* c = p.target.get();
        // An earlier call in this pass may have destroyed the target.
        if (!c || c->destroying_) continue;
        bool handled = false;
        SafeCall([&] { handled = c->Call(p.op); });
        if (!handled)
            Debug::LogError("Invoke " + p.op + " has no receiver on " + c->gameObject().name());
    }
    dueInvokes_.clear();
}

void Scene::Step(float unscaledStep, bool render) {
    // 1. time
    Time::Advance(unscaledStep);
    // 2. input
    ForEachService([](SceneService& s) { s.BeginFrame(); });
    // 3. physics and its notices
    ForEachService([](SceneService& s) { s.PhysicsStep(Time::deltaTime()); });
    // 4. Start, then Update, over the components present now
    const uint64_t present = nextOrder_;
    // One limit serves all three walks below. If it is 50, a component created during them gets
    // order 50 or higher and has its first Start in a later frame.
    starting_.ForEach(present, [this](Component* c) {
        if (c->started_ || !c->isActiveAndEnabled()) return;
        // Set before the call, so a Start that throws is logged and not tried again; the component
        // then updates like any other.
        c->started_ = true;
        starting_.Remove(c->order_);
        SafeCall([&] { c->Start(); });
    });
    updating_.ForEach(present, [](Component* c) {
        // A component enabled after its turn in the Start walk is already in this list. Testing
        // started_ holds its Update back until Start has run.
        if (c->started_ && c->isActiveAndEnabled()) SafeCall([&] { c->Update(); });
    });
    // 5. after all movement
    lateUpdating_.ForEach(present, [](Component* c) {
        if (c->started_ && c->isActiveAndEnabled()) SafeCall([&] { c->LateUpdate(); });
    });
    // 6. routines and delayed calls
    routines_.ResumeTimed();
    RunInvokes();
    // 7. render
    if (render) Render();
    // 8. end of frame
    routines_.ResumeEndOfFrame();
    // 9. destroyed objects go
    ForEachService([](SceneService& s) { s.EndFrame(); });
    FlushDestroyed();
}

// Three separate passes: every service has had BeforeRender before the first one draws, and
// AfterRender waits until all have drawn.
void Scene::Render() {
    ForEachService([](SceneService& s) { s.BeforeRender(); });
    ForEachService([](SceneService& s) { s.Render(); });
    ForEachService([](SceneService& s) { s.AfterRender(); });
}

void Scene::StepFrames(int frames, float step) {
    for (int i = 0; i < frames; ++i) Step(step);
}

// Walks by index up to the count at the start, since a callback may add components and make the
// table reallocate. Those added on the way are not told.
void Scene::SendApplicationPause(bool paused) {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = components_[i]; c && c->isActiveAndEnabled())
            SafeCall([&] { c->OnApplicationPause(paused); });
}

void Scene::SendApplicationFocus(bool focused) {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = components_[i]; c && c->isActiveAndEnabled())
            SafeCall([&] { c->OnApplicationFocus(focused); });
}

// Needs an existing scene. The copy goes into the current one, even if the original belongs to
// another.
GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    return Scene::Current()->Instantiate(original, parent, worldPositionStays);
}
GameObject* Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                        Transform* parent) {
    return Scene::Current()->Instantiate(original, position, rotation, parent);
}
// Unlike Instantiate, this goes to the object's own scene, whichever is current, and ignores null.
void Destroy(GameObject* object) {
    if (object) object->scene().Destroy(object);
}
void Destroy(Component* component) {
    if (component) component->gameObject().scene().Destroy(component);
}

}  // namespace platform
