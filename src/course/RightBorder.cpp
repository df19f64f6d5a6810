/*
 * Clears the shared instance on destruction only if it is still this object.
 */
#include "course/RightBorder.h"

#include "platform/core/Statics.h"

PELLORA_STATIC_RESET({ RightBorder::ResetInstance(); });

RightBorder::~RightBorder() {
    if (mInstance == this) mInstance = nullptr;
}
