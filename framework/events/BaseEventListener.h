#pragma once

#include "framework/core/BaseMono.h"
#include "framework/events/IEvent.h"

namespace Kelvane::Events {

// A behaviour that forwards its channel's raises to an authored response while its object is enabled.
// BaseEventListener<TEvent, TResponse> listens to a channel without payload, BaseEventListener<TType, TEvent,
// TResponse> to one with a TType payload.
template <class... Args>
class BaseEventListener;

// A behaviour registered on one channel exactly while it is enabled.
template <class TEvent, class Interface>
class ChannelListener : public Core::BaseMono, public Interface {
public:
    TEvent* event = nullptr;
    void ListenEvents() override {
        BaseMono::ListenEvents();
        if (event)
            event->AddListener(*this);
    }
    void StopListenEvents() override {
        BaseMono::StopListenEvents();
        if (event)
            event->RemoveListener(*this);
    }
};

template <class TEvent, class TResponse>
class BaseEventListener<TEvent, TResponse> : public ChannelListener<TEvent, IEventListener<>> {
public:
    TResponse response;

    void OnEventRaised() final { response.Invoke(); }
};

template <class TType, class TEvent, class TResponse>
class BaseEventListener<TType, TEvent, TResponse> : public ChannelListener<TEvent, IEventListener<TType>> {
public:
    TResponse response;

    void OnEventRaised(const TType& value) override { response.Invoke(value); }
};

// Listens to every channel of `events` with one response. A channel listed twice still calls it once per raise.
template <class... Args>
class BaseCombinedEventListener;

template <class TEvent, class TResponse>
class BaseCombinedEventListener<TEvent, TResponse> : public Core::BaseMono, public IEventListener<> {
public:
    std::vector<TEvent*> events;
    TResponse response;

    void ListenEvents() override {
        BaseMono::ListenEvents();
        for (TEvent* channel : events) {
            if (channel)
                channel->AddListener(*this);
        }
    }
    void StopListenEvents() override {
        BaseMono::StopListenEvents();
        for (TEvent* channel : events) {
            if (channel)
                channel->RemoveListener(*this);
        }
    }
    void OnEventRaised() final { response.Invoke(); }
};

}  // namespace Kelvane::Events
