/*
 * Records a session's inputs and notices by step, and plays them back at the same steps. While it
 * lives, a ReplayRecorder is registered with Input and stores what arrives there; pause and focus
 * notices go through its own methods, which store them and pass them on to the scene. A
 * ReplayPlayer feeds the stored events back when BeforeStep is called ahead of each step, scaling
 * positions to the current screen. Both sides count steps by Time::frameCount, so a replay has to
 * start from the same count as its recording.
 */
#include "app/ReplaySession.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/files/Files.h"
#include "platform/input/Input.h"

#ifndef PELLORA_GAME_VERSION
// ParseReplay reads the version as one word of at most 64 characters, so a value set by the build
// has to keep to that.
#define PELLORA_GAME_VERSION "dev"
#endif

namespace app {
namespace fs = std::filesystem;

std::string_view GameVersion() {
    return PELLORA_GAME_VERSION;
}

namespace {

// The saved files that shape a session: the progress file, the shop file and
// its spares. Pictures the game wrote are not state.
std::vector<ReplaySave> ReadSaves(const std::string& dataDir) {
    std::vector<ReplaySave> saves;
    // With an error code the iterator does not throw: a missing folder gives an empty list. The
    // increment sets ec anew, so trouble with one file skips that file and does not end the loop.
    std::error_code ec;
    fs::recursive_directory_iterator it(dataDir, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() == ".png") continue;
        const std::string rel = fs::relative(it->path(), dataDir, ec).generic_string();
        // When file_size fails it returns the largest possible value, so such a file is skipped by
        // the same test.
        if (ec || !SafeSavePath(rel) || it->file_size(ec) > (1u << 20)) continue;
        if (auto text = platform::Files::ReadAllText(it->path().string()))
            saves.push_back({rel, std::move(*text)});
        if (saves.size() == 64) break;
    }
    // Directory order is the file system's: sorted, a recording reads the same anywhere.
    std::sort(saves.begin(), saves.end(),
              [](const ReplaySave& a, const ReplaySave& b) { return a.path < b.path; });
    return saves;
}

}  // namespace

// The seed and the screen have to be set before this runs, and the saves are read here to catch
// them as they are at the start. Registering comes last, when everything OnInput uses is filled
// in. A size of 0 is raised to 1, as ParseReplay refuses 0 and Rescale divides by it.
ReplayRecorder::ReplayRecorder(const std::string& dataDir) {
    replay_.game = std::string(GameVersion());
    replay_.seed = platform::Random::seed();
    replay_.screenWidth = std::max(1, platform::Screen::width());
    replay_.screenHeight = std::max(1, platform::Screen::height());
    width_ = replay_.screenWidth;
    height_ = replay_.screenHeight;
    replay_.saves = ReadSaves(dataDir);
    replay_.events.reserve(4096);
    platform::Input::SetRecorder(this);
}

// Replaces the opening screen instead of adding an event, so it belongs before the first input:
// positions already stored would be scaled from the wrong size.
void ReplayRecorder::TakeScreen() {
    replay_.screenWidth = width_ = std::max(1, platform::Screen::width());
    replay_.screenHeight = height_ = std::max(1, platform::Screen::height());
}

// Input holds a pointer to this object, which must not outlast it.
ReplayRecorder::~ReplayRecorder() {
    platform::Input::SetRecorder(nullptr);
}

void ReplayRecorder::OnInput(int frame, const platform::InputEvent& e) {
    // A resize is noted only when the next input arrives, and ahead of it, so that the player has
    // the new scale before it reads the position.
    if (platform::Screen::width() != width_ || platform::Screen::height() != height_) {
        width_ = std::max(1, platform::Screen::width());
        height_ = std::max(1, platform::Screen::height());
        ReplayEvent s;
        s.step = frame;
        s.kind = ReplayEvent::Kind::Screen;
        s.width = width_;
        s.height = height_;
        replay_.events.push_back(s);
    }
    ReplayEvent r;
    r.step = frame;
    r.input = e;
    replay_.events.push_back(r);
}

// A notice reaches the game between two steps: it belongs to the next one.
void ReplayRecorder::ApplicationPause(platform::Scene& scene, bool paused) {
    // After step 120 the notice is stored under 121, the same number BeforeStep works out before
    // that step runs.
    replay_.events.push_back(
        {platform::Time::frameCount() + 1, ReplayEvent::Kind::Pause, {}, paused});
    scene.SendApplicationPause(paused);
}

void ReplayRecorder::ApplicationFocus(platform::Scene& scene, bool focused) {
    replay_.events.push_back(
        {platform::Time::frameCount() + 1, ReplayEvent::Kind::Focus, {}, focused});
    scene.SendApplicationFocus(focused);
}

bool ReplayRecorder::Write(const std::string& path) {
    // With 500 steps played, a later notice carries 501 and is dropped below; ParseReplay would
    // refuse a file with an event past its last step.
    replay_.steps = platform::Time::frameCount();
    // A notice after the last step never reached a step: it is not part of the session.
    while (!replay_.events.empty() && replay_.events.back().step > replay_.steps)
        replay_.events.pop_back();
    return platform::Files::WriteAllText(path, FormatReplay(replay_));
}

ReplayPlayer::ReplayPlayer(Replay replay) : replay_(std::move(replay)) {
    Rescale(replay_.screenWidth, replay_.screenHeight);
}

// Current size over recorded size: a recording 1080 wide played on a screen 540 wide gives 0.5, so
// x 540 becomes 270. Neither argument may be 0, which ParseReplay makes sure of.
void ReplayPlayer::Rescale(int width, int height) {
    kx_ = float(platform::Screen::width()) / float(width);
    ky_ = float(platform::Screen::height()) / float(height);
}

// Has to run before the scene's step, while frameCount + 1 is still the step to come. next_ only
// moves forward, so each event is delivered once, in the recorded order, and one left from an
// earlier step is caught up here.
void ReplayPlayer::BeforeStep(platform::Scene& scene) {
    const int step = platform::Time::frameCount() + 1;
    for (; next_ < replay_.events.size() && replay_.events[next_].step <= step; ++next_) {
        const ReplayEvent& e = replay_.events[next_];
        switch (e.kind) {
            case ReplayEvent::Kind::Pause:
                scene.SendApplicationPause(e.flag);
                break;
            case ReplayEvent::Kind::Focus:
                scene.SendApplicationFocus(e.flag);
                break;
            case ReplayEvent::Kind::Screen:
                Rescale(e.width, e.height);
                break;
            case ReplayEvent::Kind::Input: {
                // A copy, so the stored event keeps its recorded position.
                platform::InputEvent in = e.input;
                // Positions were taken on the recording's screen.
                if (kx_ != 1.0f || ky_ != 1.0f) {
                    in.x *= kx_;
                    in.y *= ky_;
                }
                platform::Input::Feed(in);
                break;
            }
        }
    }
}

bool ReplayPlayer::finished() const {
    return platform::Time::frameCount() >= replay_.steps;
}

// Stops at the first file that cannot be written, leaving the earlier ones in place. Files in
// dataDir that the recording does not name are not touched. The paths have to be relative, because
// an absolute one would replace dataDir in the join; ParseReplay lets only relative ones through.
bool ReplayPlayer::WriteSaves(const std::string& dataDir) const {
    for (const ReplaySave& s : replay_.saves) {
        const fs::path p = fs::path(dataDir) / s.path;
        std::error_code ec;
        fs::create_directories(p.parent_path(), ec);
        if (!platform::Files::WriteAllText(p.string(), s.bytes)) {
            platform::Debug::LogError("could not write the recorded save " + s.path);
            return false;
        }
    }
    return true;
}

}  // namespace app
