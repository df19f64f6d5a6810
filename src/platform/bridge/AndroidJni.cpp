// The JNI side of the Java bridge: Android's VM, or one a desktop program
// started (the JNI tests). Built wherever jni.h is at hand.
#include "platform/bridge/JavaVm.h"

#ifndef PELLORA_JNI

#include <string>

#include "platform/bridge/AndroidJavaObject.h"

namespace platform::jni {
bool Compiled() {
    return false;
}
bool UseVm(void*) {
    return false;
}
void ReleaseVm() {}
bool HasVm() {
    return false;
}
void* NewObject(const std::string& className) {
    throw AndroidJavaException(className + ": this build has no JNI");
}
void DeleteObject(void*) {}
void CallVoidString(void*, std::string_view, std::string_view) {
    throw AndroidJavaException("this build has no JNI");
}
}  // namespace platform::jni

#else

#include <jni.h>
#ifdef __ANDROID__
#include <SDL_system.h>
#endif

#include <mutex>
#include <string>
#include <string_view>

#include "platform/bridge/AndroidJavaObject.h"
#include "platform/bridge/JavaBridge.h"
#include "platform/core/Log.h"

namespace platform::jni {
namespace {

struct Vm {
    std::mutex mutex;  // guards the fields: the Android side calls in from its own threads
    JavaVM* vm = nullptr;
    jobject loader = nullptr;  // global reference
};

Vm& V() {
    static Vm v;
    return v;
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

// The text of a pending Java exception, which is cleared: no Java error may be
// left pending for the next call to trip over.
std::string TakeException(JNIEnv* env) {
    jthrowable error = env->ExceptionOccurred();
    env->ExceptionClear();
    if (!error) return "unknown Java error";
    std::string text = "Java error";
    jclass objectClass = env->FindClass("java/lang/Object");
    jmethodID toString =
        objectClass ? env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;") : nullptr;
    if (toString) {
        auto s = static_cast<jstring>(env->CallObjectMethod(error, toString));
        if (!env->ExceptionCheck() && s) {
            const char* chars = env->GetStringUTFChars(s, nullptr);
            if (chars) {
                text = chars;
                env->ReleaseStringUTFChars(s, chars);
            }
        }
    }
    env->ExceptionClear();
    return text;
}

// A pending Java exception becomes ours, with its text.
void Check(JNIEnv* env, std::string_view what) {
    if (!env->ExceptionCheck()) return;
    throw AndroidJavaException(std::string(what) + ": " + TakeException(env));
}

JavaVM* CurrentVm();

JNIEnv* Env() {
#ifdef __ANDROID__
    // SDL attaches the thread and detaches it when the thread ends.
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    if (!env) throw AndroidJavaException("no JNI environment on this thread");
    if (!HasVm()) {
        JavaVM* vm = nullptr;
        if (env->GetJavaVM(&vm) == JNI_OK) UseVm(vm);
    }
    return env;
#else
    JavaVM* vm = CurrentVm();
    if (!vm) throw AndroidJavaException("no Java VM");
    void* env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_6) == JNI_EDETACHED &&
        vm->AttachCurrentThreadAsDaemon(&env, nullptr) != JNI_OK)
        throw AndroidJavaException("this thread cannot join the Java VM");
    return static_cast<JNIEnv*>(env);
#endif
}

JavaVM* CurrentVm() {
    std::lock_guard lock(V().mutex);
    return V().vm;
}

// NewStringUTF wants modified UTF-8, which differs for characters beyond the
// BMP (emoji) and for NUL, so the text goes over as bytes and Java decodes them.
jstring ToJava(JNIEnv* env, std::string_view text) {
    jbyteArray bytes = env->NewByteArray(jsize(text.size()));
    Check(env, "String from UTF-8");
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
// classes come through the app's class loader.
jclass LoadClass(JNIEnv* env, const std::string& className) {
    jobject loader = nullptr;
    {
        std::lock_guard lock(V().mutex);
        loader = V().loader;
    }
    if (!loader) throw AndroidJavaException(className + ": no class loader");
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    jmethodID loadClass =
        env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    auto cls =
        static_cast<jclass>(env->CallObjectMethod(loader, loadClass, ToJava(env, className)));
    Check(env, className);
    return cls;
}

jobject FindLoader(JNIEnv* env) {
#ifdef __ANDROID__
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (!activity) throw AndroidJavaException("no Android activity");
    jclass activityClass = env->GetObjectClass(activity);
    jmethodID getLoader =
        env->GetMethodID(activityClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = env->CallObjectMethod(activity, getLoader);
#else
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    jmethodID getSystem =
        env->GetStaticMethodID(loaderClass, "getSystemClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = env->CallStaticObjectMethod(loaderClass, getSystem);
#endif
    Check(env, "the app's class loader");
    return loader;
}

// The one Java thread that may cross: any C++ exception stops here.
void JNICALL SendMessage(JNIEnv* env, jclass, jstring objectName, jstring op, jstring text) {
    try {
        if (!objectName || !op || !text) {
            Debug::LogError(
                "JavaBridge: sendMessage(objectName, op, text) was given a null argument; "
                "the call is dropped");
            return;
        }
        std::string object = FromJava(env, objectName), name = FromJava(env, op);
        if (object.empty() || name.empty()) {
            Debug::LogError("JavaBridge: sendMessage needs an object and an operation (got '" +
                            object + "', '" + name + "'); the call is dropped");
            return;
        }
        JavaBridge::SendToScene(std::move(object), std::move(name), FromJava(env, text));
    } catch (const std::exception& e) {
        Debug::LogError(std::string("JavaBridge: sendMessage failed: ") + e.what());
    }
}

}  // namespace

bool Compiled() {
    return true;
}

bool HasVm() {
    return CurrentVm() != nullptr;
}

bool UseVm(void* vmPointer) {
    auto* vm = static_cast<JavaVM*>(vmPointer);
    if (!vm) return false;
    void* envPointer = nullptr;
    if (vm->GetEnv(&envPointer, JNI_VERSION_1_6) != JNI_OK) {
        Debug::LogError("JavaBridge: the Java VM must be handed over on a thread attached to it");
        return false;
    }
    auto* env = static_cast<JNIEnv*>(envPointer);
    Locals locals(env);
    jobject loader = nullptr;
    try {
        loader = env->NewGlobalRef(FindLoader(env));
    } catch (const AndroidJavaException& e) {
        Debug::LogError(std::string("JavaBridge: ") + e.what());
        return false;
    }
    ReleaseVm();
    {
        std::lock_guard lock(V().mutex);
        V().vm = vm;
        V().loader = loader;
    }
    // Registered by hand rather than found by its exported name: a VM started by
    // a program of our own does not look for natives in the program itself.
    try {
        jclass bridge = LoadClass(env, std::string(kSceneBridgeClass));
        static const JNINativeMethod kNatives[] = {
            {const_cast<char*>("sendMessage"),
             const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
             reinterpret_cast<void*>(&SendMessage)},
        };
        if (env->RegisterNatives(bridge, kNatives, 1) != JNI_OK)
            Check(env, std::string(kSceneBridgeClass) + ".sendMessage");
    } catch (const AndroidJavaException& e) {
        Debug::LogError(std::string("JavaBridge: the Android side cannot call the scene: ") +
                        e.what());
    }
    return true;
}

void ReleaseVm() {
    JavaVM* vm = nullptr;
    jobject loader = nullptr;
    {
        std::lock_guard lock(V().mutex);
        vm = V().vm;
        loader = V().loader;
        V().vm = nullptr;
        V().loader = nullptr;
    }
    void* env = nullptr;
    if (vm && loader && vm->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK)
        static_cast<JNIEnv*>(env)->DeleteGlobalRef(loader);
}

void* NewObject(const std::string& className) {
    JNIEnv* env = Env();
    Locals locals(env);
    jclass cls = LoadClass(env, className);
    jmethodID ctor = env->GetMethodID(cls, "<init>", "()V");
    Check(env, className + ".<init>()");
    jobject object = env->NewObject(cls, ctor);
    Check(env, className + ".<init>()");
    return env->NewGlobalRef(object);
}

void DeleteObject(void* object) {
    if (!object) return;
    try {
        Env()->DeleteGlobalRef(static_cast<jobject>(object));
    } catch (const AndroidJavaException&) {
        // The VM is gone, and the object with it.
    }
}

void CallVoidString(void* object, std::string_view method, std::string_view text) {
    if (!object) throw AndroidJavaException("no Java object");
    JNIEnv* env = Env();
    Locals locals(env);
    auto self = static_cast<jobject>(object);
    jclass cls = env->GetObjectClass(self);
    const std::string name(method);
    jmethodID id = env->GetMethodID(cls, name.c_str(), "(Ljava/lang/String;)V");
    Check(env, name + "(String)");
    jstring arg = ToJava(env, text);
    env->CallVoidMethod(self, id, arg);
    Check(env, name + "(String)");
}

}  // namespace platform::jni

#ifdef __ANDROID__
// Found by its name when the app's activity loads this library.
extern "C" JNIEXPORT void JNICALL Java_org_pellora_bridge_PelloraBridge_sendMessage(
    JNIEnv* env, jclass cls, jstring objectName, jstring op, jstring text) {
    platform::jni::SendMessage(env, cls, objectName, op, text);
}
#endif

#endif
