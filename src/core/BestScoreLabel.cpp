/*
 * Polls the stored best score but rewrites the text only when it differs from shown_; OnEnable
 * puts -1 there, so each showing rebuilds the label.
 */
#include "core/BestScoreLabel.h"

#include <string>

#include "localization/Localization.h"
#include "persistence/MyConfiguration.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

void BestScoreLabel::OnEnable() {
    shown_ = -1;
    Show();
}

void BestScoreLabel::Update() {
    Show();
}

void BestScoreLabel::Show() {
    const std::int32_t best = MyConfiguration::GetBestScore();
    if (best == shown_) return;
    shown_ = best;
    if (auto* t = gameObject().GetComponent<platform::Text>())
        t->text = Localization::GetText("最高") + std::to_string(best);
}
