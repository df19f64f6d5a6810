/*
 * Gathers the figures of one session and turns them into JSON text. The Add and Set calls fill
 * plain members while the session runs, and error lines arrive by themselves through a log sink
 * that lives as long as the object. ToJson reads those members and changes none, so it can be
 * called at any point and gives the state so far. Write passes that text to the file layer.
 */
#include "app/Report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/files/Files.h"

namespace app {

Report::Report() {
    frameTimes_.reserve(1 << 16);
    // The callback holds this object's address, which is why the sink's id is kept and the
    // destructor has to take it off again.
    sink_ = platform::Debug::AddSink([this](platform::LogLevel level, std::string_view m) {
        if (level == platform::LogLevel::Error) errors_.emplace_back(m);
    });
}

Report::~Report() {
    platform::Debug::RemoveSink(sink_);
}

// The capacity reserved in the constructor is the limit, so the vector never reallocates. Once it
// is full the slot follows frames_: with 65536 entries, a count of 65537 overwrites slot 1. The
// caller has to keep SetFrames advancing, or the same slot is rewritten.
void Report::AddFrameTime(double micros) {
    // Keep the figures bounded on endless sessions: after 64k frames, sample.
    if (frameTimes_.size() < frameTimes_.capacity())
        frameTimes_.push_back(micros);
    else
        frameTimes_[size_t(frames_) % frameTimes_.size()] = micros;
}

std::string JsonEscape(const std::string& s) {
    std::string out;
    out.reserve(s.size() + 2);
    // Unsigned, so that UTF-8 bytes from 0x80 up do not compare as less than 0x20 and pass through
    // unchanged.
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += char(c);
                }
        }
    }
    return out;
}

// Works on a copy because nth_element reorders it. The rank is rounded: four samples at 0.5 give
// 1.5, which becomes index 2, the upper of the middle pair.
static double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    size_t k = std::min(v.size() - 1, size_t(std::lround(p * double(v.size() - 1))));
    std::nth_element(v.begin(), v.begin() + long(k), v.end());
    return v[k];
}

std::string Report::ToJson() const {
    std::string j = "{\n  \"frames\": " + std::to_string(frames_) + ",\n  \"runs\": [";
    for (size_t i = 0; i < runs_.size(); ++i) {
        const RunRecord& r = runs_[i];
        j += i ? ",\n    " : "\n    ";
        j += "{\"score\": " + std::to_string(r.score) + ", \"gold\": " + std::to_string(r.gold) +
             ", \"cells\": " + std::to_string(r.cells) + ", \"missions\": [";
        for (size_t m = 0; m < r.missions.size(); ++m)
            j += (m ? ", " : "") + std::to_string(r.missions[m]);
        j += "], \"death\": \"" + JsonEscape(r.death) + "\", \"at\": " + std::to_string(r.at) + "}";
    }
    j += runs_.empty() ? "],\n" : "\n  ],\n";
    j += "  \"errors\": [";
    for (size_t i = 0; i < errors_.size(); ++i)
        j += (i ? ", \"" : "\"") + JsonEscape(errors_[i]) + "\"";
    j += "],\n";
    // Pointers, so that building the pairs copies neither list.
    for (const auto& [name, list] :
         {std::pair{"screens", &screens_}, std::pair{"shop_items", &shopItems_}}) {
        j += std::string("  \"") + name + "\": [";
        for (size_t i = 0; i < list->size(); ++i)
            j += (i ? ", \"" : "\"") + JsonEscape((*list)[i]) + "\"";
        j += "],\n";
    }
    j += "  \"restarts_s\": [";
    for (size_t i = 0; i < restarts_.size(); ++i) {
        char n[32];
        std::snprintf(n, sizeof n, "%s%.3f", i ? ", " : "", restarts_[i]);
        j += n;
    }
    j += "],\n";
    j += "  \"startup_phases_ms\": {";
    for (size_t i = 0; i < startupPhases_.size(); ++i) {
        char n[96];
        std::snprintf(n, sizeof n, "%s\"%s\": %.2f", i ? ", " : "",
                      JsonEscape(startupPhases_[i].first).c_str(), startupPhases_[i].second);
        j += n;
    }
    j += "},\n";
    char buf[240];
    std::snprintf(buf, sizeof buf,
                  "  \"frame_time_us\": {\"median\": %.2f, \"p99\": %.2f, \"samples\": %zu},\n"
                  "  \"startup_ms\": %.2f,\n  \"peak_rss_kb\": %ld\n}\n",
                  Percentile(frameTimes_, 0.5), Percentile(frameTimes_, 0.99), frameTimes_.size(),
                  startupMs_, PeakRssKb());
    j += buf;
    return j;
}

long PeakRssKb() {
    // The high-water mark of the resident set, as the kernel keeps it.
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kb = 0;
    // A line with another label converts nothing and the loop goes on; when none matches, kb stays
    // 0.
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
    std::fclose(f);
    return kb;
}

bool Report::Write(const std::string& path) const {
    return platform::Files::WriteAllText(path, ToJson());
}

}  // namespace app
