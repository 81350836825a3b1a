/*
 * Checks the resources that rendering is built from (materials, shaders, meshes, textures and
 * sprites) on their own, without a scene, a fixture or a graphics context. Much of it concerns bad
 * input: a refused call must leave the resource as it was, and several refusals must also be
 * logged. Shader globals are shared by the whole process, so the test that sets one clears them
 * again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace Engine {
namespace {

TEST(MaterialTest, ValuesComeFromTheMaterialThenTheShaderDefaults) {
    Material character(BuiltinShader::Character);
    EXPECT_TRUE(character.HasProperty("_FillPhase"));
    // Nothing has been set yet, so these values come from the shader's defaults; after the setters
    // below, the material's own values win.
    EXPECT_FLOAT_EQ(character.GetFloat("_FillPhase"), 0.0f);
    EXPECT_EQ(character.GetColor("_FillColor"), Color::white());
    EXPECT_EQ(character.mainTexture(), Texture2D::whiteTexture());
    character.SetFloat("_FillPhase", 0.75f);
    character.SetColor("_FillColor", Color::red());
    EXPECT_FLOAT_EQ(character.GetFloat("_FillPhase"), 0.75f);
    EXPECT_EQ(character.GetColor("_FillColor"), Color::red());
    // Properties the shader does not know are kept when set and absent otherwise.
    EXPECT_FALSE(character.HasProperty("_Unknown"));
    character.SetFloat("_Unknown", 2.0f);
    EXPECT_TRUE(character.HasProperty("_Unknown"));
    EXPECT_FLOAT_EQ(character.GetFloat("_Unknown"), 2.0f);

    // The clone has its own values but shares the shader: setting 0 on the copy must leave 0.75 on
    // the original.
    auto copy = character.Clone();
    copy->SetFloat("_FillPhase", 0.0f);
    EXPECT_FLOAT_EQ(character.GetFloat("_FillPhase"), 0.75f);
    EXPECT_EQ(copy->shader(), character.shader());
}

TEST(MaterialTest, KeywordsAreASortedSet) {
    Material material(BuiltinShader::Character);
    material.EnableKeyword("_USE8NEIGHBOURHOOD_ON");
    material.EnableKeyword("_A");
    material.EnableKeyword("_USE8NEIGHBOURHOOD_ON");
    // "_A" was enabled second but sorts first, and enabling the other keyword twice leaves one
    // entry.
    EXPECT_EQ(material.keywords(), (std::vector<std::string>{"_A", "_USE8NEIGHBOURHOOD_ON"}));
    material.DisableKeyword("_USE8NEIGHBOURHOOD_ON");
    // Disabling a keyword that was never enabled changes nothing.
    material.DisableKeyword("_B");
    EXPECT_FALSE(material.IsKeywordEnabled("_USE8NEIGHBOURHOOD_ON"));
    EXPECT_EQ(material.keywords(), (std::vector<std::string>{"_A"}));
}

TEST(MaterialTest, UnknownShaderNameFallsBackToUnlitAndIsLogged) {
    // The capture has to exist before the material, because the error is logged by the
    // constructor.
    LogCapture log;
    Material material("No Such Shader");
    EXPECT_EQ(material.shader(), Shader::Find(BuiltinShader::Unlit));
    EXPECT_TRUE(log.Contains("No Such Shader", LogLevel::Error));
}

TEST(ShaderTest, BuiltinsCarryTheirTagsAndProperties) {
    struct Case {
        std::string_view shader;
        std::string_view renderType;
        std::vector<const char*> properties;
    };
    // Each row lists the properties that must have a default in that shader. An empty list, as for
    // Normals, leaves only the render type to check.
    const std::vector<Case> cases = {
        {BuiltinShader::Character, "Transparent", {"_FillPhase", "_FillColor", "_OutlineWidth", "_MainTex", "_Color"}},
        {BuiltinShader::VertexAnimation,
         "Opaque",
         {"_AnimTex", "_Magnitude", "_OffsetY1", "_OffsetY2", "_OffsetYLerp", "_Color", "_ColorStrength"}},
        {BuiltinShader::Wobble, "Opaque", {"_WobbleX", "_WobbleZ"}},
        {BuiltinShader::Normals, "Opaque", {}},
        {BuiltinShader::Unlit, "Opaque", {"_Color", "_MainTex"}},
        {BuiltinShader::UnlitTransparent, "Transparent", {"_Color", "_MainTex"}},
        {BuiltinShader::Sprite, "Transparent", {"_Color", "_MainTex"}},
        {BuiltinShader::UI, "Transparent", {"_Color", "_MainTex"}},
        {BuiltinShader::UIGrayscale, "Transparent", {"_Color", "_MainTex"}},
    };
    for (const Case& c : cases) {
        const Shader* shader = Shader::Find(c.shader);
        ASSERT_NE(shader, nullptr) << c.shader;
        EXPECT_EQ(shader->GetTag("RenderType"), c.renderType) << c.shader;
        for (const char* property : c.properties) {
            EXPECT_TRUE(shader->defaults().Has(Shader::PropertyToID(property))) << c.shader << " " << property;
        }
    }
    EXPECT_TRUE(Shader::Find(BuiltinShader::Character)->SupportsKeyword("_USE8NEIGHBOURHOOD_ON"));
    // A plain lookup of an unknown name gives null; the fall back to Unlit belongs to the Material
    // constructor.
    EXPECT_EQ(Shader::Find("Missing"), nullptr);
}

TEST(ShaderTest, GlobalTexturesReadAsNoneOnceTheTextureIsGone) {
    auto texture = std::make_unique<Texture2D>(2, 2);
    Shader::SetGlobalTexture("_CameraNormalsTexture", texture.get());
    EXPECT_EQ(Shader::GetGlobalTexture("_CameraNormalsTexture"), texture.get());
    // The global does not keep the texture alive. Once its owner destroys it, the lookup must give
    // null and not the old address.
    texture.reset();
    EXPECT_EQ(Shader::GetGlobalTexture("_CameraNormalsTexture"), nullptr);
    Shader::ClearGlobals();
}

// Every triangle of a primitive runs clockwise seen from outside: its face normal points the way its vertex
// normals do.
TEST(MeshTest, PrimitivesWindClockwiseFromOutside) {
    for (PrimitiveType type : {PrimitiveType::Quad, PrimitiveType::Cube, PrimitiveType::Sphere}) {
        const Mesh& mesh = *Mesh::Primitive(type);
        const std::vector<int> triangles = mesh.triangles();
        ASSERT_FALSE(triangles.empty());
        for (size_t i = 0; i < triangles.size(); i += 3) {
            const Vector3& a = mesh.vertices()[static_cast<size_t>(triangles[i])];
            const Vector3& b = mesh.vertices()[static_cast<size_t>(triangles[i + 1])];
            const Vector3& c = mesh.vertices()[static_cast<size_t>(triangles[i + 2])];
            // For a triangle that runs clockwise seen from outside, this cross product points
            // outwards in the engine's left-handed space, so its dot product with the outward
            // vertex normal is positive.
            const Vector3 face = Vector3::Cross(b - a, c - a);
            // Triangles that collapse at a pole have almost no area, so the direction of their
            // cross product means nothing. Its length is twice the area, so the limit skips
            // triangles where that is below 1e-6.
            if (face.sqrMagnitude() < 1e-12f)
                continue;  // the sphere's poles
            const Vector3 normal = mesh.normals()[static_cast<size_t>(triangles[i])];
            ASSERT_GT(Vector3::Dot(face, normal), 0.0f) << mesh.name() << " triangle " << i / 3;
        }
    }
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Cube)->bounds().size(), Vector3::one());
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Sphere)->bounds().size(), Vector3::one());
}

TEST(MeshTest, BadTriangleListsAreRefused) {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    ASSERT_TRUE(mesh.SetTriangles({0, 1, 2}));
    LogCapture log;
    // One list for each rule: a length that is not a multiple of three, index 3 with only vertices
    // 0 to 2, and a negative index. The call after the loop adds a sub-mesh index beyond the only
    // one, which makes four errors.
    const std::vector<std::vector<int>> bad = {{0, 1}, {0, 1, 3}, {0, -1, 2}};
    for (const auto& triangles : bad)
        EXPECT_FALSE(mesh.SetTriangles(triangles));
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 2}, 1));
    EXPECT_EQ(log.Count(LogLevel::Error), 4u);
    // The list set at the start is still there, so a refused call replaces nothing.
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2}));
    // A channel of the wrong length is refused too.
    mesh.SetNormals({Vector3::up()});
    // One normal for three vertices does not fit, so the mesh still has none.
    EXPECT_TRUE(mesh.normals().empty());
}

TEST(MeshTest, ViewConeStyleRebuildKeepsBoundsAndNormals) {
    Mesh mesh;
    for (int round = 0; round < 2; ++round) {
        // The second round is smaller, so bounds that only ever grew would keep the 5 of the first
        // round and fail the check for 2.
        const float reach = round == 0 ? 5.0f : 2.0f;
        mesh.Clear();
        mesh.SetVertices({{0, 0, 0}, {-reach, 0, reach}, {0, 0, reach}, {reach, 0, reach}});
        mesh.SetTriangles({0, 1, 2, 0, 2, 3});
        mesh.SetUV({{0, 0}, {0, 1}, {0, 1}, {0, 1}});
        // For the first triangle with reach 5, the cross product of (-5, 0, 5) and (0, 0, 5) is
        // (0, 25, 0), so the flat fan must get normals pointing straight up.
        mesh.RecalculateNormals();
        EXPECT_EQ(mesh.bounds().max(), Vector3(reach, 0, reach));
        EXPECT_EQ(mesh.bounds().min(), Vector3(-reach, 0, 0));
        for (const Vector3& normal : mesh.normals())
            EXPECT_EQ(normal, Vector3::up());
    }
}

TEST(TextureTest, PngRoundTripKeepsPixelsAndOrientation) {
    // Width and height differ and the marked pixels are not symmetric, so a swapped axis or a
    // mirrored row would show up.
    Texture2D texture(3, 2);
    texture.SetPixel(0, 0, Color::red());   // bottom-left
    texture.SetPixel(2, 1, Color::blue());  // top-right
    texture.SetPixel(1, 1, {0, 1, 0, 0.5f});
    const std::vector<uint8_t> png = texture.EncodeToPNG();
    ASSERT_FALSE(png.empty());
    Texture2D loaded;
    ASSERT_TRUE(loaded.LoadImage(png));
    EXPECT_EQ(loaded.width(), 3);
    EXPECT_EQ(loaded.height(), 2);
    // Compared as 8-bit colours, since a PNG cannot hold the exact alpha of 0.5.
    EXPECT_EQ(loaded.GetPixels32(), texture.GetPixels32());
}

TEST(TextureTest, DamagedImageLeavesTheTextureAsItWas) {
    Texture2D texture(1, 1);
    texture.SetPixel(0, 0, Color::green());
    const uint32_t version = texture.version();
    std::vector<uint8_t> png = texture.EncodeToPNG();
    // Half of the file still has a valid PNG signature, so the decoder starts and fails partway;
    // the four letters after it are no image at all.
    png.resize(png.size() / 2);
    EXPECT_FALSE(texture.LoadImage(png));
    EXPECT_FALSE(texture.LoadImage(std::vector<uint8_t>{'n', 'o', 'p', 'e'}));
    EXPECT_EQ(texture.width(), 1);
    EXPECT_EQ(texture.GetPixel(0, 0), Color::green());
    // An unchanged version tells users of the texture that there is nothing new to pick up.
    EXPECT_EQ(texture.version(), version);
    LogCapture log;
    // Two pixels for a 1x1 texture: the count has to match the size exactly.
    EXPECT_FALSE(texture.SetPixels32(std::vector<Color32>(2)));
    EXPECT_TRUE(log.Contains("SetPixels32", LogLevel::Error));
}

TEST(SpriteTest, RectDefaultsToTheWholeTexture) {
    Texture2D texture(64, 32);
    auto whole = Sprite::Create(&texture);
    EXPECT_EQ(whole->rect(), Rect(0, 0, 64, 32));
    // 64x32 pixels at the default of 100 pixels per unit give 0.64x0.32 units.
    EXPECT_EQ(whole->worldSize(), Vector2(0.64f, 0.32f));
    auto part = Sprite::Create(&texture, {16, 8, 32, 16}, {0, 1}, 16, {2, 2, 2, 2});
    // The rectangle is divided by the texture size: 16/64 and 8/32 give the corner 0.25, 0.25, and
    // 32/64 and 16/32 the size 0.5, 0.5. At 16 pixels per unit the same 32x16 pixels measure 2x1
    // units.
    EXPECT_EQ(part->uvRect(), Rect(0.25f, 0.25f, 0.5f, 0.5f));
    EXPECT_EQ(part->worldSize(), Vector2(2, 1));
    EXPECT_EQ(part->border().x, 2.0f);
}

}  // namespace
}  // namespace Engine
