/*
 * Reads the remote configuration file in the background and hands its texts to the configs one
 * frame later. The pending future doubles as the busy flag: it is valid from the start of a read
 * until the delayed call takes the result.
 */
#include "services/config/RemoteConfig.h"

#include "engine/reflect/Registry.h"
#include "framework/debug/Quodrik.h"
#include "framework/events/Channels.h"
#include "framework/utils/BehaviourExtension.h"
#include "services/config/Config.h"

namespace Torvask {

void RemoteConfig::Reflect(Engine::Registry& registry) {
    registry.Class<RemoteConfig, Kelvane::Core::BaseMono>("Torvask::RemoteConfig")
        .Field("remoteConfigFetchedEvent", &RemoteConfig::remoteConfigFetchedEvent)
        .Field("configs", &RemoteConfig::configs)
        .Method("Fetch", &RemoteConfig::Fetch);
}

void RemoteConfig::Initialize() {
    BaseMono::Initialize();
    Fetch();
}

void RemoteConfig::Fetch() {
    // `get()` in the delayed call empties the future before Apply runs, so a listener of the
    // fetched event can already start another read.
    if (pending_.result.valid())
        return;
    pending_.result = Engine::RemoteConfigFile::ReadAsync();
    // Always the next frame, however long the read takes, so runs with the same input stay alike.
    Kelvane::Utils::BehaviourExtension::Delay(*this, 1, [this] { Apply(pending_.result.get()); });
}

void RemoteConfig::Apply(const Engine::RemoteConfigFile::Result& result) {
    using Status = Engine::RemoteConfigFile::Result::Status;
    // A missing file is no error: configs keep their values, and neither a log line nor the event
    // follows.
    if (result.status == Status::Missing)
        return;
    if (result.status == Status::Refused) {
        Kelvane::DebugUtils::Quodrik::LogError("Remote config", Engine::RemoteConfigFile::FilePath(), result.error);
        return;
    }
    for (Config* config : configs) {
        if (!config)
            continue;
        // A config whose key is not among the delivered values keeps the value it has.
        for (const auto& [key, text] : result.values) {
            if (key == config->Key())
                config->ApplyFetched(text);
        }
    }
    // Raised after the whole list is done, so listeners see every delivered value in place; it is
    // raised even if no key matched.
    if (remoteConfigFetchedEvent)
        remoteConfigFetchedEvent->Raise();
}

}  // namespace Torvask
