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

// The score card hangs from the top of the screen, the new-record banner under it.
constexpr Vec2 kScoreCardAt{0, -470};
constexpr Vec2 kScoreCardSize{900, 440};
constexpr Vec2 kBannerAt{0, -760};
// The card's lines, clear of its rounded corners.
constexpr float kCardLineWidth = 800;

void BuildScore(OverPanel& panel, platform::Transform* content) {
    platform::Image* card = Shape(content, {.name = "ScoreCard",
                                            .anchor = kTop,
                                            .pos = kScoreCardAt,
                                            .size = kScoreCardSize,
                                            .color = kCard,
                                            .radius = 60});
    platform::Transform* t = &card->transform();
    Label(t, {.name = "Title",
              .key = "Over_Score",
              .anchor = kTop,
              .pos = {0, -70},
              .size = {kCardLineWidth, 90},
              .fontSize = 56,
              .color = kGrey,
              .bold = true});
    panel.mScore = Label(t, {.name = "Score",
                             .text = "0",
                             .pos = {0, 10},
                             .size = {kCardLineWidth, 220},
                             .fontSize = 190,
                             .bold = true});
    panel.mTop = Label(t, {.name = "Best",
                           .anchor = kBottom,
                           .pos = {0, 70},
                           .size = {kCardLineWidth, 90},
                           .fontSize = 56,
                           .color = kGrey});
    panel.mGold = GoldBadge(content);

    platform::Image* banner = Shape(
        content,
        {.name = "NewRecord", .anchor = kTop, .pos = kBannerAt, .size = {720, 140}, .color = kRed});
    panel.mNewObj = &banner->gameObject();
    panel.newRecordText =
        Label(&banner->transform(),
              {.name = "Text", .size = {700, 140}, .fontSize = 70, .color = kWhite, .bold = true});
}

// The offers: wide buttons down the middle of the screen, top to bottom.
constexpr Vec2 kOfferSize{860, 170};
constexpr float kLotteryY = 40;
constexpr float kFreeGoldY = -170;
constexpr float kVideoY = -380;
// On an offer: its icon at the left end, a badge at the top right, the text
// right of the icon.
constexpr float kIconX = 95;
constexpr Vec2 kIconSize{120, 120};
constexpr Vec2 kBadgeAt{800, 50};
constexpr float kOfferTextX = 40;

platform::Button* Offer(platform::Transform* parent, platform::GameObject& panel, const char* name,
                        float y, Color color, const char* op) {
    return RoundButton(parent, panel,
                       {.name = name, .pos = {0, y}, .size = kOfferSize, .color = color, .op = op});
}

platform::Text* OfferText(platform::Transform* offer) {
    return Label(offer, {.name = "Text",
                         .pos = {kOfferTextX, 0},
                         .size = {660, 160},
                         .fontSize = 54,
                         .color = kWhite,
                         .bold = true});
}

// A picture on an offer, from its left end, with a glyph on it when one is given.
platform::GameObject* Icon(platform::Transform* parent, const char* name, Vec2 pos, Vec2 size,
                           Color color, const char* glyph = "") {
    platform::Image* icon =
        Shape(parent, {.name = name, .anchor = kLeft, .pos = pos, .size = size, .color = color});
    if (*glyph)
        Label(&icon->transform(), {.name = "Glyph",
                                   .text = glyph,
                                   .size = size,
                                   .fontSize = int(size.y * 0.6f),
                                   .color = kWhite,
                                   .bold = true});
    return &icon->gameObject();
}

void BuildOffers(OverPanel& panel, platform::Transform* content, platform::GameObject& root) {
    platform::Button* lottery =
        Offer(content, root, "LotteryButton", kLotteryY, kPurple, "OnLotteryClick");
    platform::Transform* l = &lottery->transform();
    panel.mLotteryObj = &lottery->gameObject();
    panel.mLotteryText = OfferText(l);
    panel.mImg1 = Icon(l, "Gift", {kIconX, 0}, kIconSize, kGold, "?");
    panel.mImg2 = Icon(l, "Spark", kBadgeAt, {50, 50}, kGold);

    platform::Button* free =
        Offer(content, root, "FreeGoldButton", kFreeGoldY, kGreen, "OnGetMoneyClick");
    platform::Transform* f = &free->transform();
    panel.mFreeObj = &free->gameObject();
    panel.mVideoText = OfferText(f);
    panel.mVideoImg1 = Icon(f, "Clock", {kIconX, 0}, kIconSize, kGrey);
    // The hand points up from the clock's middle.
    panel.mVideoImg2 = Icon(f, "ClockHand", {kIconX, 20}, {16, 60}, kWhite);
    panel.mVideoImg3 = Icon(f, "Coin", {kIconX, 0}, kIconSize, kGold, "$");
    panel.mVideoImg4 = Icon(f, "FreeBadge", kBadgeAt, {110, 64}, kRed, "!");

    platform::Button* video =
        Offer(content, root, "VideoButton", kVideoY, kBlue, "OnWactchVedioClick");
    panel.mADObj = &video->gameObject();
    panel.mFreeText = OfferText(&video->transform());
    Icon(&video->transform(), "Play", {kIconX, 0}, kIconSize, kOrange, ">");
}

// The try-out group: a square in the middle of the screen, a little low.
constexpr Vec2 kTryOutAt{0, -120};
constexpr Vec2 kTryOutSize{1000, 1000};
// The layout the stage's window is a fraction of.
constexpr float kLayoutWidth = 1080, kLayoutHeight = 1920;

// A white frame around the stage's window with a plate under it that carries
// the character's name in ink; the window itself stays open for the camera.
platform::Text* BuildTryOutFrame(platform::Transform* group) {
    // The group's pieces are placed from its bottom middle, in layout units.
    constexpr float kGroupLeft = kLayoutWidth / 2 + kTryOutAt.x - kTryOutSize.x / 2;
    constexpr float kGroupBottom = kLayoutHeight / 2 + kTryOutAt.y - kTryOutSize.y / 2;
    constexpr float kHalfWidth = kTryOutSize.x / 2;
    const float x0 = kStageRect.x * kLayoutWidth - kGroupLeft - kHalfWidth;
    const float x1 = (kStageRect.x + kStageRect.width) * kLayoutWidth - kGroupLeft - kHalfWidth;
    const float y0 = kStageRect.y * kLayoutHeight - kGroupBottom;
    const float y1 = (kStageRect.y + kStageRect.height) * kLayoutHeight - kGroupBottom;
    const float w = x1 - x0 + 2 * kFrame, h = y1 - y0;
    Shape(group, {.name = "FrameTop",
                  .anchor = kBottom,
                  .pos = {0, y1 + kFrame / 2},
                  .size = {w, kFrame},
                  .radius = 0});
    Shape(group, {.name = "FrameLeft",
                  .anchor = kBottom,
                  .pos = {x0 - kFrame / 2, y0 + h / 2},
                  .size = {kFrame, h},
                  .radius = 0});
    Shape(group, {.name = "FrameRight",
                  .anchor = kBottom,
                  .pos = {x1 + kFrame / 2, y0 + h / 2},
                  .size = {kFrame, h},
                  .radius = 0});
    platform::Image* plate = Shape(group, {.name = "NamePlate",
                                           .anchor = kBottom,
                                           .pos = {0, y0 - kPlateHeight / 2},
                                           .size = {w, kPlateHeight},
                                           .radius = 0});
    // The name keeps clear of the plate's edges.
    return Label(
        &plate->transform(),
        {.name = "Name", .size = {w - 40, kPlateHeight - 20}, .fontSize = 76, .bold = true});
}

// The try-out camera's lens: narrow and short, so it sees the model alone.
constexpr platform::CameraDef kTryOutLens{
    .fieldOfView = 40,
    .nearClipPlane = 0.5f,
    .farClipPlane = 20,
    // Over the game camera and the shop's: the window is drawn last.
    .depth = 5,
    // Layer 0, where the panel puts the model.
    .cullingMask = 1u << 0,
    .clearFlags = platform::CameraClearFlags::SolidColor,
    .backgroundColor = kStageColor,
    .rect = kStageRect,
};

// The try button at the group's foot: the offer's line with its price under it.
constexpr Vec2 kTryButtonAt{0, 170};
constexpr Vec2 kTryButtonSize{760, 190};
constexpr Vec2 kOfferLineAt{0, 25};
constexpr Vec2 kPriceNoteAt{0, -48};
constexpr Vec2 kPriceNoteSize{560, 56};

// One of the two faces of the try button: its line and the price note under it.
struct TryFace {
    platform::Text* line;
    platform::Image* note;
    platform::Text* price;
};

TryFace BuildTryFace(platform::Transform* button, const char* prefix, const char* key) {
    const std::string p = prefix;
    TryFace face{};
    face.line = Label(button, {.name = p + "Label",
                               .key = key,
                               .pos = kOfferLineAt,
                               .size = {720, 100},
                               .fontSize = 66,
                               .color = kWhite,
                               .bold = true});
    face.note = Shape(button, {.name = p + "Note",
                               .pos = kPriceNoteAt,
                               .size = kPriceNoteSize,
                               .color = {1, 1, 1, 0.25f}});
    face.price = Label(&face.note->transform(),
                       {.name = "Price", .size = kPriceNoteSize, .fontSize = 38, .color = kWhite});
    return face;
}

void BuildTryOut(OverPanel& panel, platform::Transform* content, platform::GameObject& root) {
    platform::RectTransform* group =
        Node(content, {.name = "TryOut", .pos = kTryOutAt, .size = kTryOutSize});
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
    eye->AddComponent<platform::Camera>(kTryOutLens);
    panel.mTryName = BuildTryOutFrame(t);

    platform::Button* tryButton = RoundButton(t, root,
                                              {.name = "TryButton",
                                               .anchor = kBottom,
                                               .pos = kTryButtonAt,
                                               .size = kTryButtonSize,
                                               .op = "OnTryClick"});
    platform::Transform* b = &tryButton->transform();
    // The offer: one free run with it, then its unlock by a video.
    const TryFace tryFace = BuildTryFace(b, "Try", "Over_TryFree");
    panel.mTryImg1 = &tryFace.line->gameObject();
    panel.mTryImg2 = &tryFace.note->gameObject();
    panel.mTryPrice1 = tryFace.price;
    // After the try-out: unlock it.
    const TryFace buyFace = BuildTryFace(b, "Buy", "Over_Unlock");
    panel.mBuyImg1 = &buyFace.line->gameObject();
    panel.mBuyImg2 = &buyFace.note->gameObject();
    panel.mTryPrice2 = buyFace.price;
}

// Along the bottom: restart in the middle, share and rate either side of it,
// the like button up in the top-left corner.
constexpr float kBottomRowY = 250;
constexpr float kSideX = 340;
constexpr Vec2 kSmallButtonSize{200, 200};

// A round picture of a small button: the Chinese or the English one shows.
platform::Image* Picture(platform::Transform* button, const char* name, Color color,
                         const char* text) {
    platform::Image* face = Shape(button, {.name = name, .size = kSmallButtonSize, .color = color});
    Label(&face->transform(), {.name = "Text",
                               .text = text,
                               .size = kSmallButtonSize,
                               .fontSize = 50,
                               .color = kWhite,
                               .bold = true});
    return face;
}

void BuildBottomRow(OverPanel& panel, platform::Transform* content, platform::GameObject& root) {
    platform::Button* restart = RoundButton(content, root,
                                            {.name = "RestartButton",
                                             .anchor = kBottom,
                                             .pos = {0, kBottomRowY},
                                             .size = {300, 300},
                                             .op = "onReStartClick"});
    Label(&restart->transform(), {.name = "Label",
                                  .key = "Over_Restart",
                                  .size = {300, 200},
                                  .fontSize = 64,
                                  .color = kWhite,
                                  .bold = true});

    platform::Button* share = RoundButton(content, root,
                                          {.name = "BtnShare",
                                           .anchor = kBottom,
                                           .pos = {-kSideX, kBottomRowY},
                                           .size = kSmallButtonSize,
                                           .color = kBlue,
                                           .op = "OnShareClick"});
    panel.BtnShare = share;
    panel.chShare = Picture(&share->transform(), "ShareCN", kBlue, "分享");
    panel.enShare = Picture(&share->transform(), "ShareEN", kBlue, "Share");

    platform::Button* rate = RoundButton(content, root,
                                         {.name = "BtnRate",
                                          .anchor = kBottom,
                                          .pos = {kSideX, kBottomRowY},
                                          .size = kSmallButtonSize,
                                          .color = kGreen,
                                          .op = "OnRateClick"});
    panel.BtnRate = rate;
    panel.chRate = Picture(&rate->transform(), "RateCN", kGreen, "评分");
    panel.enRate = Picture(&rate->transform(), "RateEN", kGreen, "Rate");
    OnlyOnAndroid(rate->gameObject());

    constexpr Vec2 kLikeSize{220, 120};
    platform::Button* like = RoundButton(content, root,
                                         {.name = "LikeButton",
                                          .anchor = kTopLeft,
                                          .pos = {150, -130},
                                          .size = kLikeSize,
                                          .color = kRed,
                                          .op = "OnDianzanClick"});
    Label(&like->transform(), {.name = "Label",
                               .key = "Over_Like",
                               .size = kLikeSize,
                               .fontSize = 48,
                               .color = kWhite,
                               .bold = true});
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
