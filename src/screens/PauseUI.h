#pragma once
// The pause panel: a plain panel with nothing of its own.
#include "screens/GameUIPanel.h"

class PauseUI : public platform::Behaviour<PauseUI, GameUIPanel> {};
