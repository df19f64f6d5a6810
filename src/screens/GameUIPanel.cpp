/*
 * Shows and hides a panel by switching its game object; Show, Hide and Back all end in the virtual
 * OnShow and OnHide.
 */
#include "screens/GameUIPanel.h"

#include <exception>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

using namespace platform;

IGameUIPanel* GameUIPanel::previousPanel() const {
    return dynamic_cast<IGameUIPanel*>(mPreviousPanel.get());
}

void GameUIPanel::Show() {
    OnShow();
}

void GameUIPanel::Show(IGameUIPanel* pPrevious) {
    // A cross-cast from the interface: a panel that is no Component gives null, and Back then only
    // hides.
    mPreviousPanel = dynamic_cast<Component*>(pPrevious);
    OnShow();
}

void GameUIPanel::Hide() {
    OnHide();
}

void GameUIPanel::Back() {
    if (IGameUIPanel* previous = previousPanel()) previous->Show();
    OnHide();
}

void GameUIPanel::OnShow() {
    gameObject().SetActive(true);
    if (Canvas* c = m_Canvas.get(); c && !c->gameObject().activeInHierarchy())
        c->gameObject().SetActive(true);
}

void GameUIPanel::OnHide() {
    gameObject().SetActive(false);
}

bool GameUIPanel::Call(std::string_view op) {
    try {
        return Component::Call(op);
    } catch (const std::exception& e) {
        Debug::LogError(e.what(), &gameObject());
        // The operation was found even though it threw, so the caller still gets true.
        return true;
    }
}
