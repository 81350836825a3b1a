#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/PropertySheet.h"

namespace Engine {

class Registry;
class Shader;
class Texture;

// Authored property values of a material asset.
struct MaterialFloat {
    std::string name;
    float value = 0.0f;
};
struct MaterialColor {
    std::string name;
    Color value = Color::white();
};
struct MaterialTexture {
    std::string name;
    Texture* texture = nullptr;
};

// A shader with values for its properties and a set of enabled keywords. A property the material does not set
// reads as the shader's default.
class Material : public Asset {
public:
    // A material of the "Unlit" shader.
    Material();
    explicit Material(Shader* shader);
    // The built-in shader of that name; an unknown name is logged and gives "Unlit".
    explicit Material(std::string_view shaderName);

    // Applies the authored values and keywords.
    void OnAfterLoad() override;

    // A copy with the same shader, values and keywords, named after the original with " (Instance)".
    std::unique_ptr<Material> Clone() const;

    Shader* shader() const { return shader_; }
    void SetShader(Shader* shader);
    // The draw order band; the shader's unless set (a negative value returns to the shader's).
    int renderQueue() const;
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value) { properties_.SetFloat(id, value); }
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetColor(std::string_view name, const Color& color);
    void SetColor(int id, const Color& color) { properties_.SetColor(id, color); }
    Color GetColor(std::string_view name) const;
    Color GetColor(int id) const;
    void SetVector(std::string_view name, const Vector4& vector);
    void SetVector(int id, const Vector4& vector) { properties_.SetVector(id, vector); }
    Vector4 GetVector(std::string_view name) const;
    Vector4 GetVector(int id) const;
    void SetTexture(std::string_view name, Texture* texture);
    void SetTexture(int id, Texture* texture) { properties_.SetTexture(id, texture); }
    Texture* GetTexture(std::string_view name) const;
    Texture* GetTexture(int id) const;
    // True when the material sets the property or its shader declares it.
    bool HasProperty(std::string_view name) const;
    bool HasProperty(int id) const;

    // "_Color" and "_MainTex".
    Color color() const;
    void SetColor(const Color& color);
    Texture* mainTexture() const;
    void SetMainTexture(Texture* texture);

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    // Enabled keywords, sorted.
    const std::vector<std::string>& keywords() const { return keywords_; }

    // The values the material sets itself (without the shader's defaults).
    const PropertySheet& properties() const { return properties_; }
    // The material's value, else the shader's default; null when neither has one.
    const PropertyValue* Resolve(int id) const;

private:
    friend void RegisterRenderTypes(Registry& registry);

    Shader* shader_;
    std::vector<MaterialFloat> authoredFloats_;
    std::vector<MaterialColor> authoredColors_;
    std::vector<MaterialTexture> authoredTextures_;
    std::vector<std::string> authoredKeywords_;
    PropertySheet properties_;
    std::vector<std::string> keywords_;
    int renderQueue_ = -1;
};

}  // namespace Engine
