#pragma once

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/text/Format.h"

namespace Kelvane::DebugUtils {

// The framework's log: information and error lines written to the engine log with an empty prefix.
class Quodrik {
public:
    // One line of the arguments' texts joined with ", " (Join); braces in the texts are written as they are.
    template <class... Args>
    static void Log(const Args&... args) {
        Engine::Log::Info(GetMethod() + Join({Text(args)...}));
    }
    template <class... Args>
    static void LogError(const Args&... args) {
        Engine::Log::Error(GetMethod() + Join({Text(args)...}));
    }

    // One line of the format filled with the arguments by composite formatting ("{0}", "{1:00}").
    template <class... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        Engine::Log::Info(GetMethod() + Engine::Strings::Format(ValidateFormat(format), args...));
    }
    template <class... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) {
        Engine::Log::Error(GetMethod() + Engine::Strings::Format(ValidateFormat(format), args...));
    }

    // The format itself, or "{0}" when it is empty.
    static std::string_view ValidateFormat(std::string_view format);
    // The line prefix: always empty.
    static std::string GetMethod();

    // Development drawing: debug lines (kept for `duration` seconds) and gizmo lines (this frame).
    static void DrawArrow(const Engine::Vector3& pos, const Engine::Vector3& direction, float arrowHeadLength = 0.25f,
                          float arrowHeadAngle = 20.0f);
    static void DrawArrow(const Engine::Vector3& pos, const Engine::Vector3& direction, const Engine::Color& color,
                          float arrowHeadLength = 0.25f, float arrowHeadAngle = 20.0f);
    static void DrawArrow(const Engine::Vector3& pos, const Engine::Vector3& direction, float duration,
                          const Engine::Color& color, float arrowHeadLength = 0.25f, float arrowHeadAngle = 20.0f);
    static void DrawArrowGizmo(const Engine::Vector3& pos, const Engine::Vector3& direction,
                               float arrowHeadLength = 0.25f, float arrowHeadAngle = 20.0f);
    static void DrawArrowGizmo(const Engine::Vector3& pos, const Engine::Vector3& direction, const Engine::Color& color,
                               float arrowHeadLength = 0.25f, float arrowHeadAngle = 20.0f);
    // A horizontal circle through points every 0.1 radian, closed.
    static void DrawCircle(const Engine::Vector3& center, float radius);
    static void DrawCircleGizmo(const Engine::Vector3& center, float radius, int pointNum = 60);
    // An arc from angle1 to angle2 (degrees, from the forward axis towards the right) in `resolution` steps, with
    // the two radii; `arrow` draws the steps as arrows.
    static void DrawArcGizmo(const Engine::Vector3& center, float radius, float angle1, float angle2, int resolution,
                             bool arrow);

    // Each text is appended after ", " unless the text built so far is empty: a, null, b gives "a, , b".
    static std::string Join(std::initializer_list<std::string> texts);

    // An argument's own text: ToString() for types that have one, else its composite-format text; null is empty.
    template <class T>
    static std::string Text(const T& value) {
        if constexpr (std::same_as<T, std::nullptr_t>) {
            return {};
        } else if constexpr (requires {
                                 { value.ToString() } -> std::convertible_to<std::string>;
                             }) {
            return value.ToString();
        } else {
            return Engine::Strings::Format("{0}", value);
        }
    }
};

}  // namespace Kelvane::DebugUtils
