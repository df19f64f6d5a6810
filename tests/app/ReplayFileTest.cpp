// The recording's file: every kind of event survives the round trip exactly,
// and a file of another version, cut short, edited or hostile is refused.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "app/ReplayFile.h"
#include "app/ReplaySession.h"
#include "platform/core/Screen.h"
#include "support/SceneFixture.h"

using app::ParseReplay;
using app::Replay;
using app::ReplayEvent;
using platform::InputEvent;
using Type = InputEvent::Type;

namespace {

// One recording shared by both the round trip and the refusal tests. Its values sit where a
// careless format loses something, and its game "0.1" has to match the version that the tests hand
// to ParseReplay.
Replay Sample() {
    Replay r;
    r.game = "0.1";
    // This is 2^64 - 59: too large for a signed 64-bit number, and a double would round it to
    // 2^64, so the seed has to be written and read as an unsigned integer.
    r.seed = 18446744073709551557ull;
    r.screenWidth = 540;
    r.screenHeight = 960;
    // The saves hold line breaks, a zero byte and 0xff, none of which may break up the text
    // format. The explicit length 3 keeps the bytes from the zero on, and the empty save must come
    // back as an entry of its own.
    r.saves = {{"savedata", "gold:12\nbest:3\n"},
               {"ShopConfig/Shop.xml", std::string("a\0\xff", 3)},
               {"empty", ""}};
    // The inner r hides the recording. Kind, flag and size keep their defaults, so these events
    // differ only in step and input.
    auto input = [](int step, InputEvent e) {
        ReplayEvent r;
        r.step = step;
        r.input = e;
        return r;
    };
    // Steps may repeat but not fall. The positions cover a fraction with no exact binary form, a
    // tiny, a negative and a large value, and the touch id -9000000000 does not fit in 32 bits.
    r.events = {
        input(1, {Type::ButtonDown, 0, 0, 270.25f, 0.1f}),
        input(1, {Type::ButtonUp, 2, 0, 1e-7f, 959.999f}),
        input(3, {Type::Move, 0, 0, -3.5f, 1234567.0f}),
        input(3, {Type::TouchDown, 0, -9000000000ll, 1, 2}),
        input(4, {Type::TouchMove, 0, 7, 3, 4}),
        input(4, {Type::TouchUp, 0, 7, 5, 6}),
        input(5, {Type::KeyDown, 0, 0, 0, 0, platform::KeyCode::Space}),
        input(5, {Type::KeyUp, 0, 0, 0, 0, platform::KeyCode::Escape}),
        input(6, {Type::ReleaseAll}),
        {7, ReplayEvent::Kind::Pause, {}, true},
        {7, ReplayEvent::Kind::Focus, {}, false},
        {8, ReplayEvent::Kind::Screen, {}, false, 720, 1280},
    };
    r.steps = 9;
    return r;
}

// Gives the parser's reason, or an empty string when the text was accepted, so a case that expects
// refusal needs a non-empty text to look for.
std::string Refusal(const std::string& text) {
    auto parsed = ParseReplay(text, "0.1");
    if (auto* why = std::get_if<std::string>(&parsed)) return *why;
    return "";
}

// Signs an edited body, as a file that is well formed but says something bad.
std::string Signed(const std::string& body, int steps) {
    // The end line is computed from the edited body, so the checksum agrees and the parser gets as
    // far as the fault in the content.
    return body + app::ReplayEndLine(body, steps);
}

const std::string kHead = "pellora-replay 1\ngame 0.1\nseed 7\nscreen 1080 1920\n";

}  // namespace

TEST(ReplayFileTest, EveryEventSurvivesTheRoundTripExactly) {
    const Replay r = Sample();
    const std::string text = app::FormatReplay(r);
    auto parsed = ParseReplay(text, "0.1");
    // The streamed std::get runs only when the assertion fails; on success the variant holds a
    // Replay and the call would throw.
    ASSERT_TRUE(std::holds_alternative<Replay>(parsed)) << std::get<std::string>(parsed);
    const Replay& back = std::get<Replay>(parsed);
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_EQ(back.steps, r.steps);
    EXPECT_EQ(back.screenWidth, 540);
    EXPECT_EQ(back.screenHeight, 960);
    ASSERT_EQ(back.saves.size(), r.saves.size());
    for (size_t i = 0; i < r.saves.size(); ++i) {
        EXPECT_EQ(back.saves[i].path, r.saves[i].path);
        EXPECT_EQ(back.saves[i].bytes, r.saves[i].bytes);
    }
    ASSERT_EQ(back.events.size(), r.events.size());
    for (size_t i = 0; i < r.events.size(); ++i) {
        const ReplayEvent &a = r.events[i], &b = back.events[i];
        EXPECT_EQ(b.step, a.step) << i;
        EXPECT_EQ(b.kind, a.kind) << i;
        EXPECT_EQ(b.flag, a.flag) << i;
        EXPECT_EQ(b.width, a.width) << i;
        EXPECT_EQ(b.height, a.height) << i;
        if (a.kind != ReplayEvent::Kind::Input) continue;
        EXPECT_EQ(b.input.type, a.input.type) << i;
        EXPECT_EQ(b.input.button, a.input.button) << i;
        EXPECT_EQ(b.input.x, a.input.x) << i;  // bit for bit: a tap lands where it was
        EXPECT_EQ(b.input.y, a.input.y) << i;
        // The id is compared for touches only; other inputs are free to drop it.
        if (a.input.type == Type::TouchDown || a.input.type == Type::TouchMove ||
            a.input.type == Type::TouchUp) {
            EXPECT_EQ(b.input.id, a.input.id) << i;
        }
        EXPECT_EQ(b.input.key, a.input.key) << i;
    }
    // Formatting the parsed recording again also covers what is not compared above, such as the
    // game version.
    EXPECT_EQ(app::FormatReplay(back), text);
}

TEST(ReplayFileTest, RefusesOtherVersionsAndDamagedFiles) {
    const std::string good = app::FormatReplay(Sample());
    std::string flipped = good;
    // The offset 9 skips "e 3 move" and its blank, which leads to the first character of x. The
    // length stays the same, so only the checksum can tell.
    flipped[good.find("e 3 move") + 9] = '4';  // one digit of a position changed
    // Cuts the last word off the end line but restores the newline, so the file counts as
    // unfinished rather than as one with a wrong checksum.
    std::string noSum = good.substr(0, good.rfind(' ')) + "\n";
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    };
    // The expected texts also fix which check speaks first: the later format keeps the end line of
    // the unedited text, yet must be refused for its version, not its checksum.
    const Case cases[] = {
        {"empty", "", "not a replay"},
        {"another kind of file", "<xml/>\n", "not a replay"},
        {"a later format", "pellora-replay 2\n" + good.substr(good.find('\n') + 1), "format 2"},
        {"cut short", good.substr(0, good.size() / 2), "does not end"},
        {"without its last newline", good.substr(0, good.size() - 1), "does not end"},
        {"one digit changed", flipped, "checksum"},
        {"no checksum", noSum, "does not end"},
        {"zeros", std::string(300, '\0'), "not a replay"},
        {"another game version", Signed("pellora-replay 1\ngame 0.2\nseed 1\nscreen 1 1\n", 1),
         "recorded with Pellora 0.2; this is Pellora 0.1"},
        {"no seed", Signed("pellora-replay 1\ngame 0.1\nscreen 1 1\n", 1), "header"},
        {"steps going back", Signed(kHead + "e 5 release\ne 4 release\n", 9), "line 6"},
        {"an event after the end", Signed(kHead + "e 10 release\n", 9), "line 5"},
        {"step 0", Signed(kHead + "e 0 release\n", 9), "line 5"},
        {"an unknown event", Signed(kHead + "e 1 jump\n", 9), "line 5"},
        {"a bad button", Signed(kHead + "e 1 down 7 1 2\n", 9), "line 5"},
        {"a bad key", Signed(kHead + "e 1 kdown 255\n", 9), "line 5"},
        {"a position not a number", Signed(kHead + "e 1 move nan 2\n", 9), "line 5"},
        {"an extra word", Signed(kHead + "e 1 release now\n", 9), "line 5"},
        {"a save after the events", Signed(kHead + "e 1 release\nsave a 00\n", 9), "line 6"},
        {"a save outside the folder", Signed(kHead + "save ../../.bashrc 41\n", 9), "line 5"},
        {"a save by full path", Signed(kHead + "save /etc/passwd 41\n", 9), "line 5"},
        {"odd hex", Signed(kHead + "save a 414\n", 9), "line 5"},
        {"a second seed", Signed(kHead + "seed 8\n", 9), "line 5"},
    };
    for (const Case& c : cases) {
        const std::string why = Refusal(c.text);
        EXPECT_NE(why.find(c.says), std::string::npos) << c.what << ": \"" << why << "\"";
    }
    // Shows the limits from the accepted side: two events may share a step, and an event may fall
    // on the last step, here 1 of 1.
    EXPECT_EQ(Refusal(Signed(kHead + "e 1 release\ne 1 pause 1\n", 1)), "") << "a minimal file";
}

TEST(ReplayFileTest, SavePathsStayInsideTheDataFolder) {
    for (const char* ok : {"savedata", "ShopConfig/Shop.xml", "a-b_c.1/x"})
        EXPECT_TRUE(app::SafeSavePath(ok)) << ok;
    for (const char* bad :
         {"", "/abs", "..", "a/../b", "a//b", "a/", ".hidden", "a b", "a\\b", "c:x", "a/./b"})
        EXPECT_FALSE(app::SafeSavePath(bad)) << bad;
}

// The window gets its size after the recorder has read the saves: the
// recording starts on the window's screen, and the first input is not taken
// for a change of screen.
TEST(ReplayRecorderTest, TakesTheScreenTheWindowMakesAfterIt) {
    platform::Screen::SetSize(1080, 1920);
    app::ReplayRecorder recorder(testing_support::MakeTempDir("recorder"));
    platform::Screen::SetSize(450, 800);
    // Has to come after the window's size is set and before the first input; it replaces the 1080
    // x 1920 that was current when the recorder was made.
    recorder.TakeScreen();
    recorder.OnInput(1, {Type::ButtonDown, 0, 0, 10, 20});
    // No recorder call follows this change, so it must show neither in the starting size nor as an
    // event.
    platform::Screen::SetSize(1080, 1920);
    EXPECT_EQ(recorder.replay().screenWidth, 450);
    EXPECT_EQ(recorder.replay().screenHeight, 800);
    // A size change taken by mistake would add a Screen event and make this 2; stopping here also
    // guards the index below.
    ASSERT_EQ(recorder.replay().events.size(), 1u);
    EXPECT_EQ(recorder.replay().events[0].kind, ReplayEvent::Kind::Input);
}
