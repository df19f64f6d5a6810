#include "platform/camera/RenderBackend.h"

// The backend pointer is owned by whoever installed it (the window's renderer)
// and is not one of the game's statics: it outlives scenes and test resets.
