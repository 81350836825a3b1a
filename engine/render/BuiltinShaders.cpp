/*
 * Builds the shader objects the engine provides and hands out shared default materials for them.
 * Each shader starts from an opaque or a transparent base description, which is adjusted where
 * that shader differs and then joined by Make with a sheet of default property values.
 * CreateBuiltinShaders returns the finished list and gives its ownership to the caller.
 * DefaultMaterial works separately: it looks a shader up by name through Shader::Find, so it gives
 * a material only for shaders that can be found there at the time of the call.
 */
#include "engine/render/BuiltinShaders.h"

#include <string>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace Engine {

namespace {

// One row of a shader's default table. The type decides how much of the value is read: a Float
// takes x alone, Color and Vector take all four components, and a Texture ignores the value.
struct PropertyDefault {
    const char* name;
    PropertyType type;
    Vector4 value;
};

// Turns the rows into a PropertySheet keyed by property id, then moves the description and the
// sheet into a new Shader. The rows are read only during the call, so a braced temporary list is
// enough.
std::unique_ptr<Shader> Make(Shader::Description description, std::initializer_list<PropertyDefault> properties) {
    PropertySheet defaults;
    for (const PropertyDefault& property : properties) {
        // The sheet is keyed by integer ids, so the name is translated once here and used for
        // whichever setter the type selects.
        const int id = Shader::PropertyToID(property.name);
        switch (property.type) {
            case PropertyType::Float:
                defaults.SetFloat(id, property.value.x);
                break;
            case PropertyType::Color:
                defaults.SetColor(id, {property.value.x, property.value.y, property.value.z, property.value.w});
                break;
            case PropertyType::Vector:
                defaults.SetVector(id, property.value);
                break;
            case PropertyType::Texture:
                // Every texture property starts as the white texture, whatever the row's value
                // holds, which is why texture rows pass an empty one.
                defaults.SetTexture(id, Texture2D::whiteTexture());
                break;
        }
    }
    return std::make_unique<Shader>(std::move(description), std::move(defaults));
}

constexpr Vector4 kWhite{1, 1, 1, 1};
constexpr Vector4 kBlack{0, 0, 0, 1};

const PropertyDefault kColor{"_Color", PropertyType::Color, kWhite};
const PropertyDefault kMainTex{"_MainTex", PropertyType::Texture, {}};

// Base for solid shaders: sets only the name and the RenderType tag and leaves the rest of the
// description at its own defaults. The tag is what a camera's replacement shader can be matched
// against.
Shader::Description Opaque(std::string_view name) {
    Shader::Description description;
    description.name = std::string(name);
    description.tags = {{"RenderType", "Opaque"}};
    return description;
}

// Base for blended shaders. They go into the transparent queue, blend by alpha, show both faces
// and leave depth unwritten, so that a see-through surface does not hide what is drawn behind it
// later. Callers change single fields of the returned copy.
Shader::Description Transparent(std::string_view name) {
    Shader::Description description;
    description.name = std::string(name);
    description.tags = {{"RenderType", "Transparent"}};
    description.renderQueue = RenderQueue::Transparent;
    description.blend = BlendMode::Alpha;
    description.zWrite = false;
    description.cull = CullMode::Off;
    return description;
}

}  // namespace

std::vector<std::unique_ptr<Shader>> CreateBuiltinShaders() {
    std::vector<std::unique_ptr<Shader>> shaders;
    shaders.push_back(Make(Opaque(BuiltinShader::Unlit), {kColor, kMainTex}));
    shaders.push_back(Make(Transparent(BuiltinShader::UnlitTransparent), {kColor, kMainTex}));
    shaders.push_back(Make(Transparent(BuiltinShader::Sprite), {kColor, kMainTex}));

    for (std::string_view name : {BuiltinShader::UI, BuiltinShader::UIGrayscale}) {
        Shader::Description ui = Transparent(name);
        // Without a depth test the interface is covered only by what is drawn after it, so draw
        // order alone decides what ends up on top.
        ui.zTest = false;
        shaders.push_back(Make(std::move(ui), {kColor, kMainTex}));
    }

    // Skeleton attachments and meshes with a hit flash (fill) and an alpha outline; depth is kept so that solid
    // meshes with this shader sort correctly.
    Shader::Description character = Transparent(BuiltinShader::Character);
    // Overrides the transparent base, which turns depth writing off; blending, queue and culling
    // stay as that base set them.
    character.zWrite = true;
    character.keywords = {"_USE8NEIGHBOURHOOD_ON"};
    // Fill phase and outline width both start at 0, while their colours already have usable
    // values, so a material needs to raise only the number.
    shaders.push_back(Make(std::move(character), {kColor,
                                                  kMainTex,
                                                  {"_FillColor", PropertyType::Color, kWhite},
                                                  {"_FillPhase", PropertyType::Float, {0, 0, 0, 0}},
                                                  {"_OutlineWidth", PropertyType::Float, {0, 0, 0, 0}},
                                                  {"_OutlineColor", PropertyType::Color, kBlack}}));

    shaders.push_back(
        Make(Opaque(BuiltinShader::VertexAnimation), {kColor,
                                                      kMainTex,
                                                      {"_ColorStrength", PropertyType::Float, {0, 0, 0, 0}},
                                                      {"_AnimTex", PropertyType::Texture, {}},
                                                      {"_Magnitude", PropertyType::Float, {1, 0, 0, 0}},
                                                      {"_OffsetY1", PropertyType::Float, {0, 0, 0, 0}},
                                                      {"_OffsetY2", PropertyType::Float, {0, 0, 0, 0}},
                                                      {"_OffsetYLerp", PropertyType::Float, {0, 0, 0, 0}}}));

    // An empty list is valid: Make's loop does not run and the shader gets an empty default sheet.
    shaders.push_back(Make(Opaque(BuiltinShader::Normals), {}));

    Shader::Description wobble = Opaque(BuiltinShader::Wobble);
    // Keeps the opaque queue and tag but draws back faces as well, unlike the plain opaque base.
    wobble.cull = CullMode::Off;
    shaders.push_back(Make(std::move(wobble), {kColor,
                                               {"_FillAmount", PropertyType::Float, {0.5f, 0, 0, 0}},
                                               {"_WobbleX", PropertyType::Float, {0, 0, 0, 0}},
                                               {"_WobbleZ", PropertyType::Float, {0, 0, 0, 0}}}));
    return shaders;
}

// Searches the materials made so far by shader name and creates one on the first request. The
// static list owns them, so callers must not delete the result, and a change made through the
// pointer shows for everyone who uses that default. The list may grow without invalidating earlier
// pointers, because it holds unique_ptrs and the materials themselves stay put.
Material* DefaultMaterial(std::string_view shaderName) {
    static std::vector<std::unique_ptr<Material>> materials;
    for (const auto& material : materials) {
        if (material->shader()->name() == shaderName)
            return material.get();
    }
    // A failed lookup is not remembered, so a later call with the same name searches again and can
    // succeed once the shader exists.
    Shader* shader = Shader::Find(shaderName);
    if (!shader)
        return nullptr;
    materials.push_back(std::make_unique<Material>(shader));
    materials.back()->SetName("Default " + shader->name());
    return materials.back().get();
}

}  // namespace Engine
