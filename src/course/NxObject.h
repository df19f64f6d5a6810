#pragma once
// The tag on every pooled piece: the name of its kind, which is also the name
// of the pool node it goes back to.
#include <optional>
#include <string>

#include "platform/core/Component.h"

class NxObject : public platform::Behaviour<NxObject> {
  public:
    // Empty (no name at all) until set; a piece without a kind cannot find its pool.
    std::optional<std::string> nxName;

    void SetNxName(std::string _nxName) { nxName = std::move(_nxName); }

    void Start() override;
};
