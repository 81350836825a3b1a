/*
 * Draws a prepared frame with OpenGL. `Render` uploads the frame's shared batch geometry, then for
 * each pass binds and clears the target and hands its commands to `Draw`, which picks a program
 * and geometry, sets the fixed state and fills the uniforms. Programs, mesh buffers and textures
 * are created on first use and cached: programs by shader name and keywords, the others by
 * instance id. A version number stored with each mesh or texture decides when it is sent again.
 * Everything here, construction and destruction included, needs the GL context to be current.
 */
#include "engine/render/gl/GLRenderBackend.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/render/FrameData.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GLShaderSources.h"

namespace Engine {

namespace {

// Attribute slots shared by the mesh and batch layouts; the shader sources must give their inputs
// the same locations.
constexpr GLuint kPosition = 0;
constexpr GLuint kNormal = 1;
constexpr GLuint kUV = 2;
constexpr GLuint kUV2 = 3;
constexpr GLuint kColor = 4;
constexpr int kMeshFloats = 14;  // position 3, normal 3, uv 2, uv2 2, colour 4

// Runs during static initialisation, which works because the name table is built on its first use.
const int kMainTexId = Shader::PropertyToID("_MainTex");

// Returns 0 on failure, after logging and deleting the shader object. The label carries the
// keywords, so the log tells which variant failed.
GLuint Compile(GLenum stage, const std::string& source, const std::string& label) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetShaderInfoLog(shader, sizeof(info), nullptr, info);
        Log::Error("GL: shader '" + label + "' does not compile: " + info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// The sign of the upper 3x3 determinant tells whether the matrix turns the winding round. Scale
// (-1, 1, 1) gives -1 and counts as mirrored; (-1, -1, 1) gives +1, a mere half turn.
bool Mirrored(const Matrix4x4& m) {
    const float det = m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) -
                      m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
                      m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
    return det < 0.0f;
}

}  // namespace

GLRenderBackend::GLRenderBackend() {
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // OpenGL's default minifying filter expects mipmaps; with only level 0 present the texture
    // would be incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenVertexArrays(1, &batchVao_);
    glGenBuffers(1, &batchVbo_);
    glGenBuffers(1, &batchEbo_);
    // The vertex array must be bound first, as it records the element buffer and, with each
    // attribute pointer, the vertex buffer bound at that moment.
    glBindVertexArray(batchVao_);
    glBindBuffer(GL_ARRAY_BUFFER, batchVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchEbo_);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                          reinterpret_cast<void*>(offsetof(BatchVertex, position)));
    glEnableVertexAttribArray(kUV);
    glVertexAttribPointer(kUV, 2, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                          reinterpret_cast<void*>(offsetof(BatchVertex, uv)));
    glEnableVertexAttribArray(kColor);
    // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(BatchVertex),
                          reinterpret_cast<void*>(offsetof(BatchVertex, color)));
    // Unbinding keeps later element buffer binds from changing this vertex array.
    glBindVertexArray(0);
    glFrontFace(GL_CW);
}

GLRenderBackend::~GLRenderBackend() {
    // Entries that failed hold program 0, which OpenGL ignores on deletion.
    for (auto& [key, program] : programs_)
        glDeleteProgram(program.id);
    for (auto& [id, buffers] : meshes_) {
        glDeleteVertexArrays(1, &buffers.vao);
        glDeleteBuffers(1, &buffers.vbo);
        glDeleteBuffers(1, &buffers.ebo);
    }
    for (auto& [id, object] : textures_) {
        glDeleteTextures(1, &object.texture);
        // Only textures used as render targets own a framebuffer, and of those only some a depth
        // buffer.
        if (object.framebuffer)
            glDeleteFramebuffers(1, &object.framebuffer);
        if (object.depth)
            glDeleteRenderbuffers(1, &object.depth);
    }
    glDeleteTextures(1, &white_);
    glDeleteVertexArrays(1, &batchVao_);
    glDeleteBuffers(1, &batchVbo_);
    glDeleteBuffers(1, &batchEbo_);
}

// Finds or builds the program for a shader and the material's keywords; null means that this
// combination cannot be drawn. A new program is left in use on return.
GLRenderBackend::Program* GLRenderBackend::ProgramFor(const Shader& shader, const Material* material) {
    const std::string& shaderName = shader.description().name;
    // The key starts with the built-in's name, not the asset's, so all assets standing for one
    // built-in share programs. Shader S with keywords A and B gives "S|A|B".
    std::string key = shaderName;
    std::string defines;
    if (material) {
        for (const std::string& keyword : material->keywords()) {
            // Keywords the shader does not know would compile the same code again under another
            // key.
            if (!shader.SupportsKeyword(keyword))
                continue;
            key += '|' + keyword;
            defines += "#define " + keyword + " 1\n";
        }
    }
    // The entry is made before compiling, so a failure is remembered too: it is logged once and
    // later draws return null without trying again.
    auto [it, inserted] = programs_.try_emplace(key);
    Program& program = it->second;
    if (!inserted)
        return program.failed ? nullptr : &program;

    const GLShaderSource* source = FindGLShaderSource(shaderName);
    if (!source) {
        Log::Error("GL: no code for shader '" + shaderName + "'");
        program.failed = true;
        return nullptr;
    }
    // GLSL wants #version ahead of everything else, so the defines follow it and the source comes
    // last.
    const std::string prefix = "#version 330 core\n" + defines;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, prefix + source->vertex, key);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, prefix + source->fragment, key);
    // One stage may have compiled while the other failed, so each is deleted only if it exists.
    if (!vertex || !fragment) {
        if (vertex)
            glDeleteShader(vertex);
        if (fragment)
            glDeleteShader(fragment);
        program.failed = true;
        return nullptr;
    }
    program.id = glCreateProgram();
    glAttachShader(program.id, vertex);
    glAttachShader(program.id, fragment);
    glLinkProgram(program.id);
    // Attached shaders are only marked here; OpenGL frees them together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetProgramInfoLog(program.id, sizeof(info), nullptr, info);
        Log::Error("GL: shader '" + key + "' does not link: " + info);
        glDeleteProgram(program.id);
        program.id = 0;
        program.failed = true;
        return nullptr;
    }

    // `glUniform1i` below writes to the program in use, so this one must be bound before the
    // samplers get their units.
    glUseProgram(program.id);
    GLint count = 0;
    // Only uniforms the linked code really uses are listed, so each variant has its own set.
    glGetProgramiv(program.id, GL_ACTIVE_UNIFORMS, &count);
    GLint nextUnit = 0;
    for (GLint i = 0; i < count; ++i) {
        char name[256] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program.id, static_cast<GLuint>(i), sizeof(name), nullptr, &size, &type, name);
        const GLint location = glGetUniformLocation(program.id, name);
        const std::string_view text(name);
        if (text == "u_Model") {
            program.model = location;
        } else if (text == "u_View") {
            program.view = location;
        } else if (text == "u_Projection") {
            program.projection = location;
        } else if (text == "u_Light") {
            program.light = location;
        } else if (text == "u_LightColor") {
            program.lightColor = location;
        } else if (text.ends_with("_TexelSize")) {
            // "_MainTex_TexelSize" loses its last 10 characters and is stored under the id of
            // "_MainTex": its value comes from that texture's size, not from a property of its
            // own.
            const auto base = text.substr(0, text.size() - std::string_view("_TexelSize").size());
            program.uniforms.push_back({location, type, Shader::PropertyToID(base), true, -1});
        } else {
            Uniform uniform{location, type, Shader::PropertyToID(text), false, -1};
            if (type == GL_SAMPLER_2D) {
                // Samplers take units 0, 1, 2 in listing order. The unit is program state, so
                // setting it once is enough; drawing only binds textures to it.
                uniform.unit = nextUnit++;
                glUniform1i(location, uniform.unit);
            }
            program.uniforms.push_back(uniform);
        }
    }
    return &program;
}

// Returns the mesh's buffers, uploading again when its version has changed, or null if its indices
// do not fit its vertices. The stored version covers invalid meshes too, so the error is logged
// once per version.
GLRenderBackend::MeshBuffers* GLRenderBackend::BuffersFor(const Mesh& mesh) {
    MeshBuffers& buffers = meshes_[mesh.GetInstanceID()];
    if (buffers.vao && buffers.version == mesh.version())
        return buffers.valid ? &buffers : nullptr;
    if (!buffers.vao) {
        glGenVertexArrays(1, &buffers.vao);
        glGenBuffers(1, &buffers.vbo);
        glGenBuffers(1, &buffers.ebo);
        glBindVertexArray(buffers.vao);
        glBindBuffer(GL_ARRAY_BUFFER, buffers.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.ebo);
        const auto stride = static_cast<GLsizei>(kMeshFloats * sizeof(float));
        const GLuint locations[] = {kPosition, kNormal, kUV, kUV2, kColor};
        const GLint sizes[] = {3, 3, 2, 2, 4};
        // The offset counts floats: the attributes start at 0, 3, 6, 8 and 10, or bytes 0, 12, 24,
        // 32 and 40, with 56 bytes from one vertex to the next.
        size_t offset = 0;
        for (int i = 0; i < 5; ++i) {
            glEnableVertexAttribArray(locations[i]);
            glVertexAttribPointer(locations[i], sizes[i], GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offset * sizeof(float)));
            offset += static_cast<size_t>(sizes[i]);
        }
    } else {
        glBindVertexArray(buffers.vao);
        // A vertex array remembers its element buffer but not the GL_ARRAY_BUFFER binding, so this
        // one is bound again for the upload.
        glBindBuffer(GL_ARRAY_BUFFER, buffers.vbo);
    }
    buffers.version = mesh.version();

    const size_t count = mesh.vertices().size();
    // An optional channel counts only if it has one entry per vertex. Otherwise normals and
    // coordinates are zero and colours white, which leaves a tint unchanged.
    const bool hasNormals = mesh.normals().size() == count;
    const bool hasUV = mesh.uv().size() == count;
    const bool hasUV2 = mesh.uv2().size() == count;
    const bool hasColors = mesh.colors().size() == count;
    std::vector<float> data(count * kMeshFloats);
    for (size_t i = 0; i < count; ++i) {
        float* v = &data[i * kMeshFloats];
        const Vector3& p = mesh.vertices()[i];
        const Vector3 n = hasNormals ? mesh.normals()[i] : Vector3::zero();
        const Vector2 uv = hasUV ? mesh.uv()[i] : Vector2::zero();
        const Vector2 uv2 = hasUV2 ? mesh.uv2()[i] : Vector2::zero();
        const Color c = hasColors ? mesh.colors()[i] : Color::white();
        const float values[kMeshFloats] = {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, uv2.x, uv2.y, c.r, c.g, c.b, c.a};
        std::copy(values, values + kMeshFloats, v);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);

    std::vector<uint32_t> indices;
    buffers.subMeshes.clear();
    buffers.valid = true;
    // All submeshes share one index buffer and are kept as (first, count) pairs: submeshes of 6
    // and 3 indices become (0, 6) and (6, 3).
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const std::vector<int>& triangles = mesh.GetTriangles(s);
        buffers.subMeshes.emplace_back(static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(triangles.size()));
        for (int index : triangles) {
            // Positions may have been replaced by fewer since the triangles were set.
            if (index < 0 || static_cast<size_t>(index) >= count)
                buffers.valid = false;
            indices.push_back(static_cast<uint32_t>(index));
        }
    }
    // Goes to this mesh's element buffer through the vertex array bound above, so the unbind has
    // to come after.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    if (!buffers.valid)
        Log::Error("GL: mesh '" + mesh.name() + "' has triangles outside its vertices; not drawn");
    return buffers.valid ? &buffers : nullptr;
}

// Sends pixels only for a Texture2D; for a render texture it just sets filter and wrap. It leaves
// the texture bound on the active unit.
void GLRenderBackend::UploadTexture(const Texture& texture, TextureObject& object) {
    glBindTexture(GL_TEXTURE_2D, object.texture);
    if (const auto* image = dynamic_cast<const Texture2D*>(&texture)) {
        if (image->width() > maxTextureSize_ || image->height() > maxTextureSize_) {
            // OpenGL refuses it; the texture samples as black until it fits.
            if (object.version == 0)
                Log::Error("GL: texture '" + image->name() + "' of " + std::to_string(image->width()) + "x" +
                           std::to_string(image->height()) + " is larger than this device's " +
                           std::to_string(maxTextureSize_) + "; not uploaded");
        } else if (image->width() > 0 && image->height() > 0) {
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width(), image->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         image->GetPixels32().data());
        }
    }
    // Neither filter uses mipmaps, since only level 0 is ever filled.
    const GLint filter = texture.filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = texture.wrapMode() == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Recorded even when the image was too large, so it is not tried again until the texture
    // changes. Textures start at version 1, which leaves 0 to mean never uploaded.
    object.version = texture.version();
}

// Returns the GL objects behind a render texture, building them on first use and again when its
// size changes. A new version at the same size only refreshes the sampling settings, so the drawn
// contents stay.
GLRenderBackend::TextureObject* GLRenderBackend::RenderTargetFor(const RenderTexture& target) {
    TextureObject& object = textures_[target.GetInstanceID()];
    if (object.framebuffer && object.width == target.width() && object.height == target.height()) {
        if (object.version != target.version())
            UploadTexture(target, object);
        return &object;
    }
    // On a size change the existing names are kept and only their storage is replaced.
    if (!object.texture)
        glGenTextures(1, &object.texture);
    if (!object.framebuffer)
        glGenFramebuffers(1, &object.framebuffer);
    object.width = target.width();
    object.height = target.height();
    glBindTexture(GL_TEXTURE_2D, object.texture);
    // A null pointer reserves storage without filling it; the contents are undefined until a pass
    // clears or draws.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, object.width, object.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    UploadTexture(target, object);
    glBindFramebuffer(GL_FRAMEBUFFER, object.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, object.texture, 0);
    if (target.depth() > 0) {
        if (!object.depth)
            glGenRenderbuffers(1, &object.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, object.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, object.width, object.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, object.depth);
    }
    // An incomplete framebuffer is logged, but the object is still returned, so callers get no
    // null from here.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("GL: render texture '" + target.name() + "' cannot be drawn into");
    }
    return &object;
}

GLuint GLRenderBackend::TextureFor(const Texture* texture, const RenderPass& pass) {
    // Sampling the texture being drawn into is undefined in OpenGL, so a pass reads white in place
    // of its own target.
    if (!texture || texture == pass.target)
        return white_;
    if (const auto* target = dynamic_cast<const RenderTexture*>(texture)) {
        TextureObject* object = RenderTargetFor(*target);
        return object ? object->texture : white_;
    }
    TextureObject& object = textures_[texture->GetInstanceID()];
    if (!object.texture)
        glGenTextures(1, &object.texture);
    // A fresh entry has version 0 and so always uploads here.
    if (object.version != texture->version())
        UploadTexture(*texture, object);
    return object.texture;
}

// The most specific source wins: the command's own properties, then the material, the globals and
// the shader's defaults. A colour set on both renderer and material therefore comes from the
// renderer.
const PropertyValue* GLRenderBackend::Lookup(int propertyId, const DrawCommand& command) const {
    if (command.properties) {
        if (const PropertyValue* value = command.properties->Find(propertyId))
            return value;
    }
    if (command.material) {
        if (const PropertyValue* value = command.material->properties().Find(propertyId))
            return value;
    }
    if (const PropertyValue* value = Shader::globals().Find(propertyId))
        return value;
    if (const PropertyValue* value = command.shader->defaults().Find(propertyId))
        return value;
    // The command may draw with another shader than the material's; the defaults of the material's
    // own shader then still answer for properties the drawing shader does not list.
    return command.material ? command.material->shader()->defaults().Find(propertyId) : nullptr;
}

// Expects `program` to be in use already, as every `glUniform` call writes to the current program.
void GLRenderBackend::ApplyUniforms(Program& program, const FrameData& frame, const RenderPass& pass,
                                    const DrawCommand& command) {
    // GL_FALSE passes the matrices as they lie in memory, which OpenGL reads column by column.
    glUniformMatrix4fv(program.model, 1, GL_FALSE, command.model.data());
    glUniformMatrix4fv(program.view, 1, GL_FALSE, pass.view.data());
    glUniformMatrix4fv(program.projection, 1, GL_FALSE, pass.projection.data());
    // Skipped for programs that do not use the light. Without a light in the frame the fourth
    // component, the intensity, is 0.
    if (program.light >= 0) {
        const FrameLight& light = frame.light;
        glUniform4f(program.light, light.direction.x, light.direction.y, light.direction.z,
                    light.present ? light.intensity : 0.0f);
        glUniform4f(program.lightColor, light.color.r, light.color.g, light.color.b, light.color.a);
    }
    for (const Uniform& uniform : program.uniforms) {
        const Texture* texture = nullptr;
        // A texel-size uniform is a vector in the shader, yet it too has to find its texture
        // first.
        const bool isTexture = uniform.type == GL_SAMPLER_2D || uniform.texelSize;
        const PropertyValue* value = nullptr;
        if (isTexture) {
            // The command's texture, such as a sprite's, goes ahead of any "_MainTex" set
            // elsewhere, and its texel size follows it.
            if (uniform.propertyId == kMainTexId && command.mainTexture) {
                texture = command.mainTexture;
            } else {
                value = Lookup(uniform.propertyId, command);
                texture = value && value->type == PropertyType::Texture ? value->texture.Get() : nullptr;
            }
        } else {
            value = Lookup(uniform.propertyId, command);
        }
        if (uniform.texelSize) {
            const float w = texture && texture->width() > 0 ? static_cast<float>(texture->width()) : 1.0f;
            const float h = texture && texture->height() > 0 ? static_cast<float>(texture->height()) : 1.0f;
            glUniform4f(uniform.location, 1.0f / w, 1.0f / h, w, h);
            continue;
        }
        switch (uniform.type) {
            case GL_SAMPLER_2D:
                // The unit is chosen before `TextureFor` runs, because an upload in there binds on
                // the active unit; the bind that follows then settles what the unit holds.
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(uniform.unit));
                glBindTexture(GL_TEXTURE_2D, TextureFor(texture, pass));
                break;
            case GL_FLOAT:
                // A property found nowhere reads as zero.
                glUniform1f(uniform.location, value ? value->value.x : 0.0f);
                break;
            case GL_FLOAT_VEC4: {
                const Vector4 v = value ? value->value : Vector4::zero();
                glUniform4f(uniform.location, v.x, v.y, v.z, v.w);
                break;
            }
            default:
                break;
        }
    }
    // Later uploads bind on the active unit, so it goes back to 0.
    glActiveTexture(GL_TEXTURE0);
}

// Draws one command, or nothing if its program, mesh or index range is not usable. Each state it
// depends on is set either way, on or off, so nothing carries over from the command before.
void GLRenderBackend::Draw(const FrameData& frame, const RenderPass& pass, const DrawCommand& command) {
    if (!command.shader)
        return;
    Program* program = ProgramFor(*command.shader, command.material);
    if (!program)
        return;

    // Without a mesh, the command's range points into the frame's batch buffers; a mesh brings its
    // own vertex array and takes the range from the submesh.
    GLuint vao = batchVao_;
    uint32_t first = command.firstIndex;
    uint32_t count = command.indexCount;
    if (command.mesh) {
        MeshBuffers* buffers = BuffersFor(*command.mesh);
        if (!buffers || command.subMesh < 0 || static_cast<size_t>(command.subMesh) >= buffers->subMeshes.size()) {
            return;
        }
        vao = buffers->vao;
        first = buffers->subMeshes[static_cast<size_t>(command.subMesh)].first;
        count = buffers->subMeshes[static_cast<size_t>(command.subMesh)].second;
    }
    if (count == 0)
        return;

    const Shader& shader = *command.shader;
    switch (shader.blend()) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 *
            // 0.5 = 0.75, where the colour factors would give 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
    }
    if (shader.zTest()) {
        glEnable(GL_DEPTH_TEST);
        // Equal depth passes, so the same surface can be drawn again over itself.
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // With the depth test off OpenGL writes no depth either, whatever this mask says.
    glDepthMask(shader.zWrite() ? GL_TRUE : GL_FALSE);
    if (shader.cull() == CullMode::Back) {
        glEnable(GL_CULL_FACE);
        // A mirroring model matrix turns clockwise triangles anticlockwise; without the switch,
        // culling would remove the visible side.
        glFrontFace(Mirrored(command.model) ? GL_CCW : GL_CW);
    } else {
        glDisable(GL_CULL_FACE);
    }
    // The rectangle is cut to whole pixels, 10.7 becoming 10, and negative sizes are raised to 0
    // because `glScissor` rejects them.
    if (command.clipped) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(command.clipRect.x), static_cast<GLint>(command.clipRect.y),
                  static_cast<GLsizei>(std::max(0.0f, command.clipRect.width)),
                  static_cast<GLsizei>(std::max(0.0f, command.clipRect.height)));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }

    glUseProgram(program->id);
    ApplyUniforms(*program, frame, pass, command);
    glBindVertexArray(vao);
    // These arrays are not enabled in the batch layout, so the shader reads the constant values
    // set here for every vertex.
    if (!command.mesh) {
        // Batch geometry has no normals or second uv channel.
        glVertexAttrib3f(kNormal, 0.0f, 0.0f, 0.0f);
        glVertexAttrib2f(kUV2, 0.0f, 0.0f);
    }
    // With an element buffer bound, the last argument is a byte offset: a first index of 6 means
    // byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t)));
}

// Uploads the batch once, ahead of the passes, because batch commands of every pass index into the
// same buffers.
void GLRenderBackend::Render(const FrameData& frame) {
    // Kept for `ReadPixels`, which uses them when asked for the screen.
    screenWidth_ = frame.screenWidth;
    screenHeight_ = frame.screenHeight;
    // Binding the vertex array also brings in the batch's element buffer, the target of the second
    // upload.
    glBindVertexArray(batchVao_);
    glBindBuffer(GL_ARRAY_BUFFER, batchVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.vertices.size() * sizeof(BatchVertex)),
                 frame.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.indices.size() * sizeof(uint32_t)),
                 frame.indices.data(), GL_STREAM_DRAW);
    glBindVertexArray(0);

    for (const RenderPass& pass : frame.passes) {
        // Framebuffer 0 is the screen.
        GLuint framebuffer = 0;
        if (pass.target) {
            TextureObject* object = RenderTargetFor(*pass.target);
            framebuffer = object->framebuffer;
        }
        // Has to follow `RenderTargetFor`, which may bind a framebuffer while building the target.
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, pass.width, pass.height);
        // The scissor limits `glClear` as well, so one left over from the last command would clear
        // only part of the target.
        glDisable(GL_SCISSOR_TEST);
        GLbitfield clear = 0;
        if (pass.clearColor) {
            glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
            clear |= GL_COLOR_BUFFER_BIT;
        }
        if (pass.clearDepth) {
            // `glClear` obeys the depth mask, and a shader without depth writes may have turned it
            // off.
            glDepthMask(GL_TRUE);
            clear |= GL_DEPTH_BUFFER_BIT;
        }
        if (clear)
            glClear(clear);
        for (const DrawCommand& command : pass.commands)
            Draw(frame, pass, command);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
}

// Copies a target's pixels, or the screen's, bottom row first as in Texture2D. The result is empty
// for a target that has no framebuffer yet or before a first frame has set the screen size.
std::vector<Color32> GLRenderBackend::ReadPixels(const RenderTexture* target) {
    GLuint framebuffer = 0;
    int width = screenWidth_;
    int height = screenHeight_;
    if (target) {
        // Uses `find`, so that asking about an unknown target does not create an entry for it.
        auto it = textures_.find(target->GetInstanceID());
        if (it == textures_.end() || !it->second.framebuffer)
            return {};
        framebuffer = it->second.framebuffer;
        // Takes the size the GL storage was made with, which may differ from the target's present
        // one until it is next drawn or sampled.
        width = it->second.width;
        height = it->second.height;
    }
    if (width <= 0 || height <= 0)
        return {};
    std::vector<Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return pixels;
}

// Unknown ids are ignored, since a mesh that was never drawn has no buffers here.
void GLRenderBackend::ReleaseMesh(int instanceId) {
    auto it = meshes_.find(instanceId);
    if (it == meshes_.end())
        return;
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vbo);
    glDeleteBuffers(1, &it->second.ebo);
    meshes_.erase(it);
}

void GLRenderBackend::ReleaseTexture(int instanceId) {
    auto it = textures_.find(instanceId);
    if (it == textures_.end())
        return;
    // Render targets share this table with plain textures, so a framebuffer and depth buffer are
    // freed along with the image where they exist.
    glDeleteTextures(1, &it->second.texture);
    if (it->second.framebuffer)
        glDeleteFramebuffers(1, &it->second.framebuffer);
    if (it->second.depth)
        glDeleteRenderbuffers(1, &it->second.depth);
    textures_.erase(it);
}

}  // namespace Engine
