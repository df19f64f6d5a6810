/*
 * Collects one line of text for each operation name that no component would receive, first for
 * names held inside the scene and then for names sent from outside. For each object, Checker lets
 * the components report their bindings through Sends, then looks through the animation clips they
 * hold. Both routes, and the inbound names after them, ask Received, so all share one idea of a
 * receiver. Nothing is sent or changed.
 */
#include "support/BoundNames.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace testing_support {

namespace {

using platform::GameObject;

// Each step puts the slash in front first and the parent's name before it, so C under B under A
// grows from "C" to "B/C" to "A/B/C".
std::string PathOf(const GameObject& o) {
    std::string path = o.name();
    for (const platform::Transform* t = o.transform().parent(); t; t = t->parent())
        path.insert(0, 1, '/').insert(0, t->gameObject().name());
    return path;
}

bool Received(const GameObject& o, std::string_view op, bool withText) {
    for (const auto& c : o.components())
        if (!c->isDestroying() && c->Receives(op, withText)) return true;
    return false;
}

class Checker : public platform::BindingVisitor {
  public:
    explicit Checker(std::vector<std::string>& out) : out_(out) {}

    void Object(const GameObject& o) {
        for (const auto& c : o.components()) {
            if (c->isDestroying()) continue;
            // Sends is given only the target and the name, so the object being visited has to be
            // set here before VisitBindings calls back.
            where_ = &o;
            c->VisitBindings(*this);
            if (auto* animator = dynamic_cast<const platform::Animator*>(c.get());
                animator && animator->controller())
                for (const platform::AnimatorState& s : animator->controller()->states())
                    Clip(o, s.clip.get(), "animator state " + s.name);
            if (auto* animation = dynamic_cast<const platform::Animation*>(c.get())) {
                Clip(o, animation->clip.get(), "animation");
                for (const platform::Animation::State& s : animation->states())
                    Clip(o, s.clip.get(), "animation clip " + s.name);
            }
        }
    }

    void Sends(const GameObject* target, std::string_view op) override {
        // The null case comes first because the other message needs the target's path. Bindings
        // are looked up as calls without a text.
        if (!target)
            out_.push_back(PathOf(*where_) + ": a binding of " + std::string(op) +
                           " to an object that is gone");
        else if (!Received(*target, op, false))
            out_.push_back(PathOf(*where_) + ": binds " + std::string(op) + " to " +
                           PathOf(*target) + ", which has no receiver");
    }

  private:
    void Clip(const GameObject& o, const platform::AnimationClip* clip, const std::string& what) {
        // A state without a clip has no events to check. Events are looked up on the animated
        // object alone, not on its parents or children.
        if (!clip) return;
        for (const platform::AnimationEvent& e : clip->events())
            if (!Received(o, e.functionName, e.hasString))
                out_.push_back(PathOf(o) + ": " + what + " sends " + e.functionName +
                               ", which has no receiver");
    }

    std::vector<std::string>& out_;
    const GameObject* where_ = nullptr;
};

}  // namespace

std::vector<std::string> UnreceivedNames(const platform::Scene& scene,
                                         std::span<const InboundName> inbound) {
    std::vector<std::string> out;
    Checker checker(out);
    scene.ForEachObject([&](const GameObject& o) { checker.Object(o); });
    for (const InboundName& in : inbound) {
        bool found = false, received = false;
        scene.ForEachObject([&](const GameObject& o) {
            // Several objects may share the name: one receiver among them is enough, and found
            // keeps a missing object apart from a deaf one.
            if (o.name() != in.object) return;
            found = true;
            received |= Received(o, in.op, in.withText);
        });
        if (!found)
            out.push_back("no object " + std::string(in.object) + " to receive " +
                          std::string(in.op));
        else if (!received)
            out.push_back(std::string(in.object) + " has no receiver of " + std::string(in.op));
    }
    return out;
}

}  // namespace testing_support
