/*
 * Builds the screen that plays the drawing show and then presents the drawn character. The canvas
 * part holds two groups: Drawing, visible during the show, and ItemPanel, which starts hidden. The
 * world part holds the item carousel, two particle effects and a capture camera for the share
 * picture, the last three made only when there is a shop camera. BuildLotteryPanel joins them by
 * filling the fields of NxLotteryPanel and ShopScreenShotUtil. The parts keep time through kShow,
 * which sets the clip's length, the particle delays and the panel's own duration.
 */
#include "scene/panels/LotteryPanelBuilder.h"

#include <cmath>
#include <memory>
#include <string>

#include "platform/anim/AnimationCurve.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "scene/panels/PanelWidgets.h"
#include "scene/panels/SceneLayers.h"
#include "shop/view/ListControl.h"
#include "shop/view/NxLotteryPanel.h"
#include "shop/view/ShopScreenShotUtil.h"

namespace scene {

using namespace panel_widgets;
using MoravelGame::Tools::Shop::View::ListControl;
using MoravelGame::Tools::Shop::View::NxLotteryPanel;
using MoravelGame::Tools::Shop::View::ShopScreenShotUtil;
using platform::AnimationClip;
using platform::AnimationCurve;
using platform::GameObject;
using platform::ParticleSystem;
using platform::Vec3;

namespace {

// The key times below are written around this value: it must be greater than 1.86, the box's last
// fixed key, or the scale keys fall out of order.
constexpr float kShow = LotteryPanelShape::kShowSeconds;

// ---- the canvas part ----------------------------------------------------------

// The mystery box winds up faster and faster and bursts as the character appears.
std::shared_ptr<AnimationClip> DrawingClip() {
    auto clip = std::make_shared<AnimationClip>("lottery drawing");
    const std::string group = std::string(kContent) + "/Drawing";
    const std::string box = group + "/Box";
    // Switched off only at kShow, 0.02 s after the alpha below has reached 0, so the group does
    // not vanish while still visible.
    clip->SetActive(group, {{0, true}, {kShow, false}});
    clip->SetAlpha(group,
                   AnimationCurve{{0, 0}, {0.2f, 1}, {kShow - 0.22f, 1}, {kShow - 0.02f, 0}});
    // From the size the new-character screen's burst left it at, then beats.
    clip->SetLocalScale(box, {{0, Vec3(1.6f, 1.6f, 1)},
                              {0.25f, Vec3(1)},
                              {0.55f, Vec3(1.1f, 1.1f, 1)},
                              {0.8f, Vec3(0.95f, 0.95f, 1)},
                              {1.05f, Vec3(1.14f, 1.14f, 1)},
                              {1.25f, Vec3(0.93f, 0.93f, 1)},
                              {1.45f, Vec3(1.2f, 1.2f, 1)},
                              {1.6f, Vec3(0.9f, 0.9f, 1)},
                              {1.75f, Vec3(1.28f, 1.28f, 1)},
                              {1.86f, Vec3(0.82f, 0.82f, 1)},
                              {kShow, Vec3(2.4f, 2.4f, 1)}});
    // The dots light up one after another, over and over.
    for (int i = 0; i < 3; ++i) {
        // The paths must match the names given in BuildDrawing, where the same three dots are
        // made.
        const std::string dot = group + "/Dots/Dot" + std::to_string(i);
        AnimationCurve a;
        // A cycle of 0.45 s is three steps of 0.15 s, one for each dot. Dot 0 peaks at 0.15 s, dot
        // 1 at 0.3 s, dot 2 at 0.45 s, and dot 0 again at 0.6 s, so the light seems to travel
        // along the row without a pause.
        for (float t = 0.15f * float(i); t < kShow; t += 0.45f) {
            a.AddKey(t, 0.25f);
            a.AddKey(t + 0.15f, 1);
            a.AddKey(t + 0.3f, 0.25f);
        }
        clip->SetAlpha(dot, std::move(a));
    }
    // The last cycle of a dot may start just before kShow and have keys beyond it; the length is
    // set outright so that those keys do not decide when the show ends.
    clip->SetLength(kShow);
    return clip;
}

std::shared_ptr<platform::AnimatorController> DrawingController() {
    auto c = std::make_shared<platform::AnimatorController>();
    // Not looped, and it runs on into Idle, so the box show plays once.
    c->AddState("Draw", DrawingClip(), false, "Idle");
    c->AddState("Idle", IdleClip(), true);
    return c;
}

// The item group pops in with the character: a squash of the whole, the name a beat later.
std::shared_ptr<platform::AnimatorController> RevealController() {
    // The empty path means the object that carries the animator, here ItemPanel; "Name" is its
    // direct child.
    auto clip = std::make_shared<AnimationClip>("lottery reveal");
    clip->SetLocalScale(
        "", {{0, Vec3(0.7f, 0.7f, 1)}, {0.16f, Vec3(1.05f, 1.05f, 1)}, {0.3f, Vec3(1)}});
    clip->SetAlpha("", AnimationCurve::Linear(0, 0, 0.15f, 1));
    // Two equal keys hold the name small for the first 0.12 s, which gives the delay after the
    // group's own pop. Its scale multiplies with the group's, since it is a child of it.
    clip->SetLocalScale("Name", {{0, Vec3(0.3f, 0.3f, 1)},
                                 {0.12f, Vec3(0.3f, 0.3f, 1)},
                                 {0.3f, Vec3(1.18f, 1.18f, 1)},
                                 {0.45f, Vec3(1)}});
    auto c = std::make_shared<platform::AnimatorController>();
    c->AddState("Reveal", clip, false, "Idle");
    c->AddState("Idle", IdleClip(), true);
    return c;
}

// The "new" label keeps beating while it shows.
std::shared_ptr<platform::AnimatorController> PulseController() {
    auto clip = std::make_shared<AnimationClip>("lottery new pulse");
    // The first and last keys are equal, so the loop closes without a jump; one beat takes 0.7 s.
    clip->SetLocalScale("", {{0, Vec3(1)}, {0.35f, Vec3(1.14f, 1.14f, 1)}, {0.7f, Vec3(1)}});
    auto c = std::make_shared<platform::AnimatorController>();
    c->AddState("Pulse", clip, true);
    return c;
}

void BuildDrawing(platform::Transform* content) {
    platform::RectTransform* group = FullScreen(content, "Drawing");
    // Lets one alpha track of DrawingClip fade the title, the box and the dots together.
    group->gameObject().AddComponent<platform::CanvasGroup>();
    platform::Transform* g = &group->transform();

    platform::Text* title = Label(g, {.name = "Title",
                                      .key = "Lottery_Drawing",
                                      .anchor = kTop,
                                      .pos = {0, -380},
                                      .size = {1000, 150},
                                      .fontSize = 96,
                                      .bold = true});
    title->outline = true;
    title->outlineColor = {1, 1, 1, 0.85f};
    title->outlineDistance = {4, -4};

    // In the middle: the character is not there yet, so the box may take its place.
    constexpr Vec2 kBoxSize{420, 420};
    // DrawingClip scales this node by its path, and the lid, ribbon, shine and mark hang under it
    // so that they beat along.
    platform::Image* box =
        Shape(g, {.name = "Box", .pos = {0, 40}, .size = kBoxSize, .color = kPurple, .radius = 70});
    platform::Transform* b = &box->transform();
    // The lid overhangs the box; the ribbon runs down its middle, a shine on its top left.
    Shape(b, {.name = "Lid",
              .anchor = kTop,
              .pos = {0, -60},
              .size = {460, 110},
              .color = {0.48f, 0.31f, 0.80f, 1},
              .radius = 40});
    // As tall as the box and made after the lid, so it crosses the lid as well.
    Shape(b, {.name = "Ribbon", .size = {90, kBoxSize.y}, .color = kGold, .radius = 0});
    Shape(b, {.name = "Shine",
              .anchor = kTopLeft,
              .pos = {90, -150},
              .size = {60, 60},
              .color = {1, 1, 1, 0.55f}});
    platform::Text* mark = Label(b, {.name = "Mark",
                                     .text = "?",
                                     .pos = {0, -20},
                                     .size = {kBoxSize.x, 320},
                                     .fontSize = 240,
                                     .color = kWhite,
                                     .bold = true});
    mark->outline = true;
    mark->outlineColor = {0.3f, 0.16f, 0.55f, 0.8f};
    mark->outlineDistance = {5, -5};

    // Three dots in a row under the box, the middle one orange.
    platform::RectTransform* dots =
        Node(g, {.name = "Dots", .anchor = kBottom, .pos = {0, 420}, .size = {300, 80}});
    // The x positions are -100, 0 and 100; at 56 wide the dots stand 44 apart.
    for (int i = 0; i < 3; ++i)
        Shape(&dots->transform(), {.name = "Dot" + std::to_string(i),
                                   .pos = {float(i - 1) * 100, 0},
                                   .size = {56, 56},
                                   .color = i == 1 ? kOrange : kPurple});
}

// The nodes that BuildLotteryPanel passes on to the panel. These are plain pointers into the built
// tree and own nothing.
struct ItemGroup {
    platform::Transform* group = nullptr;
    platform::Text* name = nullptr;
    platform::Text* newLabel = nullptr;
};

ItemGroup BuildItemGroup(platform::Transform* content, GameObject& root) {
    ItemGroup out;
    platform::RectTransform* panel = FullScreen(content, "ItemPanel");
    // RevealController fades the whole group through its alpha, so the children need no tracks for
    // that.
    panel->gameObject().AddComponent<platform::CanvasGroup>();
    platform::Transform* g = &panel->transform();
    out.group = g;

    BackButton(g, root, "CancelBtn_OnClick");

    Label(g, {.name = "YouGot",
              .key = "Lottery_YouGot",
              .anchor = kTop,
              .pos = {0, -260},
              .size = {900, 100},
              .fontSize = 60,
              .color = {kInk.r, kInk.g, kInk.b, 0.8f},
              .bold = true});
    // Given neither text nor key, because the drawn character is not known while the screen is
    // being built; the panel reaches it through m_ItemName.
    out.name = Label(g, {.name = "Name",
                         .anchor = kTop,
                         .pos = {0, -380},
                         .size = {1000, 160},
                         .fontSize = 116,
                         .bold = true});
    out.name->outline = true;
    out.name->outlineColor = {1, 1, 1, 0.9f};
    out.name->outlineDistance = {5, -5};

    // Under the stage, over the buttons: bright gold on a dark edge, a star
    // each side, beating.
    out.newLabel = Label(g, {.name = "NewLabel",
                             .key = "Lottery_New",
                             .pos = {0, -200},
                             .size = {520, 120},
                             .fontSize = 84,
                             .color = kGold,
                             .bold = true});
    out.newLabel->outline = true;
    out.newLabel->outlineColor = {0.55f, 0.22f, 0.05f, 0.95f};
    out.newLabel->outlineDistance = {5, -5};
    // Side 0 is the left star at -250, side 1 the right one at 250. As children of the label they
    // beat with it and are hidden with it.
    for (int side = 0; side < 2; ++side) {
        platform::Image* star =
            Shape(&out.newLabel->transform(), {.name = side ? "StarRight" : "StarLeft",
                                               .pos = {side ? 250.f : -250.f, 4},
                                               .size = {84, 84},
                                               .color = kOrange,
                                               .radius = 0});
        // Replaces the sprite that Shape chose, so the size and colour stay but the outline is a
        // star.
        star->sprite = "star";
    }
    // An animator of its own, apart from the one on ItemPanel, lets the beat loop on after the
    // reveal has ended.
    out.newLabel->gameObject().AddComponent<platform::Animator>(PulseController());
    // Hidden from the start; the panel gets the label as m_NewItemLabel, so it can be shown for a
    // new character.
    out.newLabel->gameObject().SetActive(false);

    platform::Button* confirm = RoundButton(g, root,
                                            {.name = "ConfirmButton",
                                             .anchor = kBottom,
                                             .pos = {0, 400},
                                             .size = {640, 190},
                                             .color = kGreen,
                                             .op = "ConfirmBtn_OnClick"});
    platform::Text* ok = Label(&confirm->transform(), {.name = "Label",
                                                       .key = "Lottery_Confirm",
                                                       .size = {600, 170},
                                                       .fontSize = 74,
                                                       .color = kWhite,
                                                       .bold = true});
    ok->outline = true;
    ok->outlineColor = {0, 0, 0, 0.25f};

    platform::Button* share = RoundButton(g, root,
                                          {.name = "ShareButton",
                                           .anchor = kBottom,
                                           .pos = {0, 190},
                                           .size = {420, 140},
                                           .color = kBlue,
                                           .op = "ShareBtn_OnClick"});
    Label(&share->transform(), {.name = "Label",
                                .key = "Lottery_Share",
                                .size = {400, 130},
                                .fontSize = 58,
                                .color = kWhite,
                                .bold = true});

    panel->gameObject().AddComponent<platform::Animator>(RevealController());
    // Starts hidden, while Drawing has the screen. Only the group is switched off: the root with
    // its panel and the drawing animator stays active.
    panel->gameObject().SetActive(false);
    return out;
}

// ---- the world part -----------------------------------------------------------

ListControl* BuildCarousel(platform::Scene& scene, platform::Camera* camera) {
    // Made in the scene, not under the canvas, because the items stand in front of a camera. The
    // camera may be null, since BuildLotteryPanel passes on whatever it was given.
    GameObject* obj = scene.CreateObject("LotteryItemContainer");
    auto* list = obj->AddComponent<ListControl>();
    list->m_Camera = camera;
    // The same constant goes into itemZ in BuildLotteryPanel, so changing it moves the character,
    // the particles and the captions together.
    list->m_ItemZBeforeCamera = LotteryPanelShape::kItemDepth;
    list->m_ScaleIncrement = LotteryPanelShape::kScaleIncrement;
    // One item: nothing to swipe to.
    list->m_EnableDrag = false;
    obj->SetActive(false);
    return list;
}

// One colour of confetti and the name of the object that emits it.
struct Burst {
    const char* name;
    platform::Color color;
};

// Confetti in the game's colours, bursting from the character.
void AddConfetti(GameObject& parent, float delay, std::initializer_list<Burst> colours, int count,
                 float speed) {
    // One particle system for each colour, since startColor is a single value per system. The
    // count is therefore per colour: four colours of 26 make 104 pieces.
    for (const Burst& b : colours) {
        GameObject* obj = parent.scene().CreateObject(b.name);
        obj->setLayer(SceneLayers::kShopModels);
        // Keeps the local pose, so the burst starts at the parent's own position.
        obj->transform().SetParent(&parent.transform(), false);
        auto* ps = obj->AddComponent<ParticleSystem>();
        ps->loop = false;
        ps->duration = 2.5f;
        ps->startDelay = delay;
        // No steady flow: all pieces come from the one burst at time 0, after the delay.
        ps->rateOverTime = 0;
        ps->bursts = {{0, count}};
        // Exactly the size of the burst, so a larger count needs no other change.
        ps->maxParticles = count;
        ps->shape = platform::ParticleShape::Sphere;
        ps->shapeRadius = 0.25f;
        // From half the given speed up to all of it, 1.6 to 3.2 for the lottery confetti, which
        // spreads the pieces in depth instead of leaving a thin shell.
        ps->startSpeed = {speed * 0.5f, speed};
        ps->startLifetime = {0.9f, 1.5f};
        ps->startSize = {0.05f, 0.1f};
        ps->gravityModifier = 0.12f;
        ps->startColor = b.color;
        ps->endColor = {1, 1, 1, 0};
        ps->endSizeMultiplier = 0.6f;
    }
}

// During the show: a soft swirl of sparkles where the character will stand;
// at the reveal: a burst of confetti.
GameObject* BuildLotteryParticle(platform::Scene& scene, platform::Transform* camera, float itemZ) {
    GameObject* root = scene.CreateObject("LotteryParticle");
    // Switched off before any system is added, so nothing plays while the screen is being built.
    root->SetActive(false);
    root->setLayer(SceneLayers::kShopModels);
    // Under the camera, so the position below is in the camera's space and z is the distance along
    // its view.
    root->transform().SetParent(camera, false);
    // From the middle of the character, a little behind it.
    root->transform().setLocalPosition({0, 0.6f, itemZ + 0.6f});
    auto* swirl = root->AddComponent<ParticleSystem>();
    // Emission lasts as long as the show and stops at the reveal, where the confetti takes over.
    swirl->duration = kShow;
    swirl->loop = false;
    swirl->rateOverTime = 70;
    // Ample room: 70 a second living at most 0.9 s makes about 63 alive at once.
    swirl->maxParticles = 200;
    swirl->shape = platform::ParticleShape::Sphere;
    swirl->shapeRadius = 1.3f;
    swirl->startSpeed = {0.2f, 0.8f};
    swirl->startLifetime = {0.5f, 0.9f};
    swirl->startSize = {0.04f, 0.09f};
    swirl->startColor = {1, 1, 1, 0.95f};
    swirl->endColor = {0.75f, 0.6f, 1, 0};
    swirl->endSizeMultiplier = 0.2f;
    // Starts 0.05 s before the show ends, so the confetti is already spreading as the character
    // appears.
    AddConfetti(*root, kShow - 0.05f,
                {{"ConfettiOrange", kOrange},
                 {"ConfettiGreen", kGreen},
                 {"ConfettiBlue", kBlue},
                 {"ConfettiPurple", kPurple}},
                26, 3.2f);
    return root;
}

// Only for a character new to the player: a golden fountain that keeps rising
// behind it and a burst of gold at the reveal.
GameObject* BuildNewParticle(platform::Scene& scene, platform::Transform* camera, float itemZ) {
    GameObject* root = scene.CreateObject("NewParticle");
    root->SetActive(false);
    root->setLayer(SceneLayers::kShopModels);
    root->transform().SetParent(camera, false);
    // Low and further back than the confetti's origin: 1.3 below the camera's axis and 1.2 behind
    // the character, so the fountain rises from behind its feet.
    root->transform().setLocalPosition({0, -1.3f, itemZ + 1.2f});
    auto* rise = root->AddComponent<ParticleSystem>();
    // With looping on, the one-second duration does not end the fountain; it rises for as long as
    // the object is active.
    rise->loop = true;
    rise->duration = 1;
    // Holds the fountain back for the length of the show, so the effect can be switched on when
    // the show starts without giving the result away.
    rise->startDelay = kShow;
    rise->rateOverTime = 32;
    // At 32 a second and at most 2.2 s of life, about 70 are alive at once, well under this limit.
    rise->maxParticles = 120;
    rise->shape = platform::ParticleShape::Cone;
    rise->shapeRadius = 1.1f;
    rise->shapeAngle = 12;
    rise->startSpeed = {0.8f, 1.6f};
    rise->startLifetime = {1.4f, 2.2f};
    rise->startSize = {0.05f, 0.11f};
    rise->startColor = {1.0f, 0.85f, 0.25f, 1};
    rise->endColor = {1, 1, 0.8f, 0};
    rise->endSizeMultiplier = 0.3f;
    AddConfetti(*root, kShow - 0.05f, {{"GoldBurst", kGold}, {"WhiteBurst", kWhite}}, 30, 3.8f);
    return root;
}

// The drawn character's name over it in the share picture, kept current
// while the shop camera is on.
class ShareCaption : public platform::Behaviour<ShareCaption> {
  public:
    platform::Ref<NxLotteryPanel> panel;
    platform::Ref<platform::TextMesh> label;
    void LateUpdate() override {
        NxLotteryPanel* p = panel.get();
        platform::TextMesh* t = label.get();
        // Without a label there is nothing to write to. A missing panel or item is no reason to
        // stop: the caption then falls back to kNone, so an earlier name does not linger.
        if (!t) return;
        MoravelGame::Tools::Shop::IShopItem* item = p ? p->NewItem() : nullptr;
        const std::string& name = item ? item->DisplayName() : kNone;
        // Written only on a difference, so the text is left untouched in frames where the name has
        // not changed.
        if (t->text != name) t->text = name;
    }

    static constexpr auto kBindings = platform::BindingTable<ShareCaption>({
        platform::Field<&ShareCaption::panel>("panel"),
        platform::Field<&ShareCaption::label>("label"),
    });

  private:
    // A lasting string for the reference in LateUpdate to bind to when there is no item.
    static inline const std::string kNone;
};

platform::TextMesh* Caption(platform::Scene& scene, platform::Transform* parent, std::string name,
                            Vec3 at, float size, platform::Color color) {
    GameObject* obj = scene.CreateObject(std::move(name));
    // The layer that BuildCaptureCamera adds to its culling mask; a caption on another layer could
    // be missing from the share picture.
    obj->setLayer(LotteryPanelShape::kShareCaptionLayer);
    obj->transform().SetParent(parent, false);
    obj->transform().setLocalPosition(at);
    auto* text = obj->AddComponent<platform::TextMesh>();
    // Callers derive this from the view's height, while fontSize is the same for every caption, so
    // lettering keeps its share of the picture.
    text->characterSize = size;
    text->fontSize = 96;
    text->bold = true;
    text->color = color;
    text->anchor = platform::TextAnchor::MiddleCenter;
    text->alignment = platform::TextAnchor::MiddleCenter;
    return text;
}

// Sees what the shop camera sees, and the captions, drawn only on request
// into the share picture.
platform::Camera* BuildCaptureCamera(platform::Scene& scene, platform::Camera& shopCamera,
                                     NxLotteryPanel& panel, float itemZ) {
    GameObject* obj = scene.CreateObject("LotteryCapture");
    obj->setLayer(shopCamera.gameObject().layer());
    // The new object keeps its neutral local pose, so it looks from the same point and in the same
    // direction as the shop camera and follows its moves.
    obj->transform().SetParent(&shopCamera.transform(), false);
    // The shop camera's lens and clear, and the captions' layer besides.
    auto* capture = obj->AddComponent<platform::Camera>(platform::CameraDef{
        .fieldOfView = shopCamera.fieldOfView,
        .orthographic = shopCamera.orthographic,
        .orthographicSize = shopCamera.orthographicSize,
        .nearClipPlane = shopCamera.nearClipPlane,
        .farClipPlane = shopCamera.farClipPlane,
        .cullingMask =
            shopCamera.cullingMask | (1u << unsigned(LotteryPanelShape::kShareCaptionLayer)),
        .clearFlags = shopCamera.clearFlags,
        .backgroundColor = shopCamera.backgroundColor,
    });
    // Disabled, so it takes no part in the normal drawing of frames.
    capture->setEnabled(false);

    // The view's half height at the character's depth places the captions
    // near its top and bottom edges whatever the camera's angle.
    const float half = itemZ * std::tan(shopCamera.fieldOfView * 0.5f * platform::kDeg2Rad);
    platform::TextMesh* name =
        Caption(scene, &obj->transform(), "ShareName", {0, half * 0.72f, itemZ}, half * 0.2f, kInk);
    // Sits on the capture camera's object, a child of the shop camera, and so is active only while
    // that camera's object is.
    auto* caption = obj->AddComponent<ShareCaption>();
    caption->panel = &panel;
    caption->label = name;
    Caption(scene, &obj->transform(), "ShareBrand", {0, -half * 0.8f, itemZ}, half * 0.13f, kPurple)
        ->text = "Pellora";
    return capture;
}

}  // namespace

// shopCamera may be null: the canvas part and the carousel are still built, but the particle
// fields are not set here and the screenshot helper gets no camera.
NxLotteryPanel* BuildLotteryPanel(platform::Transform* canvas, platform::Camera* shopCamera) {
    platform::Scene& scene = canvas->gameObject().scene();

    GameObject* root = PanelRoot(canvas, "LotteryPanel");
    platform::Transform* content = ContentGroup(*root);
    BuildDrawing(content);
    const ItemGroup items = BuildItemGroup(content, *root);
    // Sits on the root because the paths in DrawingClip start at the content group; ItemPanel and
    // the new label have animators of their own.
    root->AddComponent<platform::Animator>(DrawingController());

    auto* panel = root->AddComponent<NxLotteryPanel>();
    // The same length as the drawing clip, so the panel's timing and the box's burst agree.
    panel->m_AnimationDuration = kShow;
    panel->m_ItemPanel = items.group;
    panel->m_ItemName = items.name;
    panel->m_NewItemLabel = items.newLabel;
    panel->m_ItemContainer = BuildCarousel(scene, shopCamera);

    platform::Camera* capture = nullptr;
    if (shopCamera) {
        platform::Transform* eye = &shopCamera->transform();
        // The character's depth along the camera's view, as the carousel places it.
        const float itemZ = shopCamera->nearClipPlane + LotteryPanelShape::kItemDepth;
        panel->m_ParticleLottery = &BuildLotteryParticle(scene, eye, itemZ)->transform();
        panel->m_ParticleNew = &BuildNewParticle(scene, eye, itemZ)->transform();
        capture = BuildCaptureCamera(scene, *shopCamera, *panel, itemZ);
    }
    // Made in either case, so the helper exists even when its captureCamera is null.
    auto* shot = scene.CreateObject("ShopScreenShot")->AddComponent<ShopScreenShotUtil>();
    shot->captureCamera = capture;
    return panel;
}

}  // namespace scene
