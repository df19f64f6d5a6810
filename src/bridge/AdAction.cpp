/*
 * Wraps a plain function as an action whose identity pointer lets a repeat registration be
 * recognised, since two std::function objects cannot be compared.
 */
#include "bridge/AdAction.h"

struct AdAction::FunctionCall : AdAction::Callable {
    FunctionCall(std::function<void()> f, const void* id) : fn(std::move(f)), identity(id) {}
    std::function<void()> fn;
    const void* identity;
    bool Live() const override { return bool(fn); }
    void Run() const override { fn(); }
    bool Same(const Callable& other) const override {
        auto* o = dynamic_cast<const FunctionCall*>(&other);
        return o && identity && o->identity == identity;
    }
};

AdAction AdAction::Function(std::function<void()> fn, const void* identity) {
    AdAction a;
    if (fn) a.callable_ = std::make_shared<FunctionCall>(std::move(fn), identity);
    return a;
}

bool AdAction::SameAs(const AdAction& other) const {
    // Also true for two empty actions and for copies sharing one callable, so a function without
    // an identity still matches its own copies.
    if (callable_ == other.callable_) return true;
    return callable_ && other.callable_ && callable_->Same(*other.callable_);
}
