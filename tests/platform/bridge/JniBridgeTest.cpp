// The Java bridge against a real Java VM: the app's own Java classes of the
// bridge (those that need nothing of Android) and a few of the test's, driven
// through the same JNI code the Android build runs.
#include <gtest/gtest.h>
#include <jni.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/bridge/AndroidJavaObject.h"
#include "platform/bridge/JavaBridge.h"
#include "platform/bridge/JavaVm.h"
#include "support/SceneFixture.h"

// Read by the sanitizers at start-up, in sanitizer builds only. The VM handles
// SIGSEGV itself (null checks, stack banging) and keeps what it allocates for
// the life of the process: the sanitizers must leave both to it, and still
// check everything of ours.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizers' own hook
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1";
}
// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizers' own hook
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjava.so\nleak:libjli.so\n";
}

using platform::AndroidJavaException;
using platform::AndroidJavaObject;
using platform::JavaBridge;

namespace {

// One VM for the whole process: a VM cannot be made again once destroyed.
JavaVM* Vm() {
    static JavaVM* vm = [] {
        std::string classPath = "-Djava.class.path=" PELLORA_TEST_JAVA_CLASSES;
        // Interpreted only and without the VM's signal handlers for the
        // console: nothing it does then leans on signals the sanitizers watch.
        std::string options[] = {classPath,          "-Xint",  "-Xrs", "-XX:+UseSerialGC",
                                 "-XX:-UsePerfData", "-Xmx64m"};
        std::vector<JavaVMOption> vmOptions;
        for (auto& o : options) vmOptions.push_back({o.data(), nullptr});
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = jint(vmOptions.size());
        args.options = vmOptions.data();
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* made = nullptr;
        void* env = nullptr;
        return JNI_CreateJavaVM(&made, &env, &args) == JNI_OK ? made : nullptr;
    }();
    return vm;
}

JNIEnv* Env() {
    void* env = nullptr;
    Vm()->GetEnv(&env, JNI_VERSION_1_8);
    return static_cast<JNIEnv*>(env);
}

// Calls a static method of the test's RecordingHost; a Java error fails the test.
template <class Call>
auto Host(const char* method, const char* signature, Call call) {
    JNIEnv* env = Env();
    jclass host = env->FindClass("org/pellora/test/RecordingHost");
    EXPECT_NE(host, nullptr);
    jmethodID id = env->GetStaticMethodID(host, method, signature);
    EXPECT_NE(id, nullptr) << method;
    auto result = call(env, host, id);
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        ADD_FAILURE() << "RecordingHost." << method << " threw";
    }
    env->DeleteLocalRef(host);
    return result;
}

void HostVoid(const char* method) {
    Host(method, "()V", [](JNIEnv* env, jclass c, jmethodID id) {
        env->CallStaticVoidMethod(c, id);
        return 0;
    });
}

int HostInt(const char* method) {
    return Host(method, "()I", [](JNIEnv* env, jclass c, jmethodID id) {
        return int(env->CallStaticIntMethod(c, id));
    });
}

std::string HostEvents() {
    return Host("events", "()Ljava/lang/String;", [](JNIEnv* env, jclass c, jmethodID id) {
        auto s = static_cast<jstring>(env->CallStaticObjectMethod(c, id));
        const char* chars = env->GetStringUTFChars(s, nullptr);
        std::string out = chars;
        env->ReleaseStringUTFChars(s, chars);
        return out;
    });
}

// The i-th message the helper got, as the UTF-8 bytes Java holds.
std::string HostMessage(int i) {
    return Host("message", "(I)[B", [i](JNIEnv* env, jclass c, jmethodID id) {
        auto bytes = static_cast<jbyteArray>(env->CallStaticObjectMethod(c, id, jint(i)));
        std::string out(size_t(env->GetArrayLength(bytes)), '\0');
        env->GetByteArrayRegion(bytes, 0, jsize(out.size()), reinterpret_cast<jbyte*>(out.data()));
        return out;
    });
}

// Stands for the game's receiver on "Util": what reached it, and on which thread.
class Receiver : public platform::Behaviour<Receiver> {
  public:
    struct Got {
        std::string op, text;
        std::thread::id thread;
    };
    std::vector<Got> got;
    bool CallWithText(std::string_view op, std::string_view text) override {
        if (op != "GetAndroidMsg") return false;
        got.push_back({std::string(op), std::string(text), std::this_thread::get_id()});
        return true;
    }
};

class JniBridgeTest : public testing_support::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        ASSERT_NE(Vm(), nullptr) << "no Java VM";
        ASSERT_TRUE(platform::jni::UseVm(Vm()));
        util = scene->CreateObject("Util")->AddComponent<Receiver>();
        JavaBridge::Attach(*scene);
        HostVoid("installHeld");
    }
    void TearDown() override {
        platform::jni::ReleaseVm();
        SceneTest::TearDown();
    }

    // Steps frames until done() holds; generous, as a busy machine is slow to schedule.
    bool FramesUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    AndroidJavaObject Helper() { return AndroidJavaObject{std::string(JavaBridge::kHelperClass)}; }

    Receiver* util = nullptr;
};

}  // namespace

TEST_F(JniBridgeTest, NoticesArriveInJavaWithTheirExactText) {
    const std::string texts[] = {"Msg按键调用OnTryClick",
                                 "Msg",
                                 "",
                                 "LoadGame",
                                 "Please use \"CustomReward\" to add custom rewards.",
                                 "Msg🎉 beyond the BMP",
                                 std::string("Msg\0after a NUL", 15),
                                 "NotifyGameOver",
                                 "Vibrate60",
                                 "Vibratex",
                                 "Vibrate99999",
                                 "ShareBest run: 12"};
    AndroidJavaObject helper = Helper();
    for (const std::string& t : texts) helper.Call("invoke", t);

    ASSERT_EQ(HostInt("messageCount"), int(std::size(texts)));
    for (int i = 0; i < int(std::size(texts)); ++i) EXPECT_EQ(HostMessage(i), texts[i]) << i;
    EXPECT_EQ(HostEvents(),
              "vibrate:60|log:no vibration length in \"x\"|vibrate:1000|share:Best run: 12")
        << "a buzz only when asked for, of the asked length up to a second";
    EXPECT_TRUE(log->errors().empty());
}

TEST_F(JniBridgeTest, RewardFromJavaReachesTheReceiverOnTheMainThreadOnce) {
    const auto mainThread = std::this_thread::get_id();
    AndroidJavaObject helper = Helper();
    helper.Call("invoke", "Rewardaddcoin");
    helper.Call("invoke", "Rewardaddcoin");
    EXPECT_EQ(HostInt("heldCount"), 1) << "one video at a time for one request";
    EXPECT_NE(HostEvents().find("already showing"), std::string::npos);

    // The ad network answers from a thread of its own, and more than once.
    HostVoid("releaseHeld");
    EXPECT_TRUE(util->got.empty()) << "never outside a frame";
    ASSERT_TRUE(FramesUntil([&] { return !util->got.empty(); }));
    Frames(3);
    ASSERT_EQ(util->got.size(), 1u) << "one video, one reward";
    EXPECT_EQ(util->got[0].op, "GetAndroidMsg");
    EXPECT_EQ(util->got[0].text, "Rewardaddcoin");
    EXPECT_EQ(util->got[0].thread, mainThread);
    EXPECT_EQ(HostInt("videosShowing"), 0);

    // Once closed, the next request shows a new video, with a reward of its own.
    helper.Call("invoke", "Rewardaddcoin");
    EXPECT_EQ(HostInt("heldCount"), 1);
    HostVoid("releaseHeld");
    ASSERT_TRUE(FramesUntil([&] { return util->got.size() == 2; }));
    EXPECT_EQ(util->got[1].text, "Rewardaddcoin");
    EXPECT_TRUE(log->errors().empty());
}

TEST_F(JniBridgeTest, DebugVideoGrantsTheRewardAfterItsDelay) {
    Host("install", "(J)V", [](JNIEnv* env, jclass c, jmethodID id) {
        env->CallStaticVoidMethod(c, id, jlong(30));
        return 0;
    });
    AndroidJavaObject helper = Helper();
    helper.Call("invoke", "Rewardaddcoin");
    ASSERT_TRUE(FramesUntil([&] { return !util->got.empty(); }));
    ASSERT_TRUE(FramesUntil([] { return HostInt("videosShowing") == 0; }));
    Frames(3);
    ASSERT_EQ(util->got.size(), 1u);
    EXPECT_EQ(util->got[0].text, "Rewardaddcoin");
}

// Each failure is one clear line in the error log and an exception for the
// caller; the VM is left without a pending error, so the next call works.
TEST_F(JniBridgeTest, JavaFailuresAreLoggedAndThrownWithoutACrash) {
    const struct {
        std::string className, expected;
    } makes[] = {
        {"org.pellora.test.NoSuchClass",
         "java.lang.ClassNotFoundException: org.pellora.test.NoSuchClass"},
        {"", "java.lang.ClassNotFoundException"},
        {"org.pellora.test.NoDefaultConstructor", "java.lang.NoSuchMethodError"},
        {"org.pellora.test.FailingConstructor",
         "java.lang.UnsupportedOperationException: not on this device"},
    };
    for (const auto& m : makes) {
        log->Clear();
        try {
            AndroidJavaObject made{m.className};
            ADD_FAILURE() << "made " << m.className;
        } catch (const AndroidJavaException& e) {
            EXPECT_NE(std::string(e.what()).find(m.expected), std::string::npos) << e.what();
        }
        ASSERT_EQ(log->errors().size(), 1u) << m.className;
        EXPECT_NE(log->errors()[0].find(m.expected), std::string::npos) << log->errors()[0];
        EXPECT_FALSE(Env()->ExceptionCheck());
    }

    AndroidJavaObject throwing{"org.pellora.test.ThrowingSide"};
    AndroidJavaObject helper = Helper();
    const struct {
        AndroidJavaObject* object;
        std::string method, expected;
    } calls[] = {
        {&throwing, "invoke",
         "org.pellora.test.ThrowingSide.invoke(String): "
         "java.lang.IllegalStateException: boom: MsgA"},
        {&helper, "noSuchMethod", "java.lang.NoSuchMethodError: noSuchMethod"},
        {&helper, "", "java.lang.NoSuchMethodError"},
    };
    for (const auto& c : calls) {
        log->Clear();
        EXPECT_THROW(c.object->Call(c.method, "MsgA"), AndroidJavaException) << c.method;
        ASSERT_EQ(log->errors().size(), 1u) << c.method;
        EXPECT_NE(log->errors()[0].find(c.expected), std::string::npos) << log->errors()[0];
        EXPECT_FALSE(Env()->ExceptionCheck());
    }
    helper.Call("invoke", "MsgStill here");
    ASSERT_EQ(HostInt("messageCount"), 1);
    EXPECT_EQ(HostMessage(0), "MsgStill here");
}

TEST_F(JniBridgeTest, BadArgumentsEitherWayAreRefusedOrMendedWithoutACrash) {
    // From Java: null or empty names and a null text are refused, one line each.
    HostVoid("sendBadCalls");
    EXPECT_EQ(log->errors().size(), 4u);
    for (const std::string& e : log->errors())
        EXPECT_NE(e.find("sendMessage"), std::string::npos) << e;
    EXPECT_EQ(JavaBridge::PendingCount(), 0u);
    Frames(2);
    EXPECT_TRUE(util->got.empty());

    // From C++: bytes that are not UTF-8 reach Java as replacement characters.
    log->Clear();
    AndroidJavaObject helper = Helper();
    helper.Call("invoke", "Msg\xff\xfe");
    ASSERT_EQ(HostInt("messageCount"), 1);
    EXPECT_EQ(HostMessage(0), "Msg\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_TRUE(log->errors().empty());
}
