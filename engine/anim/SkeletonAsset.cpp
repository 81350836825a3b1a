/*
 * Turns a JSON skeleton document into an asset of bones, slots, skins and animations, and answers
 * lookups by name. Load reads and parses the text, Parse hands the document to a Reader, and the
 * Reader fills the asset section by section, replacing names with indices as it goes. It is
 * strict: unknown members, wrong types, duplicate bone or slot names and broken references end the
 * read. A caller gets either a complete asset or null with an error text that says where the
 * problem lies.
 */
#include "engine/anim/SkeletonAsset.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAtlas.h"
#include "engine/core/Files.h"
#include "engine/math/HtmlColor.h"
#include "engine/reflect/JsonText.h"
#include "engine/text/Format.h"

namespace Engine {

using nlohmann::json;

const Attachment* Skin::Find(int slot, std::string_view attachment) const {
    const auto names = firstEntry_.find(slot);
    if (names == firstEntry_.end())
        return nullptr;
    // The index gives the entry's position in entries_, so the attachment itself is stored only
    // once.
    const auto found = names->second.find(attachment);
    return found == names->second.end() ? nullptr : &entries_[found->second].attachment;
}

void Skin::Add(int slot, Attachment attachment) {
    // Runs before the push, while size() is still the position the new entry will get and the name
    // has not been moved away. A name already present for the slot keeps its old position, so Find
    // goes on giving the first one.
    firstEntry_[slot].emplace(attachment.name, entries_.size());
    entries_.push_back({slot, std::move(attachment)});
}

SkeletonAsset::SkeletonAsset() = default;

SkeletonAsset::~SkeletonAsset() = default;

// Gives a position in the bone list, or -1. The Reader calls this while the list is still growing,
// so during a read it knows only the bones read so far.
int SkeletonAsset::FindBone(std::string_view name) const {
    const auto found = boneIndex_.find(name);
    return found == boneIndex_.end() ? -1 : found->second;
}

int SkeletonAsset::FindSlot(std::string_view name) const {
    const auto found = slotIndex_.find(name);
    return found == slotIndex_.end() ? -1 : found->second;
}

const Skin* SkeletonAsset::FindSkin(std::string_view name) const {
    // Goes in list order, starting with the default skin, which the Reader puts in first.
    for (const auto& skin : skins_) {
        if (skin->name() == name)
            return skin.get();
    }
    return nullptr;
}

const SkeletalClip* SkeletonAsset::FindAnimation(std::string_view name) const {
    for (const auto& clip : animations_) {
        if (clip->name == name)
            return clip.get();
    }
    return nullptr;
}

// Reads a skeleton document into an asset; the first problem found ends the read with its JSON path.
class SkeletonAsset::Reader {
public:
    // The asset is filled in place, so a failed read leaves it half built; Parse then discards it.
    explicit Reader(SkeletonAsset& asset) : asset_(asset) {}

    bool Read(const json& document) {
        if (!Expect(document.is_object(), "", "a skeleton file must be a JSON object"))
            return false;
        if (!OnlyMembers(document, "", {"bones", "slots", "skins", "animations"}))
            return false;
        // The order matters: slots name bones, skins name slots, animations name bones, and the
        // final check needs both slots and skins. The chain stops at the first failure, so error_
        // describes that one.
        return ReadBones(document) && ReadSlots(document) && ReadSkins(document) && ReadAnimations(document) &&
               CheckSetupAttachments();
    }

    const std::string& error() const { return error_; }

private:
    // Gives false in every case, so a caller can record the problem and leave in one statement. An
    // empty path means the document as a whole.
    bool Fail(const std::string& path, const std::string& reason) {
        error_ = (path.empty() ? std::string("(file)") : path) + ": " + reason;
        return false;
    }
    bool Expect(bool condition, const std::string& path, const std::string& reason) {
        return condition || Fail(path, reason);
    }

    // Refuses members it does not know. Otherwise a misspelt optional member, such as "rotaton",
    // would be ignored and the default used without a word.
    bool OnlyMembers(const json& object, const std::string& path, std::initializer_list<std::string_view> allowed) {
        for (const auto& [key, value] : object.items()) {
            if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
                return Fail(Join(path, key), "unknown member");
        }
        return true;
    }

    // Builds the paths used in errors: "skins" and "default" give "skins.default", and Index turns
    // "bones" and 2 into "bones[2]".
    static std::string Join(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }
    static std::string Index(const std::string& path, size_t index) { return path + "[" + std::to_string(index) + "]"; }

    // A missing member counts as success and leaves `out` alone, so the caller's initial value is
    // the default. Only a member of the wrong type fails.
    bool Number(const json& object, const std::string& path, const char* key, float& out) {
        const auto it = object.find(key);
        if (it == object.end())
            return true;
        if (!it->is_number())
            return Fail(Join(path, key), "must be a number");
        out = it->get<float>();
        return true;
    }
    bool RequiredNumber(const json& object, const std::string& path, const char* key, float& out) {
        // Number accepts a missing member, so presence has to be tested first.
        if (!object.contains(key))
            return Fail(Join(path, key), "is required");
        return Number(object, path, key, out);
    }
    bool Text(const json& object, const std::string& path, const char* key, std::string& out) {
        const auto it = object.find(key);
        if (it == object.end())
            return true;
        if (!it->is_string())
            return Fail(Join(path, key), "must be a string");
        out = it->get<std::string>();
        return true;
    }
    bool RequiredName(const json& object, const std::string& path, std::string& out) {
        if (!Text(object, path, "name", out))
            return false;
        // Text lets a missing name pass and leaves `out` as it was. Callers hand in an empty
        // string, so this one test catches both a missing and an empty name.
        return Expect(!out.empty(), Join(path, "name"), "a non-empty name is required");
    }
    bool ColorValue(const json& object, const std::string& path, Color& out) {
        std::string text;
        if (!Text(object, path, "color", text))
            return false;
        // A missing or empty colour keeps the value already in `out`; other text must parse.
        return text.empty() || Expect(ParseHtmlColor(text, out), Join(path, "color"), "not a colour: \"" + text + "\"");
    }

    bool ReadBones(const json& document) {
        const auto it = document.find("bones");
        // Bones are the one section that must exist and hold something; the others may be left
        // out.
        if (it == document.end() || !it->is_array() || it->empty())
            return Fail("bones", "a non-empty array of bones is required");
        for (size_t i = 0; i < it->size(); ++i) {
            const json& entry = (*it)[i];
            const std::string path = Index("bones", i);
            if (!Expect(entry.is_object(), path, "a bone must be an object") ||
                !OnlyMembers(entry, path, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY"}))
                return false;
            BoneData bone;
            std::string parent;
            if (!RequiredName(entry, path, bone.name) || !Text(entry, path, "parent", parent) ||
                !Number(entry, path, "x", bone.x) || !Number(entry, path, "y", bone.y) ||
                !Number(entry, path, "rotation", bone.rotation) || !Number(entry, path, "scaleX", bone.scaleX) ||
                !Number(entry, path, "scaleY", bone.scaleY))
                return false;
            // Slots, parents and timelines refer to bones by name, so a second bone of the same
            // name would make those references ambiguous.
            if (asset_.FindBone(bone.name) >= 0)
                return Fail(Join(path, "name"), "a bone named \"" + bone.name + "\" already exists");
            if (!parent.empty()) {
                // The index holds only the bones read so far, so bones[2] can name bones[0] or
                // bones[1] but neither itself nor a later one. That rules out cycles and gives the
                // parents-first order on which Skeleton::UpdateWorldTransform relies. Without a
                // parent name, the bone keeps BoneData's default.
                bone.parent = asset_.FindBone(parent);
                if (bone.parent < 0)
                    return Fail(Join(path, "parent"), "\"" + parent + "\" is not a bone listed before this one");
            }
            // The index entry is made first: size() is the new bone's position only before the
            // push, and the name must be copied before the bone is moved.
            asset_.boneIndex_.emplace(bone.name, static_cast<int>(asset_.bones_.size()));
            asset_.bones_.push_back(std::move(bone));
        }
        return true;
    }

    bool ReadSlots(const json& document) {
        const auto it = document.find("slots");
        if (it == document.end())
            return true;
        if (!it->is_array())
            return Fail("slots", "must be an array");
        for (size_t i = 0; i < it->size(); ++i) {
            const json& entry = (*it)[i];
            const std::string path = Index("slots", i);
            if (!Expect(entry.is_object(), path, "a slot must be an object") ||
                !OnlyMembers(entry, path, {"name", "bone", "attachment", "color"}))
                return false;
            SlotData slot;
            std::string bone;
            if (!RequiredName(entry, path, slot.name) || !Text(entry, path, "bone", bone) ||
                !Text(entry, path, "attachment", slot.attachment) || !ColorValue(entry, path, slot.color))
                return false;
            if (asset_.FindSlot(slot.name) >= 0)
                return Fail(Join(path, "name"), "a slot named \"" + slot.name + "\" already exists");
            // A slot without a "bone" member arrives here with an empty name. No bone has one, as
            // RequiredName refuses it, so the member is in effect required.
            slot.bone = asset_.FindBone(bone);
            if (slot.bone < 0)
                return Fail(Join(path, "bone"), "\"" + bone + "\" is not a bone");
            // As with bones, position and name are taken before the push moves the slot. The
            // position is also the slot number under which skins file their attachments.
            asset_.slotIndex_.emplace(slot.name, static_cast<int>(asset_.slots_.size()));
            asset_.slots_.push_back(std::move(slot));
        }
        return true;
    }

    bool ReadSkins(const json& document) {
        // Added before the document is looked at, so a file without skins still has a default
        // skin, and it is the first in the list.
        asset_.skins_.push_back(std::make_unique<Skin>("default"));
        const auto it = document.find("skins");
        if (it == document.end())
            return true;
        if (!it->is_object())
            return Fail("skins", "must be an object of skins by name");
        // The JSON library keeps object members sorted by key, so skins are added in name order
        // and not in the order of the file.
        for (const auto& [skinName, slots] : it->items()) {
            const std::string skinPath = Join("skins", skinName);
            if (!Expect(slots.is_object(), skinPath, "a skin must be an object of slots by name"))
                return false;
            // The "default" entry fills the skin made above; another name adds a skin of its own.
            // A second "default" would be hidden from FindSkin, which stops at the first match.
            Skin* skin = skinName == "default" ? asset_.skins_.front().get()
                                               : asset_.skins_.emplace_back(std::make_unique<Skin>(skinName)).get();
            for (const auto& [slotName, attachments] : slots.items()) {
                const std::string slotPath = Join(skinPath, slotName);
                // Slots were read before, so their names can be resolved to numbers here and the
                // skin need not keep them.
                const int slot = asset_.FindSlot(slotName);
                if (slot < 0)
                    return Fail(slotPath, "\"" + slotName + "\" is not a slot");
                if (!Expect(attachments.is_object(), slotPath, "must be an object of attachments by name"))
                    return false;
                for (const auto& [attachmentName, entry] : attachments.items()) {
                    const std::string path = Join(slotPath, attachmentName);
                    if (!Expect(entry.is_object(), path, "an attachment must be an object") ||
                        !OnlyMembers(entry, path, {"x", "y", "rotation", "width", "height", "color", "texture"}))
                        return false;
                    Attachment attachment;
                    attachment.name = attachmentName;
                    // Only width and height must be present. The other members keep the defaults
                    // of Attachment when left out.
                    if (!Number(entry, path, "x", attachment.x) || !Number(entry, path, "y", attachment.y) ||
                        !Number(entry, path, "rotation", attachment.rotation) ||
                        !RequiredNumber(entry, path, "width", attachment.width) ||
                        !RequiredNumber(entry, path, "height", attachment.height) ||
                        !ColorValue(entry, path, attachment.color) || !Text(entry, path, "texture", attachment.texture))
                        return false;
                    skin->Add(slot, std::move(attachment));
                }
            }
        }
        return true;
    }

    // Rotation keys hold an "angle"; translation and scale keys hold "x" and "y" (scale defaults to 1).
    bool ReadKeys(const json& keys, const std::string& path, bool rotation, float unkeyed, float duration,
                  std::vector<BoneKey>& out) {
        if (!Expect(keys.is_array(), path, "must be an array of keys"))
            return false;
        for (size_t i = 0; i < keys.size(); ++i) {
            const json& entry = keys[i];
            const std::string keyPath = Index(path, i);
            if (!Expect(entry.is_object(), keyPath, "a key must be an object"))
                return false;
            // The kind of channel decides which members are allowed, so an "angle" in a
            // translation key is an error, as is an "x" in a rotation key.
            if (rotation ? !OnlyMembers(entry, keyPath, {"time", "angle", "curve"})
                         : !OnlyMembers(entry, keyPath, {"time", "x", "y", "curve"}))
                return false;
            BoneKey key;
            // Stands in for coordinates the key leaves out. A scale key with only "x": 2 keeps y
            // at 1 and so stretches one axis, while a translation key with only "x" gets y = 0.
            key.x = key.y = unkeyed;
            std::string curve = "linear";
            if (!RequiredNumber(entry, keyPath, "time", key.time) ||
                !Number(entry, keyPath, rotation ? "angle" : "x", key.x) ||
                (!rotation && !Number(entry, keyPath, "y", key.y)) || !Text(entry, keyPath, "curve", curve))
                return false;
            if (curve != "linear" && curve != "stepped")
                return Fail(Join(keyPath, "curve"), "must be \"linear\" or \"stepped\"");
            key.stepped = curve == "stepped";
            // Needs the clip's duration, which is read before the channels. Both ends are allowed:
            // in a clip of 2 seconds, keys at 0 and 2 pass and one at 2.5 fails.
            if (key.time < 0.0f || key.time > duration)
                return Fail(Join(keyPath, "time"), "must lie between 0 and the duration");
            // SkeletalClip::Sample searches the keys by bisection and needs them ascending. Equal
            // times are allowed and make a jump: with keys at 0, 1 and 1, sampling at 1 gives the
            // last of them.
            if (!out.empty() && key.time < out.back().time)
                return Fail(Join(keyPath, "time"), "keys must be in time order");
            out.push_back(key);
        }
        return true;
    }

    bool ReadAnimations(const json& document) {
        const auto it = document.find("animations");
        if (it == document.end())
            return true;
        if (!it->is_object())
            return Fail("animations", "must be an object of animations by name");
        for (const auto& [name, entry] : it->items()) {
            const std::string path = Join("animations", name);
            if (!Expect(entry.is_object(), path, "an animation must be an object") ||
                !OnlyMembers(entry, path, {"duration", "bones", "events"}))
                return false;
            auto clip = std::make_unique<SkeletalClip>();
            clip->name = name;
            if (!RequiredNumber(entry, path, "duration", clip->duration))
                return false;
            // A duration of 0 is allowed, and then every key and event must sit at time 0.
            // Negative values and those between 0 and kMinDuration are refused.
            if (!(clip->duration == 0.0f || clip->duration >= kMinDuration))
                return Fail(Join(path, "duration"),
                            "must be 0 or at least " + Strings::Format("{0}", kMinDuration) + " seconds");
            // Comes after the duration, against which both readers check their times.
            if (!ReadTimelines(entry, path, *clip) || !ReadEvents(entry, path, *clip))
                return false;
            // The clip joins the asset only when it has been read in full.
            asset_.animations_.push_back(std::move(clip));
        }
        return true;
    }

    bool ReadTimelines(const json& entry, const std::string& path, SkeletalClip& clip) {
        const auto bones = entry.find("bones");
        if (bones == entry.end())
            return true;
        const std::string bonesPath = Join(path, "bones");
        if (!Expect(bones->is_object(), bonesPath, "must be an object of bone channels by bone name"))
            return false;
        for (const auto& [boneName, channels] : bones->items()) {
            const std::string bonePath = Join(bonesPath, boneName);
            BoneTimeline timeline;
            // Stored as an index, which SkeletalClip::Apply uses directly on the skeleton's bones
            // without another lookup.
            timeline.bone = asset_.FindBone(boneName);
            if (timeline.bone < 0)
                return Fail(bonePath, "\"" + boneName + "\" is not a bone");
            if (!Expect(channels.is_object(), bonePath, "must be an object of channels") ||
                !OnlyMembers(channels, bonePath, {"rotate", "translate", "scale"}))
                return false;
            // The test for presence must come first, because operator[] on a const JSON object
            // needs a key that exists. A channel left out keeps an empty key list, which Apply
            // skips.
            if (channels.contains("rotate") &&
                !ReadKeys(channels["rotate"], Join(bonePath, "rotate"), true, 0.0f, clip.duration, timeline.rotate))
                return false;
            if (channels.contains("translate") && !ReadKeys(channels["translate"], Join(bonePath, "translate"), false,
                                                            0.0f, clip.duration, timeline.translate))
                return false;
            // Scale multiplies the setup pose, so its neutral value is 1, where the two channels
            // above add to the pose and use 0.
            if (channels.contains("scale") &&
                !ReadKeys(channels["scale"], Join(bonePath, "scale"), false, 1.0f, clip.duration, timeline.scale))
                return false;
            clip.timelines.push_back(std::move(timeline));
        }
        return true;
    }

    bool ReadEvents(const json& entry, const std::string& path, SkeletalClip& clip) {
        const auto events = entry.find("events");
        if (events == entry.end())
            return true;
        const std::string eventsPath = Join(path, "events");
        if (!Expect(events->is_array(), eventsPath, "must be an array of events"))
            return false;
        for (size_t i = 0; i < events->size(); ++i) {
            const json& e = (*events)[i];
            const std::string eventPath = Index(eventsPath, i);
            if (!Expect(e.is_object(), eventPath, "an event must be an object") ||
                !OnlyMembers(e, eventPath, {"name", "time"}))
                return false;
            SkeletonEvent event;
            if (!RequiredName(e, eventPath, event.name) || !RequiredNumber(e, eventPath, "time", event.time))
                return false;
            // The limits are the same as for keys, both ends included.
            if (event.time < 0.0f || event.time > clip.duration)
                return Fail(Join(eventPath, "time"), "must lie between 0 and the duration");
            clip.events.push_back(std::move(event));
        }
        // Events may be listed in any order in the file, unlike keys. The stable sort keeps the
        // file's order among events of the same time: A at 1, B at 0.5 and C at 1 become B, A, C.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const SkeletonEvent& a, const SkeletonEvent& b) { return a.time < b.time; });
        return true;
    }

    // A setup attachment that no skin holds is a misspelt name.
    bool CheckSetupAttachments() {
        for (size_t i = 0; i < asset_.slots_.size(); ++i) {
            const SlotData& slot = asset_.slots_[i];
            if (slot.attachment.empty())
                continue;
            // One skin holding the attachment is enough. With a skin that lacks it, the slot falls
            // back to the default skin, or shows nothing if that lacks it too. The search goes by
            // slot number, so the same name under another slot does not count.
            const bool found = std::any_of(asset_.skins_.begin(), asset_.skins_.end(), [&](const auto& skin) {
                return skin->Find(static_cast<int>(i), slot.attachment) != nullptr;
            });
            if (!found)
                return Fail(Index("slots", i) + ".attachment",
                            "no skin has an attachment \"" + slot.attachment + "\" for this slot");
        }
        return true;
    }

    SkeletonAsset& asset_;
    std::string error_;
};

// Writes `error` only on failure; on success the caller's string stays as it was. The result
// belongs to the caller.
std::unique_ptr<SkeletonAsset> SkeletonAsset::Parse(const json& document, std::string name, std::string& error) {
    auto asset = std::make_unique<SkeletonAsset>();
    asset->name_ = std::move(name);
    Reader reader(*asset);
    if (!reader.Read(document)) {
        error = reader.error();
        return nullptr;
    }
    return asset;
}

std::unique_ptr<SkeletonAsset> SkeletonAsset::Load(const std::string& path, std::string name, std::string& error,
                                                   const std::filesystem::path& folder) {
    std::string reason;
    // The presence of a folder picks the reading function; both report a failure through `reason`.
    const std::optional<std::string> text =
        folder.empty() ? ReadRegularFile(path, reason) : ReadRegularFileInside(path, folder, reason);
    json document;
    // The order keeps an absent text from being dereferenced. Reading and JSON problems share
    // `reason` and so end in the same form of message.
    if (!text || !ParseJsonText(*text, document, reason)) {
        error = path + ": " + reason;
        return nullptr;
    }
    auto asset = Parse(document, std::move(name), error);
    // Parse knows only the place inside the document, so the file is put in front, as in
    // "hero.json: bones[1].name: a non-empty name is required".
    if (!asset)
        error = path + ": " + error;
    return asset;
}

}  // namespace Engine
