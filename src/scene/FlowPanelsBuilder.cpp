/*
 * Builds the canvas, the screens on it and the objects that run them, then joins them by plain
 * pointers. BuildPanels makes the canvas, records it in parts.panels and passes it to
 * BuildFlowObjects, which creates the panels in drawing order and hands them to UIControl,
 * PadPlay, the shop and the back key. The characters, sounds and camera are read from parts, so
 * they must be filled in beforehand; where one is absent, the links that depend on it are left
 * out. Animation clips and the back key find their targets by object name, so a name here is part
 * of the wiring and not just a label.
 */
#include "scene/FlowPanelsBuilder.h"

#include <memory>

#include "audio/MusicControl.h"
#include "capture/ScreenShotUtil.h"
#include "core/BackKeyControl.h"
#include "core/BestScoreLabel.h"
#include "core/GamePanel.h"
#include "core/GameStatus.h"
#include "core/LoadPanel.h"
#include "core/PadPlay.h"
#include "core/PausePanel.h"
#include "core/UIControl.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PadNavigator.h"
#include "platform/ui/StandaloneInputModule.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "scene/GameScene.h"
#include "scene/ShopCameraBuilder.h"
#include "scene/panels/LotteryPanelBuilder.h"
#include "scene/panels/PanelBuilders.h"
#include "scene/panels/PanelWidgets.h"
#include "scene/panels/PlayerSetPanelBuilder.h"
#include "scene/panels/PurchasePanelBuilder.h"
#include "scene/panels/RankPanelBuilder.h"
#include "screens/CharactorPanel.h"
#include "screens/GiftPanel.h"
#include "screens/HelpPanel.h"
#include "screens/MenuPanel.h"
#include "screens/OverPanel.h"
#include "screens/PlayerSetPanel.h"
#include "screens/RankPanel.h"
#include "shop/Shop.h"
#include "shop/ShopItems.h"
#include "shop/view/NxLotteryPanel.h"
#include "shop/view/PurchasePanel.h"

using namespace panel_widgets;
using platform::AnimationClip;
using platform::AnimationCurve;
using platform::AnimatorCondition;
using platform::AnimatorController;
using platform::GameObject;
using platform::Transform;
using platform::Vec3;

namespace scene {

namespace {

// The button of that name in a panel, shown or not (panels wait hidden).
platform::Button* FindButton(GameObject* panel, std::string_view name) {
    // A null panel gives null, which also ends the search early for callers that pass an unset
    // page.
    if (!panel) return nullptr;
    for (Transform* child : panel->transform().children()) {
        GameObject& o = child->gameObject();
        // Depth first: a child is tested, then everything below it, then its next sibling. An
        // object with the right name but no Button does not end the search; its own children are
        // still looked through.
        if (o.name() == name)
            if (auto* button = o.GetComponent<platform::Button>()) return button;
        if (platform::Button* found = FindButton(&o, name)) return found;
    }
    return nullptr;
}

// A picture from the sprite library (the icons drawn in code), letting taps through.
platform::Image* Icon(Transform* parent, const char* name, const char* sprite, Vec2 size) {
    platform::Image* icon = Shape(parent, {.name = name, .size = size, .radius = 0});
    icon->sprite = sprite;
    return icon;
}

// A quick swell and settle of the labels a change points at.
std::shared_ptr<AnimationClip> Pop(const char* name, const char* path, float peak) {
    auto clip = std::make_shared<AnimationClip>(name);
    // With a peak of 1.3 the label grows from 1 to 1.3 in 0.08 s and is back at 1 by 0.25 s.
    // Ending on the starting scale lets Idle take over without a jump. The path is relative to the
    // panel root, which carries the animator.
    clip->SetLocalScale(path, {{0, Vec3(1)}, {0.08f, Vec3(peak, peak, 1)}, {0.25f, Vec3(1)}});
    return clip;
}

std::shared_ptr<AnimatorController> HudController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", IdleClip(), true);
    c->AddState("Score", Pop("score pop", "Score", 1.3f), false, "Idle");
    c->AddState("Gold", Pop("gold pop", "GoldBadge", 1.2f), false, "Idle");
    // Each trigger's text is also the name of the state it leads to, so EAT_SCORE and EAT_GOLD
    // must spell the "Score" and "Gold" states added above. The transitions start from any state,
    // so a gold pop can cut into a score pop.
    for (std::string_view trigger : {GamePanel::EAT_SCORE, GamePanel::EAT_GOLD}) {
        c->AddTrigger(std::string(trigger));
        c->AddAnyStateTransition(std::string(trigger),
                                 {AnimatorCondition::Trigger(std::string(trigger))});
    }
    return c;
}

// Pops in; the leave ends in ResumeGame, the only operation the pause screen's
// animation calls (it has no UIReady: its one button is live at once).
std::shared_ptr<AnimatorController> PauseController() {
    auto enter = std::make_shared<AnimationClip>("pause enter");
    // The content overshoots, from 0.85 to 1.03 at 0.2 s, then settles at 1 by 0.3 s. The fade
    // below is complete at 0.2 s, so the settling is seen at full opacity.
    enter->SetLocalScale(
        kContent, {{0, Vec3(0.85f, 0.85f, 1)}, {0.2f, Vec3(1.03f, 1.03f, 1)}, {0.3f, Vec3(1)}});
    enter->SetAlpha(kContent, AnimationCurve::Linear(0, 0, 0.2f, 1));
    auto leave = std::make_shared<AnimationClip>("pause leave");
    leave->SetLocalScale(kContent, {{0, Vec3(1)}, {0.2f, Vec3(0.85f, 0.85f, 1)}});
    leave->SetAlpha(kContent, AnimationCurve::Linear(0, 1, 0.2f, 0));
    // Fires at the last key of the scale and the fade, so the game resumes once the card is gone.
    // If the leave is made longer or shorter, this time has to move with it.
    leave->AddEvent(0.2f, "ResumeGame");
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Enter", enter, false, "Idle");
    c->AddState("Idle", IdleClip(), true);
    c->AddState("Leave", leave);
    c->AddTrigger("Exit");
    // Without this a second Exit during the leave would start the clip again and put off the
    // ResumeGame event at its end.
    c->AddAnyStateTransition("Leave", {AnimatorCondition::Trigger("Exit")}).canTransitionToSelf =
        false;
    return c;
}

// The loading screen's dots, from one middle to the next.
constexpr float kDotGap = 130;

// Three cubes hopping one after the other while the game loads.
std::shared_ptr<AnimatorController> LoadingController() {
    auto hop = std::make_shared<AnimationClip>("loading hop");
    for (int i = 0; i < 3; ++i) {
        const std::string path = "Dots/Dot" + std::to_string(i);
        // The cubes start at 0, 0.15 and 0.3 s and stand at x = -130, 0 and 130. Each is up 0.15 s
        // after its start and down after 0.3 s, so one lands as the second next takes off. The
        // last lands at 0.6 s and all rest until the loop restarts at 0.9 s. The key at t0 holds a
        // waiting cube on the ground; without it the cube would drift upwards from time 0.
        const float t0 = 0.15f * float(i), x = float(i - 1) * kDotGap;
        hop->SetLocalPosition(path, {{0, Vec3(x, 0, 0)},
                                     {t0, Vec3(x, 0, 0)},
                                     {t0 + 0.15f, Vec3(x, 60, 0)},
                                     {t0 + 0.3f, Vec3(x, 0, 0)},
                                     {0.9f, Vec3(x, 0, 0)}});
    }
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Hop", hop, true);
    return c;
}

// Null when there is no camera or it has no child of that name; callers test the result before
// using it.
GameObject* CameraChild(const GameSceneParts& parts, const char* name) {
    if (!parts.camera) return nullptr;
    Transform* t = parts.camera->transform().Find(name);
    return t ? &t->gameObject() : nullptr;
}

}  // namespace

GameObject* BuildCanvas(platform::Scene& scene) {
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<platform::Canvas>();
    // Presses reach the buttons through the scene's event system.
    GameObject* events = scene.CreateObject("EventSystem");
    // The input components live on an object of their own beside the canvas, so they do not depend
    // on any panel being shown.
    events->AddComponent<platform::StandaloneInputModule>();
    events->AddComponent<platform::PadNavigator>();
    return canvas;
}

GameObject* BuildLoadPanel(Transform* canvas) {
    GameObject* root = PanelRoot(canvas, "LoadPanel");
    platform::Image* back =
        FullScreen(&root->transform(), "Backdrop")->gameObject().AddComponent<platform::Image>();
    back->color = {0.33f, 0.64f, 0.97f, 1};
    platform::Text* title = Label(&root->transform(), {.name = "Title",
                                                       .text = "Pellora",
                                                       .pos = {0, 260},
                                                       .size = {1000, 260},
                                                       .fontSize = 180,
                                                       .color = kWhite,
                                                       .bold = true});
    title->outline = true;
    title->outlineDistance = {6, -6};
    // The hop clip reaches the cubes as "Dots/Dot0" to "Dots/Dot2" from the panel root. Renaming
    // or regrouping them here means changing the paths in LoadingController too.
    platform::RectTransform* dots =
        Node(&root->transform(), {.name = "Dots", .pos = {0, -160}, .size = {500, 200}});
    const Color colors[] = {kOrange, kGreen, kGold};
    // As far apart as the loading animation hops them.
    for (int i = 0; i < 3; ++i)
        Shape(&dots->transform(), {.name = "Dot" + std::to_string(i),
                                   .pos = {float(i - 1) * kDotGap, 0},
                                   .size = {90, 90},
                                   .color = colors[i],
                                   .radius = 18});
    // The clip writes whole positions, x included, so the places given to the cubes above hold
    // only until it runs; both use kDotGap to agree.
    root->AddComponent<platform::Animator>(LoadingController());
    root->AddComponent<LoadPanel>();
    return root;
}

// captureScore is the text beside the capture camera and not part of the HUD. It may be null, and
// is passed on to the panel as it is.
GameObject* BuildGamePanel(Transform* canvas, platform::TextMesh* captureScore) {
    GameObject* root = PanelRoot(canvas, "GamePanel");
    Transform* hud = &root->transform();
    // Big enough to read at a glance in the middle of a jump.
    platform::Text* score = Label(hud, {.name = "Score",
                                        .text = "0",
                                        .anchor = kTop,
                                        .pos = {0, -300},
                                        .size = {900, 260},
                                        .fontSize = 220,
                                        .color = kWhite,
                                        .bold = true});
    score->outline = true;
    score->outlineDistance = {7, -7};
    // The best so far, small under the score: what this run is chasing.
    platform::Text* best = Label(hud, {.name = "BestScore",
                                       .anchor = kTop,
                                       .pos = {0, -470},
                                       .size = {900, 80},
                                       .fontSize = 52,
                                       .color = kWhite,
                                       .bold = true});
    best->outline = true;
    best->outlineDistance = {3, -3};
    best->gameObject().AddComponent<BestScoreLabel>();
    // The gold pop in HudController scales the path "GoldBadge" under this root, so the badge must
    // keep that name and stay a direct child of the HUD.
    platform::Text* gold = GoldBadge(hud);
    // Where the other screens have their back button.
    platform::Button* pause = RoundButton(hud, *root,
                                          {.name = "PauseButton",
                                           .anchor = kTopLeft,
                                           .pos = {120, -130},
                                           .size = {170, 170},
                                           .color = kDim,
                                           .op = "OnPauseClick"});
    Icon(&pause->transform(), "Icon", "pause", {90, 90});

    root->AddComponent<platform::Animator>(HudController());
    auto* panel = root->AddComponent<GamePanel>();
    panel->score = score;
    panel->gold = gold;
    panel->captureScore = captureScore;
    return root;
}

GameObject* BuildPausePanel(Transform* canvas) {
    GameObject* root = PanelRoot(canvas, "PausePanel");
    // The backdrop hangs on the root, outside the content group, so the enter and leave clips do
    // not scale or fade it.
    platform::Image* dim =
        FullScreen(&root->transform(), "Backdrop")->gameObject().AddComponent<platform::Image>();
    dim->color = kDim;
    // What the clips move goes under this group, so one scale and one alpha carry the whole card.
    // Measured from the middle, the card covers y from -400 to 560, the score 40 to 300, the gold
    // row -80 to 40 and the resume button -400 to -100, which leaves the button flush with the
    // card's lower edge.
    Transform* content = ContentGroup(*root);
    // A card in the middle: the pause sign, the score, the gold, the way back.
    Shape(content,
          {.name = "Card", .pos = {0, 80}, .size = {820, 960}, .color = kCard, .radius = 90});
    platform::Image* paused = Icon(content, "PauseIcon", "pause", {150, 150});
    // Icon takes no position, so it is set afterwards.
    paused->rectTransform()->anchoredPosition = {0, 420};
    paused->color = kInk;
    platform::Text* score = Label(content, {.name = "Score",
                                            .text = "0",
                                            .pos = {0, 170},
                                            .size = {760, 260},
                                            .fontSize = 200,
                                            .bold = true});
    platform::Image* coins =
        Shape(content, {.name = "GoldRow", .pos = {0, -20}, .size = {360, 120}, .color = kDim});
    Icon(&coins->transform(), "Coin", "coin", {84, 84})->rectTransform()->anchoredPosition = {-110,
                                                                                              0};
    platform::Text* gold = Label(&coins->transform(), {.name = "Gold",
                                                       .text = "0",
                                                       .pos = {40, 0},
                                                       .size = {240, 110},
                                                       .fontSize = 60,
                                                       .color = kWhite,
                                                       .bold = true});
    platform::Button* resume = RoundButton(content, *root,
                                           {.name = "ResumeButton",
                                            .pos = {0, -250},
                                            .size = {300, 300},
                                            .color = kGreen,
                                            .op = "OnBackClick"});
    Icon(&resume->transform(), "Icon", "play", {150, 150});

    // Game time stands still here; the screen's own animation must not.
    auto* animator = root->AddComponent<platform::Animator>(PauseController());
    // On scaled time the leave clip would never reach its event at 0.2 s, and ResumeGame, which
    // ends the pause, would not be called.
    animator->updateMode = platform::AnimatorUpdateMode::UnscaledTime;
    auto* panel = root->AddComponent<PausePanel>();
    panel->score = score;
    panel->gold = gold;
    return root;
}

void BuildFlowObjects(platform::Scene& scene, Transform* canvas, GameSceneParts& parts) {
    using MoravelGame::Tools::Shop::Shop;
    using MoravelGame::Tools::Shop::ShopItems;

    scene.CreateObject("GameStatus")->AddComponent<GameStatus>();

    Shop* shop = scene.CreateObject("Shop")->AddComponent<Shop>();
    // The models are looked up on the characters object, so it has to carry its ShopItems by now;
    // nothing here sets the field later.
    if (parts.characters) shop->m_ItemModels = parts.characters->GetComponent<ShopItems>();
    if (parts.sounds)
        if (auto* music = parts.sounds->GetComponent<MusicControl>())
            shop->m_ButtonAudioClip = music->tapButtonClip;

    // Without a "Capture" child under the camera no ScreenShot object is made at all, whereas a
    // missing "CaptureScore" below only leaves a null pointer for the game panel.
    if (GameObject* capture = CameraChild(parts, "Capture")) {
        auto* shot = scene.CreateObject("ScreenShot")->AddComponent<ScreenShotUtil>();
        shot->captureCamera = capture->GetComponent<platform::Camera>();
    }

    platform::TextMesh* captureScore = nullptr;
    if (GameObject* t = CameraChild(parts, "CaptureScore"))
        captureScore = t->GetComponent<platform::TextMesh>();

    // Later siblings draw over earlier ones: the pause screen over the HUD.
    GameObject* load = BuildLoadPanel(canvas);
    GameObject* game = BuildGamePanel(canvas, captureScore);
    MenuPanel* menu = BuildMenuPanel(canvas);
    HelpPanel* help = BuildHelpPanel(canvas);
    OverPanel* over = BuildOverPanel(canvas);
    GiftPanel* gift = BuildGiftPanel(canvas);
    CharactorPanel* charactor = BuildCharactorPanel(canvas);
    PlayerSetPanel* settings = BuildPlayerSetPanel(canvas);
    RankPanel* ranks = BuildRankPanel(canvas);
    // The shop's screens over the shop camera's own picture of the characters.
    platform::Camera* shopCamera = BuildShopCamera(scene);
    // The shop and both of its screens share this one camera. It is built ahead of them because
    // their builders take it as an argument.
    shop->m_Camera = shopCamera;
    auto* purchase = BuildPurchasePanel(canvas, shopCamera);
    shop->m_PurchaseUI = purchase;
    shop->m_LotteryUI = BuildLotteryPanel(canvas, shopCamera);
    // Built last of the panels, so it also lies over the shop's screens.
    GameObject* pause = BuildPausePanel(canvas);

    auto* pad = scene.CreateObject("PadPlay")->AddComponent<PadPlay>();
    // These two builders return the object and not the component, so it is looked up here; both
    // add it unconditionally.
    pad->gamePanel = game->GetComponent<GamePanel>();
    pad->pausePanel = pause->GetComponent<PausePanel>();

    auto* ui = scene.CreateObject("UIControl")->AddComponent<UIControl>();
    ui->loadPanel = load;
    ui->gamePanel = game;
    ui->pausePanel = pause;
    // The builders from the menu to the ranks return their panel component, which is dereferenced
    // unchecked, so none of them may return null.
    ui->mainMenuPanel = &menu->gameObject();
    ui->helpPanel = &help->gameObject();
    ui->overPanel = &over->gameObject();
    ui->giftPanel = &gift->gameObject();
    // This is the character screen, despite the field's name; the panel from BuildLotteryPanel is
    // reached through shop->m_LotteryUI instead.
    ui->lotteryPanel = &charactor->gameObject();
    ui->setPanel = &settings->gameObject();
    ui->rankPanel = &ranks->gameObject();

    // What the back key presses on each screen.
    auto* back = scene.CreateObject("BackKey")->AddComponent<BackKeyControl>();
    // One entry per game state. The buttons are found by name, so renaming one in its panel makes
    // FindButton return null here and leaves that state without its button.
    back->SetBackButton(GameState::PLAYING, FindButton(game, "PauseButton"));
    back->SetBackButton(GameState::PAUSE, FindButton(pause, "ResumeButton"));
    back->SetBackButton(GameState::HELP, FindButton(&help->gameObject(), "BackButton"));
    back->SetBackButton(GameState::GIFT, FindButton(&gift->gameObject(), "BackButton"));
    back->SetBackButton(GameState::GET_CHARACTOR,
                        FindButton(&charactor->gameObject(), "BackButton"));
    // The settings have two pages under one state, each with a BackButton. Each page is searched
    // from its own root, because a search from the whole panel would stop at the first one it met.
    back->SetBackButton(GameState::SET, FindButton(settings->content.get(), "BackButton"));
    // Added beside the first button for SET, so that both pages are covered.
    back->AddBackButton(GameState::SET, FindButton(settings->developerPanel.get(), "BackButton"));
    back->SetBackButton(GameState::RANK, FindButton(&ranks->gameObject(), "BackButton"));
    // The purchase and lottery screens are checked first; if one was not built, its state gets no
    // entry.
    if (purchase) back->SetBackButton(GameState::SHOP, purchase->m_BackBtn.get());
    if (shop->m_LotteryUI)
        back->SetBackButton(GameState::LOTTERY,
                            FindButton(&shop->m_LotteryUI->gameObject(), "BackButton"));
}

void BuildPanels(platform::Scene& scene, GameSceneParts& parts) {
    // Stored before the panels are built, and kept for later builders that hang things on the
    // canvas, such as the death flash.
    parts.panels = BuildCanvas(scene);
    BuildFlowObjects(scene, &parts.panels->transform(), parts);
}

}  // namespace scene
