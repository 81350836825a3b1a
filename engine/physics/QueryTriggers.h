#pragma once

namespace Engine {

// Whether a physics query reports trigger colliders.
enum class QueryTriggers { Ignore, Collide };

}  // namespace Engine
