/*
 * Turns each logging call into one LogEntry, prints it to stderr if the console settings allow,
 * and then hands it to the registered sinks in the order they were added. The public calls all
 * funnel into Write, which reads the console settings and sink list from a single shared state.
 * LogCapture is a sink that registers itself for exactly its own lifetime.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "engine/core/Object.h"

namespace Engine {

namespace {
struct LogState {
    std::vector<ILogSink*> sinks;
    // Quiet unless asked: the player's terminal gets warnings and errors.
    LogLevel consoleLevel = LogLevel::Warning;
    bool consoleEnabled = true;
};
// Built on first use, so logging works even from another file's static initialiser. The sinks in
// it are plain pointers that are not owned: each must be removed before it is destroyed.
LogState& State() {
    static LogState state;
    return state;
}
const char* LevelText(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Log::Info(std::string_view message, const Object* context) {
    Write(LogLevel::Info, message, context);
}
void Log::Warning(std::string_view message, const Object* context) {
    Write(LogLevel::Warning, message, context);
}
void Log::Error(std::string_view message, const Object* context) {
    Write(LogLevel::Error, message, context);
}

void Log::Exception(const std::exception& e, const Object* context) {
    std::string text = "Unhandled exception: ";
    text += e.what();
    Write(LogLevel::Error, text, context);
}

void Log::AddSink(ILogSink* sink) {
    State().sinks.push_back(sink);
}
void Log::RemoveSink(ILogSink* sink) {
    auto& sinks = State().sinks;
    // Erases every occurrence, so a sink added twice, which gets each entry twice, is gone after
    // one call.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}
void Log::SetConsoleLevel(LogLevel level) {
    State().consoleLevel = level;
}
void Log::SetConsoleEnabled(bool enabled) {
    State().consoleEnabled = enabled;
}

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
    // The message is copied into a string because a string_view need not end in a zero, which the
    // %s below relies on.
    LogEntry entry{level, std::string(message), context ? context->Name() : std::string()};
    LogState& state = State();
    // Compares by the enum's declaration order, Info < Warning < Error; reordering LogLevel would
    // change what is printed.
    if (state.consoleEnabled && level >= state.consoleLevel) {
        if (entry.contextName.empty())
            std::fprintf(stderr, "[%s] %s\n", LevelText(level), entry.message.c_str());
        else
            std::fprintf(stderr, "[%s] %s (%s)\n", LevelText(level), entry.message.c_str(), entry.contextName.c_str());
    }
    // A sink may remove itself while writing: iterate over a copy.
    const std::vector<ILogSink*> sinks = state.sinks;
    for (ILogSink* sink : sinks) sink->Write(entry);
}

LogCapture::LogCapture() {
    Log::AddSink(this);
}
LogCapture::~LogCapture() {
    Log::RemoveSink(this);
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(
        std::count_if(_entries.begin(), _entries.end(), [level](const LogEntry& e) { return e.level == level; }));
}

// Both conditions must hold for the same entry. An empty fragment matches any entry of that level.
bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(fragment) != std::string::npos;
    });
}

}  // namespace Engine
