#pragma once

namespace Kelvane::Events {

// A listener of a channel without payload (IEventListener<>) or with one payload value (IEventListener<T>).
template <class... T>
class IEventListener {
public:
    static_assert(sizeof...(T) <= 1, "a channel carries at most one value");
    virtual ~IEventListener() = default;
    virtual void OnEventRaised(const T&... value) = 0;
};

// A channel without payload (IEvent<>) or with one payload value (IEvent<T>).
template <class... T>
class IEvent {
public:
    virtual ~IEvent() = default;
    virtual void Raise(const T&... value) = 0;
    virtual void AddListener(IEventListener<T...>& listener) = 0;
    virtual void RemoveListener(IEventListener<T...>& listener) = 0;
    virtual void RemoveAll() = 0;
};

}  // namespace Kelvane::Events
