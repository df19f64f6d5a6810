#include "platform/bridge/AndroidJavaObject.h"

#include "platform/core/Scene.h"

namespace platform {

#ifdef __ANDROID__
namespace jni {
void* NewObject(const std::string& className);
void DeleteObject(void* object);
void CallVoidString(void* object, std::string_view method, std::string_view text);
}  // namespace jni
#endif

AndroidJavaObject::AndroidJavaObject(std::string className) : className_(std::move(className)) {
    // Whoever talks to Java may hear back: make sure this scene delivers.
    if (Scene* scene = Scene::Current()) JavaBridge::Attach(*scene);
#ifdef __ANDROID__
    object_ = jni::NewObject(className_);
#else
    standIn_ = JavaBridge::MakeStandIn(className_);
    if (!standIn_)
        throw AndroidJavaException("java.lang.ClassNotFoundException: " + className_ +
                                   " (no Android side on this platform)");
#endif
}

AndroidJavaObject::~AndroidJavaObject() {
#ifdef __ANDROID__
    jni::DeleteObject(object_);
#endif
}

void AndroidJavaObject::Call(std::string_view method, std::string_view text) {
#ifdef __ANDROID__
    jni::CallVoidString(object_, method, text);
#else
    standIn_->Call(method, text);
#endif
}

}  // namespace platform
