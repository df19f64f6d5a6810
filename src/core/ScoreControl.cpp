/*
 * Copies the score onto the label in LateUpdate, so a point counted in the same frame's Update is
 * already shown. A Text on the object takes precedence; a TextMesh is tried only without one.
 */
#include "core/ScoreControl.h"

#include <string>

#include "core/GameStatus.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"

void ScoreControl::LateUpdate() {
    // Written only on a change: a warm frame makes no new strings.
    if (platform::Text* label = GetComponent<platform::Text>()) {
        std::string text = std::to_string(GameStatus::score);
        if (label->text != text) label->text = std::move(text);
    } else if (platform::TextMesh* mesh = GetComponent<platform::TextMesh>()) {
        std::string text = std::to_string(GameStatus::score);
        if (mesh->text != text) mesh->text = std::move(text);
    }
}
