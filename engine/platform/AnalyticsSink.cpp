/*
 * Turns events into JSON lines and appends them to a file that stays open between calls. Start and
 * Send lock the one shared SinkState, and the helpers Open and LogFailureOnce expect that lock to
 * be held. Send builds its line before locking, since that touches no shared state.
 */
#include "engine/platform/AnalyticsSink.h"

#include <filesystem>
#include <fstream>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

struct SinkState {
    std::mutex mutex;
    std::string path;  // empty until started
    std::ofstream file;
    bool failureLogged = false;
};

SinkState& state() {
    static SinkState instance;
    return instance;
}

// Each type is tried in turn so that flags and numbers keep their JSON kind; other values become
// text. A float is widened to double, so 0.1f is written as 0.10000000149011612.
nlohmann::ordered_json ToJson(const Variant& value) {
    if (value.isNull())
        return nullptr;
    if (const bool* flag = value.TryGet<bool>())
        return *flag;
    if (const int* number = value.TryGet<int>())
        return *number;
    if (const int64_t* number = value.TryGet<int64_t>())
        return *number;
    if (const float* number = value.TryGet<float>())
        return *number;
    if (const double* number = value.TryGet<double>())
        return *number;
    return value.ToString();
}

void LogFailureOnce(SinkState& sink, const std::string& reason) {
    if (sink.failureLogged)
        return;
    sink.failureLogged = true;
    Log::Error("Analytics: " + reason + " '" + sink.path + "'; events are not kept");
}

void Open(SinkState& sink) {
    // A new stream drops the previous file together with any error state left by a failed write.
    sink.file = std::ofstream();
    sink.path = AnalyticsSink::FilePath();
    sink.failureLogged = false;
    std::error_code error;
    // The error is not looked at here: if the folder is missing, opening the file fails and is
    // logged below.
    std::filesystem::create_directories(std::filesystem::path(sink.path).parent_path(), error);
    sink.file.open(sink.path, std::ios::app | std::ios::binary);
    if (!sink.file)
        LogFailureOnce(sink, "cannot open");
}

}  // namespace

std::string AnalyticsSink::FilePath() {
    return (std::filesystem::path(Application::persistentDataPath()) / "analytics.jsonl").string();
}

std::string AnalyticsSink::ToJsonLine(const Event& event) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : event.params)
        params[key] = ToJson(value);
    nlohmann::ordered_json line;
    line["time"] = event.time;
    line["service"] = event.service;
    line["name"] = event.name;
    line["params"] = std::move(params);
    // Invalid UTF-8 is replaced instead of throwing. Line breaks inside texts are escaped, so an
    // event stays on one line.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AnalyticsSink::Start() {
    SinkState& sink = state();
    std::lock_guard lock(sink.mutex);
    Open(sink);
}

void AnalyticsSink::Send(const Event& event) {
    const std::string line = ToJsonLine(event);
    SinkState& sink = state();
    std::lock_guard lock(sink.mutex);
    // The path is empty before the first start and differs after a change of data folder. Open
    // stores it even when opening fails, so a bad file is not retried for each event.
    if (sink.path != FilePath())
        Open(sink);
    if (!sink.file)
        return;
    sink.file << line << '\n';
    // Flushing brings a write error to light for the check below. The stream then stays failed,
    // and later events return at the check above.
    sink.file.flush();
    if (!sink.file)
        LogFailureOnce(sink, "cannot write");
}

}  // namespace Engine
