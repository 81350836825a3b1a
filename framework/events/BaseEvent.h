#pragma once

#include <algorithm>
#include <vector>

#include "framework/core/BaseSO.h"
#include "framework/events/IEvent.h"

namespace Kelvane::Events {

// An event channel asset: BaseEvent<> carries nothing, BaseEvent<T> one value. A raise calls the listeners
// registered when it began, from the one registered last to the first, before it returns. A listener may add or
// remove listeners while it runs: removed ones that the walk has not reached are skipped, added ones wait for the
// next raise. A failing listener ends the raise; the failure goes to the raiser.
template <class... T>
struct DebugValue {};
// An authored sample value of a channel with payload; nothing at run time reads it.
template <class T>
struct DebugValue<T> {
    T debugValue{};
};

template <class... T>
class BaseEvent : public Core::BaseSO, public IEvent<T...>, public DebugValue<T...> {
public:
    using Listener = IEventListener<T...>;

    void Raise(const T&... value) override { RaiseToListeners(value...); }

    void AddListener(Listener& listener) final {
        if (std::find(listeners_.begin(), listeners_.end(), &listener) != listeners_.end())
            return;
        listeners_.push_back(&listener);
    }

    void RemoveListener(Listener& listener) final {
        auto found = std::find(listeners_.begin(), listeners_.end(), &listener);
        if (found == listeners_.end())
            return;
        if (raiseDepth_ > 0) {
            *found = nullptr;  // keeps the positions of a walk in progress; compacted when the walk ends
            hasHoles_ = true;
        } else {
            listeners_.erase(found);
        }
    }

    void RemoveAll() final {
        if (raiseDepth_ > 0) {
            std::fill(listeners_.begin(), listeners_.end(), nullptr);
            hasHoles_ = true;
        } else {
            listeners_.clear();
        }
    }

    size_t listenerCount() const {
        return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(), [](auto* l) { return l; }));
    }

protected:
    void RaiseToListeners(const T&... value) {
        RaiseScope scope(*this);
        for (size_t position = listeners_.size(); position-- > 0;) {
            if (Listener* listener = listeners_[position])
                listener->OnEventRaised(value...);
        }
    }

private:
    struct RaiseScope {
        explicit RaiseScope(BaseEvent& event) : event(event) { ++event.raiseDepth_; }
        ~RaiseScope() {
            if (--event.raiseDepth_ == 0 && event.hasHoles_) {
                std::erase(event.listeners_, nullptr);
                event.hasHoles_ = false;
            }
        }
        BaseEvent& event;
    };

    std::vector<Listener*> listeners_;
    int raiseDepth_ = 0;
    bool hasHoles_ = false;
};

}  // namespace Kelvane::Events
