/*
 * Writes the score text and finds its animator. With m_ScoreUI unset SetScore throws, while
 * ScoreAnimator returns null and looks again on the next call.
 */
#include "screens/RoundUI.h"

#include <stdexcept>

#include "platform/core/GameObject.h"

using namespace platform;

void RoundUI::SetScore(const std::string& pScoreText) {
    Text* label = m_ScoreUI.get();
    if (!label) throw std::runtime_error("RoundUI: m_ScoreUI is not set");
    label->text = pScoreText;
}

Animator* RoundUI::ScoreAnimator() {
    if (!mScoreAnimator)
        if (Text* label = m_ScoreUI.get()) mScoreAnimator = label->GetComponent<Animator>();
    return mScoreAnimator.get();
}
