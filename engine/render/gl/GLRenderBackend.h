/*
 * Declares the OpenGL backend: a frame enters through Render, and shaders, meshes and textures get
 * GL counterparts held in maps. The private functions ending in For take an engine object and give
 * back its GL side, while Draw and ApplyUniforms work on one command of a pass. Mesh and texture
 * entries are keyed by int, the type the Release functions take.
 */
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/RenderBackend.h"

namespace Engine {

class Material;
class Mesh;
class Shader;
class Texture;
struct DrawCommand;
struct PropertyValue;
struct RenderPass;

// Draws frames with OpenGL 3.3 core. Needs the same GL context to be current for its whole life.
class GLRenderBackend final : public RenderBackend {
public:
    GLRenderBackend();
    ~GLRenderBackend() override;
    GLRenderBackend(const GLRenderBackend&) = delete;
    GLRenderBackend& operator=(const GLRenderBackend&) = delete;

    void Render(const FrameData& frame) override;
    std::vector<Color32> ReadPixels(const RenderTexture* target) override;
    void ReleaseMesh(int instanceId) override;
    void ReleaseTexture(int instanceId) override;

private:
    struct Uniform {
        GLint location;
        GLenum type;
        int propertyId;
        bool texelSize;  // X_TexelSize of the texture property X
        GLint unit;      // samplers: texture unit
    };
    struct Program {
        GLuint id = 0;
        bool failed = false;
        // GL reports -1 for a uniform the linked program lacks, and glUniform calls ignore that
        // location, so a shader without lighting can leave light and lightColor at -1.
        GLint model = -1;
        GLint view = -1;
        GLint projection = -1;
        GLint light = -1;
        GLint lightColor = -1;
        std::vector<Uniform> uniforms;
    };
    struct MeshBuffers {
        GLuint vao = 0;
        GLuint vbo = 0;
        GLuint ebo = 0;
        uint32_t version = 0;
        bool valid = false;
        // Counted in indices, whereas glDrawElements takes its start as a byte offset, so the
        // first value must be scaled by the index size.
        std::vector<std::pair<uint32_t, uint32_t>> subMeshes;  // first index, index count
    };
    struct TextureObject {
        GLuint texture = 0;
        // Zero names the default framebuffer in GL, so it cannot stand for an offscreen target.
        GLuint framebuffer = 0;
        GLuint depth = 0;
        uint32_t version = 0;
        int width = 0;
        int height = 0;
    };

    Program* ProgramFor(const Shader& shader, const Material* material);
    MeshBuffers* BuffersFor(const Mesh& mesh);
    GLuint TextureFor(const Texture* texture, const RenderPass& pass);
    TextureObject* RenderTargetFor(const RenderTexture& target);
    void UploadTexture(const Texture& texture, TextureObject& object);
    void Draw(const FrameData& frame, const RenderPass& pass, const DrawCommand& command);
    void ApplyUniforms(Program& program, const FrameData& frame, const RenderPass& pass, const DrawCommand& command);
    const PropertyValue* Lookup(int propertyId, const DrawCommand& command) const;

    // An unordered_map keeps its elements in place when it rehashes, so a pointer to an entry
    // survives later insertions and lasts until that entry is erased.
    std::unordered_map<std::string, Program> programs_;
    std::unordered_map<int, MeshBuffers> meshes_;
    std::unordered_map<int, TextureObject> textures_;
    GLuint white_ = 0;
    GLint maxTextureSize_ = 0;
    GLuint batchVao_ = 0;
    GLuint batchVbo_ = 0;
    GLuint batchEbo_ = 0;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
};

}  // namespace Engine
