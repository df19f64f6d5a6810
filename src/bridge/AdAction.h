#pragma once
// An action waiting for a reward. Unlike a bare std::function it knows who it
// is (a method of an object, or a function with an identity), so registering
// the same action twice can be told from replacing it with another.
#include <functional>
#include <memory>

#include "platform/core/Object.h"

class AdAction {
  public:
    AdAction() = default;
    AdAction(std::nullptr_t) {}

    // target->method(), only while target lives; a destroyed target reads as empty.
    template <class T>
    static AdAction Method(T* target, void (T::*method)()) {
        AdAction a;
        if (target && method) a.callable_ = std::make_shared<MethodCall<T>>(target, method);
        return a;
    }
    // fn(); two functions are the same action when they share a non-null identity
    // (say, the object that owns them) or are copies of one AdAction.
    static AdAction Function(std::function<void()> fn, const void* identity = nullptr);

    explicit operator bool() const { return callable_ && callable_->Live(); }
    void operator()() const {
        if (*this) callable_->Run();
    }
    bool SameAs(const AdAction& other) const;

  private:
    struct Callable {
        virtual ~Callable() = default;
        virtual bool Live() const = 0;
        virtual void Run() const = 0;
        virtual bool Same(const Callable& other) const = 0;
    };
    template <class T>
    struct MethodCall : Callable {
        MethodCall(T* t, void (T::*m)()) : target(t), method(m) {}
        platform::Ref<T> target;
        void (T::*method)();
        bool Live() const override { return bool(target); }
        void Run() const override { (target.get()->*method)(); }
        bool Same(const Callable& other) const override {
            auto* o = dynamic_cast<const MethodCall*>(&other);
            return o && o->method == method && o->target.handle() == target.handle();
        }
    };
    struct FunctionCall;

    std::shared_ptr<const Callable> callable_;
};
