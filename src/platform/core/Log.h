#pragma once
// The engine's log and error log. Everything the game or the engine reports goes
// through here, so tests and the report can see every line.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class GameObject;

enum class LogLevel { Info, Warning, Error };

class Debug {
  public:
    static void Log(std::string_view message, const GameObject* context = nullptr);
    static void LogWarning(std::string_view message, const GameObject* context = nullptr);
    static void LogError(std::string_view message, const GameObject* context = nullptr);

    // A sink sees every line; it is called on the thread that logged.
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Whether lines are echoed to the console (stdout for the log, stderr for errors).
    static void SetEcho(bool echo);
    static bool Echo();
    // The least level echoed; the program shows only warnings and errors unless asked.
    static void SetEchoLevel(LogLevel lowest);
};

// Collects log lines while it lives; tests read them back.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& infos() const { return infos_; }
    const std::vector<std::string>& warnings() const { return warnings_; }
    const std::vector<std::string>& errors() const { return errors_; }
    // True when some line of that level contains the text.
    bool HasInfo(std::string_view text) const;
    bool HasError(std::string_view text) const;
    void Clear();

  private:
    int sink_ = 0;
    std::vector<std::string> infos_, warnings_, errors_;
};

}  // namespace platform
