#pragma once
// The Java VM behind the bridge. On Android it is the app's, found through SDL
// on first use; elsewhere a program that starts a VM of its own hands it over.
// Without one (desktop builds), the bridge answers through its stand-ins.
#include <string_view>

namespace platform::jni {

// Whether this build talks JNI at all.
bool Compiled();

// Takes vm (a JavaVM*) for every later call, with the class loader that finds
// the app's classes (the system loader off Android), and registers the native
// way into the scene. False, with a logged error, when the VM cannot be used;
// a missing bridge class is logged too, but the VM is kept for outbound calls.
bool UseVm(void* vm);
// Forgets the VM (its global references are dropped while it is still there).
void ReleaseVm();
bool HasVm();

// The Java class holding the scene's way in: static native
// sendMessage(String objectName, String op, String text).
inline constexpr std::string_view kSceneBridgeClass = "org.pellora.bridge.PelloraBridge";

}  // namespace platform::jni
