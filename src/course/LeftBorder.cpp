#include "course/LeftBorder.h"

#include "platform/core/Statics.h"

PELLORA_STATIC_RESET({ LeftBorder::ResetInstance(); });

// Clears the slot only if a newer border hasn't taken it.
LeftBorder::~LeftBorder() {
    if (mInstance == this) mInstance = nullptr;
}
