#pragma once
// Small pieces the animation tests share: a component that records the
// operations clips send it, and a stand-in UI graphic with a colour.
#include <functional>
#include <string>
#include <vector>

#include "platform/anim/ColorTarget.h"
#include "platform/core/Component.h"

namespace anim_test {

class Recorder : public platform::Behaviour<Recorder> {
  public:
    std::vector<std::string> calls;
    // Runs when an operation of that name arrives, after it was recorded.
    std::function<void(std::string_view)> onCall;

    bool Call(std::string_view op) override {
        calls.emplace_back(op);
        if (onCall) onCall(op);
        return true;
    }
    bool CallWithText(std::string_view op, std::string_view text) override {
        calls.push_back(std::string(op) + ":" + std::string(text));
        return true;
    }
    int Count(std::string_view op) const {
        int n = 0;
        for (const auto& c : calls) n += c == op;
        return n;
    }
};

class FakeGraphic : public platform::Behaviour<FakeGraphic>, public platform::IColorTarget {
  public:
    platform::Color color{0.2f, 0.4f, 0.6f, 1};
    platform::Color GetAnimatedColor() const override { return color; }
    void SetAnimatedColor(const platform::Color& c) override { color = c; }
};

}  // namespace anim_test
