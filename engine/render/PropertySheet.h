#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace Engine {

class Texture;

enum class PropertyType : uint8_t { Float, Color, Vector, Texture };

// One shader property value. Colours and vectors use all four channels, floats the first.
struct PropertyValue {
    PropertyType type = PropertyType::Float;
    Vector4 value;
    Handle<Texture> texture;

    float AsFloat() const { return value.x; }
    Color AsColor() const { return {value.x, value.y, value.z, value.w}; }
};

// A small set of shader property values keyed by property id (Shader::PropertyToID). Materials, per-object
// property blocks and the global shader values all keep their values in one.
class PropertySheet {
public:
    void SetFloat(int id, float value) { Put(id, PropertyType::Float, {value, 0, 0, 0}); }
    void SetColor(int id, const Color& color) { Put(id, PropertyType::Color, {color.r, color.g, color.b, color.a}); }
    void SetVector(int id, const Vector4& vector) { Put(id, PropertyType::Vector, vector); }
    void SetTexture(int id, Texture* texture);

    // The value under the id, or null when the sheet holds none.
    const PropertyValue* Find(int id) const;
    bool Has(int id) const { return Find(id) != nullptr; }
    void Remove(int id);
    void Clear() {
        entries_.clear();
        index_.clear();
    }
    bool empty() const { return entries_.empty(); }

    const std::vector<std::pair<int, PropertyValue>>& entries() const { return entries_; }

private:
    // Sheets are searched in order while small; a large one (authored with many values) keeps an index.
    static constexpr size_t kIndexedFrom = 16;

    PropertyValue& Slot(int id);
    void Put(int id, PropertyType type, const Vector4& value);
    int IndexOf(int id) const;

    std::vector<std::pair<int, PropertyValue>> entries_;
    std::unordered_map<int, size_t> index_;  // id -> position in entries_, once there are kIndexedFrom entries
};

}  // namespace Engine
