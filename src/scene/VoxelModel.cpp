/*
 * Turns a line-based text into slices of character rows and a palette, from which a mesh can be
 * made. Load reads the file and hands its text to Parse, which keeps one slice open while rows
 * come in and copies it for its repeats when it ends. The number parsers must use up their whole
 * text, so trailing characters count as a fault. VoxelCount and Size work on the expanded slices,
 * so repeats count in full.
 */
#include "scene/VoxelModel.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/files/Resources.h"

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // The carriage return is what getline leaves behind on files with Windows line ends.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The next word of s, which loses it.
std::string_view Word(std::string_view& s) {
    s = Trim(s);
    // With no blank left the search gives npos, which min cuts to the length of s: the last word
    // is then all that remains, and an empty s gives an empty word.
    const size_t end = std::min(s.find_first_of(" \t"), s.size());
    std::string_view w = s.substr(0, end);
    s.remove_prefix(end);
    return w;
}

bool ParseHex(std::string_view hex, platform::Color& out) {
    if (hex.size() != 6) return false;
    unsigned value = 0;
    auto [p, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    // from_chars stops at the first character that is no hex digit, so "12345g" gets past the
    // error code and is refused by the end check.
    if (ec != std::errc() || p != hex.data() + hex.size()) return false;
    // f2a33a gives 242, 163 and 58, so about 0.95, 0.64 and 0.23, fully opaque.
    out = {float((value >> 16) & 0xff) / 255.0f, float((value >> 8) & 0xff) / 255.0f,
           float(value & 0xff) / 255.0f, 1};
    return true;
}

bool ParseFloat(std::string_view text, float& out) {
    // strtof reads up to a terminating zero, which a view does not promise, hence the copy.
    std::string s(text);
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    // Empty text needs its own test, as the end pointer would match there too.
    return !s.empty() && end == s.c_str() + s.size();
}

bool ParseCount(std::string_view text, int& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

}  // namespace

std::optional<VoxelModel> VoxelModel::Parse(std::string_view text, std::string_view name) {
    VoxelModel m;
    m.name = std::string(name);
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        platform::Debug::LogError("voxel model " + m.name + " line " + std::to_string(lineNo) +
                                  ": " + why);
        return std::nullopt;
    };
    std::vector<std::string>* layer = nullptr;
    int repeat = 0;
    auto closeLayer = [&]() {
        // Repeats are copies of the slice just written.
        if (!layer) return;
        // A copy, since push_back may move the slices and leave layer dangling. For "layer 2" the
        // loop runs once, which makes two slices with the one already there.
        const std::vector<std::string> slice = *layer;
        for (int i = 1; i < repeat; ++i) m.layers.push_back(slice);
        layer = nullptr;
    };
    std::istringstream in{std::string(text)};
    std::string raw;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#') continue;
        std::string_view rest = line;
        const std::string_view key = Word(rest);
        if (key == "cell") {
            // Written so that "nan" fails too.
            if (!ParseFloat(Trim(rest), m.cell) || !(m.cell > 0 && m.cell <= 1))
                return fail("cell must be a size above 0 and at most 1");
        } else if (key == "colour") {
            const std::string_view letter = Word(rest);
            platform::Color c;
            if (letter.size() != 1 || letter == "." || !ParseHex(Trim(rest), c))
                return fail("colour wants one letter and an RGB hex colour");
            m.palette.push_back({letter[0], c});
        } else if (key == "layer") {
            // Must come before repeat is overwritten, as the open slice still needs its own count.
            closeLayer();
            repeat = 1;
            if (!Trim(rest).empty() &&
                (!ParseCount(Trim(rest), repeat) || repeat < 1 || repeat > 64))
                return fail("layer repeat must be 1 to 64");
            m.layers.emplace_back();
            layer = &m.layers.back();
        } else if (layer) {
            // A colour must be declared above the rows that use it. Rows arrive trimmed, so empty
            // columns on the left have to be written as dots, and a blank inside a row is refused.
            for (char k : line) {
                if (k == '.') continue;
                const bool known = std::any_of(m.palette.begin(), m.palette.end(),
                                               [k](const auto& e) { return e.key == k; });
                if (!known) return fail(std::string("no colour for '") + k + "'");
            }
            layer->emplace_back(line);
        } else {
            return fail("unknown line '" + std::string(line) + "'");
        }
    }
    closeLayer();
    lineNo = 0;
    if (m.layers.empty() || m.VoxelCount() == 0) return fail("no voxels");
    return m;
}

std::optional<VoxelModel> VoxelModel::Load(std::string_view name) {
    const std::string path = std::string(kFolder) + "/" + std::string(name);
    std::optional<std::string> text = platform::Resources::LoadText(path);
    if (!text) {
        platform::Debug::LogError("voxel model " + std::string(name) + ": no file " + path +
                                  ".txt under " + platform::Resources::AssetsPath());
        return std::nullopt;
    }
    // Parse logs its own faults, so nothing is added here.
    return Parse(*text, name);
}

int VoxelModel::VoxelCount() const {
    int n = 0;
    for (const auto& l : layers)
        for (const std::string& row : l)
            n += int(std::count_if(row.begin(), row.end(), [](char c) { return c != '.'; }));
    return n;
}

platform::Vec3 VoxelModel::Size() const {
    size_t w = 0, h = 0;
    for (const auto& l : layers) {
        h = std::max(h, l.size());
        for (const std::string& row : l) w = std::max(w, row.size());
    }
    // Rows and slices may differ in length; the longest count. Eight columns, two rows and two
    // slices at cell 0.1 give 0.8 × 0.2 × 0.2.
    return platform::Vec3(float(w), float(h), float(layers.size())) * cell;
}

std::shared_ptr<const platform::Mesh> VoxelModel::ToMesh() const {
    return platform::Mesh::FromLayers(name, layers, palette, cell);
}
