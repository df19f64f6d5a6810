#pragma once
// A fixed label in the current language: its text is looked up by key each
// time it is shown and again when the language changes while it is shown.
#include <string>

#include "platform/core/Component.h"

class LocalizedText : public platform::Behaviour<LocalizedText> {
  public:
    std::string key;

    void OnEnable() override;
    void Update() override;

  private:
    void Refresh();
    int revision_ = -1;
};
