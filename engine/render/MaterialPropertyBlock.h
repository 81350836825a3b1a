/*
 * Keeps a set of shader property values in one PropertySheet, keyed by integer id. The overloads
 * that take an id go straight to the sheet, while those that take a name look its id up on every
 * call, so code that sets a property often can keep the id.
 */
#pragma once

#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/PropertySheet.h"

namespace Engine {

class Texture;

// Per-object property values a renderer applies over its materials without changing them.
class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value) { sheet_.SetFloat(id, value); }
    void SetColor(std::string_view name, const Color& color);
    void SetColor(int id, const Color& color) { sheet_.SetColor(id, color); }
    void SetVector(std::string_view name, const Vector4& vector);
    void SetVector(int id, const Vector4& vector) { sheet_.SetVector(id, vector); }
    void SetTexture(std::string_view name, Texture* texture);
    void SetTexture(int id, Texture* texture) { sheet_.SetTexture(id, texture); }

    // Values the block does not hold read as 0, clear or null.
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    Color GetColor(std::string_view name) const;
    Color GetColor(int id) const;
    Vector4 GetVector(std::string_view name) const;
    Texture* GetTexture(std::string_view name) const;
    bool HasProperty(std::string_view name) const;

    void Clear() { sheet_.Clear(); }
    bool isEmpty() const { return sheet_.empty(); }
    // A reference into the block: it shows later changes and must not outlive the block.
    const PropertySheet& sheet() const { return sheet_; }

private:
    PropertySheet sheet_;
};

}  // namespace Engine
