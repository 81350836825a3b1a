/*
 * Checks what a frame holds after a step: which renderers are drawn, in what order, by which
 * camera, and with what shader, material and properties. The tests build a scene from fixture
 * helpers, call StepFrames, then read the passes, commands and vertices from Frame() without
 * needing pixels. Changes to the scene show up in the next stepped frame, so a step always stands
 * between a change and its check. Materials, textures and meshes are mostly locals that renderers
 * point to, so they have to outlive the steps that draw them.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderTexture.h"
#include "tests/engine/render/RenderFixture.h"

namespace Engine::Testing {
namespace {

using FrameTest = RenderTest;

// Keeps the order of the commands, so a comparison with an expected list checks the draw order as
// well as the set of renderers.
std::vector<const Renderer*> DrawnBy(const RenderPass& pass) {
    std::vector<const Renderer*> drawn;
    for (const DrawCommand& command : pass.commands)
        drawn.push_back(command.renderer);
    return drawn;
}

TEST_F(FrameTest, VisibilityFollowsViewMaskAndActivity) {
    Material material;
    Camera* camera = MakeCamera();
    MeshRenderer* cube = MakeCube({0, 0, 0}, &material);
    struct Case {
        const char* name;
        std::function<void()> change;
        bool visible;
    };
    // The changes build on one another: a case starts from whatever the earlier ones left behind.
    // Moving or removing a row changes what the later rows test.
    const std::vector<Case> cases = {
        {"in view", [] {}, true},
        {"beside the view",
         [&] {
             cube->transform().SetPosition({20, 0, 0});
         },
         false},
        {"behind the camera",
         [&] {
             cube->transform().SetPosition({0, 0, -20});
         },
         false},
        {"back in view",
         [&] {
             // Setting the whole position undoes both earlier moves, including the z of -20 that
             // put the cube behind the camera.
             cube->transform().SetPosition({4.9f, 0, 0});
         },
         true},
        {"layer outside the mask",
         [&] {
             cube->gameObject().SetLayer(5);
             // The mask has one bit per layer, so ~(1 << 5) shows every layer but 5. The cube
             // stays on layer 5, and the next case brings it back with a mask of that single bit.
             camera->SetCullingMask(~(1 << 5));
         },
         false},
        {"layer in the mask", [&] { camera->SetCullingMask(1 << 5); }, true},
        {"renderer disabled", [&] { cube->SetEnabled(false); }, false},
        {"renderer enabled", [&] { cube->SetEnabled(true); }, true},
        {"object inactive", [&] { cube->gameObject().SetActive(false); }, false},
        {"object active", [&] { cube->gameObject().SetActive(true); }, true},
        {"camera disabled", [&] { camera->SetEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        c.change();
        StepFrames(1);
        EXPECT_EQ(cube->isVisible(), c.visible) << c.name;
        // A disabled camera may leave the frame without any pass, so the list is checked before
        // its first entry is read. Visibility and draw count are compared separately, as the flag
        // and the commands could disagree.
        const size_t draws = Frame().passes.empty() ? 0 : Frame().passes[0].commands.size();
        EXPECT_EQ(draws, c.visible ? 1u : 0u) << c.name;
    }
}

TEST_F(FrameTest, PropertyBlockBelongsToItsRendererOnly) {
    Material material;
    material.SetColor(Color::white());
    MakeCamera();
    MeshRenderer* plain = MakeCube({-2, 0, 0}, &material, "Plain");
    MeshRenderer* tinted = MakeCube({2, 0, 0}, &material, "Tinted");
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::red());
    block.SetFloat("_FillPhase", 0.5f);
    tinted->SetPropertyBlock(block);
    block.Clear();  // the renderer keeps its own copy

    StepFrames(1);
    const RenderPass& pass = Frame().passes.at(0);
    ASSERT_EQ(pass.commands.size(), 2u);
    for (const DrawCommand& command : pass.commands) {
        // Renderers are told apart by pointer, so the test does not depend on which cube is drawn
        // first.
        if (command.renderer == plain) {
            EXPECT_EQ(command.properties, nullptr);
        } else {
            // A fatal check, because the next line reads through this pointer.
            ASSERT_NE(command.properties, nullptr);
            const PropertyValue* color = command.properties->Find(Shader::PropertyToID("_Color"));
            ASSERT_NE(color, nullptr);
            EXPECT_EQ(color->AsColor(), Color::red());
        }
    }
    // The tint must not leak into the shared material, or the plain cube would turn red too.
    EXPECT_EQ(material.color(), Color::white());
    MaterialPropertyBlock read;
    // Reading the block back shows that both values were stored, and that the float survived the
    // Clear of the caller's block.
    tinted->GetPropertyBlock(read);
    EXPECT_FLOAT_EQ(read.GetFloat("_FillPhase"), 0.5f);
    EXPECT_FALSE(plain->HasPropertyBlock());
}

TEST_F(FrameTest, SpritesShareDrawCallsByMaterialAndTexture) {
    MakeCamera();
    Texture2D a(4, 4);
    Texture2D b(4, 4);
    SpriteRenderer* first = MakeSprite({-3, 0, 0}, &a);
    MakeSprite({-1, 0, 0}, &a);
    SpriteRenderer* third = MakeSprite({1, 0, 0}, &a);
    SpriteRenderer* other = MakeSprite({3, 0, 0}, &b);
    first->SetSortingOrder(0);
    third->SetSortingOrder(0);
    // The sprite with the other texture gets a higher order, so it is drawn last and cannot split
    // the run of three that share a texture.
    other->SetSortingOrder(1);
    StepFrames(1);
    {
        // The reference is confined to this scope, so it is not read again after the next step has
        // built a new frame.
        const RenderPass& pass = Frame().passes.at(0);
        ASSERT_EQ(pass.commands.size(), 2u);
        EXPECT_EQ(pass.commands[0].mainTexture, &a);
        // Three quads of six indices, 18 in all, show that the sprites were merged into one
        // command and not merely drawn in a row.
        EXPECT_EQ(pass.commands[0].indexCount, 3u * 6u);
        EXPECT_EQ(pass.commands[1].mainTexture, &b);
    }
    // A sprite with a block of its own draws alone.
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::green());
    third->SetPropertyBlock(block);
    StepFrames(1);
    // The two sprites without a block still share a command; the one with the block and the one
    // with the other texture add one each, which makes 3.
    EXPECT_EQ(Frame().passes.at(0).commands.size(), 3u);
    EXPECT_EQ(Frame().drawCalls(), 3u);
}

TEST_F(FrameTest, SpriteQuadTakesPivotSizeFlipAndColour) {
    MakeCamera();
    Texture2D texture(8, 4);
    // 8 by 4 pixels at 4 pixels a unit give 2 by 1 units. The fixture's list owns the sprite,
    // while the renderer is handed a plain pointer to it.
    sprites_.push_back(Sprite::Create(&texture, {}, {0, 0}, 4.0f));
    GameObject* object = GameObject::Create("Sprite");
    object->transform().SetPosition({1, 1, 0});
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprites_.back().get());
    renderer->SetColor({1, 0, 0, 0.5f});
    renderer->SetFlipX(true);
    StepFrames(1);
    const FrameData& frame = Frame();
    ASSERT_EQ(frame.vertices.size(), 4u);
    // Pivot at the bottom-left corner, 2x1 units, mirrored about the object's origin.
    EXPECT_EQ(frame.vertices[0].position, Vector3(1, 1, 0));
    EXPECT_EQ(frame.vertices[0].uv, Vector2(0, 0));
    // Unflipped, this corner would be at x = 1 + 2 = 3; the flip takes it to 1 - 2 = -1. Its uv
    // stays (1, 1), so the picture is mirrored along with the quad.
    EXPECT_EQ(frame.vertices[3].position, Vector3(-1, 2, 0));
    EXPECT_EQ(frame.vertices[3].uv, Vector2(1, 1));
    // Half alpha is 127.5 of 255 and rounds up to 128.
    EXPECT_EQ(frame.vertices[0].color, Color32(255, 0, 0, 128));
    const Bounds bounds = renderer->bounds();
    // The bounds follow the flip and reach left from the origin, from -1 to 1. Bounds of the
    // unflipped quad would cull the sprite in the wrong places.
    EXPECT_EQ(bounds.min(), Vector3(-1, 1, 0));
    EXPECT_EQ(bounds.max(), Vector3(1, 2, 0));
}

TEST_F(FrameTest, DrawOrderOpaqueFrontToBackThenTransparentBySortingOrderAndDistance) {
    MakeCamera();
    Material opaque;
    Material transparent(BuiltinShader::UnlitTransparent);
    // The cubes are made in an order unlike the expected one, so creation order cannot pass for
    // sorting.
    MeshRenderer* farOpaque = MakeCube({0, 0, 8}, &opaque, "FarOpaque");
    MeshRenderer* nearOpaque = MakeCube({1, 0, 2}, &opaque, "NearOpaque");
    MeshRenderer* nearGlass = MakeCube({2, 0, 1}, &transparent, "NearGlass");
    MeshRenderer* farGlass = MakeCube({3, 0, 9}, &transparent, "FarGlass");
    MeshRenderer* topGlass = MakeCube({-2, 0, 0}, &transparent, "TopGlass");
    topGlass->SetSortingOrder(5);
    StepFrames(1);
    // Opaque cubes come nearest first, z 2 before 8. Transparent ones follow from far to near, z 9
    // before 1, so that nearer glass blends over what lies behind it. The near glass at z 1 still
    // waits for both opaque cubes, and sorting order 5 puts the last cube on top.
    const std::vector<const Renderer*> expected = {nearOpaque, farOpaque, farGlass, nearGlass, topGlass};
    EXPECT_EQ(DrawnBy(Frame().passes.at(0)), expected);
}

TEST_F(FrameTest, CamerasDrawByDepthIntoTheirTargets) {
    Material material;
    MakeCube({0, 0, 0}, &material);
    Camera* screen = MakeCamera({0, 0, -10}, "Screen");
    Camera* offscreen = MakeCamera({0, 0, -10}, "Offscreen");
    RenderTexture target(32, 16, 24);
    // The depths run against the order of creation: the camera made second has -1 and draws first,
    // as a texture must be filled before a later camera can show it.
    screen->SetDepth(1);
    offscreen->SetDepth(-1);
    offscreen->SetTargetTexture(&target);
    // Clearing depth alone keeps the colours already in the target, which is why this pass reports
    // clearColor as false.
    offscreen->SetClearFlags(CameraClearFlags::Depth);
    StepFrames(1);
    const FrameData& frame = Frame();
    ASSERT_EQ(frame.passes.size(), 2u);
    EXPECT_EQ(frame.passes[0].camera, offscreen);
    EXPECT_EQ(frame.passes[0].target, &target);
    EXPECT_EQ(frame.passes[0].width, 32);
    EXPECT_EQ(frame.passes[0].height, 16);
    EXPECT_FALSE(frame.passes[0].clearColor);
    EXPECT_TRUE(frame.passes[0].clearDepth);
    EXPECT_EQ(frame.passes[1].camera, screen);
    EXPECT_EQ(frame.passes[1].target, nullptr);
    // With no target texture the pass takes its size from the screen, here 100 wide, and not from
    // the other camera's 32.
    EXPECT_EQ(frame.passes[1].width, 100);
    EXPECT_TRUE(frame.passes[1].clearColor);
    // One cube seen by two cameras is two draw calls. The cast to a reference throws if another
    // backend is installed, so the test cannot pass by reading the wrong one.
    EXPECT_EQ(dynamic_cast<NullRenderBackend&>(Graphics::backend()).lastDrawCalls(), 2u);
}

TEST_F(FrameTest, ReplacementShaderDrawsObjectsWithAMatchingTag) {
    Material opaque;
    Material glass(BuiltinShader::UnlitTransparent);
    MeshRenderer* solid = MakeCube({-2, 0, 0}, &opaque, "Solid");
    MakeCube({2, 0, 0}, &glass, "Glass");
    Camera* camera = MakeCamera();
    Shader* normals = Shader::Find(BuiltinShader::Normals);
    // The tag chooses what is drawn: an object takes part if its own shader's value for the tag
    // matches one in the replacement. The opaque cube matches the normals shader and the glass
    // does not, so it is left out altogether.
    camera->SetReplacementShader(normals, "RenderType");
    StepFrames(1);
    {
        const RenderPass& pass = Frame().passes.at(0);
        ASSERT_EQ(pass.commands.size(), 1u);
        EXPECT_EQ(pass.commands[0].renderer, solid);
        EXPECT_EQ(pass.commands[0].shader, normals);
        // The shader is replaced but the command keeps the object's own material, so its
        // properties are still at hand.
        EXPECT_EQ(pass.commands[0].material, &opaque);
    }
    camera->SetReplacementShader(normals, "");
    StepFrames(1);
    EXPECT_EQ(Frame().passes.at(0).commands.size(), 2u);
    camera->ResetReplacementShader();
    StepFrames(1);
    // After the reset the commands go back to the shader of their own material, which shows that
    // the replacement never changed the materials.
    for (const DrawCommand& command : Frame().passes.at(0).commands)
        EXPECT_EQ(command.shader, command.material->shader());
}

TEST_F(FrameTest, MaterialSlotsDrawSubMeshesAndRepeatTheLast) {
    MakeCamera();
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}});
    mesh.SetSubMeshCount(2);
    mesh.SetTriangles({0, 1, 2}, 0);
    mesh.SetTriangles({1, 3, 2}, 1);
    Material a;
    Material b;
    Material c;
    GameObject* object = GameObject::Create("Mesh");
    object->AddComponent<MeshFilter>()->SetMesh(&mesh);
    auto* renderer = object->AddComponent<MeshRenderer>();
    // Three materials meet two submeshes: slots 0 and 1 take their own, and slot 2 has none left,
    // so it draws submesh 1 once more.
    renderer->SetSharedMaterials({&a, &b, &c});
    StepFrames(1);
    const RenderPass& pass = Frame().passes.at(0);
    ASSERT_EQ(pass.commands.size(), 3u);
    std::vector<std::pair<const Material*, int>> drawn;
    for (const DrawCommand& command : pass.commands)
        drawn.emplace_back(command.material, command.subMesh);
    // The pairs are compared in order, so the slots must also be drawn in sequence.
    const std::vector<std::pair<const Material*, int>> expected = {{&a, 0}, {&b, 1}, {&c, 1}};
    EXPECT_EQ(drawn, expected);
}

TEST_F(FrameTest, RendererMaterialIsAnOwnCopyThatTemplatesCopyAgain) {
    Material shared;
    shared.SetName("Shared");
    shared.SetFloat("_FillPhase", 0.25f);
    MeshRenderer* original = MakeCube({0, 0, 0}, &shared);
    // The first call to material() makes the renderer's own copy and later calls return that same
    // one. Changes made through it therefore stay off the shared material, which keeps its 0.25
    // below.
    Material* own = original->material();
    EXPECT_NE(own, &shared);
    EXPECT_EQ(own, original->material());
    EXPECT_EQ(own->name(), "Shared (Instance)");
    own->SetFloat("_FillPhase", 1.0f);
    own->EnableKeyword("_USE8NEIGHBOURHOOD_ON");
    EXPECT_FLOAT_EQ(shared.GetFloat("_FillPhase"), 0.25f);
    EXPECT_FALSE(shared.IsKeywordEnabled("_USE8NEIGHBOURHOOD_ON"));

    GameObject* copy = Instantiate(original->gameObject());
    auto* copied = copy->GetComponent<MeshRenderer>();
    ASSERT_NE(copied, nullptr);
    // sharedMaterial() shows what the copy holds without making a new material, whereas material()
    // could create one and hide that both renderers still shared.
    Material* copiedOwn = copied->sharedMaterial();
    EXPECT_NE(copiedOwn, own);
    EXPECT_NE(copiedOwn, &shared);
    EXPECT_FLOAT_EQ(copiedOwn->GetFloat("_FillPhase"), 1.0f);
    EXPECT_TRUE(copiedOwn->IsKeywordEnabled("_USE8NEIGHBOURHOOD_ON"));
    Destroy(&original->gameObject());
    StepFrames(1);
    // The copied renderer's material has to stay usable after the original object is gone, so it
    // cannot belong to the original.
    EXPECT_FLOAT_EQ(copied->sharedMaterial()->GetFloat("_FillPhase"), 1.0f);
}

TEST_F(FrameTest, DestroyedMeshDrawsNothing) {
    // The mesh is held by a unique_ptr so that the test can destroy it while the filter still
    // refers to it.
    MakeCamera();
    auto mesh = std::make_unique<Mesh>();
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    mesh->SetTriangles({0, 1, 2});
    Material material;
    GameObject* object = GameObject::Create("Mesh");
    auto* filter = object->AddComponent<MeshFilter>();
    filter->SetMesh(mesh.get());
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(&material);
    StepFrames(1);
    EXPECT_EQ(Frame().drawCalls(), 1u);
    mesh.reset();
    StepFrames(1);
    // The filter gives null for a destroyed mesh and not a stale pointer, and the renderer then
    // skips the draw while the object stays in the scene.
    EXPECT_EQ(filter->mesh(), nullptr);
    EXPECT_EQ(Frame().drawCalls(), 0u);
}

}  // namespace
}  // namespace Engine::Testing
