#pragma once
// The ranks screen as scene data: a card with a heading row and ten rows of
// the best runs (place, score, character, date), the note of an empty table,
// and back.
namespace platform {
class Transform;
}
class RankPanel;

namespace scene {

RankPanel* BuildRankPanel(platform::Transform* canvas);

}  // namespace scene
