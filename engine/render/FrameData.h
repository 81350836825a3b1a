#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Camera;
class Material;
class Mesh;
class PropertySheet;
class Renderer;
class RenderTexture;
class Shader;
class Texture;

// A vertex of the geometry the frame builds on the CPU (sprites, lines, trails, particles, interface).
struct BatchVertex {
    Vector3 position;
    Vector2 uv;
    Color32 color;
};

// One draw call. Either a mesh's sub-mesh with a model matrix, or a range of the frame's batch geometry (already in
// world or screen space).
struct DrawCommand {
    const Renderer* renderer = nullptr;  // null for interface geometry
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    const Material* material = nullptr;
    const Shader* shader = nullptr;             // the material's, or the camera's replacement
    const PropertySheet* properties = nullptr;  // the renderer's property block, when it has one
    const Texture* mainTexture = nullptr;       // replaces the material's "_MainTex" (sprites, glyphs)
    Matrix4x4 model = Matrix4x4::identity();
    bool clipped = false;
    Rect clipRect;  // in target pixels, origin bottom-left
};

// Everything one camera draws (or the screen-space interface when `camera` is null).
struct RenderPass {
    const Camera* camera = nullptr;
    const RenderTexture* target = nullptr;  // null: the screen
    int width = 0;
    int height = 0;
    Matrix4x4 view = Matrix4x4::identity();
    Matrix4x4 projection = Matrix4x4::identity();
    bool clearColor = false;
    bool clearDepth = false;
    Color background;
    std::vector<DrawCommand> commands;
};

struct FrameLight {
    bool present = false;
    Vector3 direction = Vector3::down();  // the way the light travels
    Color color = Color::white();
    float intensity = 1.0f;
};

// One frame as the backends receive it. Pointers are valid while the frame is drawn; the copy kept after it
// (Graphics::lastFrame) may name objects destroyed since.
struct FrameData {
    int screenWidth = 0;
    int screenHeight = 0;
    FrameLight light;
    std::vector<BatchVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<RenderPass> passes;

    size_t drawCalls() const {
        size_t count = 0;
        for (const RenderPass& pass : passes)
            count += pass.commands.size();
        return count;
    }
    void Clear() {
        vertices.clear();
        indices.clear();
        for (RenderPass& pass : passes)
            pass.commands.clear();
        passes.clear();
    }
};

}  // namespace Engine
