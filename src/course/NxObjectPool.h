#pragma once
// Marks a pool node in the scene; it has no behaviour of its own.
#include "platform/core/Component.h"

class NxObjectPool : public platform::Behaviour<NxObjectPool> {};
