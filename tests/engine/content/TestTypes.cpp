/*
 * Tells the registry which names content files may use for the test types, and the member behind
 * each name. It also holds the journal, the one list to which those types write what happens to
 * them.
 */
#include "tests/engine/content/TestTypes.h"

#include <algorithm>

namespace Test {

std::vector<std::string>& Journal() {
    // Created on first use and kept for the whole process, so lines from earlier work stay until a
    // test clears them.
    static std::vector<std::string> lines;
    return lines;
}

int JournalIndex(const std::string& line) {
    const auto& lines = Journal();
    auto found = std::find(lines.begin(), lines.end(), line);
    return found == lines.end() ? -1 : static_cast<int>(found - lines.begin());
}

void RegisterTestTypes(Engine::Registry& registry) {
    registry.Class<Channel, Engine::Asset>("Test::Channel")
        .Method("Raise", &Channel::Raise)
        .Method("RaiseInt", &Channel::RaiseInt)
        .Method("SetText", &Channel::SetText);
    // seenNextCount is left out on purpose of content: OnAfterLoad works it out, so no file can
    // set it.
    registry.Class<Settings, Engine::Asset>("Test::Settings")
        .Field("count", &Settings::count)
        .Field("next", &Settings::next)
        .Field("prefab", &Settings::prefab)
        .Field("relayPrefab", &Settings::relayPrefab)
        .Field("onChanged", &Settings::onChanged);
    registry.Class<Marker, Engine::Behaviour>("Test::Marker").Field("id", &Marker::id);
    registry.Class<Relay, Engine::Behaviour>("Test::Relay")
        .Field("value", &Relay::value)
        .Field("label", &Relay::label)
        .Field("target", &Relay::target)
        .Field("anchor", &Relay::anchor)
        .Field("settings", &Relay::settings)
        .Field("onPing", &Relay::onPing)
        .Field("onValue", &Relay::onValue)
        .Method("Ping", &Relay::Ping)
        .Method("Take", &Relay::Take);
    registry.Class<DevTool, Engine::Behaviour>("Test::DevTool").Field("level", &DevTool::level);
    registry.DeclareDeveloperType("Test::DevTool");
}

}  // namespace Test
