#pragma once

#include <bit>
#include <cstdint>

namespace Kelvane::Utils {

class LayerMaskExtension {
public:
    // The layer number of a single-layer mask: its highest set bit (-1 for an empty mask).
    static int ToObjectLayer(int layerMask) { return std::bit_width(static_cast<uint32_t>(layerMask)) - 1; }
};

}  // namespace Kelvane::Utils
