// Bakes the skinned-mesh clips a bake file names into a texture of vertex positions, baked meshes and baked
// animation data in the content folder.
// Usage: animbake <content-folder> <bake file> [--models DIR]
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "BakedSkinMesh/AnimationToTexture.h"
#include "BakedSkinMesh/BakedSkinMeshTypes.h"
#include "BakedSkinMesh/TransformToTexture.h"
#include "engine/Engine.h"
#include "engine/anim/SkinnedMesh.h"
#include "engine/content/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Texture2D.h"
#include "framework/FrameworkTypes.h"
#include "tools/animbake/BakeFile.h"
#include "tools/animbake/BakeOutputs.h"
#include "tools/animbake/ModelImport.h"

namespace {

constexpr int kDefaultMaxTextureSize = 8192;

// Wrong arguments exit with 2, while a bake that fails exits with 1.
int Usage() {
    std::fputs(
        "usage: animbake <content-folder> <bake file> [--models DIR]\n"
        "  --models DIR  folder the bake file's model paths start from (default " TORVASK_TEST_MODELS_DIR ")\n",
        stderr);
    return 2;
}

// Prints the engine's log as the bake runs: information on standard output, where on a terminal the per-sample
// lines overwrite each other as one progress line; warnings and errors on standard error after the bake file's name.
class LogPrinter {
public:
    // Asked once at the start. When the output goes to a file or a pipe, the progress texts are
    // printed as ordinary lines.
    explicit LogPrinter(std::string prefix) : prefix_(std::move(prefix)), terminal_(::isatty(STDOUT_FILENO) == 1) {}
    ~LogPrinter() {
        Flush();
        EndProgress();
    }

    void Flush() {
        for (const Engine::LogEntry& entry : capture_.entries()) {
            if (entry.level != Engine::LogLevel::Info) {
                Error(entry.text);
            } else if (terminal_ && (entry.text.starts_with("Bake clip ") || entry.text.starts_with("Bake frame "))) {
                // Returns to the start of the line, prints, then erases to the line's end, so a
                // shorter text leaves no tail of a longer one. Without a newline the text could
                // sit in the buffer, hence the fflush.
                std::printf("\r%s\x1b[K", entry.text.c_str());
                std::fflush(stdout);
                progress_ = true;
            } else {
                EndProgress();
                std::printf("%s\n", entry.text.c_str());
            }
        }
        // Without this the next Flush would print the same entries again.
        capture_.Clear();
    }
    void Error(const std::string& text) {
        EndProgress();
        // Pushes out what was printed earlier, so that messages keep their order when both streams
        // go to the same place.
        std::fflush(stdout);
        std::fprintf(stderr, "%s%s\n", prefix_.c_str(), text.c_str());
    }

private:
    // Ends an open progress line so that the next text starts on a line of its own. Does nothing
    // when no progress line is open.
    void EndProgress() {
        if (progress_)
            std::putchar('\n');
        progress_ = false;
    }

    Engine::LogCapture capture_;
    std::string prefix_;
    bool terminal_;
    bool progress_ = false;
};

// The largest texture side of the content's settings ("maxTextureSize"; absent: 8192).
std::optional<int> MaxTextureSize(const std::filesystem::path& root, std::string& error) {
    std::ifstream file(root / "settings.json");
    // A missing settings file counts as one without the setting, while a file that is there but
    // malformed stops the bake.
    if (!file)
        return kDefaultMaxTextureSize;
    // The last two arguments turn exceptions off and allow comments. A syntax error then gives a
    // discarded value, which the next test catches.
    const nlohmann::json settings = nlohmann::json::parse(file, nullptr, false, true);
    if (settings.is_discarded() || !settings.is_object()) {
        error = "settings.json is not a JSON object";
        return std::nullopt;
    }
    if (!settings.contains("maxTextureSize"))
        return kDefaultMaxTextureSize;
    const nlohmann::json& value = settings["maxTextureSize"];
    // Compared as 64-bit, so that 4294967297 is refused instead of being cut down to 1 as an int.
    // Text such as "8192" and fractions such as 8192.5 fail the first test.
    if (!value.is_number_integer() || value.get<int64_t>() < 1 || value.get<int64_t>() > (1 << 16)) {
        error = "settings.json: maxTextureSize must be a whole number from 1 to 65536";
        return std::nullopt;
    }
    return value.get<int>();
}

// Turns the bake file into scene objects (one model instance per entry, two more per turn) and the baker's entries.
class BakeScene {
public:
    explicit BakeScene(std::filesystem::path models) : models_(std::move(models)) {}

    // The entries, or nothing and the one line saying why they cannot be baked.
    std::optional<std::vector<AnimData>> Build(const BakePlan& bake, std::string& error) {
        // Stops at the first problem. Objects made for earlier entries stay in the runtime until
        // main resets it.
        std::vector<AnimData> entries;
        for (const EntryPlan& plan : bake.animDatas) {
            AnimData entry;
            entry.dataName = plan.dataName;
            entry.scale = plan.scale;
            entry.meshScale = plan.meshScale;
            entry.posOffset = plan.posOffset;
            entry.rotOffset = plan.rotOffset;
            ImportedModel* model = Import(plan.dataName, plan.target, error);
            if (!model)
                return std::nullopt;
            entry.target = model->root;
            for (const ClipPlan& clip : plan.clips) {
                const Engine::ModelClip* source = Find(*model, plan.dataName, plan.target, clip.clip, error);
                if (!source)
                    return std::nullopt;
                // Copied because several plans may use the same source clip under different names
                // or loop settings. Changing the source would change it for all of them.
                auto baked = std::make_unique<Engine::ModelClip>(*source);
                baked->name = clip.name.empty() ? source->name : clip.name;
                baked->loop = clip.loop;
                if (baked->name.empty()) {
                    error = BakeFailure(plan.dataName, Describe(clip.clip),
                                        "the clip has no name in " + plan.target + "; give it one with \"name\"");
                    return std::nullopt;
                }
                // The raw pointer is taken before the clip moves into clips_. Only the unique_ptr
                // moves, both here and when the vector grows, so the pointer holds for as long as
                // this BakeScene lives.
                entry.clips.push_back({baked.get(), clip.speed, clip.isDefault});
                clips_.push_back(std::move(baked));
            }
            if (plan.turn) {
                TransformToTexture* turn = MakeTurn(plan, bake.framesPerSecond, error);
                if (!turn)
                    return std::nullopt;
                entry.turn = turn;
            }
            entries.push_back(std::move(entry));
        }
        return entries;
    }

    // Made on first use and then shared by each turn and by the baker in main.
    Engine::MeshFilter* mirror() {
        if (!mirror_)
            mirror_ = Engine::GameObject::Create("Mirror")->AddComponent<Engine::MeshFilter>();
        return mirror_;
    }

private:
    // Reads the file again on every call, even for a path already imported, so each caller gets
    // objects of its own to pose. The returned pointer stays good as imported_ grows, because the
    // models are held by unique_ptr.
    ImportedModel* Import(const std::string& entry, const std::string& path, std::string& error) {
        std::string reason;
        std::optional<ImportedModel> model = ImportModel(models_ / path, reason);
        if (!model) {
            error = BakeFailure(entry, "", "cannot read the model " + path + ": " + reason);
            return nullptr;
        }
        if (!model->root->GetComponentInChildren<Engine::SkinnedMesh>()) {
            error = BakeFailure(entry, "", "the model " + path + " has no skinned mesh (no bones)");
            return nullptr;
        }
        imported_.push_back(std::make_unique<ImportedModel>(std::move(*model)));
        return imported_.back().get();
    }

    static const Engine::ModelClip* Find(const ImportedModel& model, const std::string& entry, const std::string& path,
                                         const ClipReference& reference, std::string& error) {
        if (model.clips.empty()) {
            error = BakeFailure(entry, Describe(reference), "the model " + path + " has no clips");
            return nullptr;
        }
        if (const int* index = std::get_if<int>(&reference)) {
            // With three clips, 0 to 2 pass. A negative index becomes a huge size_t and fails the
            // same test.
            if (static_cast<size_t>(*index) < model.clips.size())
                return model.clips[static_cast<size_t>(*index)].get();
            error = BakeFailure(entry, Describe(reference),
                                "the model " + path + " has " + std::to_string(model.clips.size()) + " clips");
            return nullptr;
        }
        const std::string& name = std::get<std::string>(reference);
        for (const auto& clip : model.clips) {
            // An empty name matches nothing, even if the model has unnamed clips; those can be
            // reached by number. Where names repeat, the first clip wins.
            if (!name.empty() && clip->name == name)
                return clip.get();
        }
        error = BakeFailure(entry, name, "the model " + path + " has no clip of that name");
        return nullptr;
    }

    TransformToTexture* MakeTurn(const EntryPlan& entry, int framesPerSecond, std::string& error) {
        const TurnPlan& plan = *entry.turn;
        // A rate of 0 takes the bake's: in a bake at 30 frames a second, a turn with 0 or 30
        // passes and one with 24 is refused.
        if (plan.framesPerSecond != 0 && plan.framesPerSecond != framesPerSecond) {
            // The player plays all of a character's rows at one rate.
            error = BakeFailure(entry.dataName, plan.dataName,
                                "the turn samples " + std::to_string(plan.framesPerSecond) +
                                    " frames a second and the bake " + std::to_string(framesPerSecond));
            return nullptr;
        }
        ImportedModel* target = Import(entry.dataName, plan.target, error);
        // Not attempted once the first import has failed, so `error` keeps the first reason and
        // one null test covers both models.
        ImportedModel* targetTo = target ? Import(entry.dataName, plan.targetTo, error) : nullptr;
        if (!targetTo)
            return nullptr;
        auto* turn = Engine::GameObject::Create("Turn " + plan.dataName)->AddComponent<TransformToTexture>();
        turn->mirror = mirror();
        turn->dataName = plan.dataName;
        turn->target = target->root;
        turn->targetTo = targetTo->root;
        turn->framesPerSecond = framesPerSecond;
        turn->duration = plan.duration;
        turn->from = Engine::GameObject::Create("From");
        turn->to = Engine::GameObject::Create("To");
        // The assignment inside the condition is intended: no clip in the plan skips the lookup,
        // while one that cannot be found ends the turn with the error Find has set. Unlike an
        // entry's clips, these are not copies but point into the imported model.
        if (plan.clipFrom && !(turn->clipFrom = Find(*target, entry.dataName, plan.target, *plan.clipFrom, error)))
            return nullptr;
        if (plan.clipTo && !(turn->clipTo = Find(*targetTo, entry.dataName, plan.targetTo, *plan.clipTo, error)))
            return nullptr;
        // Runs once the targets, clips, `from` and `to` are all set, and before the loop below,
        // which multiplies onto the rotations the two objects have by then.
        turn->Pose();
        // The authored turn, on top of the posed rotation, in world space.
        for (auto [object, angles] : {std::pair{turn->from.Get(), plan.from}, std::pair{turn->to.Get(), plan.to}})
            object->transform().SetRotation(Engine::Quaternion::Euler(angles) * object->transform().rotation());
        return turn;
    }

    std::filesystem::path models_;
    // Owns the clips that the turns' clipFrom and clipTo point to.
    std::vector<std::unique_ptr<ImportedModel>> imported_;
    // Owns the renamed copies that the entries from Build point to.
    std::vector<std::unique_ptr<Engine::ModelClip>> clips_;
    Engine::MeshFilter* mirror_ = nullptr;
};

// The bake file as messages name it: relative to the content folder when it lies inside.
std::string Label(const std::filesystem::path& root, const std::filesystem::path& bakeFile) {
    std::error_code error;
    const std::filesystem::path relative = std::filesystem::relative(std::filesystem::absolute(bakeFile, error),
                                                                     std::filesystem::absolute(root, error), error);
    // For the root /game/content, /game/content/bakes/a.json becomes bakes/a.json.
    // /game/other/a.json would become ../other/a.json, so it is shown as it was given.
    if (error || relative.empty() || *relative.begin() == "..")
        return bakeFile.generic_string();
    return relative.generic_string();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> positional;
    std::filesystem::path models = TORVASK_TEST_MODELS_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // As the last argument, --models has no value, so it falls through to the next branch and
        // prints the usage.
        if (arg == "--models" && i + 1 < argc) {
            models = argv[++i];
        } else if (arg.starts_with("--")) {
            return Usage();
        } else {
            positional.emplace_back(arg);
        }
    }
    if (positional.size() != 2)
        return Usage();
    const std::filesystem::path root = positional[0];
    const std::filesystem::path bakeFile = positional[1];
    const std::string label = Label(root, bakeFile);

    Engine::Registry& registry = Engine::Registry::Instance();
    Engine::RegisterTypes(registry);
    Kelvane::RegisterTypes(registry);
    RegisterBakedSkinMeshTypes(registry);
    Engine::Initialize();
    Engine::Runtime::Reset();
    // The bake's objects go with the runtime on every way out.
    struct ResetAtExit {
        // `log` is declared later and so is destroyed first: its last entries are printed before
        // the runtime is reset.
        ~ResetAtExit() { Engine::Runtime::Reset(); }
    } resetAtExit;

    LogPrinter log("animbake: " + label + ": ");
    std::string error;
    const std::optional<int> maxTextureSize = MaxTextureSize(root, error);
    // Each step runs only if the one before gave a value, so `error` holds the first failure and
    // the single test on `entries` covers all three.
    const std::optional<BakePlan> bake = maxTextureSize ? ReadBakeFile(bakeFile, error) : std::nullopt;
    // Has to outlive the bake, since the entries hold raw pointers to clips it owns.
    BakeScene scene(models);
    std::optional<std::vector<AnimData>> entries = bake ? scene.Build(*bake, error) : std::nullopt;
    if (!entries) {
        // Prints what the import logged before the error that ended it.
        log.Flush();
        log.Error(error);
        return 1;
    }

    auto* baker = Engine::GameObject::Create("Baker")->AddComponent<AnimationToTexture>();
    baker->mirror = scene.mirror();
    baker->appendName = bake->appendName;
    baker->framesPerSecond = bake->framesPerSecond;
    baker->maxTextureSize = *maxTextureSize;
    baker->animDatas = std::move(*entries);
    const Engine::CoroutineHandle running = baker->Do();
    log.Flush();
    // The bake is a coroutine that moves on as the runtime steps. Flushing after each step shows
    // its progress while it runs.
    while (running.IsRunning()) {
        Engine::Runtime::Step(1.0f / 60.0f);
        log.Flush();
    }
    // A coroutine that has stopped running has not necessarily finished its work, so this is asked
    // before the outputs are read. WriteAll has not run by then, so no output file has been
    // replaced.
    if (!baker->IsDone())
        return 1;

    if (!WriteAll(root, BakeOutputs(*baker, label), error)) {
        log.Error(error);
        return 1;
    }
    // Each frame counts as one row: two characters with 40 and 25 frames are reported as 65 rows.
    int rows = 0;
    for (const AnimData& entry : baker->animDatas)
        rows += static_cast<int>(entry.data.frames.size());
    const size_t count = baker->animDatas.size();
    std::printf("animbake: %s -> %s (%dx%d, %d rows, %zu %s)\n", label.c_str(), baker->texture()->name().c_str(),
                baker->texture()->width(), baker->texture()->height(), rows, count,
                count == 1 ? "character" : "characters");
    return 0;
}
