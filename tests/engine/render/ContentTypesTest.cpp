/*
 * Loads render, audio and particle types from JSON content and checks the objects that come out.
 * SetUp makes a scratch folder with a small image and sound, the tests add JSON files with Write,
 * and Load registers the engine's types before it reads the folder. Assets are then looked up by
 * their "$name", the same name by which other assets and prefab components refer to them. The
 * second test feeds in bad references and checks both the logged errors and what the assets hold
 * afterwards.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Content.h"
#include "engine/content/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "tests/engine/render/RenderFixture.h"

namespace Engine::Testing {
namespace {

// Content written to a scratch folder: JSON files with an image and a sound beside them.
class ContentTypesTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        root_ = std::filesystem::temp_directory_path() / ("torvask-render-" + std::to_string(getpid()));
        // Clears what an earlier run with the same process id may have left behind.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "assets");
        std::filesystem::create_directories(root_ / "prefabs");
        std::filesystem::create_directories(root_ / "art");
        // Two different colours side by side, so that a test can tell which pixel it reads.
        Texture2D image(2, 1);
        image.SetPixel(0, 0, Color::red());
        image.SetPixel(1, 0, Color::blue());
        ASSERT_TRUE(image.WritePNG((root_ / "art/pair.png").string()));
        // 0.5 s of silence at 100 Hz, mono 16-bit.
        std::string wav = "RIFF";
        // Appends the lowest byte first, as WAV files store numbers: put(200, 4) gives the bytes
        // 200, 0, 0, 0.
        auto put = [&](uint32_t value, int bytes) {
            for (int i = 0; i < bytes; ++i)
                wav.push_back(static_cast<char>(value >> (8 * i)));
        };
        // The RIFF size counts everything after itself: 4 bytes for "WAVE", 24 for the format
        // chunk, 8 for the data chunk's header, and the 100 bytes of samples.
        put(36 + 100, 4);
        wav += "WAVEfmt ";
        // In order: chunk length, PCM format, one channel, 100 samples a second, 200 bytes a
        // second, 2 bytes a sample frame, 16 bits a sample.
        put(16, 4), put(1, 2), put(1, 2), put(100, 4), put(200, 4), put(2, 2), put(16, 2);
        wav += "data";
        // 100 bytes at 200 bytes a second make the 0.5 s that the test expects of the clip.
        put(100, 4);
        // Built from a count, because a literal of zero bytes would be taken as an empty text.
        wav += std::string(100, '\0');
        Write("art/beep.wav", wav);
    }
    void TearDown() override {
        Content::Release();
        std::filesystem::remove_all(root_);
        RenderTest::TearDown();
    }
    // The folder must already exist, as the stream creates just the file. It is closed at the end
    // of the statement, so a Load that follows reads the whole text.
    void Write(const std::string& path, const std::string& text) { std::ofstream(root_ / path) << text; }
    std::vector<ContentError> Load() {
        // The types must be known before the content is read. The registry is shared, so this runs
        // again for each test.
        RegisterTypes(Registry::Instance());
        return Content::Load(root_);
    }

    std::filesystem::path root_;
};

TEST_F(ContentTypesTest, AssetsAndComponentsLoadFromContent) {
    Write("assets/Render.json", R"({ "assets": [
        { "$type": "Engine::Shader", "$name": "CharacterShader", "builtin": "Character" },
        { "$type": "Engine::Texture2D", "$name": "Pair", "file": "art/pair.png", "filterMode": "Point" },
        { "$type": "Engine::Sprite", "$name": "PairSprite", "texture": "Pair", "pivot": [0, 0], "pixelsPerUnit": 2 },
        { "$type": "Engine::Mesh", "$name": "CubeMesh", "primitive": "Cube" },
        { "$type": "Engine::RenderTexture", "$name": "Target", "width": 64, "height": 32 },
        { "$type": "Engine::AudioClip", "$name": "Beep", "file": "art/beep.wav" },
        { "$type": "Engine::Material", "$name": "Hero", "shader": "CharacterShader",
          "floats": [ { "name": "_FillPhase", "value": 0.5 } ],
          "colors": [ { "name": "_FillColor", "value": "red" } ],
          "textures": [ { "name": "_MainTex", "texture": "Pair" } ],
          "keywords": [ "_USE8NEIGHBOURHOOD_ON" ] }
    ] })");
    // The components name assets from the other file, so references are tested across files as
    // well.
    Write("prefabs/Thing.json", R"({ "name": "Thing", "components": [
        { "$type": "Engine::MeshFilter", "mesh": "CubeMesh" },
        { "$type": "Engine::MeshRenderer", "materials": [ "Hero" ], "sortingOrder": 3 },
        { "$type": "Engine::Camera", "orthographic": true, "orthographicSize": 7, "targetTexture": "Target",
          "clearFlags": "Depth", "backgroundColor": "#00FF00" },
        { "$type": "Engine::Light", "intensity": 0.5 },
        { "$type": "Engine::ParticleSystem", "looping": false, "bursts": [ { "time": 0, "count": 4 } ],
          "shape": "Sphere", "stopAction": "Callback" },
        { "$type": "Engine::AudioSource", "clip": "Beep", "playOnAwake": false, "volume": 0.25 }
    ], "children": [
        { "name": "Picture", "components": [ { "$type": "Engine::SpriteRenderer", "sprite": "PairSprite", "flipX": true } ] }
    ] })");
    const std::vector<ContentError> errors = Load();
    // Reports each error with its own text, so that a failure shows which entry was refused and
    // why.
    for (const ContentError& error : errors)
        ADD_FAILURE() << error.ToString();

    auto* material = Content::Find<Material>("Hero");
    ASSERT_NE(material, nullptr);
    // This is the name of the built-in shader, not "CharacterShader", the name of the asset.
    EXPECT_EQ(material->shader()->description().name, "Character");
    EXPECT_EQ(material->shader()->GetTag("RenderType"), "Transparent");
    EXPECT_FLOAT_EQ(material->GetFloat("_FillPhase"), 0.5f);
    EXPECT_EQ(material->GetColor("_FillColor"), Color::red());
    EXPECT_TRUE(material->IsKeywordEnabled("_USE8NEIGHBOURHOOD_ON"));
    auto* texture = Content::Find<Texture2D>("Pair");
    ASSERT_NE(texture, nullptr);
    // The main texture is the one the content sets under "_MainTex".
    EXPECT_EQ(material->mainTexture(), texture);
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->GetPixel(1, 0), Color::blue());
    EXPECT_EQ(texture->filterMode(), FilterMode::Point);
    // The content gives no rectangle, so the sprite covers the whole 2 by 1 image.
    EXPECT_EQ(Content::Find<Sprite>("PairSprite")->rect(), Rect(0, 0, 2, 1));
    // Six faces with four corners each; the faces do not share vertices.
    EXPECT_EQ(Content::Find<Mesh>("CubeMesh")->vertexCount(), 24);
    EXPECT_NEAR(Content::Find<AudioClip>("Beep")->length(), 0.5f, 1e-4f);

    GameObject* thing = Instantiate(*Content::FindPrefab("Thing"));
    auto* renderer = thing->GetComponent<MeshRenderer>();
    // Compares addresses: the renderer refers to the loaded material itself, not to a copy.
    EXPECT_EQ(renderer->sharedMaterial(), material);
    EXPECT_EQ(renderer->sortingOrder(), 3);
    auto* camera = thing->GetComponent<Camera>();
    EXPECT_TRUE(camera->orthographic());
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 7);
    EXPECT_EQ(camera->targetTexture(), Content::Find<RenderTexture>("Target"));
    EXPECT_EQ(camera->clearFlags(), CameraClearFlags::Depth);
    EXPECT_EQ(camera->backgroundColor(), Color::green());
    EXPECT_FLOAT_EQ(thing->GetComponent<Light>()->intensity(), 0.5f);
    auto* particles = thing->GetComponent<ParticleSystem>();
    // The burst at time 0 has already been emitted, although no frame is stepped after
    // Instantiate.
    EXPECT_EQ(particles->particleCount(), 4);
    EXPECT_EQ(particles->shape, ParticleShape::Sphere);
    auto* source = thing->GetComponent<AudioSource>();
    EXPECT_FLOAT_EQ(source->volume(), 0.25f);
    EXPECT_EQ(source->clip(), Content::Find<AudioClip>("Beep"));
    EXPECT_TRUE(thing->transform().Find("Picture")->gameObject().GetComponent<SpriteRenderer>()->flipX());
}

TEST_F(ContentTypesTest, BadReferencesToFilesAndShadersAreLogged) {
    Write("assets/Bad.json", R"({ "assets": [
        { "$type": "Engine::Shader", "$name": "Nope", "builtin": "No Such Shader" },
        { "$type": "Engine::Texture2D", "$name": "Outside", "file": "../outside.png" },
        { "$type": "Engine::Texture2D", "$name": "Absent", "file": "art/absent.png" },
        { "$type": "Engine::Texture2D", "$name": "NotAnImage", "file": "art/beep.wav" },
        { "$type": "Engine::AudioClip", "$name": "NotASound", "file": "art/pair.png" }
    ] })");
    // Must be in place before Load, since the errors are checked through the log and not through
    // the returned list.
    LogCapture log;
    Load();
    EXPECT_TRUE(log.Contains("No Such Shader", LogLevel::Error));
    EXPECT_TRUE(log.Contains("must be a path inside the content folder", LogLevel::Error));
    EXPECT_TRUE(log.Contains("cannot read \"art/absent.png\"", LogLevel::Error));
    // This file and the next exist but hold the wrong kind of data, a sound read as an image and
    // an image as a sound. That gives a different message from the absent file.
    EXPECT_TRUE(log.Contains("is not a readable image", LogLevel::Error));
    EXPECT_TRUE(log.Contains("is not a readable WAV or Ogg Vorbis sound", LogLevel::Error));
    // A shader with an unknown built-in name is still found and falls back to Unlit.
    EXPECT_EQ(Content::Find<Shader>("Nope")->description().name, "Unlit");
    // The refused texture is still registered under its name, but empty, so a lookup gives an
    // object of width 0 and not null.
    EXPECT_EQ(Content::Find<Texture2D>("Outside")->width(), 0);
}

}  // namespace
}  // namespace Engine::Testing
