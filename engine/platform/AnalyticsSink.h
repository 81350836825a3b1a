#pragma once

#include <string>

#include "engine/core/OrderedDictionary.h"

namespace Engine {

// The local end of the analytics services: every event becomes one JSON line (time, service, name and the parameters
// in their order) appended to analytics.jsonl in the data folder. Main thread only.
class AnalyticsSink {
public:
    struct Event {
        double time = 0;  // seconds, as the sender's clock gives them
        std::string service;
        std::string name;
        OrderedDictionary params;
    };

    // The game's analytics start-up: opens the file of the current data folder for appending. A file that cannot be
    // opened or written is logged once per start; the game goes on without analytics.
    static void Start();
    // Appends the event; starts the sink first when it has not been started for the current data folder.
    static void Send(const Event& event);

    // The file events go to.
    static std::string FilePath();
    // The JSON line of an event, without its line break.
    static std::string ToJsonLine(const Event& event);
};

}  // namespace Engine
