#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>

#include "platform/core/GameObject.h"

namespace platform {
namespace {

struct SinkEntry {
    int id;
    Debug::Sink sink;
};

std::mutex& LogMutex() {
    static std::mutex m;
    return m;
}
std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> s;
    return s;
}
int g_nextSink = 1;
bool g_echo = true;
LogLevel g_echoLevel = LogLevel::Info;

void Write(LogLevel level, std::string_view message, const GameObject* context) {
    std::lock_guard lock(LogMutex());
    if (g_echo && level >= g_echoLevel) {
        FILE* out = level == LogLevel::Error ? stderr : stdout;
        const char* tag = level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warn] " : "";
        if (context)
            std::fprintf(out, "%s%.*s (%s)\n", tag, int(message.size()), message.data(),
                         context->name().c_str());
        else
            std::fprintf(out, "%s%.*s\n", tag, int(message.size()), message.data());
    }
    for (auto& e : Sinks()) e.sink(level, message);
}

}  // namespace

void Debug::Log(std::string_view m, const GameObject* c) { Write(LogLevel::Info, m, c); }
void Debug::LogWarning(std::string_view m, const GameObject* c) { Write(LogLevel::Warning, m, c); }
void Debug::LogError(std::string_view m, const GameObject* c) { Write(LogLevel::Error, m, c); }

int Debug::AddSink(Sink sink) {
    std::lock_guard lock(LogMutex());
    int id = g_nextSink++;
    Sinks().push_back({id, std::move(sink)});
    return id;
}

void Debug::RemoveSink(int id) {
    std::lock_guard lock(LogMutex());
    auto& s = Sinks();
    std::erase_if(s, [id](const SinkEntry& e) { return e.id == id; });
}

void Debug::SetEcho(bool echo) {
    std::lock_guard lock(LogMutex());
    g_echo = echo;
}
bool Debug::Echo() { return g_echo; }

void Debug::SetEchoLevel(LogLevel lowest) {
    std::lock_guard lock(LogMutex());
    g_echoLevel = lowest;
}

LogCapture::LogCapture() {
    sink_ = Debug::AddSink([this](LogLevel level, std::string_view m) {
        auto& v = level == LogLevel::Error ? errors_ : level == LogLevel::Warning ? warnings_ : infos_;
        v.emplace_back(m);
    });
}

LogCapture::~LogCapture() { Debug::RemoveSink(sink_); }

static bool AnyContains(const std::vector<std::string>& lines, std::string_view text) {
    for (auto& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::HasInfo(std::string_view text) const { return AnyContains(infos_, text); }
bool LogCapture::HasError(std::string_view text) const { return AnyContains(errors_, text); }
void LogCapture::Clear() {
    infos_.clear();
    warnings_.clear();
    errors_.clear();
}

}  // namespace platform
