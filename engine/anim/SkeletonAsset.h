#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/SkeletalClip.h"
#include "engine/math/Color.h"
#include "engine/reflect/StringMap.h"

namespace Engine {

class SkeletonAtlas;

// A bone of the authored skeleton: its parent (an earlier bone, or none) and its setup pose relative to the parent.
struct BoneData {
    std::string name;
    int parent = -1;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;  // degrees, counter-clockwise
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

// What a slot draws: a quad centred at (x, y) in its bone's space, turned by `rotation` degrees, filled with `color`
// or, when `texture` names an image under the content root, with that image tinted by `color`.
struct Attachment {
    std::string name;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
    Color color = Color::white();
    std::string texture;

    bool textured() const { return !texture.empty(); }
};

// A drawing place on a bone. Slots draw in the order they are listed; `attachment` names the setup attachment
// (looked up in the current skin, then in the default skin), empty for none.
struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;
    Color color = Color::white();
};

// A named set of attachments per slot. Every skeleton has a skin named "default".
class Skin {
public:
    struct Entry {
        int slot;
        Attachment attachment;
    };

    explicit Skin(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    const Attachment* Find(int slot, std::string_view attachment) const;
    void Add(int slot, Attachment attachment);
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::string name_;
    std::vector<Entry> entries_;
    std::unordered_map<int, StringMap<size_t>> firstEntry_;  // by slot and attachment name
};

// The authored data of a 2D skeleton, read from a skeleton file and shared by every skeleton instance made from it.
//
// File format (JSON, comments allowed):
//   { "bones": [ { "name", "parent", "x", "y", "rotation", "scaleX", "scaleY" } ],      parents listed first
//     "slots": [ { "name", "bone", "attachment", "color" } ],                            in draw order
//     "skins": { "<skin>": { "<slot>": { "<attachment>": { "x", "y", "rotation", "width", "height", "color",
//                                                          "texture" } } } },
//     "animations": { "<name>": { "duration",
//                                 "bones": { "<bone>": { "rotate": [ { "time", "angle", "curve" } ],
//                                                        "translate": [ { "time", "x", "y", "curve" } ],
//                                                        "scale": [ { "time", "x", "y", "curve" } ] } },
//                                 "events": [ { "name", "time" } ] } } }
// Colours are "#RRGGBB[AA]" or colour names. "curve" is "linear" (default) or "stepped".
class SkeletonAsset {
public:
    SkeletonAsset();
    ~SkeletonAsset();
    SkeletonAsset(const SkeletonAsset&) = delete;
    SkeletonAsset& operator=(const SkeletonAsset&) = delete;

    // Reads a skeleton document. On failure returns null and sets `error` to the JSON path and the reason.
    static std::unique_ptr<SkeletonAsset> Parse(const nlohmann::json& document, std::string name, std::string& error);
    // Reads a skeleton file (comments allowed); null with `error` set when it cannot be read or parsed, or when a
    // `folder` is given and the file's real path leads out of it.
    static std::unique_ptr<SkeletonAsset> Load(const std::string& path, std::string name, std::string& error,
                                               const std::filesystem::path& folder = {});

    const std::string& name() const { return name_; }
    const std::vector<BoneData>& bones() const { return bones_; }
    const std::vector<SlotData>& slots() const { return slots_; }
    const std::vector<std::unique_ptr<Skin>>& skins() const { return skins_; }
    const std::vector<std::unique_ptr<SkeletalClip>>& animations() const { return animations_; }

    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    const Skin* FindSkin(std::string_view name) const;
    const Skin& defaultSkin() const { return *skins_.front(); }
    const SkeletalClip* FindAnimation(std::string_view name) const;

    // Animations shorter than this (other than empty ones) are refused: a loop of nearly no time would pass
    // countless boundaries in one update.
    static constexpr float kMinDuration = 0.001f;

private:
    class Reader;
    friend class SkeletonAtlas;

    std::string name_;
    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    StringMap<int> boneIndex_;
    StringMap<int> slotIndex_;
    std::vector<std::unique_ptr<Skin>> skins_;  // "default" first
    std::vector<std::unique_ptr<SkeletalClip>> animations_;
    // Made on first use by SkeletonAtlas::For and released with the data.
    mutable std::unique_ptr<SkeletonAtlas> atlas_;
};

}  // namespace Engine
