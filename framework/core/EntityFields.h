#pragma once

#include <string>

namespace Kelvane::Pooling {
class Pools;
}

namespace Kelvane::Core {

class Ticker;

// The authored fields every framework behaviour and data asset has: a stable id (for a savable asset, the key of its
// saved values), the shared pool and ticker, and the tick phases it joins while enabled.
struct EntityFields {
    std::string id;
    Pooling::Pools* pools = nullptr;
    Ticker* ticker = nullptr;
    bool earlyTick = false;
    bool tick = false;
    bool lateTick = false;
    bool fixedTick = false;

    const std::string& Id() const { return id; }
};

}  // namespace Kelvane::Core
