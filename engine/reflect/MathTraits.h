#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/reflect/ValueType.h"

namespace Engine {

namespace Reflect {
// Reads an array of `count` numbers (or `count - 1` when `optionalLast`, leaving the last one alone).
bool ReadNumbers(const nlohmann::json& json, float* out, size_t count, bool optionalLast, const char* what,
                 ReadContext& context);
bool ReadColor(const nlohmann::json& json, Color& color, ReadContext& context);
}  // namespace Reflect

// Vectors, quaternions and rectangles are arrays of numbers: [x, y], [x, y, z], [x, y, z, w], [x, y, width, height].
template <class T>
struct ValueTraits<
    T, std::enable_if_t<std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4> ||
                        std::is_same_v<T, Quaternion> || std::is_same_v<T, Rect>>> {
    static constexpr bool kHasReferences = false;
    static constexpr size_t kCount = sizeof(T) / sizeof(float);
    static std::string Describe(const Registry&) {
        if constexpr (std::is_same_v<T, Vector2>)
            return "Engine::Vector2";
        if constexpr (std::is_same_v<T, Vector3>)
            return "Engine::Vector3";
        if constexpr (std::is_same_v<T, Vector4>)
            return "Engine::Vector4";
        if constexpr (std::is_same_v<T, Quaternion>)
            return "Engine::Quaternion";
        if constexpr (std::is_same_v<T, Rect>)
            return "Engine::Rect";
    }
    static void Read(const nlohmann::json& json, T& value, ReadContext& context) {
        float numbers[kCount];
        if (!Reflect::ReadNumbers(json, numbers, kCount, false, Describe(context.registry()).c_str(), context))
            return;
        if constexpr (std::is_same_v<T, Vector2>) {
            value = Vector2(numbers[0], numbers[1]);
        } else if constexpr (std::is_same_v<T, Vector3>) {
            value = Vector3(numbers[0], numbers[1], numbers[2]);
        } else if constexpr (std::is_same_v<T, Rect>) {
            value = Rect(numbers[0], numbers[1], numbers[2], numbers[3]);
        } else {
            value = T(numbers[0], numbers[1], numbers[2], numbers[3]);
        }
    }
};

// Colours: [r, g, b] or [r, g, b, a] with channels in 0..1, or an HTML colour text ("#RRGGBB", "#RRGGBBAA", "red").
template <>
struct ValueTraits<Color> {
    static constexpr bool kHasReferences = false;
    static std::string Describe(const Registry&) { return "Engine::Color"; }
    static void Read(const nlohmann::json& json, Color& value, ReadContext& context) {
        Reflect::ReadColor(json, value, context);
    }
};

// The same forms as Color; array channels are 0..1 and rounded to bytes.
template <>
struct ValueTraits<Color32> {
    static constexpr bool kHasReferences = false;
    static std::string Describe(const Registry&) { return "Engine::Color32"; }
    static void Read(const nlohmann::json& json, Color32& value, ReadContext& context) {
        Color color(1.0f, 1.0f, 1.0f, 1.0f);
        if (Reflect::ReadColor(json, color, context))
            value = Color32(color);
    }
};

// Bounds: { "center": [x, y, z], "size": [x, y, z] }.
template <>
struct ValueTraits<Bounds> {
    static constexpr bool kHasReferences = false;
    static std::string Describe(const Registry&) { return "Engine::Bounds"; }
    static void Read(const nlohmann::json& json, Bounds& value, ReadContext& context);
};

}  // namespace Engine
