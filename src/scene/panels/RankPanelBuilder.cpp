/*
 * Builds the ranks screen under a canvas: a backdrop, a back button, a title, a card with
 * headings, and one row per table place. Headings and row cells go through the same cell helper
 * and column constants, which keeps them lined up. The row and head constants also give the card
 * its extent, so a change to them moves the card along. The labels whose text varies, the row
 * objects and the empty note are handed to the RankPanel component, which is returned.
 */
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
// The table's columns, from the card's middle, and its rows, from the bottom
// of the screen.
struct Column {
    float x;
    float width;
};
// Offsets from the middle of the parent. The head is 1010 wide and a row 960, but both are centred
// at x 0, so one offset fits both. The date column ends at 350 + 130 = 480, exactly half a row's
// width.
constexpr Column kPlace{-400, 100};
constexpr Column kScore{-230, 220};
constexpr Column kCharacter{70, 360};
constexpr Column kDate{350, 260};
constexpr float kHeadY = 1430;
constexpr float kFirstRowY = 1320;
// Leaves a gap of 6 between rows 100 high.
constexpr float kRowStep = 106;
constexpr float kRowHeight = 100;
// The card reaches a little above the head and below the last row.
constexpr float kCardAbove = 70;
constexpr float kCardBelow = 80;
constexpr float kCardWidth = 1010;

// A cell of a row: the label placed in its column, as high as the row.
platform::Text* Cell(Transform* row, Column column, LabelDef def) {
    // Position and size always come from the column, so whatever the caller put in these two
    // fields is overwritten.
    def.pos = {column.x, 0};
    def.size = {column.width, kRowHeight};
    return Label(row, std::move(def));
}

platform::Text* HeadCell(Transform* head, const char* name, const char* key, Column column) {
    return Cell(head, column,
                {.name = name, .key = key, .fontSize = 44, .color = kGrey, .bold = true});
}

}  // namespace

RankPanel* BuildRankPanel(Transform* canvas) {
    GameObject* root = PanelRoot(canvas, "RankPanel");
    platform::Image* backdrop =
        FullScreen(&root->transform(), "Backdrop")->gameObject().AddComponent<platform::Image>();
    backdrop->color = kNight;
    Transform* content = ContentGroup(*root);

    // The handler is named by a string, so the compiler won't catch a rename that misses it.
    BackButton(content, *root, "OnBackClick");
    platform::Text* title = Label(content, {.name = "Title",
                                            .key = "Rank_Title",
                                            .anchor = kTop,
                                            .pos = {0, -320},
                                            .size = {900, 140},
                                            .fontSize = 90,
                                            .color = kWhite,
                                            .bold = true});
    title->outline = true;
    title->outlineDistance = {5, -5};

    const float top = kHeadY + kCardAbove;
    // With ten entries the last row's centre is 1320 - 954 = 366, so the card runs from 286 up to
    // 1500: 1214 high, centred at 893.
    const float bottom = kFirstRowY - kRowStep * float(RankTable::kMaxEntries - 1) - kCardBelow;
    Shape(content, {.name = "Card",
                    .anchor = kBottom,
                    .pos = {0, (top + bottom) * 0.5f},
                    .size = {kCardWidth, top - bottom},
                    .color = kCard,
                    .radius = 56});

    platform::RectTransform* head = Node(
        content,
        {.name = "Head", .anchor = kBottom, .pos = {0, kHeadY}, .size = {kCardWidth, kRowHeight}});
    // The place column gets no heading.
    HeadCell(&head->transform(), "Score", "Rank_Score", kScore);
    HeadCell(&head->transform(), "Character", "Rank_Character", kCharacter);
    HeadCell(&head->transform(), "Date", "Rank_Date", kDate);

    // Must exist before the loop, which appends to its rows.
    auto* panel = root->AddComponent<RankPanel>();
    for (size_t i = 0; i < RankTable::kMaxEntries; ++i) {
        const float y = kFirstRowY - kRowStep * float(i);
        // Every other row on a light stripe, so a row reads straight across.
        platform::Image* row = Shape(content, {.name = "Row" + std::to_string(i + 1),
                                               .anchor = kBottom,
                                               .pos = {0, y},
                                               .size = {960, kRowHeight},
                                               .color = i % 2 ? kCard : kStripe,
                                               .radius = 30});
        Transform* r = &row->transform();
        // The best run stands out.
        const Color placeColor = i == 0 ? kOrange : kInk;
        // The place number is fixed text and isn't passed to the panel: rows are appended in
        // order, so rows[0] is always place 1.
        Cell(r, kPlace,
             {.name = "Place",
              .text = std::to_string(i + 1),
              .fontSize = 56,
              .color = placeColor,
              .bold = true});
        RankPanel::Row cells;
        // The root holds the stripe and all four labels, so the row can be handled as one object.
        cells.root = &row->gameObject();
        cells.score = Cell(r, kScore, {.name = "Score", .fontSize = 60, .bold = true});
        cells.character = Cell(r, kCharacter, {.name = "Character", .fontSize = 50});
        cells.date = Cell(r, kDate, {.name = "Date", .fontSize = 42});
        panel->rows.push_back(cells);
    }
    // Centred on the third row, at 1320 - 212 = 1108, in the same area as the rows.
    platform::Text* empty = Label(content, {.name = "EmptyNote",
                                            .key = "Rank_Empty",
                                            .anchor = kBottom,
                                            .pos = {0, kFirstRowY - kRowStep * 2},
                                            .size = {860, 300},
                                            .fontSize = 58,
                                            .bold = true});
    panel->emptyNote = &empty->gameObject();

    root->AddComponent<platform::Animator>(PanelController(EnterClip("ranks enter")));
    return panel;
}

}  // namespace scene
