#pragma once
// A panel of the small stack-based panel system: shown on its own or opened
// from another panel, which it goes back to.

class IGameUIPanel {
  public:
    virtual ~IGameUIPanel() = default;
    virtual void Show() = 0;
    // Opened from pPrevious, which Back() shows again.
    virtual void Show(IGameUIPanel* pPrevious) = 0;
    virtual void Hide() = 0;
    virtual void Back() = 0;
};
