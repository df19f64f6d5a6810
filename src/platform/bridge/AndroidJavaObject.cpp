#include "platform/bridge/AndroidJavaObject.h"

#include "platform/bridge/JavaVm.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace platform {

namespace jni {
void* NewObject(const std::string& className);
void DeleteObject(void* object);
void CallVoidString(void* object, std::string_view method, std::string_view text);
}  // namespace jni

namespace {
[[noreturn]] void Fail(const std::string& what) {
    Debug::LogError("JavaBridge: " + what);
    throw AndroidJavaException(what);
}
}  // namespace

AndroidJavaObject::AndroidJavaObject(std::string className) : className_(std::move(className)) {
    // Whoever talks to Java may hear back: make sure this scene delivers.
    if (Scene* scene = Scene::Current()) JavaBridge::Attach(*scene);
#ifndef __ANDROID__
    if (!jni::HasVm()) {
        standIn_ = JavaBridge::MakeStandIn(className_);
        // Off Android a class without a stand-in is the normal case, not an error.
        if (!standIn_)
            throw AndroidJavaException("java.lang.ClassNotFoundException: " + className_ +
                                       " (no Android side on this platform)");
        return;
    }
#endif
    try {
        object_ = jni::NewObject(className_);
    } catch (const AndroidJavaException& e) {
        Fail(e.what());
    }
}

AndroidJavaObject::~AndroidJavaObject() {
    jni::DeleteObject(object_);
}

void AndroidJavaObject::Call(std::string_view method, std::string_view text) {
    try {
        if (standIn_)
            standIn_->Call(method, text);
        else
            jni::CallVoidString(object_, method, text);
    } catch (const AndroidJavaException& e) {
        // JNI's messages start with the method; a stand-in's name the class already.
        Fail(standIn_ ? std::string(e.what()) : className_ + "." + e.what());
    }
}

}  // namespace platform
