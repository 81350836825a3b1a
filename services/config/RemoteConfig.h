#pragma once

#include <future>
#include <vector>

#include "engine/platform/RemoteConfigFile.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class Registry;
}
namespace Kelvane::Events {
class Event;
}

namespace Torvask {

class Config;

// Applies the delivered remote configuration to the listed configs. The file is read on a thread of its own; the
// next frame waits for the read, rebuilds every listed config the file has a value for and raises the fetched event.
// A refused file is logged once and changes nothing.
class RemoteConfig : public Kelvane::Core::BaseMono {
public:
    Kelvane::Events::Event* remoteConfigFetchedEvent = nullptr;
    std::vector<Config*> configs;

    static void Reflect(Engine::Registry& registry);

    void Initialize() override;
    // Starts a read unless one is under way.
    void Fetch();

private:
    void Apply(const Engine::RemoteConfigFile::Result& result);

    // A read under way; a copy of the component starts without one.
    struct PendingRead {
        PendingRead() = default;
        PendingRead(const PendingRead&) {}
        PendingRead& operator=(const PendingRead&) = delete;
        std::future<Engine::RemoteConfigFile::Result> result;
    };
    PendingRead pending_;
};

}  // namespace Torvask
