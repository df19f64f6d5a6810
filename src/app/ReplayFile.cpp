/*
 * Turns a Replay into text and back. FormatReplay writes header, saves and events in order, then
 * lets ReplayEndLine close the text with a checksum; ParseReplay checks the first line, then the
 * last line and its sum, and only then walks the lines between. Both directions share kNames and
 * Fnv1a, and the fields of an event have to be written and read in the same order, so a new input
 * type needs a table entry and a case in both switches. A refusal comes back as a message in place
 * of the Replay, so a half-read one never gets out.
 */
#include "app/ReplayFile.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace app {
namespace {

using platform::InputEvent;
using Type = InputEvent::Type;

constexpr std::string_view kMagic = "pellora-replay";
// Bounds that no real session reaches and that keep a hostile file small.
constexpr size_t kMaxEvents = 8u << 20;
// ReadSaves in ReplaySession.cpp keeps to the same two limits. Raising them only there would
// produce recordings that ParseReplay refuses.
constexpr size_t kMaxSaves = 64;
constexpr size_t kMaxSaveBytes = 1u << 20;

// 64-bit FNV-1a: each byte is mixed in by xor and then multiplied, wrapping modulo 2^64. Reading
// the bytes as unsigned char keeps values above 127 from being sign-extended, which would change
// the sum between platforms.
uint64_t Fnv1a(std::string_view text) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

struct Name {
    Type type;
    std::string_view word;
};
// Searched by type when writing and by word when reading, so both have to be unique. A type
// without an entry would be written with no word and could not be read back. The words "pause",
// "focus" and "screen" are taken: ParseEvent looks for them before this table.
constexpr Name kNames[] = {
    {Type::ButtonDown, "down"}, {Type::ButtonUp, "up"}, {Type::Move, "move"},
    {Type::TouchDown, "tdown"}, {Type::TouchUp, "tup"}, {Type::TouchMove, "tmove"},
    {Type::KeyDown, "kdown"},   {Type::KeyUp, "kup"},   {Type::ReleaseAll, "release"},
};

// Without a precision, to_chars writes the shortest text that from_chars turns back into the same
// float, so positions survive the file exactly. It also ignores the locale, so the decimal point
// is always a dot.
void Put(std::string& out, float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}
template <class T>
void PutInt(std::string& out, T v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// Words of one line, read left to right.
class Words {
  public:
    explicit Words(std::string_view line) : rest_(line) {}
    // Takes the text up to the next space, or all of the rest when there is none: "down 0 540"
    // gives "down" and leaves "0 540". The words are views into the parsed text, which has to
    // outlive them.
    std::optional<std::string_view> Next() {
        if (rest_.empty()) return std::nullopt;
        const size_t sp = rest_.find(' ');
        std::string_view w = rest_.substr(0, sp);
        rest_ = sp == std::string_view::npos ? std::string_view{} : rest_.substr(sp + 1);
        if (w.empty()) return std::nullopt;  // two spaces, or one at the end
        return w;
    }
    bool done() const { return rest_.empty(); }
    // The whole word has to be the number: "12x" fails, and so does a value that T cannot hold. v
    // may have changed even when this returns false.
    template <class T>
    bool Int(T& v) {
        auto w = Next();
        if (!w) return false;
        auto r = std::from_chars(w->data(), w->data() + w->size(), v);
        return r.ec == std::errc{} && r.ptr == w->data() + w->size();
    }
    // from_chars also accepts "inf" and "nan"; isfinite keeps them out of the positions.
    bool Float(float& v) {
        auto w = Next();
        if (!w) return false;
        auto r = std::from_chars(w->data(), w->data() + w->size(), v);
        return r.ec == std::errc{} && r.ptr == w->data() + w->size() && std::isfinite(v);
    }

  private:
    std::string_view rest_;
};

// Lower case only, as FormatReplay writes it.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Two digits make a byte: "6b" is 6 * 16 + 11 = 107, the letter k. The size is checked before the
// resize, so an oversized text allocates nothing here.
bool Unhex(std::string_view hex, std::string& out) {
    if (hex.size() % 2 || hex.size() / 2 > kMaxSaveBytes) return false;
    out.resize(hex.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) {
        const int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        out[i] = char(hi * 16 + lo);
    }
    return true;
}

// Reads the part of an event line after its step. Words left over are not noticed here; the caller
// checks done(). On false, e may be half filled.
bool ParseEvent(Words& w, ReplayEvent& e) {
    auto kind = w.Next();
    if (!kind) return false;
    if (*kind == "pause" || *kind == "focus") {
        e.kind = *kind == "pause" ? ReplayEvent::Kind::Pause : ReplayEvent::Kind::Focus;
        int flag = -1;
        if (!w.Int(flag) || (flag != 0 && flag != 1)) return false;
        e.flag = flag == 1;
        return true;
    }
    if (*kind == "screen") {
        e.kind = ReplayEvent::Kind::Screen;
        return w.Int(e.width) && w.Int(e.height) && e.width > 0 && e.height > 0 &&
               e.width <= 65536 && e.height <= 65536;
    }
    e.kind = ReplayEvent::Kind::Input;
    const Name* name = nullptr;
    for (const Name& n : kNames)
        if (n.word == *kind) name = &n;
    if (!name) return false;
    InputEvent& in = e.input;
    in.type = name->type;
    switch (in.type) {
        case Type::ButtonDown:
        case Type::ButtonUp:
            return w.Int(in.button) && in.button >= 0 && in.button < 3 && w.Float(in.x) &&
                   w.Float(in.y);
        case Type::Move:
            return w.Float(in.x) && w.Float(in.y);
        case Type::TouchDown:
        case Type::TouchUp:
        case Type::TouchMove:
            return w.Int(in.id) && w.Float(in.x) && w.Float(in.y);
        case Type::KeyDown:
        case Type::KeyUp: {
            int key = 0;
            // Keeps the cast below within 1 to Count - 1.
            if (!w.Int(key) || key <= 0 || key >= int(platform::KeyCode::Count)) return false;
            in.key = platform::KeyCode(key);
            return true;
        }
        case Type::ReleaseAll:
            return true;
    }
    return false;
}

}  // namespace

// Besides the shape of the path, the allowed characters matter to the file format: a space would
// split the name in a "save" line. Backslash and colon are not in the list either, so Windows
// separators and drive names are refused.
bool SafeSavePath(std::string_view path) {
    if (path.empty() || path.size() > 200 || path.front() == '/' || path.back() == '/')
        return false;
    size_t start = 0;
    // Checks one part between slashes at a time: "a/b" gives "a", then "b", and start then passes
    // the size and ends the loop. An empty part comes from a double slash. Refusing a leading dot
    // covers hidden files as well as "." and "..".
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == ".." || part.front() == '.') return false;
        for (char c : part)
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-' || c == '.'))
                return false;
        start = end + 1;
    }
    return true;
}

// Checks nothing itself. For ParseReplay to take the text back, the game version has to be one
// word of at most 64 characters, each save path has to pass SafeSavePath, and the events have to
// be in step order.
std::string FormatReplay(const Replay& r) {
    std::string out;
    out += kMagic;
    out += ' ';
    PutInt(out, Replay::kFormat);
    out += "\ngame " + r.game + "\nseed ";
    PutInt(out, r.seed);
    out += "\nscreen ";
    PutInt(out, r.screenWidth);
    out += ' ';
    PutInt(out, r.screenHeight);
    out += '\n';
    static constexpr char kHex[] = "0123456789abcdef";
    for (const ReplaySave& s : r.saves) {
        out += "save " + s.path + ' ';
        // As unsigned char, c >> 4 stays within 0 to 15; a negative char would index before kHex.
        // An empty save leaves just the name and a space, which ParseReplay reads as a save with
        // no bytes.
        for (unsigned char c : s.bytes) {
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
        out += '\n';
    }
    for (const ReplayEvent& e : r.events) {
        out += "e ";
        PutInt(out, e.step);
        out += ' ';
        if (e.kind == ReplayEvent::Kind::Screen) {
            out += "screen ";
            PutInt(out, e.width);
            out += ' ';
            PutInt(out, e.height);
            out += '\n';
            continue;
        }
        if (e.kind != ReplayEvent::Kind::Input) {
            out += e.kind == ReplayEvent::Kind::Pause ? "pause " : "focus ";
            out += e.flag ? '1' : '0';
            out += '\n';
            continue;
        }
        const InputEvent& in = e.input;
        for (const Name& n : kNames)
            if (n.type == in.type) out += n.word;
        switch (in.type) {
            case Type::ButtonDown:
            case Type::ButtonUp:
                out += ' ';
                PutInt(out, in.button);
                // A button line is the button followed by the same X Y as a move, as in "e 120
                // down 0 540 960".
                [[fallthrough]];
            case Type::Move:
                out += ' ';
                Put(out, in.x);
                out += ' ';
                Put(out, in.y);
                break;
            case Type::TouchDown:
            case Type::TouchUp:
            case Type::TouchMove:
                out += ' ';
                PutInt(out, in.id);
                out += ' ';
                Put(out, in.x);
                out += ' ';
                Put(out, in.y);
                break;
            case Type::KeyDown:
            case Type::KeyUp:
                out += ' ';
                PutInt(out, int(in.key));
                break;
            case Type::ReleaseAll:
                break;
        }
        out += '\n';
    }
    // The sum is taken over out as it stands, with the newline before "end", and the closing line
    // is appended only afterwards.
    out += ReplayEndLine(out, r.steps);
    return out;
}

std::string ReplayEndLine(std::string_view body, int steps) {
    std::string out = "end ";
    PutInt(out, steps);
    out += ' ';
    // A 64-bit sum has at most 16 hex digits. Leading zeros are not written, so it can be shorter.
    char sum[17];
    auto res = std::to_chars(sum, sum + 16, Fnv1a(body), 16);
    out.append(sum, res.ptr);
    out += '\n';
    return out;
}

std::variant<Replay, std::string> ParseReplay(std::string_view text, std::string_view game) {
    const std::string_view first = text.substr(0, text.find('\n'));
    {
        Words w(first);
        int format = 0;
        // An empty optional is unequal to kMagic, so an empty first line is refused too. The
        // format is checked before the checksum, so a file of another format is told its format
        // and not that it is damaged.
        if (w.Next() != kMagic || !w.Int(format) || !w.done())
            return std::string("not a replay file");
        if (format != Replay::kFormat)
            return "a replay of format " + std::to_string(format) + "; this game reads format " +
                   std::to_string(Replay::kFormat);
    }
    // The last line: "end STEPS SUM", the sum over everything before it.
    if (text.empty() || text.back() != '\n') return std::string("damaged: it does not end");
    // The search starts before the final newline, so it finds the one that ends the line above. In
    // a text of a single line rfind gives npos, and npos + 1 is 0: that line is then read as the
    // last one and refused, as it does not begin with "end".
    const size_t lastStart = text.rfind('\n', text.size() - 2) + 1;
    Replay r;
    {
        Words w(text.substr(lastStart, text.size() - 1 - lastStart));
        auto sumWord = std::optional<std::string_view>{};
        uint64_t sum = 0;
        if (w.Next() != "end" || !w.Int(r.steps) || r.steps < 0 || !(sumWord = w.Next()) ||
            !w.done())
            return std::string("damaged: it does not end");
        auto res = std::from_chars(sumWord->data(), sumWord->data() + sumWord->size(), sum, 16);
        if (res.ec != std::errc{} || res.ptr != sumWord->data() + sumWord->size() ||
            sum != Fnv1a(text.substr(0, lastStart)))
            return std::string("damaged: its checksum does not match");
    }
    // Starts after the first line. Everything before lastStart ends in a newline, so the find in
    // the loop always has one to find.
    size_t pos = first.size() + 1;
    int line = 1;
    int lastStep = 0;
    bool haveGame = false, haveSeed = false, haveScreen = false;
    while (pos < lastStart) {
        const size_t nl = text.find('\n', pos);
        const std::string_view l = text.substr(pos, nl - pos);
        pos = nl + 1;
        ++line;
        const std::string bad = "damaged: line " + std::to_string(line);
        Words w(l);
        auto key = w.Next();
        if (!key) return bad;
        // The three header lines may come in any order but only once each: a second one fails its
        // have flag, matches no other branch and is refused.
        if (*key == "game" && !haveGame) {
            auto v = w.Next();
            if (!v || !w.done() || v->size() > 64) return bad;
            r.game = std::string(*v);
            if (r.game != game)
                return "recorded with Pellora " + r.game + "; this is Pellora " + std::string(game);
            haveGame = true;
        } else if (*key == "seed" && !haveSeed) {
            if (!w.Int(r.seed) || !w.done()) return bad;
            haveSeed = true;
        } else if (*key == "screen" && !haveScreen) {
            if (!w.Int(r.screenWidth) || !w.Int(r.screenHeight) || !w.done() ||
                r.screenWidth <= 0 || r.screenHeight <= 0 || r.screenWidth > 65536 ||
                r.screenHeight > 65536)
                return bad;
            haveScreen = true;
        } else if (*key == "save" && r.events.empty()) {
            ReplaySave s;
            auto path = w.Next();
            auto hex = w.Next();
            if (!path || !SafeSavePath(*path) || r.saves.size() >= kMaxSaves) return bad;
            s.path = std::string(*path);
            // An empty file is "save NAME" with nothing after it.
            if (hex && !Unhex(*hex, s.bytes)) return bad;
            if (!w.done()) return bad;
            r.saves.push_back(std::move(s));
        } else if (*key == "e") {
            ReplayEvent e;
            // Steps may repeat but not go back, and lie from 1 to the last step: 120, 120, 130 is
            // accepted, 119 after 120 is not. ReplayPlayer relies on this order, as it goes
            // through the events with a single index. The step has to be read before ParseEvent,
            // which goes on from the next word.
            if (!w.Int(e.step) || e.step < lastStep || e.step < 1 || e.step > r.steps ||
                !ParseEvent(w, e) || !w.done() || r.events.size() >= kMaxEvents)
                return bad;
            lastStep = e.step;
            r.events.push_back(e);
        } else {
            return bad;
        }
    }
    if (!haveGame || !haveSeed || !haveScreen)
        return std::string("damaged: its header is incomplete");
    return r;
}

}  // namespace app
