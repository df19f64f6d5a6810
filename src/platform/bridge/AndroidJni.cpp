// The JNI side of the Java bridge; built for Android only.
#ifdef __ANDROID__
#include <SDL_system.h>
#include <jni.h>

#include <string>
#include <string_view>

#include "platform/bridge/AndroidJavaObject.h"
#include "platform/bridge/JavaBridge.h"

namespace platform::jni {
namespace {

JNIEnv* Env() {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    if (!env) throw AndroidJavaException("no JNI environment on this thread");
    return env;
}

// Local references of one call, freed however it ends.
class Locals {
  public:
    explicit Locals(JNIEnv* env) : env_(env) { env_->PushLocalFrame(16); }
    ~Locals() { env_->PopLocalFrame(nullptr); }
    Locals(const Locals&) = delete;
    Locals& operator=(const Locals&) = delete;

  private:
    JNIEnv* env_;
};

// A pending Java exception becomes ours, with its text.
void Check(JNIEnv* env, std::string_view what) {
    if (!env->ExceptionCheck()) return;
    jthrowable error = env->ExceptionOccurred();
    env->ExceptionClear();
    std::string message(what);
    if (error) {
        jclass objectClass = env->FindClass("java/lang/Object");
        jmethodID toString = env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;");
        auto text = static_cast<jstring>(env->CallObjectMethod(error, toString));
        if (!env->ExceptionCheck() && text) {
            const char* chars = env->GetStringUTFChars(text, nullptr);
            message += ": ";
            message += chars;
            env->ReleaseStringUTFChars(text, chars);
        }
        env->ExceptionClear();
    }
    throw AndroidJavaException(message);
}

// NewStringUTF wants modified UTF-8, which differs for characters beyond the
// BMP (emoji), so the text goes over as bytes and Java decodes them.
jstring ToJava(JNIEnv* env, std::string_view text) {
    jbyteArray bytes = env->NewByteArray(jsize(text.size()));
    env->SetByteArrayRegion(bytes, 0, jsize(text.size()),
                            reinterpret_cast<const jbyte*>(text.data()));
    jclass stringClass = env->FindClass("java/lang/String");
    jmethodID ctor = env->GetMethodID(stringClass, "<init>", "([BLjava/lang/String;)V");
    auto result =
        static_cast<jstring>(env->NewObject(stringClass, ctor, bytes, env->NewStringUTF("UTF-8")));
    Check(env, "String from UTF-8");
    return result;
}

std::string FromJava(JNIEnv* env, jstring text) {
    if (!text) return {};
    jclass stringClass = env->FindClass("java/lang/String");
    jmethodID getBytes = env->GetMethodID(stringClass, "getBytes", "(Ljava/lang/String;)[B");
    auto bytes =
        static_cast<jbyteArray>(env->CallObjectMethod(text, getBytes, env->NewStringUTF("UTF-8")));
    Check(env, "String to UTF-8");
    std::string out(size_t(env->GetArrayLength(bytes)), '\0');
    env->GetByteArrayRegion(bytes, 0, jsize(out.size()), reinterpret_cast<jbyte*>(out.data()));
    return out;
}

// FindClass on a native thread sees only the system's classes; the app's
// classes come through the activity's class loader.
jclass LoadAppClass(JNIEnv* env, const std::string& className) {
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (!activity) throw AndroidJavaException("no Android activity");
    jclass activityClass = env->GetObjectClass(activity);
    jmethodID getLoader =
        env->GetMethodID(activityClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = env->CallObjectMethod(activity, getLoader);
    Check(env, "getClassLoader");
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    jmethodID loadClass =
        env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    auto cls =
        static_cast<jclass>(env->CallObjectMethod(loader, loadClass, ToJava(env, className)));
    Check(env, className);
    return cls;
}

}  // namespace

void* NewObject(const std::string& className) {
    JNIEnv* env = Env();
    Locals locals(env);
    jclass cls = LoadAppClass(env, className);
    jmethodID ctor = env->GetMethodID(cls, "<init>", "()V");
    Check(env, className + ".<init>()");
    jobject object = env->NewObject(cls, ctor);
    Check(env, className + ".<init>()");
    return env->NewGlobalRef(object);
}

void DeleteObject(void* object) {
    if (!object) return;
    if (auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv()))
        env->DeleteGlobalRef(static_cast<jobject>(object));
}

void CallVoidString(void* object, std::string_view method, std::string_view text) {
    JNIEnv* env = Env();
    Locals locals(env);
    auto self = static_cast<jobject>(object);
    jclass cls = env->GetObjectClass(self);
    const std::string name(method);
    jmethodID id = env->GetMethodID(cls, name.c_str(), "(Ljava/lang/String;)V");
    Check(env, name + "(String)");
    env->CallVoidMethod(self, id, ToJava(env, text));
    Check(env, name + "(String)");
}

}  // namespace platform::jni

// The Android side's way into the scene, like a message to a named object:
//   static native void sendMessage(String objectName, String op, String text);
// of org.pellora.bridge.PelloraBridge. Any Java thread; queued for the main thread.
extern "C" JNIEXPORT void JNICALL Java_org_pellora_bridge_PelloraBridge_sendMessage(
    JNIEnv* env, jclass, jstring objectName, jstring op, jstring text) {
    try {
        platform::JavaBridge::SendToScene(platform::jni::FromJava(env, objectName),
                                          platform::jni::FromJava(env, op),
                                          platform::jni::FromJava(env, text));
    } catch (const std::exception&) {
        // Never let a C++ exception cross into the Java VM; the call is lost.
    }
}
#endif
