#pragma once
// A check over a whole scene: every operation name its data binds (buttons and
// the other widgets' events, animation events) and every name the outside
// sends in (the Android side) must reach a component that receives it.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Scene;
}

namespace testing_support {

// A call from outside the scene: op (with a text, or not) sent to the object
// of that name.
struct InboundName {
    std::string_view object;
    std::string_view op;
    bool withText = true;
};

// One line per name that nothing receives, saying where it is bound.
std::vector<std::string> UnreceivedNames(const platform::Scene& scene,
                                         std::span<const InboundName> inbound = {});

}  // namespace testing_support
