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

    // Operations called by name (the table's, and a derived panel's). A failing
    // handler ends there, logged with the panel.
    bool Call(std::string_view op) override;

  private:
    // Held as a reference so a destroyed panel reads as gone.
    platform::Ref<platform::Component> mPreviousPanel;

  public:
    static constexpr auto kBindings = platform::BindingTable<GameUIPanel>({
        platform::Op<GameUIPanel, &GameUIPanel::Show>("Show"),
        platform::Op<&GameUIPanel::Hide>("Hide"),
        platform::Op<&GameUIPanel::Back>("Back"),
        platform::Field<&GameUIPanel::m_Canvas>("m_Canvas"),
        platform::Field<&GameUIPanel::mPreviousPanel>("mPreviousPanel"),
    });
};
