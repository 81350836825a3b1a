/*
 * Tells the reflection registry which rendering enums, records and classes exist, pairing a text
 * name with each listed C++ member. Enums and small records come first, then assets, then
 * components, and a base registered here comes before the classes derived from it. Field hands
 * over a member pointer, while Property hands over a getter and a setter, so that a write passes
 * through the class's own code. Content uses the strings, so a C++ member can be renamed freely,
 * but changing a string breaks content that still says the old one.
 */
#include "engine/render/RenderTypes.h"

#include "engine/reflect/MathTraits.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrailRenderer.h"

namespace Engine {

// Private members such as RenderTexture::depth_ can be named here because their class declares
// this function a friend; a private field of a new class needs the same declaration.
void RegisterRenderTypes(Registry& registry) {
    // Each name is tied to its enumerator explicitly, so reordering the C++ enum does not change
    // what a name means.
    registry.Enum<FilterMode>("Engine::FilterMode", {{"Point", FilterMode::Point}, {"Bilinear", FilterMode::Bilinear}});
    registry.Enum<TextureWrapMode>("Engine::TextureWrapMode",
                                   {{"Repeat", TextureWrapMode::Repeat}, {"Clamp", TextureWrapMode::Clamp}});
    registry.Enum<PrimitiveType>("Engine::PrimitiveType", {{"None", PrimitiveType::None},
                                                           {"Quad", PrimitiveType::Quad},
                                                           {"Cube", PrimitiveType::Cube},
                                                           {"Sphere", PrimitiveType::Sphere}});
    registry.Enum<CameraClearFlags>("Engine::CameraClearFlags", {{"SolidColor", CameraClearFlags::SolidColor},
                                                                 {"Depth", CameraClearFlags::Depth},
                                                                 {"Nothing", CameraClearFlags::Nothing}});
    registry.Enum<ParticleShape>(
        "Engine::ParticleShape",
        {{"Point", ParticleShape::Point}, {"Sphere", ParticleShape::Sphere}, {"Cone", ParticleShape::Cone}});
    registry.Enum<ParticleSimulationSpace>(
        "Engine::ParticleSimulationSpace",
        {{"Local", ParticleSimulationSpace::Local}, {"World", ParticleSimulationSpace::World}});
    // An enumerator added to the C++ enum has no name in the registry until it gets a pair in this
    // list.
    registry.Enum<ParticleStopAction>("Engine::ParticleStopAction", {{"None", ParticleStopAction::None},
                                                                     {"Disable", ParticleStopAction::Disable},
                                                                     {"Destroy", ParticleStopAction::Destroy},
                                                                     {"Callback", ParticleStopAction::Callback}});

    registry.Record<MaterialFloat>("Engine::MaterialFloat")
        .Field("name", &MaterialFloat::name)
        .Field("value", &MaterialFloat::value);
    registry.Record<MaterialColor>("Engine::MaterialColor")
        .Field("name", &MaterialColor::name)
        .Field("value", &MaterialColor::value);
    // Unlike the float and colour records, the second member is called texture, not value, and
    // content has to use that key.
    registry.Record<MaterialTexture>("Engine::MaterialTexture")
        .Field("name", &MaterialTexture::name)
        .Field("texture", &MaterialTexture::texture);
    // ParticleSystem's bursts field, registered further down, is a vector of these. A member left
    // unset keeps its initialiser of 0, so a burst given a time but no count has a count of 0.
    registry.Record<ParticleBurst>("Engine::ParticleBurst")
        .Field("time", &ParticleBurst::time)
        .Field("count", &ParticleBurst::count);

    registry.Class<Shader, Asset>("Engine::Shader").Field("builtin", &Shader::builtin_);
    // Filter and wrap mode are listed once, on the base that Texture2D and RenderTexture both
    // name.
    registry.Class<Texture, Asset>("Engine::Texture")
        .Field("filterMode", &Texture::filterMode_)
        .Field("wrapMode", &Texture::wrapMode_);
    registry.Class<Texture2D, Texture>("Engine::Texture2D").Field("file", &Texture2D::file_);
    // Width and height belong to Texture but are listed only for render textures; Texture2D lists
    // a file instead. Depth keeps its initialiser of 24 bits unless it is set.
    registry.Class<RenderTexture, Texture>("Engine::RenderTexture")
        .Field("width", &Texture::width_)
        .Field("height", &Texture::height_)
        .Field("depth", &RenderTexture::depth_);
    registry.Class<Mesh, Asset>("Engine::Mesh").Field("primitive", &Mesh::primitive_).Field("file", &Mesh::file_);
    registry.Class<Sprite, Asset>("Engine::Sprite")
        .Field("texture", &Sprite::texture_)
        .Field("rect", &Sprite::rect_)
        .Field("pivot", &Sprite::pivot_)
        .Field("pixelsPerUnit", &Sprite::pixelsPerUnit_)
        .Field("border", &Sprite::border_);
    // The shader is set through SetShader, while the authored lists and the render queue are bound
    // straight to their members, so writing those runs no setter. The text names drop the prefix:
    // content says floats where the class says authoredFloats_.
    registry.Class<Material, Asset>("Engine::Material")
        .Property("shader", &Material::shader, &Material::SetShader)
        .Field("floats", &Material::authoredFloats_)
        .Field("colors", &Material::authoredColors_)
        .Field("textures", &Material::authoredTextures_)
        .Field("keywords", &Material::authoredKeywords_)
        .Field("renderQueue", &Material::renderQueue_);

    // All camera settings go through their setters, the same route code takes:
    // RenderTweens::OrthoSize, for one, animates orthographicSize with this very getter and
    // setter.
    registry.Class<Camera, Behaviour>("Engine::Camera")
        .Property("orthographic", &Camera::orthographic, &Camera::SetOrthographic)
        .Property("fieldOfView", &Camera::fieldOfView, &Camera::SetFieldOfView)
        .Property("orthographicSize", &Camera::orthographicSize, &Camera::SetOrthographicSize)
        .Property("nearClipPlane", &Camera::nearClipPlane, &Camera::SetNearClipPlane)
        .Property("farClipPlane", &Camera::farClipPlane, &Camera::SetFarClipPlane)
        .Property("depth", &Camera::depth, &Camera::SetDepth)
        .Property("cullingMask", &Camera::cullingMask, &Camera::SetCullingMask)
        .Property("clearFlags", &Camera::clearFlags, &Camera::SetClearFlags)
        .Property("backgroundColor", &Camera::backgroundColor, &Camera::SetBackgroundColor)
        .Property("targetTexture", &Camera::targetTexture, &Camera::SetTargetTexture);
    registry.Class<Light, Behaviour>("Engine::Light")
        .Property("color", &Light::color, &Light::SetColor)
        .Property("intensity", &Light::intensity, &Light::SetIntensity);

    // Enabled has to go through SetEnabled, whose Refresh adds the renderer to Graphics or takes
    // it out; writing the flag alone would leave that registration stale. The materials entry
    // reads sharedMaterials, not the method named materials, because that one clones every slot
    // the renderer doesn't own yet, just by being called.
    registry.Class<Renderer, Component>("Engine::Renderer")
        .Property("enabled", &Renderer::enabled, &Renderer::SetEnabled)
        .Property("materials", &Renderer::sharedMaterials, &Renderer::SetSharedMaterials)
        .Property("sortingOrder", &Renderer::sortingOrder, &Renderer::SetSortingOrder)
        .Method("SetEnabled", &Renderer::SetEnabled);
    registry.Class<MeshFilter, Component>("Engine::MeshFilter")
        .Property("mesh", &MeshFilter::mesh, &MeshFilter::SetMesh);
    // Adds no members to those of Renderer, but needs its own entry for the type to have a name.
    registry.Class<MeshRenderer, Renderer>("Engine::MeshRenderer");
    registry.Class<SpriteRenderer, Renderer>("Engine::SpriteRenderer")
        .Property("sprite", &SpriteRenderer::sprite, &SpriteRenderer::SetSprite)
        .Property("color", &SpriteRenderer::color, &SpriteRenderer::SetColor)
        .Property("flipX", &SpriteRenderer::flipX, &SpriteRenderer::SetFlipX)
        .Property("flipY", &SpriteRenderer::flipY, &SpriteRenderer::SetFlipY);
    // Positions are replaced as a whole list through SetPositions; the other settings are bound
    // directly to their members.
    registry.Class<LineRenderer, Renderer>("Engine::LineRenderer")
        .Property("positions", &LineRenderer::positions, &LineRenderer::SetPositions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor);
    registry.Class<TrailRenderer, Renderer>("Engine::TrailRenderer")
        .Field("time", &TrailRenderer::time)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("emitting", &TrailRenderer::emitting)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("startColor", &TrailRenderer::startColor)
        .Field("endColor", &TrailRenderer::endColor)
        .Method("Clear", &TrailRenderer::Clear);
    // Covers the public settings but not the running state, such as living particles, the clock
    // and the emission debt. Unset fields keep the header's initialisers: 10 particles per second
    // living 5 seconds each gives about 50 alive at once, far below the maxParticles of 1000. Play
    // and Clear can be called by name; Stop and Emit, which take arguments, are not listed.
    registry.Class<ParticleSystem, Renderer>("Engine::ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("shape", &ParticleSystem::shape)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("stopAction", &ParticleSystem::stopAction)
        .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
        .Method("Play", &ParticleSystem::Play)
        .Method("Clear", &ParticleSystem::Clear);
}

}  // namespace Engine
