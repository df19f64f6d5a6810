// The game's own sounds from their recipes under assets/sounds/: every one
// loads clean (sane length and level, silent at both ends so nothing clicks),
// the loops join up, no two sound alike, and a missing or broken recipe is
// reported without taking the rest down.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "audio/GameSounds.h"
#include "audio/MusicControl.h"
#include "platform/audio/Audio.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SynthRecipe.h"
#include "platform/core/GameObject.h"
#include "platform/files/Files.h"
#include "platform/files/Resources.h"
#include "support/SceneFixture.h"

using platform::AudioClipPtr;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

struct Shape {
    float minSeconds, maxSeconds;
    bool loops;
};

// How long each sound may last: effects short enough for the pool of eight,
// the jingles a little longer, the music a real loop.
const std::map<std::string_view, Shape> kShapes = {
    {GameSounds::kJump, {0.08f, 0.4f, false}},
    {GameSounds::kDoubleJump, {0.08f, 0.4f, false}},
    {GameSounds::kLand, {0.05f, 0.3f, false}},
    {GameSounds::kCoin, {0.15f, 0.6f, false}},
    {GameSounds::kHit, {0.1f, 0.5f, false}},
    {GameSounds::kDeath, {0.4f, 1.5f, false}},
    {GameSounds::kTap, {0.03f, 0.15f, false}},
    {GameSounds::kLottery, {0.2f, 1.2f, false}},
    {GameSounds::kGoldReceived, {0.3f, 1.5f, false}},
    {GameSounds::kNewRecord, {0.8f, 3.0f, false}},
    {GameSounds::kNewCharacter, {1.0f, 4.0f, false}},
    {GameSounds::kOldCharacter, {0.3f, 1.5f, false}},
    {GameSounds::kBackground, {20.0f, 40.0f, true}},
    {GameSounds::kCharacterLoop, {1.0f, 10.0f, true}},
};

// Coarse traits of a sound that two different sounds should not share.
struct Traits {
    double seconds;
    double crossingsPerSecond;  // brightness, roughly pitch
    double loudestAt;           // where the energy peaks, 0 to 1 of the length
};

Traits TraitsOf(const platform::AudioClip& clip) {
    const int n = clip.samples();
    int crossings = 0;
    for (int i = 1; i < n; ++i)
        if ((clip.Sample(i - 1, 0) < 0) != (clip.Sample(i, 0) < 0)) ++crossings;
    // Energy in 20 ms windows.
    const int window = clip.frequency() / 50;
    double best = -1;
    int bestWindow = 0;
    for (int w = 0; w * window < n; ++w) {
        double e = 0;
        for (int i = w * window; i < std::min(n, (w + 1) * window); ++i)
            e += double(clip.Sample(i, 0)) * clip.Sample(i, 0);
        if (e > best) {
            best = e;
            bestWindow = w;
        }
    }
    return {clip.length(), crossings / double(clip.length()),
            (bestWindow + 0.5) * window / double(n)};
}

bool Near(double a, double b, double relative) {
    return std::fabs(a - b) <= relative * std::max(std::fabs(a), std::fabs(b));
}

// Rendering the music takes a moment, so the suite loads the sounds once.
class GameSoundsTest : public testing_support::SceneTest {
  protected:
    static void SetUpTestSuite() {
        platform::Debug::SetEcho(false);
        // Rendered afresh into a folder of the suite's own, never the player's cache.
        platform::Files::SetPersistentDataPath(testing_support::MakeTempDir("sounds"));
        platform::LogCapture capture;
        sounds = new GameSounds(GameSounds::Load());
        loadErrors = new std::vector<std::string>(capture.errors());
        loadErrors->insert(loadErrors->end(), capture.warnings().begin(), capture.warnings().end());
    }
    static void TearDownTestSuite() {
        delete sounds;
        delete loadErrors;
    }
    static inline GameSounds* sounds = nullptr;
    static inline std::vector<std::string>* loadErrors = nullptr;
};

TEST_F(GameSoundsTest, EveryRecipeLoadsCleanWithASaneLengthAndLevel) {
    EXPECT_THAT(*loadErrors, IsEmpty());
    ASSERT_EQ(sounds->size(), GameSounds::kNames.size());
    ASSERT_EQ(kShapes.size(), GameSounds::kNames.size());
    for (std::string_view name : GameSounds::kNames) {
        SCOPED_TRACE(std::string(name));
        const AudioClipPtr clip = sounds->Get(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), name);
        const Shape& shape = kShapes.at(name);
        EXPECT_GE(clip->length(), shape.minSeconds);
        EXPECT_LE(clip->length(), shape.maxSeconds);

        float peak = 0;
        double energy = 0;
        for (int i = 0; i < clip->samples(); ++i) {
            peak = std::max(peak, std::fabs(clip->Sample(i, 0)));
            energy += double(clip->Sample(i, 0)) * clip->Sample(i, 0);
        }
        EXPECT_GE(peak, 0.25f) << "too quiet to hear over the music";
        EXPECT_LE(peak, 0.8f) << "headroom for several sounds at once";
        EXPECT_GT(std::sqrt(energy / clip->samples()), 0.02) << "mostly silence";
        // Starting and ending at silence is what keeps a sound, or a loop's seam, from clicking.
        EXPECT_LT(std::fabs(clip->Sample(0, 0)), 1e-3f);
        EXPECT_LT(std::fabs(clip->Sample(clip->samples() - 1, 0)), 1e-3f);
    }
}

TEST_F(GameSoundsTest, EveryVoiceOfALoopSpansTheWholeLoop) {
    for (std::string_view name : GameSounds::kNames) {
        if (!kShapes.at(name).loops) continue;
        SCOPED_TRACE(std::string(name));
        const std::optional<std::string> text = platform::Resources::LoadText(
            std::string(GameSounds::kFolder) + "/" + std::string(name));
        ASSERT_TRUE(text);
        const std::optional<platform::SynthRecipe> recipe = platform::SynthRecipe::Parse(*text);
        ASSERT_TRUE(recipe);
        // A voice a beat short leaves a hole at the seam and drifts off the others.
        for (const platform::SynthVoice& v : recipe->voices)
            EXPECT_NEAR(v.start + recipe->VoiceLength(v), recipe->Length(), 1e-3);
        // Whole bars of four beats.
        const double beats = recipe->Length() / recipe->BeatSeconds();
        EXPECT_NEAR(std::fmod(beats + 1e-3, 4.0), 0.0, 2e-3) << beats << " beats";
    }
}

TEST_F(GameSoundsTest, NoTwoSoundsAlike) {
    std::vector<std::pair<std::string_view, Traits>> all;
    all.reserve(GameSounds::kNames.size());
    for (std::string_view name : GameSounds::kNames)
        all.emplace_back(name, TraitsOf(*sounds->Get(name)));
    for (size_t i = 0; i < all.size(); ++i) {
        for (size_t j = i + 1; j < all.size(); ++j) {
            const Traits& a = all[i].second;
            const Traits& b = all[j].second;
            const bool alike = Near(a.seconds, b.seconds, 0.15) &&
                               Near(a.crossingsPerSecond, b.crossingsPerSecond, 0.15) &&
                               std::fabs(a.loudestAt - b.loudestAt) < 0.15;
            EXPECT_FALSE(alike) << all[i].first << " and " << all[j].first << " sound alike";
        }
    }
}

TEST_F(GameSoundsTest, ApplyToGivesEachDefaultItsSound) {
    MusicControl* music = scene->CreateObject("Music")->AddComponent<MusicControl>();
    sounds->ApplyTo(*music);
    const std::pair<AudioClipPtr MusicControl::*, std::string_view> kFields[] = {
        {&MusicControl::defaultJumpClip, GameSounds::kJump},
        {&MusicControl::defaultDeadClip, GameSounds::kDeath},
        {&MusicControl::defaultEatGoldClip, GameSounds::kCoin},
        {&MusicControl::defaultHitWallClip, GameSounds::kHit},
        {&MusicControl::defaultLandClip, GameSounds::kLand},
        {&MusicControl::defaultBackground, GameSounds::kBackground},
        {&MusicControl::tapButtonClip, GameSounds::kTap},
        {&MusicControl::newCharactorClip, GameSounds::kNewCharacter},
        {&MusicControl::oldCharactorClip, GameSounds::kOldCharacter},
        {&MusicControl::lotteryClip, GameSounds::kLottery},
        {&MusicControl::getGoldClip, GameSounds::kGoldReceived},
        {&MusicControl::newRecordClip, GameSounds::kNewRecord},
    };
    for (const auto& [field, name] : kFields) {
        ASSERT_NE(music->*field, nullptr) << name;
        EXPECT_EQ((music->*field)->name(), name);
    }
    // The music handed over after the sources were made is the one that plays.
    platform::NullAudioBackend& null = platform::Audio::UseNullBackend();
    music->PlayBakcground();
    EXPECT_TRUE(null.IsClipPlaying(GameSounds::kBackground));
}

// A scratch assets folder with recipes of our own.
class GameSoundsBadRecipeTest : public testing_support::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        original = platform::Resources::AssetsPath();
        assets = testing_support::MakeTempDir("assets");
        platform::Files::CreateDirectory(assets + "/sounds");
        platform::Resources::SetAssetsPath(assets);
    }
    void TearDown() override {
        platform::Resources::SetAssetsPath(original);
        SceneTest::TearDown();
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(assets + "/sounds/" + name + ".xml") << text;
    }
    std::string original, assets;
};

TEST_F(GameSoundsBadRecipeTest, MissingOrBrokenRecipesAreLoggedAndStaySilent) {
    Write("tap", R"(<sound name="tap"><voice freq="900" duration="0.05"/></sound>)");
    Write("coin", R"(<sound name="coin"><voice freq="900" duration="0.05")");  // cut short
    Write("hit", R"(<sound name="hit"><voice wave="noise"/></sound>)");        // no length
    Write("land", R"(<sound name="thud"><voice freq="90" duration="0.1"/></sound>)");

    const GameSounds sounds = GameSounds::Load();
    EXPECT_EQ(sounds.size(), 2u);
    ASSERT_NE(sounds.Get(GameSounds::kTap), nullptr);
    // The game finds its sounds by file name, whatever the recipe calls itself.
    ASSERT_NE(sounds.Get(GameSounds::kLand), nullptr);
    EXPECT_EQ(sounds.Get(GameSounds::kLand)->name(), "land");
    EXPECT_TRUE(log->HasError("Game sound \"coin\": recipe sounds/coin.xml cannot be read"));
    EXPECT_TRUE(log->HasError("Game sound \"hit\": recipe sounds/hit.xml cannot be read"));
    EXPECT_TRUE(log->HasError("Game sound \"jump\": no recipe sounds/jump.xml under " + assets));
    EXPECT_TRUE(log->HasError("Game sound \"background\": no recipe"));
    EXPECT_THAT(log->warnings(), testing::Contains(HasSubstr("recipe is named \"thud\"")));

    // The manager plays what there is and stays quiet about the rest.
    platform::NullAudioBackend& null = platform::Audio::UseNullBackend();
    MusicControl* music = scene->CreateObject("Music")->AddComponent<MusicControl>();
    sounds.ApplyTo(*music);
    log->Clear();
    music->PlayBakcground();
    music->PlayEatGold();
    music->PlayTap();
    EXPECT_EQ(null.Playing(), std::vector<std::string>{"tap"});
    EXPECT_THAT(log->errors(), IsEmpty());
}

}  // namespace
