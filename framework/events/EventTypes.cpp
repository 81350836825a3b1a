/*
 * Describes the event channels, their listeners and the dispatcher to the reflection registry,
 * under names that start with Kelvane::Events. RegisterTypes is the entry point, and the templates
 * above it hold what the types of one family share: Raise for channels, event and response for
 * listeners. Types with a different shape are registered by hand or through
 * RegisterConvertibleListener. A new channel or listener class needs its own line here as well as
 * its declaration.
 */
#include <string>
#include <type_traits>

#include "engine/audio/AudioClip.h"
#include "engine/reflect/Registry.h"
#include "framework/FrameworkTypes.h"
#include "framework/events/ConvertibleFields.h"
#include "framework/events/EventDispatcher.h"
#include "framework/events/Listeners.h"

namespace Kelvane::Events {

namespace {
// True for payloads whose debugValue is exposed as a field: numbers, bool, strings, ShortDouble,
// Rect and Vector3. Pointers, dictionaries and the request structs with callbacks are left out.
template <class T>
constexpr bool kAuthoredSample =
    std::is_arithmetic_v<T> || std::is_same_v<T, std::string> || std::is_same_v<T, DataType::ShortDouble> ||
    std::is_same_v<T, Engine::Rect> || std::is_same_v<T, Engine::Vector3>;

// The unnamed pointer serves only to deduce the payload types T from the channel's BaseEvent base;
// it is never read.
template <class Channel, class... T>
void RegisterChannel(Engine::Registry& registry, const std::string& name, const BaseEvent<T...>*) {
    auto type = registry.Class<Channel, Core::BaseSO>("Kelvane::Events::" + name);
    type.Method("Raise", &Channel::Raise);
    // The two tests stay nested because kAuthoredSample takes exactly one type: joined with &&, it
    // would also be instantiated for the empty pack of Event and fail to compile.
    if constexpr (sizeof...(T) == 1) {
        if constexpr (kAuthoredSample<T...>)
            type.Field("debugValue", &Channel::debugValue);
    }
}

template <class Channel>
void RegisterChannel(Engine::Registry& registry, const std::string& name) {
    // A null pointer is enough, since only its type matters. For IntegerEvent it converts to
    // BaseEvent<int>, so T is deduced as int and callers need not repeat the payload.
    RegisterChannel<Channel>(registry, name, static_cast<const Channel*>(nullptr));
}

// Fits any listener with one event pointer and one response; the name is passed without its
// namespace, which is added here.
template <class Listener>
void RegisterListener(Engine::Registry& registry, const std::string& name) {
    registry.Class<Listener, Core::BaseMono>("Kelvane::Events::" + name)
        .Field("event", &Listener::event)
        .Field("response", &Listener::response);
}

}  // namespace

void RegisterTypes(Engine::Registry& registry) {
    registry.Enum<ConvertType>("Kelvane::Events::ConvertType", {{"None", ConvertType::None},
                                                                {"Integer", ConvertType::Integer},
                                                                {"Float", ConvertType::Float},
                                                                {"Boolean", ConvertType::Boolean},
                                                                {"String", ConvertType::String},
                                                                {"ShortDouble", ConvertType::ShortDouble}});

    RegisterChannel<Event>(registry, "Event");
    RegisterChannel<BooleanEvent>(registry, "BooleanEvent");
    RegisterChannel<IntegerEvent>(registry, "IntegerEvent");
    RegisterChannel<FloatEvent>(registry, "FloatEvent");
    RegisterChannel<DoubleEvent>(registry, "DoubleEvent");
    RegisterChannel<StringEvent>(registry, "StringEvent");
    RegisterChannel<ShortDoubleEvent>(registry, "ShortDoubleEvent");
    RegisterChannel<RectEvent>(registry, "RectEvent");
    RegisterChannel<Vector3Event>(registry, "Vector3Event");
    RegisterChannel<TransformEvent>(registry, "TransformEvent");
    RegisterChannel<ObjectEvent>(registry, "ObjectEvent");
    RegisterChannel<DictionaryEvent>(registry, "DictionaryEvent");
    RegisterChannel<LoadingScreenEvent>(registry, "LoadingScreenEvent");
    RegisterChannel<AdsShowRewardedEvent>(registry, "AdsShowRewardedEvent");
    RegisterChannel<FlyCoinEvent>(registry, "FlyCoinEvent");
    RegisterChannel<PlayAudioEvent>(registry, "PlayAudioEvent");
    // RaiseRandom exists on this channel alone, so it is added through a further Class call under
    // the same name instead of in RegisterChannel.
    registry.Class<PlayAudioEvent, Core::BaseSO>("Kelvane::Events::PlayAudioEvent")
        .Method("RaiseRandom", &PlayAudioEvent::RaiseRandom);

    RegisterListener<EventListener>(registry, "EventListener");
    // Holds a list of channels in events rather than a single event, so RegisterListener does not
    // fit.
    registry.Class<CombinedEventListener, Core::BaseMono>("Kelvane::Events::CombinedEventListener")
        .Field("events", &CombinedEventListener::events)
        .Field("response", &CombinedEventListener::response);
    RegisterListener<BooleanEventListener>(registry, "BooleanEventListener");
    RegisterListener<IntegerEventListener>(registry, "IntegerEventListener");
    RegisterListener<FloatEventListener>(registry, "FloatEventListener");
    RegisterListener<DoubleEventListener>(registry, "DoubleEventListener");
    RegisterListener<StringEventListener>(registry, "StringEventListener");
    RegisterListener<ShortDoubleEventListener>(registry, "ShortDoubleEventListener");
    RegisterListener<RectEventListener>(registry, "RectEventListener");
    RegisterListener<Vector3EventListener>(registry, "Vector3EventListener");
    RegisterListener<TransformEventListener>(registry, "TransformEventListener");
    RegisterListener<ObjectEventListener>(registry, "ObjectEventListener");
    RegisterListener<DictionaryEventListener>(registry, "DictionaryEventListener");
    RegisterListener<LoadingScreenEventListener>(registry, "LoadingScreenEventListener");
    RegisterListener<AdsShowRewardedEventListener>(registry, "AdsShowRewardedEventListener");
    RegisterListener<FlyCoinEventListener>(registry, "FlyCoinEventListener");
    RegisterListener<PlayAudioEventListener>(registry, "PlayAudioEventListener");

    // Unlike the helpers above, this one takes the full name with its namespace. The builder it
    // returns is not needed, as these listeners have no fields beyond the shared ones.
    RegisterConvertibleListener<IntegerConvertibleEventListener>(registry,
                                                                 "Kelvane::Events::IntegerConvertibleEventListener");
    RegisterConvertibleListener<FloatConvertibleEventListener>(registry,
                                                               "Kelvane::Events::FloatConvertibleEventListener");
    RegisterConvertibleListener<ShortDoubleConvertibleEventListener>(
        registry, "Kelvane::Events::ShortDoubleConvertibleEventListener");

    // Dispatch is registered as a method so that authored bindings can call it by name.
    registry.Class<EventDispatcher, Core::BaseMono>("Kelvane::Events::EventDispatcher")
        .Field("event", &EventDispatcher::event)
        .Field("dispatchOnEnable", &EventDispatcher::dispatchOnEnable)
        .Method("Dispatch", &EventDispatcher::Dispatch);
}

}  // namespace Kelvane::Events
