#pragma once
// A panel that shows and hides its own object. Opened from another panel it
// keeps a link to that one, and Back() shows it again, so open panels form a
// chain back to the first. The link stays after going back.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "screens/IGameUIPanel.h"

class GameUIPanel : public platform::Behaviour<GameUIPanel>, public IGameUIPanel {
  public:
    // Set in the scene: the canvas the panel is drawn on.
    platform::Ref<platform::Canvas> m_Canvas;

    platform::Transform& Panel() const { return transform(); }
    // The panel Back() returns to, or nullptr.
    IGameUIPanel* previousPanel() const;

    void Show() override;
    void Show(IGameUIPanel* pPrevious) override;
    void Hide() override;
    void Back() override;
    virtual void OnShow();
    virtual void OnHide();

    // Button bindings of the scene. A failing handler ends there, logged.
    bool Call(std::string_view op) override;
    void Remap(const platform::CloneMap& map) override;

  protected:
    // The operations of a derived panel; false when op is none of them.
    virtual bool Handle(std::string_view op);

  private:
    // Held as a reference so a destroyed panel reads as gone.
    platform::Ref<platform::Component> mPreviousPanel;
};
