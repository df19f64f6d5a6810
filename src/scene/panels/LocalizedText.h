#pragma once
// A fixed label in the current language: its text is looked up by key each
// time it is shown, so a language chosen after the scene was built still shows.
#include <string>

#include "platform/core/Component.h"

class LocalizedText : public platform::Behaviour<LocalizedText> {
  public:
    std::string key;

    void OnEnable() override;
};
