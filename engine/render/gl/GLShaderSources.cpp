/*
 * Holds the GLSL for the built-in shaders and picks a vertex and fragment pair by shader name.
 * Each vertex stage takes positions through model, view and projection, and passes values on to a
 * fragment stage that combines them with material properties. GL matches these values and the
 * uniforms by name, so renaming one means changing the other stage or the property that feeds it.
 * Attribute locations mean the same in all the vertex stages, which lets one mesh layout serve
 * every pair.
 */
#include "engine/render/gl/GLShaderSources.h"

#include "engine/render/BuiltinShaders.h"

namespace Engine {

namespace {

// Also paired with the grayscale fragment stage, so a change to v_UV or v_Color affects both.
// Vectors are columns, so the model matrix acts first and the projection last.
constexpr const char* kTintedVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_UV;
layout(location = 4) in vec4 a_Color;
uniform mat4 u_Model;
uniform mat4 u_View;
uniform mat4 u_Projection;
out vec2 v_UV;
out vec4 v_Color;
void main() {
    v_UV = a_UV;
    v_Color = a_Color;
    gl_Position = u_Projection * u_View * u_Model * vec4(a_Position, 1.0);
}
)";

// Texture, material colour and vertex colour multiply in all four channels: alphas of 0.8, 0.5 and
// 0.5 give 0.2. Geometry without vertex colours has to be given white, because GL's default for a
// disabled attribute is (0, 0, 0, 1), which would turn it black.
constexpr const char* kTintedFragment = R"(
in vec2 v_UV;
in vec4 v_Color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 o_Color;
void main() {
    o_Color = texture(_MainTex, v_UV) * _Color * v_Color;
}
)";

// The tinted colour's luminance, with the weights the interface uses for grey text.
constexpr const char* kGrayscaleFragment = R"(
in vec2 v_UV;
in vec4 v_Color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 o_Color;
void main() {
    vec4 color = texture(_MainTex, v_UV) * _Color * v_Color;
    float luminance = dot(color.rgb, vec3(0.3, 0.59, 0.11));
    o_Color = vec4(vec3(luminance), color.a);
}
)";

// The inverse transpose keeps normals perpendicular to the surface when the model is scaled
// unevenly. It can change their length, so the fragment stage normalizes them. A zero normal stays
// zero and skips the lighting there. For lit geometry, a white light of intensity 1 scales the
// colour from 0.45 on sides facing away up to 1.0 on sides facing it.
constexpr const char* kCharacterVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 4) in vec4 a_Color;
uniform mat4 u_Model;
uniform mat4 u_View;
uniform mat4 u_Projection;
out vec2 v_UV;
out vec4 v_Color;
out vec3 v_Normal;
void main() {
    v_UV = a_UV;
    v_Color = a_Color;
    v_Normal = mat3(transpose(inverse(u_Model))) * a_Normal;
    gl_Position = u_Projection * u_View * u_Model * vec4(a_Position, 1.0);
}
)";

// Fill blends towards _FillColor by _FillPhase (the hit flash). The outline covers transparent texels next to
// opaque ones, _OutlineWidth texels away, in four directions or eight with _USE8NEIGHBOURHOOD_ON. Geometry with
// normals is lit by the main light.
constexpr const char* kCharacterFragment = R"(
in vec2 v_UV;
in vec4 v_Color;
in vec3 v_Normal;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Color;
uniform vec4 _FillColor;
uniform float _FillPhase;
uniform float _OutlineWidth;
uniform vec4 _OutlineColor;
uniform vec4 u_Light;
uniform vec4 u_LightColor;
out vec4 o_Color;
float AlphaAt(vec2 offset) { return texture(_MainTex, v_UV + offset * _MainTex_TexelSize.xy * _OutlineWidth).a; }
void main() {
    vec4 color = texture(_MainTex, v_UV) * v_Color * _Color;
    if (u_Light.w > 0.0 && dot(v_Normal, v_Normal) > 0.25) {
        float lambert = max(dot(normalize(v_Normal), -u_Light.xyz), 0.0);
        color.rgb *= 0.45 + 0.55 * lambert * u_Light.w * u_LightColor.rgb;
    }
    color.rgb = mix(color.rgb, _FillColor.rgb, _FillPhase);
    if (_OutlineWidth > 0.0) {
        float around = max(max(AlphaAt(vec2(1, 0)), AlphaAt(vec2(-1, 0))), max(AlphaAt(vec2(0, 1)), AlphaAt(vec2(0, -1))));
#ifdef _USE8NEIGHBOURHOOD_ON
        around = max(around, max(max(AlphaAt(vec2(1, 1)), AlphaAt(vec2(-1, 1))), max(AlphaAt(vec2(1, -1)), AlphaAt(vec2(-1, -1)))));
#endif
        float edge = around * (1.0 - color.a);
        color = mix(color, vec4(_OutlineColor.rgb, 1.0), edge);
        color.a = max(color.a, edge * _OutlineColor.a);
    }
    o_Color = color;
}
)";

// Positions come from the baked texture: column uv2.x, rows _OffsetY1 (current pose) and _OffsetY2 (previous pose),
// each decoded as (colour - 0.5) * _Magnitude and blended by _OffsetYLerp (1: the previous pose).
constexpr const char* kVertexAnimationVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec2 a_UV2;
uniform mat4 u_Model;
uniform mat4 u_View;
uniform mat4 u_Projection;
uniform sampler2D _AnimTex;
uniform vec4 _AnimTex_TexelSize;
uniform float _Magnitude;
uniform float _OffsetY1;
uniform float _OffsetY2;
uniform float _OffsetYLerp;
out vec2 v_UV;
void main() {
    float halfTexel = 0.5 * _AnimTex_TexelSize.y;
    vec3 current = (textureLod(_AnimTex, vec2(a_UV2.x, _OffsetY1 + halfTexel), 0.0).rgb - 0.5) * _Magnitude;
    vec3 previous = (textureLod(_AnimTex, vec2(a_UV2.x, _OffsetY2 + halfTexel), 0.0).rgb - 0.5) * _Magnitude;
    v_UV = a_UV;
    gl_Position = u_Projection * u_View * u_Model * vec4(mix(current, previous, _OffsetYLerp), 1.0);
}
)";

// Unlike the tinted shader, _Color replaces the texture colour by degrees instead of multiplying
// it, and its alpha is not used. With _ColorStrength 0.25, a texel red of 0.2 and a _Color red of
// 1.0 give 0.4.
constexpr const char* kVertexAnimationFragment = R"(
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _ColorStrength;
out vec4 o_Color;
void main() {
    vec4 color = texture(_MainTex, v_UV);
    o_Color = vec4(mix(color.rgb, _Color.rgb, _ColorStrength), color.a);
}
)";

// Camera-space normals (x right, y up, z forward) packed into 0..1.
constexpr const char* kNormalsVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
uniform mat4 u_Model;
uniform mat4 u_View;
uniform mat4 u_Projection;
out vec3 v_Normal;
void main() {
    vec3 normal = mat3(u_View) * (mat3(transpose(inverse(u_Model))) * a_Normal);
    v_Normal = vec3(normal.xy, -normal.z);
    gl_Position = u_Projection * u_View * u_Model * vec4(a_Position, 1.0);
}
)";

// Interpolation shortens normals between vertices, hence the second normalize. A zero vector is
// kept out of it because the result would be undefined, and comes out as mid grey (0.5, 0.5, 0.5).
// A normal of (0, 0, -1) is written as (0.5, 0.5, 0).
constexpr const char* kNormalsFragment = R"(
in vec3 v_Normal;
out vec4 o_Color;
void main() {
    vec3 normal = dot(v_Normal, v_Normal) > 0.0 ? normalize(v_Normal) : vec3(0.0);
    o_Color = vec4(normal * 0.5 + 0.5, 1.0);
}
)";

// A liquid filling the object up to _FillAmount of its height, its surface tilted by _WobbleX and _WobbleZ.
// Back faces show the surface from inside, a little lighter.
constexpr const char* kWobbleVertex = R"(
layout(location = 0) in vec3 a_Position;
uniform mat4 u_Model;
uniform mat4 u_View;
uniform mat4 u_Projection;
out vec3 v_Offset;
void main() {
    vec4 world = u_Model * vec4(a_Position, 1.0);
    v_Offset = world.xyz - (u_Model * vec4(0.0, 0.0, 0.0, 1.0)).xyz;
    gl_Position = u_Projection * u_View * world;
}
)";

// Column 1 of u_Model is the object's y axis, so its length is the vertical scale. The limit
// assumes a mesh one unit tall centred on its origin: at scale 2, _FillAmount 0.75 keeps what lies
// below 0.5 world units above the origin, and 0.5 cuts level with it. _WobbleX of 0.1 lowers the
// surface by 0.1 at one unit along x. The lighter inside appears only if back faces are not
// culled.
constexpr const char* kWobbleFragment = R"(
in vec3 v_Offset;
uniform mat4 u_Model;
uniform vec4 _Color;
uniform float _FillAmount;
uniform float _WobbleX;
uniform float _WobbleZ;
out vec4 o_Color;
void main() {
    float height = length(u_Model[1].xyz);
    float level = v_Offset.y + v_Offset.x * _WobbleX + v_Offset.z * _WobbleZ;
    if (level > (_FillAmount - 0.5) * height) discard;
    o_Color = gl_FrontFacing ? _Color : vec4(min(_Color.rgb * 1.25, vec3(1.0)), _Color.a);
}
)";

}  // namespace

// Compares by content and needs an exact match, including case.
const GLShaderSource* FindGLShaderSource(std::string_view shaderName) {
    // Static storage keeps the returned addresses valid and the same on every call, so callers may
    // hold the pointer and must not free it.
    static const GLShaderSource tinted{kTintedVertex, kTintedFragment};
    static const GLShaderSource grayscale{kTintedVertex, kGrayscaleFragment};
    static const GLShaderSource character{kCharacterVertex, kCharacterFragment};
    static const GLShaderSource vertexAnimation{kVertexAnimationVertex, kVertexAnimationFragment};
    static const GLShaderSource normals{kNormalsVertex, kNormalsFragment};
    static const GLShaderSource wobble{kWobbleVertex, kWobbleFragment};
    // These four names share identical GLSL, so any difference between them, such as blending, has
    // to come from state set outside the sources.
    if (shaderName == BuiltinShader::Unlit || shaderName == BuiltinShader::UnlitTransparent ||
        shaderName == BuiltinShader::Sprite || shaderName == BuiltinShader::UI) {
        return &tinted;
    }
    if (shaderName == BuiltinShader::UIGrayscale)
        return &grayscale;
    if (shaderName == BuiltinShader::Character)
        return &character;
    if (shaderName == BuiltinShader::VertexAnimation)
        return &vertexAnimation;
    if (shaderName == BuiltinShader::Normals)
        return &normals;
    if (shaderName == BuiltinShader::Wobble)
        return &wobble;
    // Callers need to test for this before reading either stage. A new built-in shader ends up
    // here until it gets its own branch above.
    return nullptr;
}

}  // namespace Engine
