/*
 * Fixes the payload type of each plain channel. The classes add no members, so raising and
 * listener handling come unchanged from BaseEvent.
 */
#pragma once

#include "framework/events/BaseEvent.h"
#include "framework/events/Responses.h"

namespace Kelvane::Events {

// The concrete channels; each is its own asset type so content can name it.
class Event : public BaseEvent<> {};
class BooleanEvent : public BaseEvent<bool> {};
class IntegerEvent : public BaseEvent<int> {};
class FloatEvent : public BaseEvent<float> {};
class DoubleEvent : public BaseEvent<double> {};
class StringEvent : public BaseEvent<std::string> {};
class ShortDoubleEvent : public BaseEvent<DataType::ShortDouble> {};
class RectEvent : public BaseEvent<Engine::Rect> {};
class Vector3Event : public BaseEvent<Engine::Vector3> {};
// The payload is a bare pointer: the channel neither owns the object nor checks it for null before
// passing it to the listeners.
class TransformEvent : public BaseEvent<Engine::Transform*> {};
class ObjectEvent : public BaseEvent<Engine::Object*> {};
class DictionaryEvent : public BaseEvent<Engine::OrderedDictionary> {};
class LoadingScreenEvent : public BaseEvent<LoadingScreenData> {};
class AdsShowRewardedEvent : public BaseEvent<AdsShowRewardedData> {};
class FlyCoinEvent : public BaseEvent<FlyCoinData> {};

}  // namespace Kelvane::Events
