#include "bridge/SDKUtils.h"

#include <memory>

#include "platform/core/Statics.h"

namespace {
// The one instance GetInstance makes, owned here so a reset can drop it.
std::unique_ptr<SDKUtils> g_made;
}  // namespace

PELLORA_STATIC_RESET({ SDKUtils::Reset(); });

SDKUtils::SDKUtils() {
    mInstance = this;
}

SDKUtils::~SDKUtils() {
    if (mInstance == this) mInstance = nullptr;
}

SDKUtils* SDKUtils::GetInstance() {
    if (!mInstance) g_made = std::make_unique<SDKUtils>();
    return mInstance;
}

void SDKUtils::Reset() {
    g_made.reset();
    mBackPressHandler = nullptr;
}

void SDKUtils::BackPress() {
    if (mBackPressHandler) mBackPressHandler();
}

void SDKUtils::SetBackPressHandler(std::function<void()> handler) {
    mBackPressHandler = std::move(handler);
}

// An SDK attaches below; until then these hooks are deliberately empty.
void SDKUtils::LogEvent(std::string_view /*v*/) {}
void SDKUtils::ShowIRate() {}
void SDKUtils::ShowPushAds() {}
void SDKUtils::MenuPress() {}
void SDKUtils::ShowToast(std::string_view /*str*/) {}
void SDKUtils::InitBanner() {}
