#include "scene/panels/RankPanelBuilder.h"

#include <string>

#include "persistence/RankTable.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scene/panels/PanelWidgets.h"
#include "screens/RankPanel.h"

namespace scene {

using namespace panel_widgets;
using platform::GameObject;
using platform::Transform;

namespace {

constexpr Color kNight{0.20f, 0.27f, 0.52f, 1};
constexpr Color kStripe{0.93f, 0.95f, 0.99f, 1};
// Columns from the card's middle, and rows from the bottom of the screen.
constexpr float kPlaceX = -400;
constexpr float kScoreX = -230;
constexpr float kCharacterX = 70;
constexpr float kDateX = 350;
constexpr float kHeadY = 1430;
constexpr float kFirstRowY = 1320;
constexpr float kRowStep = 106;

platform::Text* Cell(Transform* parent, const char* name, std::string text, float x, float width,
                     int size, Color color, bool bold) {
    return Label(parent, name, std::move(text), {0.5f, 0.5f}, {x, 0}, {width, 100}, size, color,
                 bold);
}

}  // namespace

RankPanel* BuildRankPanel(Transform* canvas) {
    GameObject* root = PanelRoot(canvas, "RankPanel");
    platform::Image* backdrop =
        FullScreen(&root->transform(), "Backdrop")->gameObject().AddComponent<platform::Image>();
    backdrop->color = kNight;
    Transform* content = ContentGroup(*root);

    BackButton(content, *root, "OnBackClick");
    platform::Text* title = KeyLabel(content, "Title", "Rank_Title", {0.5f, 1}, {0, -320},
                                     {900, 140}, 90, kWhite, true);
    title->outline = true;
    title->outlineDistance = {5, -5};

    const float top = kHeadY + 70;
    const float bottom = kFirstRowY - kRowStep * float(RankTable::kMaxEntries - 1) - 80;
    Shape(content, "Card", {0.5f, 0}, {0, (top + bottom) * 0.5f}, {1010, top - bottom}, kCard, 56);

    platform::RectTransform* head = Node(content, "Head", {0.5f, 0}, {0, kHeadY}, {1010, 100});
    KeyLabel(&head->transform(), "Score", "Rank_Score", {0.5f, 0.5f}, {kScoreX, 0}, {220, 100}, 44,
             kGrey, true);
    KeyLabel(&head->transform(), "Character", "Rank_Character", {0.5f, 0.5f}, {kCharacterX, 0},
             {360, 100}, 44, kGrey, true);
    KeyLabel(&head->transform(), "Date", "Rank_Date", {0.5f, 0.5f}, {kDateX, 0}, {260, 100}, 44,
             kGrey, true);

    auto* panel = root->AddComponent<RankPanel>();
    for (size_t i = 0; i < RankTable::kMaxEntries; ++i) {
        const float y = kFirstRowY - kRowStep * float(i);
        // Every other row on a light stripe, so a row reads straight across.
        platform::Image* row = Shape(content, "Row" + std::to_string(i + 1), {0.5f, 0}, {0, y},
                                     {960, 100}, i % 2 ? kCard : kStripe, 30);
        Transform* r = &row->transform();
        const Color placeColor = i == 0 ? kOrange : kInk;
        Cell(r, "Place", std::to_string(i + 1), kPlaceX, 100, 56, placeColor, true);
        RankPanel::Row cells;
        cells.root = &row->gameObject();
        cells.score = Cell(r, "Score", "", kScoreX, 220, 60, kInk, true);
        cells.character = Cell(r, "Character", "", kCharacterX, 360, 50, kInk, false);
        cells.date = Cell(r, "Date", "", kDateX, 260, 42, kInk, false);
        panel->rows.push_back(cells);
    }
    platform::Text* empty = KeyLabel(content, "EmptyNote", "Rank_Empty", {0.5f, 0},
                                     {0, kFirstRowY - kRowStep * 2}, {860, 300}, 58, kInk, true);
    panel->emptyNote = &empty->gameObject();

    root->AddComponent<platform::Animator>(PanelController(EnterClip("ranks enter")));
    return panel;
}

}  // namespace scene
