#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
    std::string contextName;  // name of the context object, empty without one
};

class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

// The engine's log. Messages go to every registered sink; the console sink (stderr) is on unless turned off and
// prints warnings and errors unless its level is lowered.
class Log {
public:
    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    // An exception that nobody caught (a forgotten task's fault): logged at error level with its type's text.
    static void Exception(const std::exception& e, const Object* context = nullptr);

    static void AddSink(ILogSink* sink);
    static void RemoveSink(ILogSink* sink);
    // Lowest level the console prints (tests raise it to keep their output short).
    static void SetConsoleLevel(LogLevel level);
    static void SetConsoleEnabled(bool enabled);

private:
    static void Write(LogLevel level, std::string_view message, const Object* context);
};

// Records everything logged while it lives; tests read it to check that an error was logged.
class LogCapture : public ILogSink {
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(const LogEntry& entry) override { _entries.push_back(entry); }
    const std::vector<LogEntry>& Entries() const { return _entries; }
    int Count(LogLevel level) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    void Clear() { _entries.clear(); }

private:
    std::vector<LogEntry> _entries;
};

}  // namespace Engine
