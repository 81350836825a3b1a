#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

class Material;
class Shader;

// Names of the shaders the engine provides.
namespace BuiltinShader {
constexpr std::string_view Unlit = "Unlit";
constexpr std::string_view UnlitTransparent = "Unlit Transparent";
constexpr std::string_view Sprite = "Sprite";
constexpr std::string_view UI = "UI";
// The interface shader in grey: the luminance of what UI would draw.
constexpr std::string_view UIGrayscale = "UI Grayscale";
constexpr std::string_view Character = "Character";
constexpr std::string_view VertexAnimation = "Vertex Animation";
constexpr std::string_view Normals = "Normals";
constexpr std::string_view Wobble = "Wobble";
}  // namespace BuiltinShader

std::vector<std::unique_ptr<Shader>> CreateBuiltinShaders();

// One shared material of a built-in shader with its default values: what renderers draw with when they have no
// material of their own. Null for an unknown shader name.
Material* DefaultMaterial(std::string_view shaderName);

}  // namespace Engine
