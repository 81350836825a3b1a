#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace Kelvane::Pooling {

// First-in, first-out queue of waiting instances over a ring buffer: it allocates only when it grows past its
// largest size so far, so taking and returning instances in play allocates nothing.
class WaitQueue {
public:
    bool empty() const { return count_ == 0; }
    size_t size() const { return count_; }

    void Push(Engine::GameObject& object) {
        if (count_ == slots_.size())
            Grow();
        slots_[(head_ + count_) % slots_.size()] = Engine::Handle<Engine::GameObject>(&object);
        ++count_;
    }

    // The head entry; it reads as empty when that instance was destroyed while waiting.
    Engine::Handle<Engine::GameObject> Pop() {
        Engine::Handle<Engine::GameObject> front = slots_[head_];
        slots_[head_].Reset();
        head_ = (head_ + 1) % slots_.size();
        --count_;
        return front;
    }

    bool Contains(const Engine::GameObject& object) const {
        for (size_t i = 0; i < count_; ++i) {
            if (At(i).Get() == &object)
                return true;
        }
        return false;
    }

    const Engine::Handle<Engine::GameObject>& At(size_t index) const { return slots_[(head_ + index) % slots_.size()]; }

private:
    void Grow() {
        std::vector<Engine::Handle<Engine::GameObject>> grown(slots_.empty() ? 4 : slots_.size() * 2);
        for (size_t i = 0; i < count_; ++i)
            grown[i] = At(i);
        slots_ = std::move(grown);
        head_ = 0;
    }

    std::vector<Engine::Handle<Engine::GameObject>> slots_;
    size_t head_ = 0;
    size_t count_ = 0;
};

}  // namespace Kelvane::Pooling
