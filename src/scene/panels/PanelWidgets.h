#pragma once
// The building blocks the panel builders lay out with, in the 1080 × 1920
// design resolution: rounded shapes, labels, big round buttons bound to a
// panel's handler by name, and the enter/exit animation clips.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Mathf.h"
#include "platform/ui/RectTransform.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace platform

namespace panel_widgets {

using platform::Color;
using platform::Vec2;
// kCentre, kTop, kTopLeft, …: the named points of a parent to anchor at.
using namespace platform::anchors;

// The game's palette: bright and readable over the course.
inline constexpr Color kInk{0.16f, 0.20f, 0.30f, 1};
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kCard{1, 1, 1, 0.94f};
inline constexpr Color kDim{0.05f, 0.08f, 0.16f, 0.55f};
inline constexpr Color kOrange{1.00f, 0.55f, 0.20f, 1};
inline constexpr Color kGreen{0.30f, 0.78f, 0.42f, 1};
inline constexpr Color kBlue{0.25f, 0.58f, 0.95f, 1};
inline constexpr Color kPurple{0.58f, 0.40f, 0.90f, 1};
inline constexpr Color kGold{1.00f, 0.80f, 0.15f, 1};
inline constexpr Color kGrey{0.62f, 0.66f, 0.74f, 1};
inline constexpr Color kRed{0.93f, 0.33f, 0.33f, 1};

// The root of a panel under the canvas, covering it, hidden until the screen
// switcher shows it (so nothing of it runs at build time).
platform::GameObject* PanelRoot(platform::Transform* canvas, std::string name);
// A dim square, larger than any screen, under a panel that leaves the course
// faintly in view.
platform::Image* DimBackdrop(platform::Transform* root);
// The panel's animated group: everything but the backdrop, faded as one.
platform::Transform* ContentGroup(platform::GameObject& root);
// A round back button in the top-left corner.
platform::Button* BackButton(platform::Transform* parent, platform::GameObject& panel,
                             std::string op);
// The player's gold in a pill in the top-right corner; gives the number's label.
platform::Text* GoldBadge(platform::Transform* parent);

// Each widget is made from a definition whose defaults carry the common case
// (centred in its parent, ink on white, not bold), written with designated
// initialisers so it names only what differs:
//   Label(card, {.name = "Score", .text = "0", .pos = {0, 10}, .size = {800, 220},
//                .fontSize = 190, .bold = true});

// A UI object: its middle at pos from the anchor point of its parent.
struct NodeDef {
    std::string name{};
    Vec2 anchor = kCentre;
    Vec2 pos{0, 0};
    Vec2 size{100, 100};
};
platform::RectTransform* Node(platform::Transform* parent, NodeDef def);
// A UI object covering its parent.
platform::RectTransform* FullScreen(platform::Transform* parent, std::string name);

// A corner radius that rounds the short sides fully: a pill, or a circle when square.
inline constexpr float kPill = -1;

// A plain rounded shape that lets taps through.
struct ShapeDef {
    std::string name{};
    Vec2 anchor = kCentre;
    Vec2 pos{0, 0};
    Vec2 size{100, 100};
    Color color = kWhite;
    // In canvas units; 0 gives square corners.
    float radius = kPill;
};
platform::Image* Shape(platform::Transform* parent, ShapeDef def);

// A line of text that lets taps through.
struct LabelDef {
    std::string name{};
    std::string text{};
    // Set: the label shows the localised text of key whenever it is shown
    // (and the key itself until then); text is not used.
    std::string key{};
    Vec2 anchor = kCentre;
    Vec2 pos{0, 0};
    Vec2 size{100, 100};
    int fontSize = 48;
    Color color = kInk;
    bool bold = false;
};
platform::Text* Label(platform::Transform* parent, LabelDef def);

// A big pill button whose press calls op by name on the panel object.
struct ButtonDef {
    std::string name{};
    Vec2 anchor = kCentre;
    Vec2 pos{0, 0};
    Vec2 size{100, 100};
    Color color = kOrange;
    std::string op{};
};
platform::Button* RoundButton(platform::Transform* parent, platform::GameObject& panel,
                              ButtonDef def);
// A clickable area with no look of its own (a touch anywhere).
platform::Button* TouchArea(platform::Transform* parent, std::string name,
                            platform::GameObject& panel, std::string op);

// Hides a button that has nothing to do off Android (store rating, likes,
// social sharing, mail): the phone's helper is what answers them.
void OnlyOnAndroid(platform::GameObject& button);

// Clips on the panel's "Content" group (its CanvasGroup fades, its scale pops).
// Enter ends with UIReady; Leave ends with Exit and then ChangeGameState.
std::shared_ptr<platform::AnimationClip> EnterClip(std::string name, float seconds = 0.35f);
std::shared_ptr<platform::AnimationClip> IdleClip();
std::shared_ptr<platform::AnimationClip> LeaveClip(float seconds = 0.25f);

// Enter → Idle (loop); the "Exit" trigger leads from any state but Leave to Leave.
std::shared_ptr<platform::AnimatorController> PanelController(
    std::shared_ptr<platform::AnimationClip> enter);
// Adds the "Exit" trigger and its way to Leave on a controller being built.
void AddLeave(platform::AnimatorController& c);
// A tap while the panel plays one of these entry states finishes the entry at once.
void SkipEnterOnTap(platform::GameObject& panel, std::vector<std::string> states = {"Enter"});

inline constexpr std::string_view kContent = "Content";

}  // namespace panel_widgets
