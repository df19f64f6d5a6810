#pragma once
// Scene objects: a name, an active flag, a layer, a transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace platform {

class Scene;

class GameObject : public Object {
  public:
    // Creates an active object at the world origin in the current scene.
    static GameObject* Create(std::string name = "GameObject");
    // The first active object with that name in the current scene.
    static GameObject* Find(std::string_view name);

    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // "name (GameObject)", the engine's text form of an object.
    std::string ToString() const { return name_ + " (GameObject)"; }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool isDestroying() const { return destroying_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
        return nullptr;
    }
    // This object first, then its children depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* ch : transform_.children())
            if (T* t = ch->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
        for (Transform* ch : transform_.children())
            ch->gameObject().GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Changes whenever a component comes or goes on this object or under it,
    // or an object is attached or detached below it: what was gathered from
    // the subtree holds while it stands.
    uint64_t subtreeStamp() const { return subtreeStamp_; }

    // Calls the named operation on every component of this object that has it.
    // Logs an error when none has it. Nothing happens on an inactive object.
    bool SendMessage(std::string_view op);
    bool SendMessage(std::string_view op, std::string_view text);

  private:
    friend class Scene;
    friend class Transform;
    // Restamps this object and every one above it.
    void SubtreeChanged();
    static inline uint64_t s_structureClock = 0;
    uint64_t subtreeStamp_ = 0;
    GameObject(Scene* scene, std::string name);
    // A destroyed object's storage made into a fresh, empty object: new
    // identities, default state; its lists keep their capacity.
    void Recycle(std::string name);
    void Attach(std::unique_ptr<Component> c);
    // Recomputes active-in-hierarchy for this subtree and runs enable/disable.
    void RefreshActiveInHierarchy();
    void OnBecameActive();
    void OnBecameInactive();

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    uint32_t sceneIndex_ = 0;  // place in the scene's table of objects
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace platform
