/*
 * Pairs each channel with the response type that takes its payload. Enabling a listener registers
 * it on its channel, and a raise then passes through OnEventRaised to the response. The payload
 * argument must equal the channel's own, because AddListener accepts only an IEventListener of
 * that type; a mismatch does not compile.
 */
#pragma once

#include "framework/events/BaseConvertibleEventListener.h"
#include "framework/events/BaseEventListener.h"
#include "framework/events/Channels.h"
#include "framework/events/PlayAudioEvent.h"
#include "framework/events/Responses.h"

namespace Kelvane::Events {

// The concrete listeners; each is its own behaviour type so content can name it.
class EventListener : public BaseEventListener<Event, EventResponse> {};
// For channels without payload only, so its response cannot tell which of the channels was raised.
class CombinedEventListener : public BaseCombinedEventListener<Event, EventResponse> {};
class BooleanEventListener : public BaseEventListener<bool, BooleanEvent, BooleanEventResponse> {};
class IntegerEventListener : public BaseEventListener<int, IntegerEvent, IntegerEventResponse> {};
class FloatEventListener : public BaseEventListener<float, FloatEvent, FloatEventResponse> {};
class DoubleEventListener : public BaseEventListener<double, DoubleEvent, DoubleEventResponse> {};
class StringEventListener : public BaseEventListener<std::string, StringEvent, StringEventResponse> {};
class ShortDoubleEventListener
    : public BaseEventListener<DataType::ShortDouble, ShortDoubleEvent, ShortDoubleEventResponse> {};
class RectEventListener : public BaseEventListener<Engine::Rect, RectEvent, RectEventResponse> {};
class Vector3EventListener : public BaseEventListener<Engine::Vector3, Vector3Event, Vector3EventResponse> {};
class TransformEventListener : public BaseEventListener<Engine::Transform*, TransformEvent, TransformEventResponse> {};
class ObjectEventListener : public BaseEventListener<Engine::Object*, ObjectEvent, ObjectEventResponse> {};
class DictionaryEventListener
    : public BaseEventListener<Engine::OrderedDictionary, DictionaryEvent, DictionaryEventResponse> {};
class LoadingScreenEventListener
    : public BaseEventListener<LoadingScreenData, LoadingScreenEvent, LoadingScreenEventResponse> {};
class AdsShowRewardedEventListener
    : public BaseEventListener<AdsShowRewardedData, AdsShowRewardedEvent, AdsShowRewardedEventResponse> {};
class FlyCoinEventListener : public BaseEventListener<FlyCoinData, FlyCoinEvent, FlyCoinEventResponse> {};
// Hears only the clips that PlayAudioEvent lets through; null clips and repeats within its
// interval never get here.
class PlayAudioEventListener : public BaseEventListener<Engine::AudioClip*, PlayAudioEvent, PlayAudioEventResponse> {};

class IntegerConvertibleEventListener : public BaseConvertibleEventListener<int, IntegerEvent> {};
class FloatConvertibleEventListener : public BaseConvertibleEventListener<float, FloatEvent> {};
class ShortDoubleConvertibleEventListener
    : public BaseConvertibleEventListener<DataType::ShortDouble, ShortDoubleEvent> {};

}  // namespace Kelvane::Events
