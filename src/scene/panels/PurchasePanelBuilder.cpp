#include "scene/panels/PurchasePanelBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "audio/GameSounds.h"
#include "core/GameStatus.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/effects/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/panels/FacePainter.h"
#include "scene/panels/PanelWidgets.h"
#include "scene/panels/SceneLayers.h"
#include "shop/view/ConfirmBtnSprites.h"
#include "shop/view/ListControl.h"
#include "shop/view/PurchasePanel.h"

namespace scene {

using namespace panel_widgets;
using MoravelGame::Tools::Shop::View::ConfirmBtnSprites;
using MoravelGame::Tools::Shop::View::ListControl;
using MoravelGame::Tools::Shop::View::PurchasePanel;
using platform::AnimationClip;
using platform::AnimationCurve;
using platform::GameObject;
using platform::Vec3;

namespace {

// The carousel: the centred character 1.6 times its size, its neighbours half
// in view at the screen's edges.
constexpr float kItemDepth = 10;
constexpr float kItemWidth = 0.5f;
constexpr float kScaleIncrement = 0.6f;

// ---- the confirm button's pictures -------------------------------------------

constexpr int kFaceW = 512, kFaceH = 152;

float PillSdf(float x, float y, float x0, float y0, float x1, float y1) {
    const float r = (y1 - y0) * 0.5f;
    const float cx = std::clamp(x, x0 + r, x1 - r), cy = (y0 + y1) * 0.5f;
    return std::hypot(x - cx, y - cy) - r;
}
float BoxSdf(float x, float y, float cx, float cy, float hw, float hh, float radius) {
    const float qx = std::abs(x - cx) - hw + radius, qy = std::abs(y - cy) - hh + radius;
    return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) -
           radius;
}
float CircleSdf(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// A chunky pill: a darker lip below a face that is lighter at the top, as a
// pressable phone-game button looks.
FacePainter ButtonFace(Color base) {
    FacePainter f(kFaceW, kFaceH);
    const float lip = 12, pad = 3;
    const float W = kFaceW - pad, H = kFaceH - pad;
    f.Fill([&](float x, float y) { return PillSdf(x, y, pad, pad + lip, W, H); },
           Mix(base, {0, 0, 0, 1}, 0.3f));
    f.FillGradient([&](float x, float y) { return PillSdf(x, y, pad, pad, W, H - lip); },
                   Mix(base, {1, 1, 1, 1}, 0.25f), base, pad, H - lip);
    // A soft gloss along the top.
    f.Fill([&](float x, float y) { return PillSdf(x, y, 60, 16, kFaceW - 60.f, 34); },
           {1, 1, 1, 0.22f});
    return f;
}

// The icon's place: alone in the middle, or at the left beside the label.
constexpr float kMidX = kFaceW * 0.5f, kLeftX = 92, kIconY = (kFaceH - 12) * 0.5f;

void DefineConfirmSprites() {
    // The pictures that are one built-in icon on the button's colour. The video
    // icon sits left: the label "观看视频解锁" stands right of it.
    struct IconFace {
        const char* sprite;
        Color color;
        const char* icon;
        float x;
        int size;
    };
    const IconFace iconFaces[] = {
        {PurchasePanelSprites::kEnabled, kGreen, "check", kMidX, 104},
        {PurchasePanelSprites::kNotEnabled, kGrey, "lock", kMidX, 100},
        {PurchasePanelSprites::kBuyWithMoney, kOrange, "video", kLeftX, 100},
        {PurchasePanelSprites::kBuyWithVirtualMoney, kGold, "coin", kMidX, 104},
    };
    for (const IconFace& face : iconFaces) {
        FacePainter f = ButtonFace(face.color);
        f.Icon(face.icon, face.x, kIconY, face.size);
        f.Define(face.sprite);
    }
    {
        // A white "f" of boxes on Facebook's blue.
        FacePainter f = ButtonFace({0.26f, 0.40f, 0.70f, 1});
        const float cx = kMidX + 6, cy = kIconY;
        f.Fill([&](float x, float y) { return BoxSdf(x, y, cx, cy + 6, 9, 40, 4); }, kWhite);
        f.Fill([&](float x, float y) { return BoxSdf(x, y, cx + 2, cy - 8, 22, 7, 3); }, kWhite);
        f.Fill(
            [&](float x, float y) {
                // The hook: a ring's upper right quarter.
                const float ring = std::abs(CircleSdf(x, y, cx + 18, cy - 26, 18)) - 8;
                return std::max(ring, std::max(cx + 2 - x, y - (cy - 26)));
            },
            kWhite);
        f.Define(PurchasePanelSprites::kFacebook);
    }
    {
        // A little white bird on Twitter's sky blue.
        FacePainter f = ButtonFace({0.20f, 0.64f, 0.95f, 1});
        const float cx = kMidX, cy = kIconY + 4;
        f.Fill(
            [&](float x, float y) {
                const float body = CircleSdf(x * 0.8f, y, cx * 0.8f, cy + 6, 26);
                const float head = CircleSdf(x, y, cx + 22, cy - 18, 16);
                const float tail = BoxSdf(x, y, cx - 30, cy - 6, 14, 6, 5);
                return std::min({body, head, tail});
            },
            kWhite);
        f.Fill([&](float x, float y) { return BoxSdf(x, y, cx + 42, cy - 20, 9, 4, 3); }, kWhite);
        f.Define(PurchasePanelSprites::kTwitter);
    }
}

// ---- the world part -----------------------------------------------------------

// A round stage of voxels, its top at the object's origin.
std::shared_ptr<const platform::Mesh> StageMesh() {
    std::vector<platform::Voxel> voxels;
    const float cell = 0.06f;
    auto disc = [&](float radius, float y0, float height, Color c) {
        const int n = int(std::ceil(radius / cell));
        for (int i = -n; i <= n; ++i)
            for (int k = -n; k <= n; ++k) {
                const float x = (float(i)) * cell, z = (float(k)) * cell;
                if (x * x + z * z > radius * radius) continue;
                voxels.push_back({{x, y0 + height * 0.5f, z}, {cell, height, cell}, c});
            }
    };
    disc(0.98f, -0.16f, 0.08f, {0.62f, 0.62f, 0.86f, 1});
    disc(0.88f, -0.08f, 0.08f, {0.98f, 0.98f, 1.0f, 1});
    return std::make_shared<platform::Mesh>("shop_stage", std::move(voxels));
}

// Where the carousel stands its centred item: on the camera's axis, at the
// row's depth before the near plane.
Vec3 RowCentre(const platform::Camera& camera) {
    const platform::Transform& t = camera.transform();
    return t.position() + t.forward() * (camera.nearClipPlane + kItemDepth);
}

ListControl* BuildCarousel(platform::Scene& scene, platform::Camera* camera) {
    GameObject* obj = scene.CreateObject("ItemContainer");
    auto* list = obj->AddComponent<ListControl>();
    list->m_Camera = camera;
    list->m_ItemZBeforeCamera = kItemDepth;
    list->m_ItemWidth = kItemWidth;
    list->m_ScaleIncrement = kScaleIncrement;
    list->m_Audio = GameSounds::LoadOne("shop_tick");
    // Hidden until the purchase screen shows it.
    obj->SetActive(false);
    if (camera) {
        GameObject* stage = scene.CreateObject("ShopStage");
        stage->setLayer(SceneLayers::kShopModels);
        stage->transform().setPosition(RowCentre(*camera));
        auto* look = stage->AddComponent<platform::MeshRenderer>();
        look->mesh = StageMesh();
        look->setMaterial(platform::MakeMaterial("shop_stage", "Diffuse"));
        // Seen only while the shop camera is on.
        stage->transform().SetParent(&camera->transform(), true);
    }
    return list;
}

// ---- the canvas part ----------------------------------------------------------

// The player's gold, kept current while the screen shows.
class ShopGoldLabel : public platform::Behaviour<ShopGoldLabel> {
  public:
    platform::Ref<platform::Text> label;
    void OnEnable() override {
        mShown = -1;
        Update();
    }
    void Update() override {
        if (GameStatus::gold == mShown) return;
        mShown = GameStatus::gold;
        if (platform::Text* t = label.get()) t->text = std::to_string(mShown);
    }

    static constexpr auto kBindings = platform::BindingTable<ShopGoldLabel>({
        platform::Field<&ShopGoldLabel::label>("label"),
    });

  private:
    int mShown = -1;
};

// A button the screen wires itself each time it opens (no scene binding).
platform::Button* PlainButton(platform::Transform* parent, ShapeDef def) {
    platform::Image* face = Shape(parent, std::move(def));
    face->raycastTarget = true;
    auto* button = face->gameObject().AddComponent<platform::Button>();
    button->targetGraphic = face;
    return button;
}

std::shared_ptr<platform::AnimatorController> FadeInController() {
    auto clip = std::make_shared<AnimationClip>("purchase enter");
    clip->SetLocalScale(kContent, {{0, Vec3(0.94f, 0.94f, 1)}, {0.25f, Vec3(1)}});
    clip->SetAlpha(std::string(kContent), AnimationCurve::Linear(0, 0, 0.2f, 1));
    auto c = std::make_shared<platform::AnimatorController>();
    c->AddState("Enter", clip, false, "Idle");
    c->AddState("Idle", IdleClip(), true);
    return c;
}

// The button faces take a while to paint and only this screen shows them:
// they are painted when it first comes up (again after the pictures were all
// dropped), not while the game starts.
class ConfirmFacesPainter : public platform::Behaviour<ConfirmFacesPainter> {
  public:
    void OnEnable() override {
        if (painted_ == platform::SpriteLibrary::generation()) return;
        DefineConfirmSprites();
        painted_ = platform::SpriteLibrary::generation();
    }

  private:
    static inline uint32_t painted_ = 0;
};

}  // namespace

PurchasePanel* BuildPurchasePanel(platform::Transform* canvas, platform::Camera* shopCamera) {
    platform::Scene& scene = canvas->gameObject().scene();

    GameObject* root = PanelRoot(canvas, "PurchasePanel");
    root->AddComponent<ConfirmFacesPainter>();
    platform::Transform* content = ContentGroup(*root);

    // Top bar: back, the owned count, gold. The middle stays free for the models.
    constexpr Vec2 kBackSize{170, 170};
    platform::Button* back = PlainButton(content, {.name = "BackButton",
                                                   .anchor = kTopLeft,
                                                   .pos = {120, -130},
                                                   .size = kBackSize,
                                                   .color = kDim});
    Label(&back->transform(), {.name = "Label",
                               .key = "Panel_Back",
                               .size = kBackSize,
                               .fontSize = 44,
                               .color = kWhite,
                               .bold = true});
    // Between the back button and the gold badge, clear of both.
    platform::Image* countPill = Shape(content, {.name = "CountBadge",
                                                 .anchor = kTop,
                                                 .pos = {-50, -130},
                                                 .size = {330, 120},
                                                 .color = kDim});
    platform::Image* star =
        Shape(&countPill->transform(),
              {.name = "Star", .anchor = kLeft, .pos = {62, 0}, .size = {76, 76}, .radius = 0});
    star->sprite = "star";
    platform::Text* count = Label(&countPill->transform(), {.name = "Count",
                                                            .text = "0 / 0",
                                                            .pos = {30, 0},
                                                            .size = {240, 110},
                                                            .fontSize = 58,
                                                            .color = kWhite,
                                                            .bold = true});
    auto* gold = root->AddComponent<ShopGoldLabel>();
    gold->label = GoldBadge(content);

    platform::Text* title = Label(content, {.name = "Title",
                                            .anchor = kTop,
                                            .pos = {0, -330},
                                            .size = {1000, 150},
                                            .fontSize = 100,
                                            .bold = true});
    title->outline = true;
    title->outlineColor = {1, 1, 1, 0.8f};
    title->outlineDistance = {4, -4};

    // Below the stage: the description of a locked character, swipe hints, the button.
    platform::Text* description = Label(content, {.name = "Description",
                                                  .pos = {0, -230},
                                                  .size = {920, 190},
                                                  .fontSize = 50,
                                                  .color = {kInk.r, kInk.g, kInk.b, 0.85f}});
    // The swipe hints at the screen's sides, level with the stage.
    for (int side = 0; side < 2; ++side) {
        platform::Image* hint = Shape(content, {.name = side ? "SwipeRight" : "SwipeLeft",
                                                .anchor = side ? kRight : kLeft,
                                                .pos = {side ? -64.f : 64.f, -120},
                                                .size = {72, 72},
                                                .color = {kInk.r, kInk.g, kInk.b, 0.35f},
                                                .radius = 0});
        hint->sprite = side ? "arrow" : "arrow_left";
    }
    platform::Button* confirm = PlainButton(
        content, {.name = "ConfirmButton", .anchor = kBottom, .pos = {0, 400}, .size = {640, 190}});
    auto* confirmFace = static_cast<platform::Image*>(confirm->targetGraphic.get());
    confirmFace->cornerRadius = 0;
    confirmFace->sprite = PurchasePanelSprites::kEnabled;
    auto* sprites = confirm->gameObject().AddComponent<ConfirmBtnSprites>();
    sprites->m_EnabledSprite = PurchasePanelSprites::kEnabled;
    sprites->m_NotEnabledSprite = PurchasePanelSprites::kNotEnabled;
    sprites->m_BuyWithMoneySprite = PurchasePanelSprites::kBuyWithMoney;
    sprites->m_BuyWithVirtualMoneySprite = PurchasePanelSprites::kBuyWithVirtualMoney;
    sprites->m_FacebookSprite = PurchasePanelSprites::kFacebook;
    sprites->m_TwitterSprite = PurchasePanelSprites::kTwitter;
    // Right of the video icon, which only the Money picture has.
    platform::Text* confirmText = Label(&confirm->transform(), {.name = "Label",
                                                                .pos = {80, 6},
                                                                .size = {440, 150},
                                                                .fontSize = 58,
                                                                .color = kWhite,
                                                                .bold = true});
    confirmText->outline = true;
    confirmText->outlineColor = {0, 0, 0, 0.25f};

    root->AddComponent<platform::Animator>(FadeInController());
    auto* panel = root->AddComponent<PurchasePanel>();
    panel->m_ItemContainer = BuildCarousel(scene, shopCamera);
    panel->m_TitileUI = title;
    panel->m_DescriptionUI = description;
    panel->m_ItemCountUI = count;
    panel->m_ConfirmBtnText = confirmText;
    panel->m_BackBtn = back;
    panel->m_ConfirmBtn = confirm;
    return panel;
}

}  // namespace scene
