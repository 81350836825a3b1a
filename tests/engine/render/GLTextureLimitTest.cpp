/*
 * Draws a textured cube through a real OpenGL context and checks that an oversized texture costs
 * one log entry and nothing more.
 */
#include <epoxy/gl.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/render/BuiltinShaders.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/OffscreenGL.h"

namespace Engine::Testing {
namespace {

// A texture wider than the device takes is refused once, logged, and drawing goes on.
TEST_F(RenderTest, OpenGLRefusesTexturesBeyondItsLargestSize) {
    OffscreenGL gl("limit", 64, 64);
    ASSERT_TRUE(gl.ok()) << "no OpenGL 3.3 context";
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    ASSERT_GT(largest, 0);
    // One texel past the reported limit in width only, so a device limit of 16384 gives a 16385x1
    // texture and the pixel data stays small.
    Texture2D wide(largest + 1, 1);
    wide.SetName("wide");
    Material material(BuiltinShader::Unlit);
    material.SetTexture("_MainTex", &wide);
    MakeCamera();
    MakeCube({0, 0, 0}, &material);
    LogCapture log;
    // Three frames use the same material, so an error count of 1 shows that the refusal is
    // remembered and not repeated every frame.
    StepFrames(3);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("GL: texture 'wide' of " + std::to_string(largest + 1) +
                             "x1 is larger than this device's " + std::to_string(largest) + "; not uploaded"));
}

}  // namespace
}  // namespace Engine::Testing
