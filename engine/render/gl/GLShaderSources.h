#pragma once

#include <string_view>

namespace Engine {

// GLSL 3.30 bodies of a built-in shader. Both stages get "#version 330 core" and one "#define" per enabled keyword
// in front. Attributes: 0 position, 1 normal, 2 uv, 3 uv2, 4 colour. Engine uniforms: u_Model, u_View,
// u_Projection, u_Light (direction the light travels, intensity in w; intensity 0 means no light), u_LightColor.
// Every other uniform takes the material property of the same name; a sampler X also finds X_TexelSize.
struct GLShaderSource {
    const char* vertex;
    const char* fragment;
};

// Null for a shader name the GL backend has no code for.
const GLShaderSource* FindGLShaderSource(std::string_view shaderName);

}  // namespace Engine
