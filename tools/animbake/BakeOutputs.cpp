/*
 * Turns a finished bake into a list of files held in memory, then puts such a list on disk.
 * BakeOutputs reads the baker's texture, meshes and clip data and pairs binary files with JSON
 * assets that refer to them by content path and by name. WriteAll goes over the list twice,
 * writing every file under a temporary name before it renames the first one into place. The two
 * functions share nothing but the list.
 */
#include "tools/animbake/BakeOutputs.h"

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "BakedSkinMesh/AnimationToTexture.h"
#include "engine/render/MeshFile.h"
#include "engine/render/Texture2D.h"

namespace {

using Json = nlohmann::ordered_json;

// The first line is a // comment, which plain JSON does not allow, so whatever reads these assets
// has to accept comments. ordered_json keeps the keys in the order they were added.
std::string AssetFile(const std::string& source, Json assets) {
    Json file;
    file["assets"] = std::move(assets);
    return "// Written by animbake from " + source + " at build time; edit the bake file instead.\n" + file.dump(4) +
           "\n";
}

// The float as the shortest decimal that reads back as it (0.8333333, not 0.8333333134651184).
double Short(float value) {
    // The shortest form of a float fits easily in 32 characters. to_chars writes no terminator, so
    // the text goes through a string bounded by `end` before strtod reads it.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof(text), value).ptr;
    return std::strtod(std::string(text, end).c_str(), nullptr);
}

std::string Bytes(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

std::vector<OutputFile> BakeOutputs(const AnimationToTexture& baker, const std::string& source) {
    // Dereferenced at once, so the baker must already hold its texture when this is called.
    const Engine::Texture2D& texture = *baker.texture();
    const std::string textureName = texture.name();
    const std::string texturePng = "art/baked/" + textureName + ".png";
    std::vector<OutputFile> files;
    files.push_back({texturePng, Bytes(texture.EncodeToPNG())});
    files.push_back(
        {"assets/baked/" + textureName + ".json", AssetFile(source, Json::array({{{"$type", "Engine::Texture2D"},
                                                                                  {"$name", textureName},
                                                                                  {"file", texturePng},
                                                                                  {"filterMode", "Point"}}}))});
    for (const AnimData& entry : baker.animDatas) {
        const std::string meshFile = "art/baked/baked_anim_mesh_" + entry.dataName + ".mesh";
        files.push_back({meshFile, Bytes(Engine::EncodeMeshFile(*entry.mesh))});
        const BakedAnimationData& data = *entry.bakedData;
        Json clips = Json::array();
        for (const ClipData& clip : data.clipDatas()) {
            clips.push_back({{"name", clip.name()},
                             {"duration", Short(clip.duration())},
                             {"frameStart", clip.frameStart()},
                             {"frameEnd", clip.frameEnd()},
                             {"speed", Short(clip.speed())},
                             {"loop", clip.loop()},
                             {"isDefault", clip.isDefault()}});
        }
        // The data names its mesh and texture by their "$name", so these strings must stay the
        // same as the names written in the mesh asset above it and in the texture's own asset.
        Json assets = Json::array();
        assets.push_back({{"$type", "Engine::Mesh"}, {"$name", entry.mesh->name()}, {"file", meshFile}});
        assets.push_back({{"$type", "BakedAnimationData"},
                          {"$name", data.name()},
                          {"mesh", entry.mesh->name()},
                          {"texture", textureName},
                          {"magnitude", Short(data.Magnitude())},
                          {"framesPerSecond", data.FramesPerSecond()},
                          {"clipDatas", std::move(clips)}});
        files.push_back({"assets/baked/" + data.name() + ".json", AssetFile(source, std::move(assets))});
    }
    return files;
}

bool WriteAll(const std::filesystem::path& contentRoot, const std::vector<OutputFile>& files, std::string& error) {
    // The process id keeps two runs from sharing a temporary. The suffix is added to the target's
    // own path, so the later rename stays within one folder.
    const std::string suffix = ".animbake-" + std::to_string(::getpid());
    std::vector<std::filesystem::path> written;
    // Sees `written` as it is at the time of the call. A temporary that has already been renamed
    // no longer exists under that name, and remove passes over it.
    auto removeWritten = [&] {
        std::error_code ignored;
        for (const auto& temporary : written)
            std::filesystem::remove(temporary, ignored);
    };
    for (const OutputFile& file : files) {
        const std::filesystem::path target = contentRoot / file.path;
        std::error_code failure;
        std::filesystem::create_directories(target.parent_path(), failure);
        std::filesystem::path temporary = target;
        temporary += suffix;
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
        out.close();
        // Recorded before the check below, so that a half-written file is removed as well.
        written.push_back(temporary);
        // close() has flushed the stream, so a failed open, a failed write and a full disk all
        // show up in this one test.
        if (failure || !out) {
            error = "cannot write " + target.generic_string();
            removeWritten();
            return false;
        }
    }
    // written[i] belongs to files[i], because the loop above added exactly one temporary per file
    // in the same order.
    for (size_t i = 0; i < files.size(); ++i) {
        std::error_code failure;
        std::filesystem::rename(written[i], contentRoot / files[i].path, failure);
        if (failure) {
            error = "cannot move " + written[i].generic_string() + " into place: " + failure.message();
            removeWritten();
            return false;
        }
    }
    return true;
}
