/*
 * Gives the callback list for each payload a name that listeners use. These are aliases, not new
 * types: two names with the same payload would mean the same type, while each channel class stays
 * distinct.
 */
#pragma once

#include <string>

#include "engine/core/OrderedDictionary.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "framework/events/BaseEventResponse.h"
#include "framework/events/Payloads.h"
#include "framework/types/ShortDouble.h"

namespace Engine {
// Declarations are enough here because the responses carry these types only as pointers; code that
// uses their members must include the full headers.
class AudioClip;
class Object;
class Transform;
}  // namespace Engine

namespace Kelvane::Events {

using EventResponse = BaseEventResponse<>;
using BooleanEventResponse = BaseEventResponse<bool>;
using IntegerEventResponse = BaseEventResponse<int>;
using FloatEventResponse = BaseEventResponse<float>;
using DoubleEventResponse = BaseEventResponse<double>;
using StringEventResponse = BaseEventResponse<std::string>;
using ShortDoubleEventResponse = BaseEventResponse<DataType::ShortDouble>;
using RectEventResponse = BaseEventResponse<Engine::Rect>;
using Vector3EventResponse = BaseEventResponse<Engine::Vector3>;
using TransformEventResponse = BaseEventResponse<Engine::Transform*>;
using ObjectEventResponse = BaseEventResponse<Engine::Object*>;
using DictionaryEventResponse = BaseEventResponse<Engine::OrderedDictionary>;
using LoadingScreenEventResponse = BaseEventResponse<LoadingScreenData>;
using AdsShowRewardedEventResponse = BaseEventResponse<AdsShowRewardedData>;
using FlyCoinEventResponse = BaseEventResponse<FlyCoinData>;
using PlayAudioEventResponse = BaseEventResponse<Engine::AudioClip*>;

}  // namespace Kelvane::Events
