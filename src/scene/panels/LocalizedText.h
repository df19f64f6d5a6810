#pragma once
// A fixed label in the current language: its text is looked up by key each
// time it is shown and again when the language changes while it is shown.
#include <string>
#include <utility>

#include "platform/core/Component.h"

class LocalizedText : public platform::Behaviour<LocalizedText> {
  public:
    LocalizedText() = default;
    // Keyed from the start, so a label made on a shown parent looks up its
    // own key when it is first enabled.
    explicit LocalizedText(std::string k) : key(std::move(k)) {}

    std::string key;

    void OnEnable() override;
    void Update() override;

  private:
    void Refresh();
    int revision_ = -1;
};
