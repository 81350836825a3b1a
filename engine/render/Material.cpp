/*
 * Holds a material's shader, its own property values, its keywords and an optional render queue.
 * Getters go through Resolve, which prefers the material's value and falls back to the shader's
 * default. Overloads taking a name turn it into an id and call the id version. Loaded materials
 * get their authored lists applied through the same setters in OnAfterLoad.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace {
// Ids are looked up once, which spares color() and mainTexture() the name lookup at each call.
const int kColorId = Shader::PropertyToID("_Color");
const int kMainTexId = Shader::PropertyToID("_MainTex");

Shader* UnlitShader() {
    return Shader::Find(BuiltinShader::Unlit);
}
}  // namespace

Material::Material() : shader_(UnlitShader()) {}

// shader_ must not be null, since renderQueue and Resolve dereference it unchecked. Constructors
// and SetShader therefore put Unlit in place of null, which relies on that shader being found.
Material::Material(Shader* shader) : shader_(shader ? shader : UnlitShader()) {}

Material::Material(std::string_view shaderName) : shader_(Shader::Find(shaderName)) {
    if (!shader_) {
        Log::Error("Material: no shader named '" + std::string(shaderName) + "'; using Unlit");
        shader_ = UnlitShader();
    }
}

void Material::OnAfterLoad() {
    for (const MaterialFloat& value : authoredFloats_)
        SetFloat(value.name, value.value);
    for (const MaterialColor& value : authoredColors_)
        SetColor(value.name, value.value);
    for (const MaterialTexture& value : authoredTextures_)
        SetTexture(value.name, value.texture);
    // Goes through EnableKeyword, so the authored list may be unsorted or hold duplicates.
    for (const std::string& keyword : authoredKeywords_)
        EnableKeyword(keyword);
}

// The copy shares the shader but has its own properties and keywords, so setting values on it
// leaves the original alone. The authored lists are not copied; OnAfterLoad has already turned
// them into properties and keywords.
std::unique_ptr<Material> Material::Clone() const {
    auto copy = std::make_unique<Material>(shader_);
    copy->SetName(name() + " (Instance)");
    copy->properties_ = properties_;
    copy->keywords_ = keywords_;
    // Copied raw rather than through renderQueue(), so a clone without an override keeps following
    // its shader's queue.
    copy->renderQueue_ = renderQueue_;
    return copy;
}

void Material::SetShader(Shader* shader) {
    // Properties and keywords set earlier are kept; values not set on the material now come from
    // the new shader's defaults.
    shader_ = shader ? shader : UnlitShader();
}

int Material::renderQueue() const {
    // A negative renderQueue_ means no override; 0 already counts as one.
    return renderQueue_ >= 0 ? renderQueue_ : shader_->renderQueue();
}

const PropertyValue* Material::Resolve(int id) const {
    if (const PropertyValue* own = properties_.Find(id))
        return own;
    return shader_->defaults().Find(id);
}

void Material::SetFloat(std::string_view name, float value) {
    SetFloat(Shader::PropertyToID(name), value);
}
float Material::GetFloat(std::string_view name) const {
    return GetFloat(Shader::PropertyToID(name));
}
float Material::GetFloat(int id) const {
    const PropertyValue* value = Resolve(id);
    // When neither material nor shader knows the property, getters return a neutral value: 0,
    // clear, the zero vector or null.
    return value ? value->AsFloat() : 0.0f;
}

void Material::SetColor(std::string_view name, const Color& color) {
    SetColor(Shader::PropertyToID(name), color);
}
Color Material::GetColor(std::string_view name) const {
    return GetColor(Shader::PropertyToID(name));
}
Color Material::GetColor(int id) const {
    const PropertyValue* value = Resolve(id);
    return value ? value->AsColor() : Color::clear();
}

void Material::SetVector(std::string_view name, const Vector4& vector) {
    SetVector(Shader::PropertyToID(name), vector);
}
Vector4 Material::GetVector(std::string_view name) const {
    return GetVector(Shader::PropertyToID(name));
}
Vector4 Material::GetVector(int id) const {
    const PropertyValue* value = Resolve(id);
    return value ? value->value : Vector4::zero();
}

void Material::SetTexture(std::string_view name, Texture* texture) {
    SetTexture(Shader::PropertyToID(name), texture);
}
Texture* Material::GetTexture(std::string_view name) const {
    return GetTexture(Shader::PropertyToID(name));
}
Texture* Material::GetTexture(int id) const {
    const PropertyValue* value = Resolve(id);
    // The type is checked first, so asking for a texture under the name of a float or colour gives
    // null.
    return value && value->type == PropertyType::Texture ? value->texture.Get() : nullptr;
}

bool Material::HasProperty(std::string_view name) const {
    return HasProperty(Shader::PropertyToID(name));
}
bool Material::HasProperty(int id) const {
    // True for shader defaults as well, not just for values set on this material.
    return Resolve(id) != nullptr;
}

Color Material::color() const {
    return GetColor(kColorId);
}
void Material::SetColor(const Color& color) {
    SetColor(kColorId, color);
}
Texture* Material::mainTexture() const {
    return GetTexture(kMainTexId);
}
void Material::SetMainTexture(Texture* texture) {
    SetTexture(kMainTexId, texture);
}

void Material::EnableKeyword(std::string_view keyword) {
    // keywords_ is kept sorted and free of duplicates. lower_bound gives either the keyword itself
    // or the place to insert it: adding "B" to "A", "C" inserts before "C".
    auto it = std::lower_bound(keywords_.begin(), keywords_.end(), keyword);
    if (it != keywords_.end() && *it == keyword)
        return;
    keywords_.insert(it, std::string(keyword));
}

void Material::DisableKeyword(std::string_view keyword) {
    auto it = std::lower_bound(keywords_.begin(), keywords_.end(), keyword);
    if (it != keywords_.end() && *it == keyword)
        keywords_.erase(it);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    // Binary search works only while the list is sorted, so additions have to go through
    // EnableKeyword.
    return std::binary_search(keywords_.begin(), keywords_.end(), keyword);
}

}  // namespace Engine
