/*
 * Tests the animbake tool from outside, by running the built program and looking at its output and
 * the files it leaves. The first test reads what the build has already baked into the content
 * folder, so that bake must have run before; the others bake into temporary folders of their own.
 * Animbake runs the tool with its output in files, while the terminal test forks onto a
 * pseudo-terminal. Files takes a snapshot of a folder, which serves both to list what was written
 * and to show that a refused bake changed nothing.
 */
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFile.h"
#include "engine/render/Texture2D.h"
#include "tests/support/TempFolder.h"

namespace Test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kContent = fs::path(TORVASK_SOURCE_DIR) / "content";
const fs::path kModels = TORVASK_TEST_MODELS_DIR;
const std::string kAnimbake = std::string(TORVASK_BINARY_DIR) + "/tools/animbake";

// An exit code of -1 stands for a run that did not end by a normal exit, such as one stopped by a
// signal.
struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string,
// the same as an empty file.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs animbake with its output in files (not a terminal).
Outcome Animbake(const fs::path& folder, const std::string& arguments) {
    // The line goes through the shell, so `arguments` can hold several arguments parted by spaces,
    // and the paths in it must not contain spaces themselves. The two output files land in
    // `folder` and show up in a later Files() of it.
    const std::string command =
        kAnimbake + " " + arguments + " > " + (folder / "out.txt").string() + " 2> " + (folder / "err.txt").string();
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(folder / "out.txt"), Read(folder / "err.txt")};
}

// Every file under the folder with its bytes.
std::map<std::string, std::string> Files(const fs::path& folder) {
    // The map sorts by relative path with forward slashes, so listings compare the same whatever
    // order the folder is walked in. Directories are left out, so a new empty one would not show.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).generic_string()] = Read(entry.path());
    }
    return files;
}

Json ReadAssets(const fs::path& file) {
    std::ifstream in(file);
    // The last two flags make malformed JSON throw and let comments in the file pass.
    return Json::parse(in, nullptr, true, true)["assets"];
}

// What the build baked from content/bake/: the rows, the texture sizes, the meshes.
TEST(AnimbakeTest, TheBuildBakedTheContentsBakeFiles) {
    // Each clip is given as its name with its first and last row, both included.
    struct Case {
        const char* data;
        const char* texture;
        int width;
        int height;
        int vertices;
        std::vector<std::pair<std::string, std::pair<int, int>>> clips;
    };
    // Both sides of a texture are the next power of two: 10 vertices give a width of 16 and 331
    // rows a height of 512; 4224 vertices give 8192 and 82 rows give 128.
    const std::vector<Case> cases = {
        {"simple_skin", "_simple_skin", 16, 512, 10, {{"wave", {0, 330}}}},
        // 20 ticks at 24 a second sampled 60 times a second: 50 frames, 51 rows; the 0.5 s turn 31 rows.
        {"cube", "_cube", 8192, 128, 4224, {{"bend", {0, 50}}, {"turn", {51, 81}}}},
    };
    for (const Case& c : cases) {
        const Json assets =
            ReadAssets(kContent / "assets/baked" / ("baked_anim_data_" + std::string(c.data) + ".json"));
        // The data is the second asset of the file, so the size is asserted before index 1 is
        // read.
        ASSERT_EQ(assets.size(), 2u) << c.data;
        const Json& data = assets[1];
        EXPECT_EQ(data["$type"], "BakedAnimationData");
        EXPECT_EQ(data["texture"], "baked_anim_texture" + std::string(c.texture));
        EXPECT_EQ(data["framesPerSecond"], 60);
        // A different number of clips stops the test here, before the loop reads entries by index.
        ASSERT_EQ(data["clipDatas"].size(), c.clips.size()) << c.data;
        for (size_t i = 0; i < c.clips.size(); ++i) {
            EXPECT_EQ(data["clipDatas"][i]["name"], c.clips[i].first) << c.data;
            EXPECT_EQ(data["clipDatas"][i]["frameStart"], c.clips[i].second.first) << c.data;
            EXPECT_EQ(data["clipDatas"][i]["frameEnd"], c.clips[i].second.second) << c.data;
        }
        EXPECT_EQ(data["clipDatas"][0]["loop"], true);
        EXPECT_EQ(data["clipDatas"][0]["isDefault"], true);

        Engine::Texture2D texture;
        ASSERT_TRUE(
            texture.LoadImageFile(kContent / "art/baked" / ("baked_anim_texture" + std::string(c.texture) + ".png")));
        EXPECT_EQ(texture.width(), c.width) << c.data;
        EXPECT_EQ(texture.height(), c.height) << c.data;
        const std::string bytes = Read(kContent / "art/baked" / ("baked_anim_mesh_" + std::string(c.data) + ".mesh"));
        Engine::Mesh mesh;
        std::string reason;
        ASSERT_TRUE(Engine::DecodeMeshFile(std::vector<uint8_t>(bytes.begin(), bytes.end()), mesh, reason)) << reason;
        EXPECT_EQ(mesh.vertexCount(), c.vertices) << c.data;
        EXPECT_EQ(mesh.uv2().size(), static_cast<size_t>(c.vertices)) << c.data;
        // The second UV set leads a vertex to its column in the texture: the last of 10 vertices
        // in a width of 16 has x = 9 / 16 = 0.5625.
        EXPECT_FLOAT_EQ(mesh.uv2().back().x, static_cast<float>(c.vertices - 1) / static_cast<float>(c.width));
    }
}

// A bake into a content folder of its own: the files it writes, which pass the content check.
TEST(AnimbakeTest, WritesTextureMeshesAndAssetsThatPassTheContentCheck) {
    const fs::path content = Engine::Testing::FreshTempFolder("animbake_outputs");
    // The content folder also takes the tool's output, which is why out.txt and err.txt appear in
    // the list below.
    const Outcome run = Animbake(content, content.string() + " " + (kContent / "bake/simple_skin.json").string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    const std::map<std::string, std::string> files = Files(content);
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files)
        names.push_back(name);
    // The whole list is compared, in the map's sorted order, so an extra file fails the test as
    // much as a missing one.
    EXPECT_EQ(names, std::vector<std::string>(
                         {"art/baked/baked_anim_mesh_simple_skin.mesh", "art/baked/baked_anim_texture_simple_skin.png",
                          "assets/baked/baked_anim_data_simple_skin.json",
                          "assets/baked/baked_anim_texture_simple_skin.json", "err.txt", "out.txt"}));
    // Off a terminal every sample has its own line.
    size_t samples = 0;
    // Each search starts one past the last hit, so it finds the next sample line and stops when
    // none is left.
    for (size_t at = run.out.find("Bake clip wave - frame "); at != std::string::npos;
         at = run.out.find("Bake clip wave - frame ", at + 1))
        ++samples;
    // Frames 0 to 330 are both included, which makes 331 samples, as many as the texture has rows.
    EXPECT_EQ(samples, 331u);
    EXPECT_NE(run.out.find("animbake: " + (kContent / "bake/simple_skin.json").generic_string() +
                           " -> baked_anim_texture_simple_skin (16x512, 331 rows, 1 character)"),
              std::string::npos)
        << run.out;
    const Json texture = ReadAssets(content / "assets/baked/baked_anim_texture_simple_skin.json")[0];
    // Neighbouring columns belong to different vertices, so a filter that blends texels would mix
    // their positions.
    EXPECT_EQ(texture["filterMode"], "Point");

    // The check's output is kept in a file so that it can be shown if the check fails; the order
    // of the redirections sends both streams there.
    const std::string check = std::string(TORVASK_BINARY_DIR) + "/tools/check-content " + content.string() + " > " +
                              (content / "check.txt").string() + " 2>&1";
    EXPECT_EQ(std::system(check.c_str()), 0) << Read(content / "check.txt");
    fs::remove_all(content);
}

TEST(AnimbakeTest, OnATerminalTheSampleLinesFoldIntoOneProgressLine) {
    const fs::path content = Engine::Testing::FreshTempFolder("animbake_terminal");
    int terminal = -1;
    // The child's standard streams are the new terminal, so the tool behaves as it does for a
    // person at a console; a pipe would give the line-by-line output of the test before.
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(child, 0);
    if (child == 0) {
        execl(kAnimbake.c_str(), kAnimbake.c_str(), content.c_str(), (kContent / "bake/simple_skin.json").c_str(),
              static_cast<char*>(nullptr));
        // Reached only if the program could not be started. It leaves at once, so the forked copy
        // does not go on running tests, and 127 fails the assertion on the exit status.
        _exit(127);
    }
    std::string shown;
    char buffer[4096];
    // Linux reports an error on this end once the child has closed the terminal, so a negative
    // result is the normal end here. Reading comes before waitpid because a child whose output
    // nobody takes could block on a full buffer and not exit.
    for (ssize_t got; (got = read(terminal, buffer, sizeof(buffer))) > 0;)
        shown.append(buffer, static_cast<size_t>(got));
    int status = 0;
    waitpid(child, &status, 0);
    close(terminal);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << shown;
    // The carriage return brings the cursor back to the start of the line, so each sample writes
    // over the one before.
    EXPECT_NE(shown.find("\rBake clip wave - frame 330/330"), std::string::npos);
    size_t lines = 0;
    for (const char c : shown)
        lines += c == '\n';
    // With 331 samples, one line break for each would go far beyond this limit; the few allowed
    // leave room for other messages.
    EXPECT_LE(lines, 4u) << shown;
    fs::remove_all(content);
}

// Input that cannot be baked: one line naming the bake file, the entry and the clip; exit 1; the content folder as
// it was.
TEST(AnimbakeTest, RefusesUnbakeableInputWithOneLineAndLeavesTheOutputAlone) {
    const fs::path folder = Engine::Testing::FreshTempFolder("animbake_refusals");
    // Content and models sit side by side under one folder, so the tool's output can go to the
    // parent and stay out of the content snapshot.
    const fs::path content = folder / "content";
    const fs::path models = folder / "models";
    fs::create_directories(content / "bake");
    fs::create_directories(content / "art/baked");
    fs::create_directories(content / "assets/baked");
    // A clip of one key: 0 s long.
    fs::create_directories(models / "zero");
    {
        std::ifstream in(kModels / "glTF2/simple_skin/simple_skin.gltf");
        Json model = Json::parse(in);
        // Both counts go down to 1 together so that key times and key values still pair up, and
        // the maximum becomes 0 to match the single key left.
        model["accessors"][5]["count"] = 1;
        model["accessors"][5]["max"] = {0.0};
        model["accessors"][6]["count"] = 1;
        std::ofstream(models / "zero/zero.gltf") << model.dump();
    }
    // Links put the real models beside the made one, so a single --models folder serves all the
    // cases.
    for (const char* link : {"glTF2", "FBX"})
        fs::create_directory_symlink(kModels / link, models / link);
    // Earlier outputs that must stay as they are.
    std::ofstream(content / "art/baked/baked_anim_texture_x.png") << "earlier texture";
    // These names are the ones the cases ask for, with "x" as data name and "_x" as appended name,
    // so a bake that wrote anything before refusing would overwrite them.
    std::ofstream(content / "assets/baked/baked_anim_data_x.json") << "earlier data";

    const std::string strip = R"("target": "glTF2/simple_skin/simple_skin.gltf")";
    // Wraps an entry into a whole bake file: an entry E becomes { "appendName": "_x", "animDatas":
    // [ { "dataName": "x", E } ] }. A case that needs another top-level field passes `top`,
    // without a comma at its end.
    auto bake = [](const std::string& entry, const std::string& top = R"("appendName": "_x")") {
        return "{ " + top + R"(, "animDatas": [ { "dataName": "x", )" + entry + " } ] }";
    };
    struct Case {
        const char* name;
        std::string file;
        int maxTextureSize;
        // Only a part of the message, searched for within the error line, so a case can leave out
        // text it does not care about.
        const char* line;
    };
    // Each case breaks one thing. The scale of 3e38 is close to the largest float, so scaled
    // coordinates overflow to infinity. The cube's bend alone has 51 rows, which gives a height of
    // 64, but its 4224 vertices need a width of 8192, twice the limit set for that case.
    const std::vector<Case> cases = {
        {"no bones", bake(R"("target": "glTF2/BoxTextured-glTF/BoxTextured.gltf", "clips": [ { "clip": 0 } ])"), 8192,
         "entry \"x\": the model glTF2/BoxTextured-glTF/BoxTextured.gltf has no skinned mesh (no bones)"},
        {"morphs, no bones",
         bake(
             R"("target": "glTF2/glTF-Sample-Models/AnimatedMorphCube-glTF/AnimatedMorphCube.gltf", "clips": [ { "clip": 0 } ])"),
         8192, "AnimatedMorphCube.gltf has no skinned mesh (no bones)"},
        {"zero-length clip", bake(R"("target": "zero/zero.gltf", "clips": [ { "clip": 0, "name": "wave" } ])"), 8192,
         "entry \"x\", clip \"wave\": shorter than one frame at 60 frames a second"},
        {"unknown clip", bake(strip + R"(, "clips": [ { "clip": "jump" } ])"), 8192,
         "entry \"x\", clip \"jump\": the model glTF2/simple_skin/simple_skin.gltf has no clip of that name"},
        {"unnamed clip", bake(strip + R"(, "clips": [ { "clip": 0 } ])"), 8192,
         "entry \"x\", clip \"#0\": the clip has no name"},
        {"clip number", bake(strip + R"(, "clips": [ { "clip": 3, "name": "wave" } ])"), 8192,
         "entry \"x\", clip \"#3\": the model glTF2/simple_skin/simple_skin.gltf has 1 clips"},
        {"m = 0", bake(strip + R"(, "scale": 0, "clips": [ { "clip": 0, "name": "wave" } ])"), 8192,
         "entry \"x\": every sampled coordinate is 0"},
        {"not finite", bake(strip + R"(, "scale": 3e38, "clips": [ { "clip": 0, "name": "wave" } ])"), 8192,
         "entry \"x\", clip \"wave\": a sampled coordinate is not finite"},
        {"zero-length turn",
         bake(strip + R"(, "clips": [ { "clip": 0, "name": "wave" } ], "turn": { "dataName": "spin", "duration": 0 })"),
         8192, "entry \"x\", clip \"spin\": the turn is shorter than one frame"},
        {"the cube under a 4096 limit",
         bake(R"("target": "FBX/animation_with_skeleton.fbx", "clips": [ { "clip": 0, "name": "bend" } ])"), 4096,
         "the texture would be 8192x64, beyond the largest size 4096"},
        {"a name that climbs",
         bake(strip + R"(, "clips": [ { "clip": 0, "name": "wave" } ])", R"("appendName": "../x")"), 8192,
         "/appendName: \"../x\" may hold only letters, digits, '_' and '-'"},
        {"a data name that climbs",
         R"({ "animDatas": [ { "dataName": "../x", )" + strip + R"(, "clips": [ { "clip": 0 } ] } ] })", 8192,
         "/animDatas/0/dataName: \"../x\" may hold only letters"},
        {"a model outside the models folder", bake(R"("target": "../content/bake/x.json", "clips": [ { "clip": 0 } ])"),
         8192, "must be a path inside the models folder"},
    };
    // Taken before the loop writes settings.json and bad.json, which is why those two are removed
    // from the later snapshot before comparing.
    const std::map<std::string, std::string> before = Files(content);
    for (const Case& c : cases) {
        // Both files are written anew for each case, so the size limit of one case does not carry
        // over to the next.
        std::ofstream(content / "settings.json") << R"({ "maxTextureSize": )" << c.maxTextureSize << " }";
        std::ofstream(content / "bake/bad.json") << c.file;
        const Outcome run = Animbake(
            folder, content.string() + " " + (content / "bake/bad.json").string() + " --models " + models.string());
        EXPECT_EQ(run.exitCode, 1) << c.name;
        // The bake file is named relative to the content folder, not by the full path given on the
        // command line.
        EXPECT_TRUE(run.err.starts_with("animbake: bake/bad.json: ")) << c.name << ": " << run.err;
        // One line break, together with the prefix and the fragment, shows that the whole refusal
        // fits on a single line.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.name << ": one line: " << run.err;
        EXPECT_NE(run.err.find(c.line), std::string::npos) << c.name << ": " << run.err;
        std::map<std::string, std::string> after = Files(content);
        after.erase("settings.json");
        after.erase("bake/bad.json");
        EXPECT_EQ(after, before) << c.name << ": the content changed";
    }
    // The links are removed as links, so the real model folders they lead to stay as they are.
    fs::remove_all(folder);
}

}  // namespace
}  // namespace Test
