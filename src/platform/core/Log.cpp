/*
 * Sends log lines to the console through SDL and to registered sinks. Every level ends in Write,
 * which holds one mutex during both the echo and the sink calls, so lines from different threads
 * do not mix and the sink list cannot change under the loop. That mutex is not recursive: a sink
 * must not log, nor add or remove sinks. The echo settings affect the console only.
 */
#include "platform/core/Log.h"

#include <SDL_log.h>

#include <cstdio>
#include <mutex>
#include <string>

#include "platform/core/GameObject.h"

namespace platform {
namespace {

struct SinkEntry {
    int id;
    Debug::Sink sink;
};

// Built on first use, so logging also works from static initialisers of other source files.
std::mutex& LogMutex() {
    static std::mutex m;
    return m;
}
std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> s;
    return s;
}
// Numbers are handed out once and not reused, so an old id cannot remove a newer sink.
int g_nextSink = 1;
bool g_echo = true;
LogLevel g_echoLevel = LogLevel::Info;

#ifndef __ANDROID__
SDL_LogOutputFunction g_sdlOutput = nullptr;
void* g_sdlOutputData = nullptr;

// The desktop console as it always was: the log on stdout, errors on stderr,
// the line as written. SDL's own lines keep SDL's console form.
void SDLCALL ConsoleOutput(void* data, int category, SDL_LogPriority priority, const char* line) {
    // Write logs under the application category; other categories go to the output function that
    // was set before this one.
    if (category != SDL_LOG_CATEGORY_APPLICATION) {
        if (g_sdlOutput) g_sdlOutput(data, category, priority, line);
        return;
    }
    FILE* out = priority >= SDL_LOG_PRIORITY_ERROR ? stderr : stdout;
    std::fputs(line, out);
    std::fputc('\n', out);
    // Flushing per line keeps output timely when the stream is a pipe or file and would otherwise
    // be buffered.
    std::fflush(out);
}
#endif

// Every line goes through SDL's log, which is logcat on Android.
void InstallConsole() {
#ifndef __ANDROID__
    // A second installation would read back ConsoleOutput as the earlier function, and it would
    // then call itself without end.
    static std::once_flag once;
    std::call_once(once, [] {
        SDL_LogGetOutputFunction(&g_sdlOutput, &g_sdlOutputData);
        SDL_LogSetOutputFunction(ConsoleOutput, g_sdlOutputData);
    });
#endif
}

void Write(LogLevel level, std::string_view message, const GameObject* context) {
    std::lock_guard lock(LogMutex());
    // Levels compare in declaration order: with Warning as the least level, Info is dropped and
    // Error passes.
    if (g_echo && level >= g_echoLevel) {
        InstallConsole();
        const char* tag = level == LogLevel::Error     ? "[error] "
                          : level == LogLevel::Warning ? "[warn] "
                                                       : "";
        std::string line = tag;
        line.append(message);
        if (context) line.append(" (").append(context->name()).append(")");
        const SDL_LogPriority priority = level == LogLevel::Error     ? SDL_LOG_PRIORITY_ERROR
                                         : level == LogLevel::Warning ? SDL_LOG_PRIORITY_WARN
                                                                      : SDL_LOG_PRIORITY_INFO;
        // The line is passed as an argument and not as the format, so percent signs in a message
        // print as they are.
        SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, priority, "%s", line.c_str());
    }
    // Sinks get the bare message, without the level tag or the context's name.
    for (auto& e : Sinks()) e.sink(level, message);
}

}  // namespace

void Debug::Log(std::string_view m, const GameObject* c) {
    Write(LogLevel::Info, m, c);
}
void Debug::LogWarning(std::string_view m, const GameObject* c) {
    Write(LogLevel::Warning, m, c);
}
void Debug::LogError(std::string_view m, const GameObject* c) {
    Write(LogLevel::Error, m, c);
}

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
bool Debug::Echo() {
    return g_echo;
}

void Debug::SetEchoLevel(LogLevel lowest) {
    std::lock_guard lock(LogMutex());
    g_echoLevel = lowest;
}

LogCapture::LogCapture() {
    // The sink holds this object's address, which is why a capture cannot be copied. It runs under
    // the log's mutex, on whichever thread logged.
    sink_ = Debug::AddSink([this](LogLevel level, std::string_view m) {
        auto& v = level == LogLevel::Error     ? errors_
                  : level == LogLevel::Warning ? warnings_
                                               : infos_;
        v.emplace_back(m);
    });
}

LogCapture::~LogCapture() {
    // Removal waits for the mutex, so no Write can still be filling the lists when they are
    // destroyed.
    Debug::RemoveSink(sink_);
}

static bool AnyContains(const std::vector<std::string>& lines, std::string_view text) {
    for (auto& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::HasInfo(std::string_view text) const {
    return AnyContains(infos_, text);
}
bool LogCapture::HasError(std::string_view text) const {
    return AnyContains(errors_, text);
}
void LogCapture::Clear() {
    infos_.clear();
    warnings_.clear();
    errors_.clear();
}

}  // namespace platform
