/*
 * Builds a showcase scene in code: a strip of coloured blocks, a hopping hero, scenery and a
 * sample menu. BuildDemoScene makes the camera first, because the hero holds a reference to it and
 * takes its x from it. From then on the behaviours run the scene: the camera moves along x, the
 * hero follows it, the coins turn, and input goes to the UI or the log. Nothing here adds a
 * collider or starts a run, so hops and the start button change no game state.
 */
#include "app/DemoScene.h"

#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/TrailRenderer.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace app {
namespace {

using platform::Color;
using platform::GameObject;
using platform::MeshRenderer;
using platform::Vec2;
using platform::Vec3;
using platform::anchors::kCentre;
using platform::anchors::kTop;
using platform::anchors::kTopRight;

// World x where the camera starts and where it turns back, and its speed in units per second: one
// pass is (42 - 6) / 4 = 9 seconds.
constexpr float kLoopStart = 6.0f, kLoopEnd = 42.0f, kSpeed = 4.0f;

// The camera runs along the course and starts over at its end.
class DemoRunner : public platform::Behaviour<DemoRunner> {
  public:
    void LateUpdate() override {
        Vec3 p = transform().position();
        p.x += kSpeed * platform::Time::deltaTime();
        // Any overshoot is dropped: at x 42.05 the camera goes to exactly 6, not 6.05. Only x
        // changes, so the height, depth and tilt set in BuildDemoScene stay.
        if (p.x > kLoopEnd) p.x = kLoopStart;
        transform().setPosition(p);
    }
};

// The character keeps its place in front of the camera and hops.
class DemoHopper : public platform::Behaviour<DemoHopper> {
  public:
    platform::Ref<GameObject> follow;
    // Added to the camera's x; negative puts the hero to the left of it.
    float offset = -3.0f;
    void LateUpdate() override {
        // Without a target the hero stays where it is and the hop clock stands still.
        if (!follow) return;
        t += platform::Time::deltaTime();
        // The absolute value folds the sine's lower half up, giving a bounce with a sharp turn at
        // the ground. One hop lasts pi / 3, about 1.05 seconds, and y runs from 0.5 to 2.7.
        const float hop = std::abs(std::sin(t * 3.0f)) * 2.2f;
        // The position is set anew from the camera's x, not advanced, so the hero jumps back with
        // the camera when the course starts over.
        transform().setPosition({follow->transform().position().x + offset, 0.5f + hop, 0});
    }
    float t = 0;
    static constexpr auto kBindings = platform::BindingTable<DemoHopper>({
        platform::Field<&DemoHopper::follow>("follow"),
    });
};

// Turns its object about the vertical axis; at 120 degrees per second a full turn takes 3 seconds,
// whatever the frame rate.
class DemoSpin : public platform::Behaviour<DemoSpin> {
  public:
    float degreesPerSecond = 120.0f;
    void Update() override {
        transform().Rotate({0, degreesPerSecond * platform::Time::deltaTime(), 0});
    }
};

// Hands the pointer to the UI and reports the game's keys, so a player (or a
// test driving the window) sees that input arrives.
class DemoInput : public platform::Behaviour<DemoInput> {
  public:
    void Update() override {
        using platform::Input;
        const Vec3 p = Input::mousePosition();
        // Called each frame, pressed or not, with the press and release edges of button 0 and the
        // pointer's current place; the start button's click depends on it.
        platform::EventSystem::Of(gameObject().scene())
            .ProcessPointer(Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), {p.x, p.y});
        // Keys are only logged; the hero's hop runs on its own clock and does not answer to them.
        if (Input::GetKeyDown(platform::KeyCode::Space) ||
            Input::GetKeyDown(platform::KeyCode::UpArrow))
            platform::Debug::Log("跳 jump key");
        if (Input::GetKeyDown(platform::KeyCode::Escape)) platform::Debug::Log("返回 back key");
    }
};

// One coloured block centred on pos. The object is returned so that callers can turn it or add a
// behaviour, as the spikes and coins do.
GameObject* Block(platform::Scene& scene, const char* name, Vec3 pos, Color color,
                  Vec3 scale = Vec3(1)) {
    GameObject* o = scene.CreateObject(name);
    o->transform().setPosition(pos);
    o->transform().setLocalScale(scale);
    o->AddComponent<MeshRenderer>()->color = color;
    return o;
}

std::shared_ptr<const platform::Mesh> HeroMesh() {
    const Color skin{1.0f, 0.82f, 0.66f, 1}, hair{0.35f, 0.2f, 0.12f, 1}, eye{0.1f, 0.1f, 0.15f, 1},
        shirt{0.2f, 0.55f, 0.95f, 1}, pants{0.15f, 0.2f, 0.45f, 1}, shoe{0.9f, 0.3f, 0.25f, 1};
    // Side view facing right (+x); three slices deep.
    const std::vector<std::string> front = {
        ".hhhh.", "hssss.", "hsses.", ".ssss.", "..bb..",
        ".bbbb.", ".bbbb.", "..pp..", "..pp..", "..ff.",
    };
    const std::vector<std::string> middle = {
        ".hhhh.", "hhsss.", "hssss.", ".ssss.", "..bb..",
        "bbbbbb", ".bbbb.", ".pppp.", ".p..p.", ".f..ff",
    };
    // The same slice lies on both sides of the middle one, so the hero looks alike from either
    // side; the full-width arms and the parted legs exist only in the middle. Each letter in the
    // rows needs an entry in this palette, and a dot leaves the cell empty.
    return platform::Mesh::FromLayers(
        "Hero", {front, middle, front},
        {{'h', hair}, {'s', skin}, {'e', eye}, {'b', shirt}, {'p', pants}, {'f', shoe}}, 0.12f);
}

platform::Text* Label(platform::Transform* parent, const char* name, const std::string& text,
                      Vec2 anchor, Vec2 pos, Vec2 size, int fontSize, Color color) {
    platform::RectTransform* rt = platform::RectTransform::Create(name, parent);
    rt->SetAnchored(anchor, pos, size);
    platform::Text* t = rt->gameObject().AddComponent<platform::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    return t;
}

platform::Image* Panel(platform::Transform* parent, const char* name, Vec2 anchor, Vec2 pos,
                       Vec2 size, Color color, float radius) {
    platform::RectTransform* rt = platform::RectTransform::Create(name, parent);
    rt->SetAnchored(anchor, pos, size);
    platform::Image* img = rt->gameObject().AddComponent<platform::Image>();
    img->color = color;
    img->cornerRadius = radius;
    return img;
}

void BuildUi(platform::Scene& scene) {
    GameObject* canvasObj = scene.CreateObject("Canvas");
    canvasObj->AddComponent<platform::Canvas>();
    canvasObj->AddComponent<DemoInput>();
    platform::Transform* root = &canvasObj->transform();
    const Color white{1, 1, 1, 1}, ink{0.16f, 0.2f, 0.3f, 1};

    // The score at the top, as the run shows it.
    platform::Text* score = Label(root, "Score", "128", kTop, {0, -190}, {600, 200}, 160, white);
    score->outline = true;
    score->outlineDistance = {5, -5};
    // The radius is half the height of 100, which rounds the ends fully; the start button does the
    // same with 80 for 160. The gold text below repeats this anchor, offset and size to sit on the
    // bar, so move both together.
    Panel(root, "GoldBar", kTopRight, {-200, -90}, {320, 100}, {0, 0, 0, 0.28f}, 50);
    Label(root, "Gold", "金币 Gold 42", kTopRight, {-200, -90}, {320, 100}, 44,
          {1, 0.86f, 0.3f, 1});

    // The menu card with its start button.
    Panel(root, "Card", kCentre, {0, -430}, {820, 520}, {1, 1, 1, 0.92f}, 60);
    Label(root, "Title", "跳跳方块 Pellora", kCentre, {0, -270}, {800, 120}, 76, ink);
    Label(root, "Best", "最高分 Best: 128", kCentre, {0, -370}, {800, 80}, 48,
          {0.4f, 0.45f, 0.55f, 1});
    platform::Image* face =
        Panel(root, "StartButton", kCentre, {0, -540}, {560, 160}, {1, 0.55f, 0.2f, 1}, 80);
    platform::Button* start = face->gameObject().AddComponent<platform::Button>();
    start->targetGraphic = face;
    // The listener captures nothing, so it depends on no object's lifetime.
    start->onClick.AddListener([] { platform::Debug::Log("开始游戏 Start pressed"); });
    // A child of the button's face, so its offset counts from the button and it moves along with
    // it.
    Label(&face->transform(), "Label", "开始游戏 START", kCentre, {0, 0}, {560, 160}, 64, white);
}

}  // namespace

void BuildDemoScene(platform::Scene& scene) {
    GameObject* cam = scene.CreateObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({kLoopStart, 4.5f, -14});
    cam->transform().setEulerAngles({8, 0, 0});
    cam->AddComponent<platform::Camera>(platform::CameraDef{.fieldOfView = 60});
    cam->AddComponent<DemoRunner>();

    const Color grass{0.42f, 0.80f, 0.33f, 1}, grass2{0.36f, 0.72f, 0.29f, 1},
        soil{0.62f, 0.45f, 0.3f, 1}, soil2{0.58f, 0.42f, 0.28f, 1}, wall{0.93f, 0.42f, 0.26f, 1},
        spike{0.62f, 0.28f, 0.86f, 1}, gold{1.0f, 0.82f, 0.12f, 1}, floating{0.45f, 0.62f, 0.9f, 1},
        water{0.25f, 0.7f, 0.95f, 1}, cloud{1, 1, 1, 1}, hill{0.55f, 0.78f, 0.6f, 1};

    // The course: a floor run with soil under it, a gap of water, walls, spikes, coins.
    for (int x = 0; x < 60; ++x) {
        // Tiles 34, 35 and 36 are water. Their height of 0.6 puts the surface at 0.3, below the
        // floor's top at 0.5.
        const bool pond = x >= 34 && x < 37;
        Block(scene, pond ? "WaterFloor" : "Floor", {float(x), 0, 0},
              pond ? water : (x % 2 ? grass : grass2), pond ? Vec3(1, 0.6f, 1) : Vec3(1));
        // Nine rows under each tile, pond included. The remainder of a negative odd y is -1, which
        // still counts as true, so the two soils alternate in level bands.
        for (int y = -1; y >= -9; --y)
            Block(scene, "Soil", {float(x), float(y), 0}, y % 2 ? soil : soil2);
    }
    for (int h = 1; h <= 3; ++h) Block(scene, "Wall1", {12, float(h), 0}, wall);
    for (int h = 1; h <= 2; ++h) Block(scene, "Wall2", {28, float(h), 0}, wall);
    // Turned by 45 degrees, a 0.55 cube reaches about 0.39 from its centre, so it spans 0.36 to
    // 1.14: the lower corner is sunk in the floor and a point shows.
    for (int x : {16, 17, 40})
        Block(scene, "Spike", {float(x), 0.75f, 0}, spike, Vec3(0.55f))
            ->transform()
            .setEulerAngles({0, 0, 45});
    for (int i = 0; i < 6; ++i) {
        GameObject* c =
            Block(scene, "Gold", {19.5f + float(i), 2.6f, 0}, gold, Vec3(0.45f, 0.45f, 0.12f));
        c->AddComponent<DemoSpin>();
    }
    for (int x = 31; x < 34; ++x) Block(scene, "Floor3", {float(x), 3.5f, 0}, floating);

    // Scenery far behind: hills and clouds, softened by the fog.
    for (int i = 0; i < 9; ++i) {
        // Height grows by 2 for each 1 the centre rises, so all hills share a base at -1: centre 1
        // with height 4, or centre 3 with height 8.
        Block(scene, "Hill", {float(i) * 8.0f, 1.0f + float(i % 3), 22}, hill,
              Vec3(6, 4 + float(i % 3) * 2, 2));
        Block(scene, "Cloud", {float(i) * 9.0f + 3, 11 + float(i % 2) * 2, 18}, cloud,
              Vec3(4, 1.2f, 1));
    }

    GameObject* hero = scene.CreateObject("Player");
    hero->AddComponent<MeshRenderer>()->mesh = HeroMesh();
    DemoHopper* hop = hero->AddComponent<DemoHopper>();
    // Must be set for the hero to move at all.
    hop->follow = cam;
    // A fading ribbon behind the hero and a little dust at its feet.
    GameObject* ribbon = scene.CreateObject("Trail");
    ribbon->transform().SetParent(&hero->transform(), false);
    ribbon->transform().setLocalPosition({-0.2f, 0.6f, 0.3f});
    platform::TrailRenderer* trail = ribbon->AddComponent<platform::TrailRenderer>();
    // At the course speed of 4, 0.35 seconds leave a ribbon about 1.4 units long, fading to clear.
    trail->time = 0.35f;
    trail->startWidth = 0.35f;
    trail->endWidth = 0.05f;
    trail->startColor = {1, 1, 1, 0.7f};
    trail->endColor = {1, 1, 1, 0};
    GameObject* dust = scene.CreateObject("Dust");
    dust->transform().SetParent(&hero->transform(), false);
    platform::ParticleSystem* ps = dust->AddComponent<platform::ParticleSystem>();
    // Particles stay in the world where they were born, so the dust falls behind the hero instead
    // of travelling with it.
    ps->simulationSpace = platform::SimulationSpace::World;
    ps->rateOverTime = 14;
    ps->startLifetime = {0.4f, 0.7f};
    ps->startSpeed = {0.8f, 1.6f};
    ps->startSize = {0.08f, 0.16f};
    ps->shapeRadius = 0.2f;
    ps->startColor = {1, 0.95f, 0.8f, 0.9f};
    ps->endColor = {1, 1, 1, 0};
    ps->Play();

    BuildUi(scene);
}

}  // namespace app
