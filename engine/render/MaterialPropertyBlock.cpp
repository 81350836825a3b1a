/*
 * Turns property names into ids through Shader::PropertyToID and hands them to the id overloads or
 * straight to the property sheet. A getter falls back to a neutral value when the sheet has no
 * entry, so its result alone cannot tell an unset property from one set to 0; HasProperty can.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace Engine {

void MaterialPropertyBlock::SetFloat(std::string_view name, float value) {
    SetFloat(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetColor(std::string_view name, const Color& color) {
    SetColor(Shader::PropertyToID(name), color);
}
void MaterialPropertyBlock::SetVector(std::string_view name, const Vector4& vector) {
    SetVector(Shader::PropertyToID(name), vector);
}
void MaterialPropertyBlock::SetTexture(std::string_view name, Texture* texture) {
    SetTexture(Shader::PropertyToID(name), texture);
}

float MaterialPropertyBlock::GetFloat(std::string_view name) const {
    return GetFloat(Shader::PropertyToID(name));
}
float MaterialPropertyBlock::GetFloat(int id) const {
    const PropertyValue* value = sheet_.Find(id);
    return value ? value->AsFloat() : 0.0f;
}
Color MaterialPropertyBlock::GetColor(std::string_view name) const {
    return GetColor(Shader::PropertyToID(name));
}
Color MaterialPropertyBlock::GetColor(int id) const {
    const PropertyValue* value = sheet_.Find(id);
    return value ? value->AsColor() : Color::clear();
}
Vector4 MaterialPropertyBlock::GetVector(std::string_view name) const {
    const PropertyValue* value = sheet_.Find(Shader::PropertyToID(name));
    return value ? value->value : Vector4::zero();
}
Texture* MaterialPropertyBlock::GetTexture(std::string_view name) const {
    const PropertyValue* value = sheet_.Find(Shader::PropertyToID(name));
    // The type is checked first, so a float, colour or vector stored under this name reads as null
    // instead of as a texture.
    return value && value->type == PropertyType::Texture ? value->texture.Get() : nullptr;
}
bool MaterialPropertyBlock::HasProperty(std::string_view name) const {
    return sheet_.Has(Shader::PropertyToID(name));
}

}  // namespace Engine
