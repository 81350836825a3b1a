/*
 * Collects a frame as passes, each with a list of draw commands, over one vertex and one index
 * array that the whole frame shares. BeginPass must come first, since commands go to the current
 * pass. Meshes are added in a single call; loose geometry goes between BeginGeometry and
 * EndGeometry, which joins compatible neighbours into one command. Both ask ShaderFor whether and
 * with which shader the camera draws a material.
 */
#include "engine/render/FrameBuilder.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace Engine {

RenderPass& FrameBuilder::BeginPass(const CameraView& view) {
    view_ = view;
    pass_ = &frame_.passes.emplace_back();
    pass_->camera = view.camera;
    pass_->view = view.view;
    pass_->projection = view.projection;
    open_ = nullptr;
    return *pass_;
}

// Null means the object is skipped in this pass. A view without a camera, such as the screen
// interface, uses the material's own shader.
const Shader* FrameBuilder::ShaderFor(const Material& material) const {
    const Camera* camera = view_.camera;
    const Shader* replacement = camera ? camera->replacementShader() : nullptr;
    if (!replacement)
        return material.shader();
    const std::string& tag = camera->replacementTag();
    if (tag.empty())
        return replacement;
    const std::string_view own = material.shader()->GetTag(tag);
    // An empty tag value does not count as a match, even if the replacement's value is empty too.
    return !own.empty() && own == replacement->GetTag(tag) ? replacement : nullptr;
}

void FrameBuilder::AddMesh(const Renderer& renderer, const Mesh& mesh, int subMesh, const Material& material,
                           const Matrix4x4& model) {
    const Shader* shader = ShaderFor(material);
    if (!shader)
        return;
    // The command keeps the addresses of the renderer, mesh and material, so they must stay alive
    // until the frame has been drawn.
    DrawCommand& command = pass_->commands.emplace_back();
    command.renderer = &renderer;
    command.mesh = &mesh;
    command.subMesh = subMesh;
    command.material = &material;
    command.shader = shader;
    command.properties = renderer.propertySheet();
    command.model = model;
    open_ = nullptr;
}

// Returns false when the camera skips the material; the caller must then add no vertices or
// triangles and not call EndGeometry.
bool FrameBuilder::BeginGeometry(const Renderer* renderer, const Material& material, const Texture* mainTexture,
                                 const PropertySheet* properties, const Rect* clip) {
    const Shader* shader = ShaderFor(material);
    if (!shader)
        return false;
    if (!pass_->commands.empty()) {
        DrawCommand& last = pass_->commands.back();
        const bool sameClip = clip ? (last.clipped && last.clipRect == *clip) : !last.clipped;
        // Sharing requires the same state, no property overrides on either side, and indices that
        // directly follow the last command's, because a command draws one unbroken range. The
        // joined command keeps the renderer of the first geometry.
        if (!last.mesh && last.material == &material && last.shader == shader && last.mainTexture == mainTexture &&
            !last.properties && !properties && sameClip &&
            last.firstIndex + last.indexCount == static_cast<uint32_t>(frame_.indices.size())) {
            open_ = &last;
            return true;
        }
    }
    DrawCommand& command = pass_->commands.emplace_back();
    command.renderer = renderer;
    command.material = &material;
    command.shader = shader;
    command.properties = properties;
    command.mainTexture = mainTexture;
    command.firstIndex = static_cast<uint32_t>(frame_.indices.size());
    if (clip) {
        command.clipped = true;
        command.clipRect = *clip;
    }
    open_ = &command;
    return true;
}

// Returns the vertex's position in the frame-wide array, so triangles need no offset for the pass
// or command.
uint32_t FrameBuilder::AddVertex(const Vector3& position, const Vector2& uv, const Color32& color) {
    frame_.vertices.push_back({position, uv, color});
    return static_cast<uint32_t>(frame_.vertices.size() - 1);
}

void FrameBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    frame_.indices.push_back(a);
    frame_.indices.push_back(b);
    frame_.indices.push_back(c);
}

// Both triangles run clockwise as seen with x to the right and y up, and share the edge from top
// left to bottom right.
void FrameBuilder::AddQuad(uint32_t bottomLeft, uint32_t bottomRight, uint32_t topLeft, uint32_t topRight) {
    AddTriangle(bottomLeft, topLeft, bottomRight);
    AddTriangle(topLeft, topRight, bottomRight);
}

void FrameBuilder::EndGeometry() {
    if (!open_)
        return;
    // Counts from the command's first index, so reopened commands grow: one that starts at 12 and
    // receives two quads of 6 indices ends with a count of 12.
    open_->indexCount = static_cast<uint32_t>(frame_.indices.size()) - open_->firstIndex;
    open_ = nullptr;
}

}  // namespace Engine
