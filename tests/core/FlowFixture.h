#pragma once
// A small game-flow scene: the state machine, the sound manager on the null
// backend, a recording Android side, and the player/camera/course calls wired
// to a log of their names, so a test sees what each transition drives.
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/MusicControl.h"
#include "bridge/SendMsgAndroidUtil.h"
#include "core/GameFlowLinks.h"
#include "core/GameStatus.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/bridge/JavaBridge.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/SceneFixture.h"

namespace flow_testing {

// The Android side as a list of what it was handed.
class RecordingSide : public platform::AndroidStandIn {
  public:
    static inline std::vector<std::string> sent;
    void Call(std::string_view /*method*/, std::string_view text) override {
        sent.emplace_back(text);
    }
};

inline platform::AudioClipPtr Clip(const std::string& name, int frames60 = 30) {
    return platform::AudioClip::FromFloat(name, std::vector<float>(size_t(735 * frames60), 0.0f), 1,
                                          44100);
}

class FlowTest : public testing_support::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        RecordingSide::sent.clear();
        platform::JavaBridge::RegisterStandIn(std::string(SendMsgAndroidUtil::JavaClassStr),
                                              [] { return std::make_unique<RecordingSide>(); });
        audio = &platform::Audio::UseNullBackend();
        music = scene->CreateObject("Music")->AddComponent<MusicControl>();
        music->defaultDeadClip = Clip("dead");
        music->tapButtonClip = Clip("tap");
        music->defaultBackground = Clip("bgm", 600);
        music->newCharactorClip = Clip("new", 600);
        camera = scene->CreateObject("Camera");
        WireLinks();
    }

    void WireLinks() {
        auto record = [this](const char* name) {
            return [this, name] { calls.emplace_back(name); };
        };
        GameFlowLinks::clearCoins = record("coins.initAll");
        GameFlowLinks::initMap = record("map.initMap");
        GameFlowLinks::initPlayer = record("player.initPlayer");
        GameFlowLinks::playRun = record("player.PlayRun");
        GameFlowLinks::playNone = record("player.PlayNone");
        GameFlowLinks::releaseFreezen = record("player.ReleaseFreezen");
        GameFlowLinks::cameraInitAll = record("camera.initAll");
        GameFlowLinks::cameraStartMove = record("camera.StartMove");
        GameFlowLinks::cameraStopMove = record("camera.StopMove");
        GameFlowLinks::cameraObject = [this] { return camera; };
        GameFlowLinks::setPointPress = [this](bool held) { pointPress = held; };
    }

    GameStatus* MakeStatus() {
        return scene->CreateObject("GameStatus")->AddComponent<GameStatus>();
    }

    // Steps up to and including the next frame whose number is a multiple of 5.
    void ToNextWatch() {
        do Frames(1);
        while (platform::Time::frameCount() % 5 != 0);
    }

    bool Sent(const std::string& text) const {
        for (const auto& s : RecordingSide::sent)
            if (s == text) return true;
        return false;
    }

    platform::NullAudioBackend* audio = nullptr;
    MusicControl* music = nullptr;
    platform::GameObject* camera = nullptr;
    std::vector<std::string> calls;
    bool pointPress = false;
};

}  // namespace flow_testing
