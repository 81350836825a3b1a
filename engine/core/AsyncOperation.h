#pragma once

namespace Engine {

// Work that completes over several frames (a scene load). Coroutines can wait for it.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual float progress() const = 0;
    virtual bool isDone() const = 0;
};

}  // namespace Engine
