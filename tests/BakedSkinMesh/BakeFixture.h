#pragma once

#include <memory>
#include <string>
#include <vector>

#include "BakedSkinMesh/AnimationToTexture.h"
#include "engine/anim/ModelClip.h"
#include "engine/anim/SkinnedMesh.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "tests/support/EngineTest.h"

namespace Test {

// Characters made in code: a root "<name>" with a skinned mesh on the child "Body" whose every vertex follows the
// one bone "Bone" (a child of the root at the origin), so a clip that moves the bone moves the whole mesh.
class BakeTest : public Engine::Testing::EngineTest {
protected:
    Engine::GameObject* MakeCharacter(const std::string& name, std::vector<Engine::Vector3> rest) {
        Engine::GameObject* root = Engine::GameObject::Create(name);
        Engine::GameObject* body = Engine::GameObject::Create("Body", &root->transform());
        Engine::Transform& bone = Engine::GameObject::Create("Bone", &root->transform())->transform();
        auto mesh = std::make_shared<Engine::Mesh>();
        const size_t count = rest.size();
        mesh->SetVertices(std::move(rest));
        mesh->SetUV(std::vector<Engine::Vector2>(count, {0.5f, 0.5f}));
        if (count >= 3)
            mesh->SetTriangles({0, 1, 2});
        auto* skin = body->AddComponent<Engine::SkinnedMesh>();
        skin->SetSharedMesh(mesh);
        skin->SetBones({&bone}, {bone.worldToLocalMatrix() * body->transform().localToWorldMatrix()});
        skin->SetBoneWeights(std::vector<Engine::BoneWeights>(count, Engine::BoneWeights{{0, 0, 0, 0}, {1, 0, 0, 0}}));
        return root;
    }
    // `count` vertices on a line along x from `from` to `to`.
    Engine::GameObject* MakeCharacter(const std::string& name, int count, float from = -0.5f, float to = 0.5f) {
        std::vector<Engine::Vector3> rest;
        for (int i = 0; i < count; ++i)
            rest.push_back({from + (to - from) * static_cast<float>(i) / static_cast<float>(count - 1), 0, 0});
        return MakeCharacter(name, std::move(rest));
    }

    // A clip of `length` seconds sliding the bone from `start` to `end`.
    Engine::ModelClip* MakeClip(const std::string& name, float length, Engine::Vector3 start = {},
                                Engine::Vector3 end = {}, bool loop = false) {
        auto clip = std::make_unique<Engine::ModelClip>();
        clip->name = name;
        clip->length = length;
        clip->loop = loop;
        clip->channels = {{"Bone", {{0, start}, {length, end}}, {}, {}}};
        clips_.push_back(std::move(clip));
        return clips_.back().get();
    }

    template <class... Entries>
    AnimationToTexture* MakeBaker(Entries&&... entries) {
        Engine::GameObject* object = Engine::GameObject::Create("Baker");
        auto* baker = object->AddComponent<AnimationToTexture>();
        baker->mirror = object->AddComponent<Engine::MeshFilter>();
        (baker->animDatas.push_back(std::forward<Entries>(entries)), ...);
        return baker;
    }

    static AnimData Entry(const std::string& name, Engine::GameObject* target, std::vector<AnimationClipData> clips) {
        AnimData entry;
        entry.dataName = name;
        entry.target = target;
        entry.clips = std::move(clips);
        return entry;
    }

    // Runs the bake to its end and answers how many frames it took.
    int Bake(AnimationToTexture& baker) {
        const Engine::CoroutineHandle running = baker.Do();
        int frames = 0;
        while (running.IsRunning() && frames < 100000) {
            StepFrames(1);
            ++frames;
        }
        return frames;
    }

private:
    std::vector<std::unique_ptr<Engine::ModelClip>> clips_;
};

}  // namespace Test
