// The CPU cost of building one frame (culling, sorting, batching, geometry) of 2,000 sprites, 200 meshes and a full
// interface screen, with the draw calls it comes to. The null backend receives the frame, so nothing is drawn.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace Engine;

// Fills a scene with sprites, cubes and a shop-like interface in the amounts the benchmark
// arguments give, then times repeated Graphics::RenderFrame calls on that unchanging content.
// Build hands out raw pointers to the sprite and materials held here, so this struct has to
// outlive the objects using them; BM_BuildFrame calls Runtime::Reset while it is still in scope.
// The counters are read from the last frame once timing is over.
struct Scene {
    Texture2D texture{64, 64};
    // Made from a pointer to the texture, which is declared first and so destroyed after the
    // sprite.
    std::unique_ptr<Sprite> sprite = Sprite::Create(&texture);
    Material character{BuiltinShader::Character};
    Material unlit{BuiltinShader::Unlit};
};

// With both anchors and the pivot at the parent's lower left corner, the anchored position is that
// of the element's own corner and the size delta is its full size. The header from (0, 1700) to
// (1080, 1920) thus becomes 1080 by 220.
RectTransform* Place(Transform& parent, Vector2 min, Vector2 max) {
    GameObject* object = GameObject::Create("Element", &parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetAnchoredPosition(min);
    rect->SetSizeDelta(max - min);
    return rect;
}

void Build(Scene& scene, int sprites, int meshes, bool interface) {
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->transform().SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(20);
    for (int i = 0; i < sprites; ++i) {
        GameObject* object = GameObject::Create("Sprite");
        // Rows of 50, the integer division giving the row: 2,000 sprites make 40 rows, from (-11,
        // -18) to (11.05, 17.1).
        object->transform().SetPosition(
            {static_cast<float>(i % 50) * 0.45f - 11, static_cast<float>(i / 50) * 0.9f - 18, 0});
        object->AddComponent<SpriteRenderer>()->SetSprite(scene.sprite.get());
    }
    for (int i = 0; i < meshes; ++i) {
        GameObject* object = GameObject::Create("Mesh");
        object->transform().SetPosition(
            {static_cast<float>(i % 20) * 1.1f - 10.5f, static_cast<float>(i / 20) * 1.5f - 7, 2});
        object->AddComponent<MeshFilter>()->SetMesh(Mesh::Primitive(PrimitiveType::Cube));
        // Odd cubes take the character material and even ones the unlit, so neighbours in creation
        // order differ; 200 cubes give 100 of each.
        object->AddComponent<MeshRenderer>()->SetSharedMaterial(i % 2 ? &scene.character : &scene.unlit);
    }
    if (!interface)
        return;
    // A phone screen of the game: a header, a grid of 24 cards each with a picture, a label and a price, a tab bar.
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    Transform& canvas = root->transform();
    Place(canvas, {0, 1700}, {1080, 1920})->gameObject().AddComponent<Graphic>()->SetColor({0.1f, 0.1f, 0.2f, 1});
    auto* title = Place(canvas, {40, 1750}, {1040, 1880})->gameObject().AddComponent<Text>();
    title->SetFontSize(64);
    title->SetText("Shop <color=yellow>12,450</color> gold");
    for (int card = 0; card < 24; ++card) {
        // Four columns 255 apart and six rows 230 apart, with 20 units between cards. Card 23 is
        // column 3, row 5: it starts at (805, 1450) and ends at (1040, 1660), below the header at
        // 1700.
        const Vector2 min(40.0f + static_cast<float>(card % 4) * 255, 300.0f + static_cast<float>(card / 4) * 230);
        Place(canvas, min, min + Vector2(235, 210))
            ->gameObject()
            .AddComponent<Graphic>()
            ->SetColor({0.2f, 0.3f, 0.5f, 1});
        Place(canvas, min + Vector2(20, 70), min + Vector2(215, 190))->gameObject().AddComponent<Graphic>();
        // The strip from 10 to 60 stays under the picture, which starts at 70. Name and price
        // share this one Text, so a card is three elements.
        auto* label = Place(canvas, min + Vector2(10, 10), min + Vector2(225, 60))->gameObject().AddComponent<Text>();
        label->SetFontSize(32);
        label->SetText("Chest " + std::to_string(card + 1) + "  <b>" + std::to_string(100 * (card + 1)) + "</b>");
    }
    for (int tab = 0; tab < 5; ++tab) {
        // Five tabs at a pitch of 216 span the 1080 width, each 214 wide to leave a gap of 2.
        const Vector2 min(static_cast<float>(tab) * 216, 0);
        Place(canvas, min, min + Vector2(214, 200))
            ->gameObject()
            .AddComponent<Graphic>()
            ->SetColor({0.15f, 0.15f, 0.15f, 1});
    }
}

void BM_BuildFrame(benchmark::State& state) {
    Engine::Initialize();
    Runtime::Reset();
    // Matches the 1080 by 1920 area in which Build places the interface.
    Screen::SetSize(1080, 1920);
    Graphics::SetBackend(nullptr);
    Scene scene;
    Build(scene, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
    // Done once ahead of the loop, so this call is not part of the measured time.
    UiSystem::UpdateLayout();
    Graphics::RenderFrame();  // warm: layouts, glyphs in the atlas
    for (auto _ : state) {
        Graphics::RenderFrame();
        benchmark::DoNotOptimize(Graphics::lastFrame().vertices.data());
    }
    const FrameData& frame = Graphics::lastFrame();
    size_t interface = 0;
    // Passes without a camera are counted as the interface's, and their commands give
    // ui_draw_calls.
    for (const RenderPass& pass : frame.passes) {
        if (!pass.camera)
            interface += pass.commands.size();
    }
    state.counters["draw_calls"] = static_cast<double>(frame.drawCalls());
    state.counters["ui_draw_calls"] = static_cast<double>(interface);
    state.counters["vertices"] = static_cast<double>(frame.vertices.size());
    Runtime::Reset();
}

// Values follow the order of the names, read as range(0) to range(2). The first set is the full
// frame; the others time sprites, meshes and interface alone.
BENCHMARK(BM_BuildFrame)
    ->ArgNames({"sprites", "meshes", "ui"})
    ->Args({2000, 200, 1})
    ->Args({2000, 0, 0})
    ->Args({0, 200, 0})
    ->Args({0, 0, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
