#pragma once
// An instance of a Java class, made with its constructor without arguments.
// With a Java VM (always on Android) it is a JNI global reference; without one
// the stand-in registered under the class name (JavaBridge::RegisterStandIn).
// Every failure of the Java side is written to the engine's error log and
// thrown; a class with no Android side off Android is only thrown.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/bridge/JavaBridge.h"

namespace platform {

// The class could not be found or made, or a call failed on the Java side.
class AndroidJavaException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class AndroidJavaObject {
  public:
    // Throws AndroidJavaException when the class cannot be made.
    explicit AndroidJavaObject(std::string className);
    ~AndroidJavaObject();
    AndroidJavaObject(const AndroidJavaObject&) = delete;
    AndroidJavaObject& operator=(const AndroidJavaObject&) = delete;

    // Calls the void method(String). Throws AndroidJavaException on failure.
    void Call(std::string_view method, std::string_view text);

    const std::string& className() const { return className_; }

  private:
    std::string className_;
    void* object_ = nullptr;  // jobject, a global reference
    std::unique_ptr<AndroidStandIn> standIn_;
};

}  // namespace platform
