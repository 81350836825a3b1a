/*
 * Reads colours, bounds and plain runs of floats out of JSON. ReadNumbers does the checking for
 * the array forms: it reports the first problem through the context and writes its output only
 * after the whole array has passed. ReadColor and the Bounds reader fill local buffers with it and
 * assign at the end, so a failed array read leaves the target value as it was.
 */
#include "engine/reflect/MathTraits.h"

#include "engine/math/HtmlColor.h"

namespace Engine {

namespace Reflect {

bool ReadNumbers(const nlohmann::json& json, float* out, size_t count, bool optionalLast, const char* what,
                 ReadContext& context) {
    // With optionalLast and a count of 4, arrays of 3 and 4 elements pass, while 2 or 5 fail.
    const bool sizeFits = json.is_array() && (json.size() == count || (optionalLast && json.size() == count - 1));
    if (!sizeFits) {
        std::string expected = std::to_string(count);
        if (optionalLast)
            expected = std::to_string(count - 1) + " or " + expected;
        context.Error(std::string("expected an array of ") + expected + " numbers for " + what + ", found " +
                      (json.is_array() ? "an array of " + std::to_string(json.size()) : DescribeJson(json)));
        return false;
    }
    for (size_t i = 0; i < json.size(); ++i) {
        if (!json[i].is_number()) {
            // Adds the index to the position, so the error points at the bad element and not at
            // the whole array.
            ReadContext::Scope scope(context, i);
            context.Error("expected a number, found " + DescribeJson(json[i]));
            return false;
        }
    }
    for (size_t i = 0; i < json.size(); ++i)
        out[i] = json[i].get<float>();
    return true;
}

bool ReadColor(const nlohmann::json& json, Color& color, ReadContext& context) {
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        if (ParseHtmlColor(text, color))
            return true;
        context.Error("\"" + text + "\" is not a colour");
        return false;
    }
    // Alpha starts at 1 and stays there when three channels are given: [1, 0, 0] becomes (1, 0, 0,
    // 1).
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    if (!ReadNumbers(json, channels, 4, true, "a colour", context))
        return false;
    color = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

}  // namespace Reflect

void ValueTraits<Bounds>::Read(const nlohmann::json& json, Bounds& value, ReadContext& context) {
    // A size of exactly 2 together with both keys rules out extra members.
    if (!json.is_object() || json.size() != 2 || !json.contains("center") || !json.contains("size")) {
        context.Error("expected {\"center\": [x, y, z], \"size\": [x, y, z]} for Engine::Bounds");
        return;
    }
    float center[3];
    float size[3];
    {
        // The enclosing block ends this scope before "size" is entered; without it the second
        // pointer would end in /center/size.
        ReadContext::Scope scope(context, "center");
        if (!Reflect::ReadNumbers(json["center"], center, 3, false, "Engine::Vector3", context))
            return;
    }
    ReadContext::Scope scope(context, "size");
    if (!Reflect::ReadNumbers(json["size"], size, 3, false, "Engine::Vector3", context))
        return;
    value = Bounds(Vector3(center[0], center[1], center[2]), Vector3(size[0], size[1], size[2]));
}

}  // namespace Engine
