#pragma once

#include "engine/core/Handle.h"
#include "framework/collections/BaseCollection.h"

namespace Kelvane::Collections {

// A collection of any engine objects, held by handle.
class ObjectCollection : public BaseCollection<Engine::Handle<Engine::Object>> {};

}  // namespace Kelvane::Collections
