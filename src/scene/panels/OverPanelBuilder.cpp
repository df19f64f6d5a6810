#include <memory>
#include <string>

#include "core/GameFlowLinks.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scene/panels/PanelBuilders.h"
#include "scene/panels/PanelWidgets.h"
#include "screens/OverPanel.h"

namespace scene {

using namespace panel_widgets;
using platform::AnimationClip;
using platform::AnimationCurve;
using platform::AnimatorCondition;
using platform::AnimatorController;
using platform::Vec3;

namespace {

// Where the try-out model stands: far below the course, where only its own
// camera sees it, drawn into the window the try-out group leaves open. The
// model's place and size are set in panel units (hundreds); the stage shrinks
// them to a few world units so the distance fog leaves the model clear.
constexpr Vec3 kStagePosition{0, -1000, 0};
constexpr float kStageScale = 0.01f;
// The window on screen, as fractions of the 1080 × 1920 layout: between the
// score card and the name plate over the try button.
constexpr platform::Rect kStageRect{0.18f, 0.39f, 0.64f, 0.215f};
// Where the panel stands the model on the stage, and the turn of the stage
// that shows the model face on (its face looks along its running way).
constexpr Vec3 kModelAt{0, -50, -100};
constexpr float kFaceYaw = 90;
// The eye before the model, level with its middle.
constexpr Vec3 kEyeFromModel{0, 80, -470};
// A solid backdrop that every character's colours stand out on.
constexpr Color kStageColor{0.30f, 0.50f, 0.85f, 1};
// The white frame around the window, and the name plate under it, in layout units.
constexpr float kFrame = 24;
constexpr float kPlateHeight = 134;

platform::Button* WideButton(platform::Transform* parent, const char* name, float y, Color color,
                             platform::GameObject& panel, const char* op) {
    return RoundButton(parent, name, {0.5f, 0.5f}, {0, y}, {860, 170}, color, panel, op);
}

platform::Text* ButtonText(platform::Transform* button, const char* name, float x = 40) {
    platform::Text* t = Label(button, name, "", {0.5f, 0.5f}, {x, 0}, {660, 160}, 54, kWhite, true);
    return t;
}

platform::GameObject* Icon(platform::Transform* parent, const char* name, Vec2 pos, Vec2 size,
                           Color color, const char* glyph = "") {
    platform::Image* icon = Shape(parent, name, {0, 0.5f}, pos, size, color);
    if (*glyph)
        Label(&icon->transform(), "Glyph", glyph, {0.5f, 0.5f}, {0, 0}, size, int(size.y * 0.6f),
              kWhite, true);
    return &icon->gameObject();
}

// A round picture of a small button: the Chinese or the English one shows.
platform::Image* Picture(platform::Transform* button, const char* name, Color color,
                         const char* text) {
    platform::Image* face = Shape(button, name, {0.5f, 0.5f}, {0, 0}, {200, 200}, color);
    Label(&face->transform(), "Text", text, {0.5f, 0.5f}, {0, 0}, {200, 200}, 50, kWhite, true);
    return face;
}

void BuildScore(OverPanel& panel, platform::Transform* content) {
    platform::Image* card =
        Shape(content, "ScoreCard", {0.5f, 1}, {0, -470}, {900, 440}, kCard, 60);
    platform::Transform* t = &card->transform();
    KeyLabel(t, "Title", "Over_Score", {0.5f, 1}, {0, -70}, {800, 90}, 56, kGrey, true);
    panel.mScore = Label(t, "Score", "0", {0.5f, 0.5f}, {0, 10}, {800, 220}, 190, kInk, true);
    panel.mTop = Label(t, "Best", "", {0.5f, 0}, {0, 70}, {800, 90}, 56, kGrey);
    panel.mGold = GoldBadge(content);

    platform::Image* banner = Shape(content, "NewRecord", {0.5f, 1}, {0, -760}, {720, 140}, kRed);
    panel.mNewObj = &banner->gameObject();
    panel.newRecordText =
        Label(&banner->transform(), "Text", "", {0.5f, 0.5f}, {0, 0}, {700, 140}, 70, kWhite, true);
}

void BuildOffers(OverPanel& panel, platform::Transform* content, platform::GameObject& root) {
    platform::Button* lottery =
        WideButton(content, "LotteryButton", 40, kPurple, root, "OnLotteryClick");
    panel.mLotteryObj = &lottery->gameObject();
    panel.mLotteryText = ButtonText(&lottery->transform(), "Text");
    panel.mImg1 = Icon(&lottery->transform(), "Gift", {95, 0}, {120, 120}, kGold, "?");
    panel.mImg2 = Icon(&lottery->transform(), "Spark", {800, 50}, {50, 50}, kGold);

    platform::Button* free =
        WideButton(content, "FreeGoldButton", -170, kGreen, root, "OnGetMoneyClick");
    panel.mFreeObj = &free->gameObject();
    panel.mVideoText = ButtonText(&free->transform(), "Text");
    panel.mVideoImg1 = Icon(&free->transform(), "Clock", {95, 0}, {120, 120}, kGrey);
    panel.mVideoImg2 = Icon(&free->transform(), "ClockHand", {95, 20}, {16, 60}, kWhite);
    panel.mVideoImg3 = Icon(&free->transform(), "Coin", {95, 0}, {120, 120}, kGold, "$");
    panel.mVideoImg4 = Icon(&free->transform(), "FreeBadge", {800, 50}, {110, 64}, kRed, "!");

    platform::Button* video =
        WideButton(content, "VideoButton", -380, kBlue, root, "OnWactchVedioClick");
    panel.mADObj = &video->gameObject();
    panel.mFreeText = ButtonText(&video->transform(), "Text");
    Icon(&video->transform(), "Play", {95, 0}, {120, 120}, kOrange, ">");
}

// A white frame around the stage's window with a plate under it that carries
// the character's name in ink; the window itself stays open for the camera.
platform::Text* BuildTryOutFrame(platform::Transform* group) {
    // The group is 1000 × 1000 around (540, 840) of the layout; its pieces are
    // placed from its bottom middle.
    constexpr float kGroupLeft = 40, kGroupBottom = 340;
    const float x0 = kStageRect.x * 1080 - kGroupLeft - 500;
    const float x1 = (kStageRect.x + kStageRect.width) * 1080 - kGroupLeft - 500;
    const float y0 = kStageRect.y * 1920 - kGroupBottom;
    const float y1 = (kStageRect.y + kStageRect.height) * 1920 - kGroupBottom;
    const float w = x1 - x0 + 2 * kFrame, h = y1 - y0;
    const Vec2 bottom{0.5f, 0};
    Shape(group, "FrameTop", bottom, {0, y1 + kFrame / 2}, {w, kFrame}, kWhite, 0);
    Shape(group, "FrameLeft", bottom, {x0 - kFrame / 2, y0 + h / 2}, {kFrame, h}, kWhite, 0);
    Shape(group, "FrameRight", bottom, {x1 + kFrame / 2, y0 + h / 2}, {kFrame, h}, kWhite, 0);
    platform::Image* plate =
        Shape(group, "NamePlate", bottom, {0, y0 - kPlateHeight / 2}, {w, kPlateHeight}, kWhite, 0);
    return Label(&plate->transform(), "Name", "", {0.5f, 0.5f}, {0, 0}, {w - 40, kPlateHeight - 20},
                 76, kInk, true);
}

void BuildTryOut(OverPanel& panel, platform::Transform* content, platform::GameObject& root) {
    platform::RectTransform* group = Node(content, "TryOut", {0.5f, 0.5f}, {0, -120}, {1000, 1000});
    panel.mTryObj = &group->gameObject();
    platform::Transform* t = &group->transform();

    // The model's stage and the camera that draws it into the open window.
    platform::GameObject* stage = platform::GameObject::Create("ModelPosition");
    stage->transform().SetParent(t, false);
    stage->transform().setLocalPosition(kStagePosition);
    stage->transform().setLocalScale(Vec3(kStageScale));
    const platform::Quat face = platform::QuatFromEuler({0, kFaceYaw, 0});
    stage->transform().setLocalRotation(face);
    panel.mModelPosition = stage;
    panel.m_ModelSway = 25;
    // The eye keeps the unturned view, so the stage's turn shows the face.
    platform::GameObject* eye = platform::GameObject::Create("TryoutCamera");
    eye->transform().SetParent(&stage->transform(), false);
    eye->transform().setLocalPosition(kModelAt + glm::inverse(face) * kEyeFromModel);
    eye->transform().setLocalRotation(glm::inverse(face));
    platform::Camera* camera = eye->AddComponent<platform::Camera>();
    camera->fieldOfView = 40;
    camera->nearClipPlane = 0.5f;
    camera->farClipPlane = 20;
    camera->cullingMask = 1u << 0;
    camera->depth = 5;
    camera->clearFlags = platform::CameraClearFlags::SolidColor;
    camera->backgroundColor = kStageColor;
    camera->setRect(kStageRect);
    panel.mTryName = BuildTryOutFrame(t);

    platform::Button* tryButton =
        RoundButton(t, "TryButton", {0.5f, 0}, {0, 170}, {760, 190}, kOrange, root, "OnTryClick");
    platform::Transform* b = &tryButton->transform();
    // The offer: one free run with it, then its unlock by a video.
    platform::Text* tryLabel = KeyLabel(b, "TryLabel", "Over_TryFree", {0.5f, 0.5f}, {0, 25},
                                        {720, 100}, 66, kWhite, true);
    panel.mTryImg1 = &tryLabel->gameObject();
    platform::Image* tryNote =
        Shape(b, "TryNote", {0.5f, 0.5f}, {0, -48}, {560, 56}, {1, 1, 1, 0.25f});
    panel.mTryImg2 = &tryNote->gameObject();
    panel.mTryPrice1 =
        Label(&tryNote->transform(), "Price", "", {0.5f, 0.5f}, {0, 0}, {560, 56}, 38, kWhite);
    // After the try-out: unlock it.
    platform::Text* buyLabel =
        KeyLabel(b, "BuyLabel", "Over_Unlock", {0.5f, 0.5f}, {0, 25}, {720, 100}, 66, kWhite, true);
    panel.mBuyImg1 = &buyLabel->gameObject();
    platform::Image* buyNote =
        Shape(b, "BuyNote", {0.5f, 0.5f}, {0, -48}, {560, 56}, {1, 1, 1, 0.25f});
    panel.mBuyImg2 = &buyNote->gameObject();
    panel.mTryPrice2 =
        Label(&buyNote->transform(), "Price", "", {0.5f, 0.5f}, {0, 0}, {560, 56}, 38, kWhite);
}

void BuildBottomRow(OverPanel& panel, platform::Transform* content, platform::GameObject& root) {
    platform::Button* restart = RoundButton(content, "RestartButton", {0.5f, 0}, {0, 250},
                                            {300, 300}, kOrange, root, "onReStartClick");
    KeyLabel(&restart->transform(), "Label", "Over_Restart", {0.5f, 0.5f}, {0, 0}, {300, 200}, 64,
             kWhite, true);

    platform::Button* share = RoundButton(content, "BtnShare", {0.5f, 0}, {-340, 250}, {200, 200},
                                          kBlue, root, "OnShareClick");
    panel.BtnShare = share;
    panel.chShare = Picture(&share->transform(), "ShareCN", kBlue, "分享");
    panel.enShare = Picture(&share->transform(), "ShareEN", kBlue, "Share");

    platform::Button* rate = RoundButton(content, "BtnRate", {0.5f, 0}, {340, 250}, {200, 200},
                                         kGreen, root, "OnRateClick");
    panel.BtnRate = rate;
    panel.chRate = Picture(&rate->transform(), "RateCN", kGreen, "评分");
    panel.enRate = Picture(&rate->transform(), "RateEN", kGreen, "Rate");
    OnlyOnAndroid(rate->gameObject());

    platform::Button* like = RoundButton(content, "LikeButton", {0, 1}, {150, -130}, {220, 120},
                                         kRed, root, "OnDianzanClick");
    KeyLabel(&like->transform(), "Label", "Over_Like", {0.5f, 0.5f}, {0, 0}, {220, 120}, 48, kWhite,
             true);
    OnlyOnAndroid(like->gameObject());
}

// The enter animation of one layout: the panel pops in, then its own part moves.
std::shared_ptr<AnimationClip> LayoutEnter(const char* name,
                                           std::initializer_list<const char*> slideIn,
                                           const char* pop) {
    auto clip = EnterClip(name, 0.6f);
    float delay = 0.1f;
    for (const char* path : slideIn) {
        clip->SetCurve(path, platform::AnimProperty::PositionX,
                       AnimationCurve::EaseInOut(delay, -1100, delay + 0.3f, 0));
        delay += 0.08f;
    }
    if (pop)
        clip->SetLocalScale(
            pop, {{0, Vec3(0.2f, 0.2f, 1)}, {0.4f, Vec3(1.15f, 1.15f, 1)}, {0.55f, Vec3(1)}});
    return clip;
}

std::shared_ptr<AnimatorController> OverController() {
    auto c = std::make_shared<AnimatorController>();
    // No layout until UpdateEnterState has said which.
    c->AddInt(std::string(OverPanel::ENTER_STATE), -1);
    auto start = std::make_shared<AnimationClip>("over start");
    start->SetAlpha(kContent, AnimationCurve::Constant(0, 0));
    start->AddEvent(0, "UpdateEnterState");
    start->SetLength(0.05f);
    c->AddState("Start", start);
    const char* names[] = {"EnterNormal", "EnterRecord", "EnterTryout", "EnterBuyTry"};
    c->AddState(
        names[0],
        LayoutEnter("over normal",
                    {"Content/LotteryButton", "Content/FreeGoldButton", "Content/VideoButton"},
                    nullptr),
        false, "Idle");
    c->AddState(names[1],
                LayoutEnter("over record", {"Content/LotteryButton"}, "Content/NewRecord"), false,
                "Idle");
    c->AddState(names[2], LayoutEnter("over tryout", {}, "Content/TryOut"), false, "Idle");
    c->AddState(names[3], LayoutEnter("over buytry", {}, "Content/TryOut"), false, "Idle");
    c->AddState("Idle", IdleClip(), true);
    for (int layout = 0; layout < 4; ++layout)
        c->AddTransition(
            "Start", names[layout],
            {AnimatorCondition::IntEquals(std::string(OverPanel::ENTER_STATE), layout)}, 1);
    AddLeave(*c);
    return c;
}

}  // namespace

OverPanel* BuildOverPanel(platform::Transform* canvas) {
    platform::GameObject* root = PanelRoot(canvas, "OverPanel");
    platform::Transform* content = ContentGroup(*root);
    root->AddComponent<platform::Animator>(OverController());
    SkipEnterOnTap(*root, {"Start", "EnterNormal", "EnterRecord", "EnterTryout", "EnterBuyTry"});
    auto* panel = root->AddComponent<OverPanel>();

    BuildScore(*panel, content);
    BuildOffers(*panel, content, *root);
    BuildTryOut(*panel, content, *root);
    BuildBottomRow(*panel, content, *root);

    // The shop screen opens on the character the try-out offered, once.
    GameFlowLinks::takeOfferedItem = [] {
        MoravelGame::Tools::Shop::IShopItem* item = OverPanel::TEMP_ITEM.get();
        OverPanel::TEMP_ITEM.reset();
        return item;
    };
    return panel;
}

}  // namespace scene
