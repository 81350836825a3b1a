/*
 * Sends messages to stderr or, while a LogCapture exists, into the most recent capture instead.
 * Captures form a stack linked through outer_, so they must be destroyed in the reverse order of
 * their creation. One mutex guards the active capture, the error count and the writing.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace Engine {

namespace {
std::mutex logMutex;
LogCapture* activeCapture = nullptr;
size_t errorsWritten = 0;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "";
}
}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(logMutex);
    // Counted before the capture is checked, so captured errors raise errorCount() too.
    if (level == LogLevel::Error)
        ++errorsWritten;
    if (activeCapture) {
        activeCapture->entries_.push_back({level, std::string(text)});
        return;
    }
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
}

size_t Log::errorCount() {
    std::lock_guard lock(logMutex);
    return errorsWritten;
}

LogCapture::LogCapture() {
    std::lock_guard lock(logMutex);
    // Remembers the capture it displaces, which gets the messages again once this one is
    // destroyed.
    outer_ = activeCapture;
    activeCapture = this;
}

LogCapture::~LogCapture() {
    std::lock_guard lock(logMutex);
    activeCapture = outer_;
}

// An empty fragment matches the first entry of that level; without such an entry the answer is
// false.
bool LogCapture::Contains(std::string_view fragment, LogLevel level) const {
    for (const auto& entry : entries_) {
        if (entry.level == level && entry.text.find(fragment) != std::string::npos)
            return true;
    }
    return false;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& entry : entries_) {
        if (entry.text.find(fragment) != std::string::npos)
            return true;
    }
    return false;
}

size_t LogCapture::Count(LogLevel level) const {
    size_t count = 0;
    for (const auto& entry : entries_)
        count += entry.level == level;
    return count;
}

}  // namespace Engine
