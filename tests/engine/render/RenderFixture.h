/*
 * Gives render tests a known starting state and short ways to fill a scene. A test creates a
 * camera and some objects with the helpers, steps frames, and then inspects the recorded frame
 * data. The backend and the screen size are global state, so they are set before each test and put
 * back after it.
 */
#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "tests/support/EngineTest.h"

namespace Engine::Testing {

// A blank runtime with the null render backend and a 100x100 screen.
class RenderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Graphics::SetBackend(nullptr);
        Screen::SetSize(100, 100);
    }
    void TearDown() override {
        EngineTest::TearDown();
        Graphics::SetBackend(nullptr);
        Screen::Reset();
    }

    // An orthographic camera at `position` looking along +Z, seeing 10x10 units.
    static Camera* MakeCamera(const Vector3& position = {0, 0, -10}, const char* name = "Camera") {
        // With an orthographic size of 5 the view reaches 5 units up and down, and the square
        // screen makes the width equal, so one unit covers 10 pixels.
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition(position);
        Camera* camera = object->AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5);
        return camera;
    }

    static MeshRenderer* MakeCube(const Vector3& position, Material* material, const char* name = "Cube") {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition(position);
        object->AddComponent<MeshFilter>()->SetMesh(Mesh::Primitive(PrimitiveType::Cube));
        MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(material);
        return renderer;
    }

    // Not static like the other helpers, because the fixture has to keep the sprite: the renderer
    // is handed a plain pointer. At 4 pixels per unit, an 8x8 texture would cover 2x2 units.
    SpriteRenderer* MakeSprite(const Vector3& position, Texture2D* texture, const char* name = "Sprite") {
        sprites_.push_back(Sprite::Create(texture, {}, {0.5f, 0.5f}, 4.0f));
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition(position);
        SpriteRenderer* renderer = object->AddComponent<SpriteRenderer>();
        renderer->SetSprite(sprites_.back().get());
        return renderer;
    }

    static const FrameData& Frame() { return Graphics::lastFrame(); }

    // Owns the sprites made by MakeSprite. Members are destroyed after TearDown, so the sprites
    // outlive the scene objects that point at them.
    std::vector<std::unique_ptr<Sprite>> sprites_;
};

}  // namespace Engine::Testing
