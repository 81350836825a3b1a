/*
 * Loads a content folder into one shared Store and builds scenes from it on request. Content::Load
 * creates the assets, then reads their fields, then builds the prefabs as template objects, and
 * last calls OnAfterLoad. Prefab and scene files take two passes: BuildObject makes the objects
 * and queues field reads, and ReadPendingFields runs these once the whole tree exists, so
 * references may point forwards. A prefab met on the way is built on the spot, with its state
 * guarding against cycles. Errors go to the list that Store::errors points to during a load or
 * scene build, and Content::Release empties the store.
 */
#include "engine/content/Content.h"

#include <algorithm>
#include <map>
#include <optional>

#include "engine/content/Resources.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/SafeCall.h"
#include "engine/core/Scene.h"
#include "engine/reflect/JsonText.h"
#include "engine/reflect/Registry.h"
#include "engine/reflect/StringMap.h"

namespace Engine {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

#ifdef TORVASK_DEVELOPER_TOOLS
// Only the starting value of Store::developerContent; Content::SetDeveloperContent can change it
// at run time.
constexpr bool kDeveloperBuild = true;
#else
constexpr bool kDeveloperBuild = false;
#endif

// A prefab moves from Pending to Structure while its objects are made, to Fields while their
// fields are read, and then to Built. In Fields the tree is whole, so its root can already be
// referred to, but it is not yet fit for copying. Failed and Built last until the store is
// released.
enum class PrefabState { Pending, Structure, Fields, Built, Failed };

struct PrefabEntry {
    fs::path path;
    PrefabState state = PrefabState::Pending;
    // Null until the whole tree has been made. The object lives in the templates scene, and this
    // pointer does not own it.
    GameObject* root = nullptr;
};

struct Store {
    fs::path root;
    bool loaded = false;
    bool hookInstalled = false;
    std::vector<std::unique_ptr<Asset>> owned;  // loaded assets in load order, then run-time copies
    // Splits `owned`: entries below this index were loaded from content, those from it on are
    // run-time copies. ReleaseClone and Content::assets rely on that order.
    size_t loadedCount = 0;
    // Holds loaded assets only. Run-time copies are not entered here, so they cannot be found by
    // name.
    StringMap<Asset*> assets;
    StringMap<std::string> assetFiles;  // where each name was first defined
    StringMap<bool> brokenAssets;    // names whose entry failed or was dropped: references to them stay null silently
    StringMap<bool> droppedPrefabs;  // developer-only prefabs left out of this load
    bool developerContent = kDeveloperBuild;
    // Sorted by key, which fixes the order of the final build loop and of Content::prefabPaths.
    std::map<std::string, PrefabEntry> prefabs;
    Scene* templates = nullptr;
    int prefabNesting = 0;                        // prefab builds in progress, one inside the other
    std::vector<ContentError>* errors = nullptr;  // the sink of the load in progress
};

// One instance for the whole program, made on first use.
Store& store() {
    static Store instance;
    return instance;
}

std::string DisplayPath(const fs::path& path) {
    return path.generic_string();
}

// Every *.json below `folder`, sorted by path.
std::vector<fs::path> JsonFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    // A missing folder gives an empty list and no error, so a content tree may leave out prefabs,
    // assets or scenes.
    if (!fs::is_directory(folder, error))
        return files;
    // The error_code forms end the walk on a failure without throwing; files found up to then are
    // kept.
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        if (it->is_regular_file(error) && it->path().extension() == ".json")
            files.push_back(it->path());
    }
    // Directory order differs between systems. Sorting fixes the load order, and with it which of
    // two assets of the same name counts as the first.
    std::sort(files.begin(), files.end());
    return files;
}

// The path below `folder` without ".json", with '/' separators.
std::string KeyOf(const fs::path& file, const fs::path& folder) {
    // The file ui/Button.json below `folder` gives "ui/Button". Only the last extension goes, so
    // a.b.json gives "a.b".
    fs::path relative = file.lexically_relative(folder);
    relative.replace_extension();
    return relative.generic_string();
}

// Whether a path below a content folder passes through a "developer" folder.
bool IsDeveloperPath(std::string_view path) {
    while (!path.empty()) {
        // Whole segments are compared: "ui/developer/Panel" matches, "ui/developers/Panel" does
        // not.
        const std::string_view segment = path.substr(0, path.find('/'));
        if (segment == "developer")
            return true;
        // The extra 1 skips the slash. The last segment has none, so the minimum keeps the cut
        // inside the text and ends the loop with an empty path.
        path.remove_prefix(std::min(path.size(), segment.size() + 1));
    }
    return false;
}

// Whether a content file lies under a "developer" folder of the content tree.
bool IsDeveloperFile(const fs::path& file) {
    // The file name is cut off first, so only folders count.
    return IsDeveloperPath(file.lexically_relative(store().root).parent_path().generic_string());
}

// The names by which dropped content could be referred to: an object's "name", an asset's "$name", and for a prefab
// instance without a name of its own the last segment of its prefab's path.
void RecordDropped(const json& value, StringMap<bool>& dropped) {
    for (const char* key : {"name", "$name"}) {
        if (auto name = value.find(key); name != value.end() && name->is_string())
            dropped.emplace(name->get<std::string>(), true);
    }
    auto prefab = value.find("$prefab");
    if (!value.contains("name") && prefab != value.end() && prefab->is_string()) {
        const std::string& path = prefab->get_ref<const std::string&>();
        // "ui/Panel" records "Panel". Without a slash rfind gives npos, and npos + 1 wraps to 0,
        // so the whole path is taken.
        dropped.emplace(path.substr(path.rfind('/') + 1), true);
    }
}

// Takes developer-only content out of a parsed file before anything in it is read: an object marked
// "developerOnly": true, or an instance of a prefab under a developer folder, goes with its subtree unless developer
// content is kept; the mark itself is removed in any case. A developer type outside such content is reported and
// left out. Returns whether `value` goes. The walk stops below kSiftDepth: deeper content holds objects nested
// beyond what the builder accepts, which it reports itself.
constexpr int kSiftDepth = 1100;
bool SiftDeveloperContent(json& value, bool developer, ReadContext& context, StringMap<bool>& dropped, int depth = 0) {
    if (depth > kSiftDepth)
        return false;
    if (value.is_object()) {
        // The flag is passed down the recursion, so whatever lies inside developer content counts
        // as developer content too.
        if (auto prefab = value.find("$prefab"); prefab != value.end() && prefab->is_string())
            developer = developer || IsDeveloperPath(prefab->get_ref<const std::string&>());
        if (auto mark = value.find("developerOnly"); mark != value.end()) {
            if (mark->is_boolean()) {
                developer = developer || mark->get<bool>();
            } else {
                ReadContext::Scope scope(context, "developerOnly");
                context.Error("expected true or false, found " + DescribeJson(*mark));
            }
            // The mark has to go even when the content stays: ApplyMembers does not know the key
            // and would report it.
            value.erase(mark);
        }
        // The names are recorded before the caller erases the value, so that references to them
        // can later read empty without an error.
        if (developer && !store().developerContent) {
            RecordDropped(value, dropped);
            return true;
        }
        auto type = value.find("$type");
        // Tested whether or not developer content is kept, so a developer type outside marked
        // content is reported in either case.
        if (!developer && type != value.end() && type->is_string() &&
            context.registry().IsDeveloperType(type->get_ref<const std::string&>())) {
            ReadContext::Scope scope(context, "$type");
            context.Error(type->get<std::string>() + " exists only in development builds");
            RecordDropped(value, dropped);
            return true;
        }
        // erase returns the entry after the removed one, so the iterator advances only when the
        // entry stays.
        for (auto item = value.begin(); item != value.end();) {
            ReadContext::Scope scope(context, item.key());
            if (SiftDeveloperContent(*item, developer, context, dropped, depth + 1))
                item = value.erase(item);
            else
                ++item;
        }
    } else if (value.is_array()) {
        // The kept entries move to a new array in their old order. Meanwhile `i` still counts
        // entries as the file has them, so errors found here name the right position.
        json kept = json::array();
        for (size_t i = 0; i < value.size(); ++i) {
            ReadContext::Scope scope(context, i);
            if (!SiftDeveloperContent(value[i], developer, context, dropped, depth + 1))
                kept.push_back(std::move(value[i]));
        }
        value = std::move(kept);
    }
    return false;
}

// Reads and parses one content file. Only regular files inside the content folder are read: a link may lead anywhere.
bool ParseFile(const fs::path& path, json& document, std::vector<ContentError>& errors) {
    std::string reason;
    const std::optional<std::string> text = ReadRegularFileInside(path, store().root, reason);
    // Both steps put their failure text in `reason`, so one error report serves for an unreadable
    // file and for malformed JSON.
    if (text && ParseJsonText(*text, document, reason))
        return true;
    ContentError error{DisplayPath(path), "", reason};
    Log::Error(error.ToString());
    errors.push_back(std::move(error));
    return false;
}

// Makes `scene` the scene that parentless copies join, for the lifetime of the guard.
class ActiveSceneGuard {
public:
    // Holds the former scene by reference, so that scene must outlive the guard. The destructor
    // puts it back on every way out.
    explicit ActiveSceneGuard(Scene& scene) : previous_(Scenes::active()) { Scenes::SetActive(scene); }
    ~ActiveSceneGuard() { Scenes::SetActive(previous_); }
    ActiveSceneGuard(const ActiveSceneGuard&) = delete;
    ActiveSceneGuard& operator=(const ActiveSceneGuard&) = delete;

private:
    Scene& previous_;
};

GameObject* BuildPrefab(const std::string& key, std::string& reason);

// One prefab or scene file being built: its top objects and the field reads that wait until every object exists.
struct FileBuild {
    // A field read put off until the file's objects exist. `members` points into the parsed
    // document, which must therefore stay alive and unchanged until ReadPendingFields has run.
    // `position` is a copy, because the scopes that described the place are closed by then.
    // `owner` is the object from which relative paths start.
    struct PendingRead {
        const TypeInfo* type;
        void* instance;
        const json* members;
        std::vector<std::string> position;
        GameObject* owner;
    };
    Scene* scene = nullptr;
    // Only objects without a parent, in file order. They are where "/" paths start and the level
    // that ".." cannot leave.
    std::vector<GameObject*> roots;
    std::vector<PendingRead> reads;
    std::string defaultRootName;
    StringMap<bool> droppedObjects;  // names of developer-only objects left out of the file
};

class Resolver final : public ReferenceResolver {
public:
    // Without a build, as for asset files, assets and prefabs can be found but object paths are
    // refused.
    explicit Resolver(FileBuild* build = nullptr) : build_(build) {}
    void SetCurrent(GameObject* object) { current_ = object; }

    Asset* FindAsset(std::string_view name, std::string& reason) override {
        Store& s = store();
        auto found = s.assets.find(name);
        if (found != s.assets.end())
            return found->second;
        // Null with an empty `reason` means there is nothing to report: the name's own entry
        // failed or was dropped, and a second message for each reference would add nothing.
        if (!s.brokenAssets.count(name))
            reason = "unknown asset \"" + std::string(name) + "\"";
        return nullptr;
    }

    // May build the prefab on the spot, so a field read in one file can start the building of
    // another.
    GameObject* FindPrefab(std::string_view path, std::string& reason) override {
        return BuildPrefab(std::string(path), reason);
    }

    // Walks a path one segment at a time. "/Door/Handle" starts at the file's root named Door,
    // "../Lamp" at the parent of the object whose fields are being read.
    GameObject* FindObject(std::string_view path, std::string& reason) override {
        if (!build_) {
            reason = "object paths (\"" + std::string(path) + "\") can only be used in prefab and scene files";
            return nullptr;
        }
        GameObject* at = nullptr;
        std::string_view rest = path;
        if (!rest.empty() && rest[0] == '/') {
            rest.remove_prefix(1);
            const std::string_view first = rest.substr(0, rest.find('/'));
            // Names need not be unique; the first living root with the name is taken.
            for (GameObject* root : build_->roots) {
                if (root->IsAlive() && root->name() == first) {
                    at = root;
                    break;
                }
            }
            if (!at)
                return Missing(path, first, reason);
            // "/Door" leaves nothing after its first segment, so the minimum avoids cutting past
            // the end; the walk below then ends at once with the root itself.
            rest.remove_prefix(std::min(rest.size(), first.size() + 1));
        } else {
            at = current_;
            if (!at)
                return Missing(path, {}, reason);
        }
        while (!rest.empty()) {
            const std::string_view segment = rest.substr(0, rest.find('/'));
            rest.remove_prefix(std::min(rest.size(), segment.size() + 1));
            if (segment == ".")
                continue;
            if (segment == "..") {
                // A root has nothing above it that belongs to the file, so "/Door/../Lamp" is an
                // error even when Lamp is another root.
                const bool isRoot = std::find(build_->roots.begin(), build_->roots.end(), at) != build_->roots.end();
                if (isRoot || !at->transform().parent()) {
                    reason = "the path \"" + std::string(path) + "\" leaves the file";
                    return nullptr;
                }
                at = &at->transform().parent()->gameObject();
                continue;
            }
            at = Child(*at, segment);
            if (!at)
                return Missing(path, segment, reason);
        }
        return at;
    }

    // Looks at direct children only and takes the first living one with the name. It is static
    // because ApplyChildren walks "$path" overrides with it, without a resolver.
    static GameObject* Child(const GameObject& object, std::string_view name) {
        for (Transform* child : object.transform().children()) {
            if (child->gameObject().IsAlive() && child->gameObject().name() == name)
                return &child->gameObject();
        }
        return nullptr;
    }

private:
    // A path through a dropped developer-only object reads empty without a reason.
    GameObject* Missing(std::string_view path, std::string_view segment, std::string& reason) const {
        // With an empty `segment`, as for a relative path without a current object, the check is
        // made on the empty name.
        if (!build_->droppedObjects.count(segment))
            reason = "no object \"" + std::string(path) + "\" in this file";
        return nullptr;
    }

    FileBuild* build_;
    GameObject* current_ = nullptr;
};

// ---- Objects of prefab and scene files

// Objects nest at most this deep, prefab instances counted with their insides: building, copying and enabling walk
// the hierarchy recursively.
constexpr int kMaxObjectDepth = 256;

// Levels above the object (0 for a root).
int DepthOf(const Transform& transform) {
    int depth = 0;
    for (const Transform* at = transform.parent(); at; at = at->parent())
        ++depth;
    return depth;
}

// Levels of the object and its deepest descendant (1 for an object without children).
int HeightOf(const Transform& transform) {
    int height = 0;
    for (const Transform* child : transform.children())
        height = std::max(height, HeightOf(*child));
    return height + 1;
}

// Takes a number of levels, not a depth: a lone root is 1 level, and 256 levels still pass.
bool CheckDepth(int levels, ReadContext& context) {
    if (levels <= kMaxObjectDepth)
        return true;
    context.Error("objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    return false;
}

GameObject* BuildObject(const json& members, Transform* parent, FileBuild& build, ReadContext& context);

// Records the present position and the address of `members`; nothing is read yet. The document
// must not be altered after this call, or the stored pointer would go stale.
void QueueRead(FileBuild& build, const TypeInfo& type, void* instance, const json& members, GameObject& owner,
               ReadContext& context) {
    build.reads.push_back({&type, instance, &members, context.position(), &owner});
}

void ApplyTransform(GameObject& object, const json& members, FileBuild& build, ReadContext& context) {
    ReadContext::Scope scope(context, "transform");
    if (!members.is_object()) {
        context.Error("expected an object, found " + DescribeJson(members));
        return;
    }
    auto type = members.find("$type");
    if (type != members.end()) {
        ReadContext::Scope typeScope(context, "$type");
        if (!type->is_string() || (*type != "Engine::Transform" && *type != "Engine::RectTransform")) {
            context.Error("a transform is an Engine::Transform or an Engine::RectTransform");
            return;
        }
        // Has to come before object.transform() is asked for below, so that the queued read fills
        // the transform the object now has.
        if (*type == "Engine::RectTransform")
            object.AddComponent<RectTransform>();
    }
    const Registry& registry = context.registry();
    Transform& transform = object.transform();
    // Looked up by the transform's actual type, so an instance that came with a RectTransform has
    // that type's fields read even when no "$type" is given.
    const TypeInfo* info = registry.TypeOf(transform);
    if (!info) {
        context.Error(Demangle(typeid(transform)) + " is not registered");
        return;
    }
    QueueRead(build, *info, info->FromObject(&transform), members, object, context);
}

// Index of the entry among the entries of the same type before it, to pair overrides with existing components.
Component* MatchComponent(GameObject& object, const TypeInfo& type, size_t occurrence) {
    for (const auto& component : object.components()) {
        // Matches the exact type, so a component of a derived class is no match, and destroyed
        // components are not counted.
        if (!component->IsAlive() || typeid(*component) != type.type())
            continue;
        // With `occurrence` 1 the first match lowers it to 0 and is passed over, and the second
        // match is returned.
        if (occurrence-- == 0)
            return component.get();
    }
    return nullptr;
}

void ApplyComponents(GameObject& object, const json& list, bool isInstance, FileBuild& build, ReadContext& context) {
    ReadContext::Scope scope(context, "components");
    if (!list.is_array()) {
        context.Error("expected an array of components, found " + DescribeJson(list));
        return;
    }
    const Registry& registry = context.registry();
    // Entries seen so far for each type name. On an instance, the second entry of a type pairs
    // with the second component of that type.
    StringMap<size_t> occurrences;
    for (size_t i = 0; i < list.size(); ++i) {
        ReadContext::Scope entryScope(context, i);
        const json& entry = list[i];
        if (!entry.is_object()) {
            context.Error("expected a component object, found " + DescribeJson(entry));
            continue;
        }
        auto typeName = entry.find("$type");
        if (typeName == entry.end() || !typeName->is_string()) {
            context.Error("a component needs a \"$type\" string");
            continue;
        }
        const std::string& name = typeName->get_ref<const std::string&>();
        const TypeInfo* type = registry.Find(name);
        if (!type) {
            ReadContext::Scope typeScope(context, "$type");
            context.Error("unknown type \"" + name + "\"");
            continue;
        }
        Component* component = nullptr;
        if (isInstance)
            component = MatchComponent(object, *type, occurrences[name]++);
        // Reached for a new object, and on an instance for entries beyond the components it came
        // with: two entries for one existing component override that one and add another.
        if (!component)
            component = type->AddComponent(object);
        // The type is known but AddComponent gave nothing. A transform gets its own message, since
        // it belongs under another key.
        if (!component) {
            ReadContext::Scope typeScope(context, "$type");
            const bool isTransform = name == "Engine::Transform" || name == "Engine::RectTransform";
            context.Error(isTransform ? "the transform is given under \"transform\""
                                      : name + " is not a component type that content can add");
            continue;
        }
        // Only queued, because a field may refer to an object further down the file that does not
        // exist yet.
        QueueRead(build, *type, type->FromObject(component), entry, object, context);
    }
}

void ApplyMembers(GameObject& object, const json& members, bool isInstance, FileBuild& build, ReadContext& context);

void ApplyChildren(GameObject& object, const json& list, bool isInstance, FileBuild& build, ReadContext& context) {
    ReadContext::Scope scope(context, "children");
    if (!list.is_array()) {
        context.Error("expected an array of objects, found " + DescribeJson(list));
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        ReadContext::Scope entryScope(context, i);
        const json& child = list[i];
        auto path = child.is_object() ? child.find("$path") : child.end();
        if (!child.is_object() || path == child.end()) {
            // Without "$path" the entry is a new child, on an instance as well, where it joins the
            // children that came with the prefab. BuildObject also reports entries that are not
            // objects.
            BuildObject(child, &object.transform(), build, context);
            continue;
        }
        // An override of an object that came with a prefab instance.
        GameObject* target = &object;
        {
            ReadContext::Scope pathScope(context, "$path");
            if (!isInstance) {
                context.Error("\"$path\" overrides apply only inside a prefab instance");
                continue;
            }
            if (!path->is_string()) {
                context.Error("expected a path string, found " + DescribeJson(*path));
                continue;
            }
            std::string_view rest = path->get_ref<const std::string&>();
            // Starts at the object whose "children" list holds the entry: "Arm/Hand" goes to its
            // child Arm and then to Hand. A missing segment makes `target` null and ends the walk.
            while (target && !rest.empty()) {
                const std::string_view segment = rest.substr(0, rest.find('/'));
                rest.remove_prefix(std::min(rest.size(), segment.size() + 1));
                target = Resolver::Child(*target, segment);
            }
            // An empty path stays at the object itself and is refused too, as that object's
            // members are given directly on it.
            if (!target || target == &object) {
                context.Error("no object \"" + path->get<std::string>() + "\" in the prefab instance");
                continue;
            }
        }
        // Passing true keeps component pairing and nested "$path" entries working below the
        // target, with the nested paths starting from there.
        ApplyMembers(*target, child, true, build, context);
    }
}

// Name, layer, tag, active switch, transform, components and children of an object; on an instance these override.
void ApplyMembers(GameObject& object, const json& members, bool isInstance, FileBuild& build, ReadContext& context) {
    // "$prefab" and "$path" are allowed here though nothing below handles them: BuildInstance and
    // ApplyChildren have used them by now. An unknown member is reported, and the known ones are
    // still applied.
    static const char* const known[] = {"name",       "layer",    "tag",     "active", "transform",
                                        "components", "children", "$prefab", "$path"};
    for (auto item = members.begin(); item != members.end(); ++item) {
        const std::string& key = item.key();
        if (std::find(std::begin(known), std::end(known), key) == std::end(known)) {
            ReadContext::Scope scope(context, key);
            context.Error("unknown object member \"" + key + "\"");
        }
    }
    if (auto name = members.find("name"); name != members.end()) {
        ReadContext::Scope scope(context, "name");
        // Starts from the present name, so that is what gets set again if the read leaves `text`
        // untouched.
        std::string text = object.name();
        ValueTraits<std::string>::Read(*name, text, context);
        object.SetName(text);
    }
    if (auto layer = members.find("layer"); layer != members.end()) {
        ReadContext::Scope scope(context, "layer");
        // The type is tested before any get call. Reading as int64_t turns an unsigned value of
        // 2^63 or more negative, so it is refused by the lower bound and cannot wrap into the
        // valid range.
        if (!layer->is_number_integer() || layer->get<int64_t>() < 0 || layer->get<int64_t>() > 31) {
            context.Error("expected a layer number from 0 to 31");
        } else {
            object.SetLayer(layer->get<int>());
        }
    }
    if (auto tag = members.find("tag"); tag != members.end()) {
        ReadContext::Scope scope(context, "tag");
        std::string text = object.tag();
        ValueTraits<std::string>::Read(*tag, text, context);
        object.SetTag(text);
    }
    if (auto active = members.find("active"); active != members.end()) {
        ReadContext::Scope scope(context, "active");
        bool value = object.activeSelf();
        ValueTraits<bool>::Read(*active, value, context);
        object.SetActive(value);
    }
    // Comes before components and children, so they are added once the object has the kind of
    // transform the file asks for.
    if (auto transform = members.find("transform"); transform != members.end()) {
        ApplyTransform(object, *transform, build, context);
    }
    if (auto components = members.find("components"); components != members.end()) {
        ApplyComponents(object, *components, isInstance, build, context);
    }
    if (auto children = members.find("children"); children != members.end()) {
        ApplyChildren(object, *children, isInstance, build, context);
    }
}

GameObject* BuildInstance(const json& members, Transform* parent, FileBuild& build, ReadContext& context) {
    GameObject* copy = nullptr;
    {
        ReadContext::Scope scope(context, "$prefab");
        // The const operator[] needs the key to be there; BuildObject has checked that with
        // contains.
        const json& path = members["$prefab"];
        if (!path.is_string()) {
            context.Error("expected a prefab path string, found " + DescribeJson(path));
            return nullptr;
        }
        const std::string& key = path.get_ref<const std::string&>();
        Store& s = store();
        auto entry = s.prefabs.find(key);
        // A copy needs a finished prefab. In Structure the tree is incomplete, and in Fields its
        // values are still being read, so a copy could carry defaults. Either state means the
        // prefab led back to itself, for instance A holding an instance of B, which holds an
        // instance of A.
        if (entry != s.prefabs.end() &&
            (entry->second.state == PrefabState::Structure || entry->second.state == PrefabState::Fields)) {
            context.Error("prefab \"" + key + "\" includes itself");
            return nullptr;
        }
        std::string reason;
        GameObject* original = BuildPrefab(key, reason);
        // Happens when the prefab's file itself is marked developer-only, which shows only once it
        // is parsed. The instance vanishes without an error, and its names are recorded so that
        // references to it read empty.
        if (!original && s.droppedPrefabs.count(key)) {
            RecordDropped(members, build.droppedObjects);
            return nullptr;
        }
        if (!original) {
            // An empty reason means the failure was reported while the prefab was being built.
            if (!reason.empty())
                context.Error(reason);
            return nullptr;
        }
        // Levels above the copy plus its own height. Under a parent of depth 2, a prefab 4 levels
        // high reaches 2 + 1 + 4 = 7. Checked before Instantiate, which walks the tree
        // recursively.
        if (!CheckDepth((parent ? DepthOf(*parent) + 1 : 0) + HeightOf(original->transform()), context))
            return nullptr;
        if (parent) {
            copy = Instantiate(*original, parent);
        } else {
            // Instantiate without a parent uses the active scene, so the scene being built is made
            // active for just this call.
            ActiveSceneGuard guard(*build.scene);
            copy = Instantiate(*original);
        }
        // Gives the copy exactly the name of the prefab's root; a "name" member applied below can
        // still change it.
        copy->SetName(original->name());
    }
    // The copy comes from a Built prefab whose fields are already read, so the reads queued here
    // run later and act as overrides on top of those values.
    ApplyMembers(*copy, members, true, build, context);
    return copy;
}

GameObject* BuildObject(const json& members, Transform* parent, FileBuild& build, ReadContext& context) {
    if (!members.is_object()) {
        context.Error("expected an object, found " + DescribeJson(members));
        return nullptr;
    }
    GameObject* object;
    if (members.contains("$prefab")) {
        object = BuildInstance(members, parent, build, context);
        if (!object)
            return nullptr;
    } else {
        // The new object lies one below the parent: a parent at depth 0 gives 2 levels.
        if (parent && !CheckDepth(DepthOf(*parent) + 2, context))
            return nullptr;
        // ApplyMembers replaces this name if the file gives one. An unnamed root gets the build's
        // default, which for a prefab is its file name.
        const std::string name = parent ? "GameObject" : build.defaultRootName;
        object = parent ? GameObject::Create(name, parent) : GameObject::Create(name, *build.scene);
        ApplyMembers(*object, members, false, build, context);
    }
    // Children are left out, as they are reached through their parents.
    if (!parent)
        build.roots.push_back(object);
    return object;
}

// Reads the fields of every component of the file, now that all its objects exist.
void ReadPendingFields(FileBuild& build, ReadContext& context) {
    // Its current object changes with each read, so that relative paths start at the owner of the
    // fields being read.
    Resolver resolver(&build);
    context.SetResolver(&resolver);
    const Registry& registry = context.registry();
    // Reading may add no further reads; walk by index all the same.
    for (size_t i = 0; i < build.reads.size(); ++i) {
        const FileBuild::PendingRead read = build.reads[i];
        // Puts back the place noted when the read was queued, so errors name the right entry of
        // the file.
        context.SetPosition(read.position);
        resolver.SetCurrent(read.owner);
        registry.ReadFields(*read.type, *read.members, read.instance, context);
    }
    context.SetPosition({});
    // The resolver is local to this function, so the context must let go of it before returning.
    context.SetResolver(nullptr);
}

// Returns the prefab's root, building it on the first request. Null with a reason is for the
// caller to report; null without one means the failure is already reported or the prefab was
// dropped as developer content.
GameObject* BuildPrefab(const std::string& key, std::string& reason) {
    Store& s = store();
    auto found = s.prefabs.find(key);
    if (found == s.prefabs.end()) {
        if (!s.droppedPrefabs.count(key))
            reason = "unknown prefab \"" + key + "\"";
        return nullptr;
    }
    PrefabEntry& entry = found->second;
    switch (entry.state) {
        case PrefabState::Built:
        // The root is handed out although its fields are still being read. This lets two prefabs
        // refer to each other through their fields without endless recursion.
        case PrefabState::Fields:
            return entry.root;
        case PrefabState::Failed:
            return nullptr;  // already reported
        case PrefabState::Structure:
            if (!entry.root)
                reason = "prefab \"" + key + "\" is referenced while its own root is being built";
            return entry.root;
        case PrefabState::Pending:
            break;
    }
    // Each prefab met while building another is built on the way, recursively.
    if (s.prefabNesting >= kMaxObjectDepth) {
        reason = "prefabs refer to one another more than " + std::to_string(kMaxObjectDepth) + " deep";
        return nullptr;
    }
    // The destructor lowers the count on every return below, so a failed build does not use up the
    // nesting allowance.
    struct Nesting {
        int& depth;
        explicit Nesting(int& d) : depth(++d) {}
        ~Nesting() { --depth; }
    } nesting(s.prefabNesting);
    // Set before anything is parsed, so a request that comes back to this prefab during the build
    // sees it as in progress.
    entry.state = PrefabState::Structure;
    // Must live until ReadPendingFields is done, since the queued reads point into it.
    json document;
    if (!ParseFile(entry.path, document, *s.errors)) {
        entry.state = PrefabState::Failed;
        return nullptr;
    }
    FileBuild build;
    build.scene = s.templates;
    // Button.json names an otherwise unnamed root "Button".
    build.defaultRootName = entry.path.stem().string();
    ReadContext context(Registry::Instance(), DisplayPath(entry.path), *s.errors);
    // True when the whole file is developer content left out of this load. The key goes into
    // droppedPrefabs so that BuildInstance can tell this from a real failure.
    if (SiftDeveloperContent(document, IsDeveloperFile(entry.path), context, build.droppedObjects)) {
        s.droppedPrefabs.emplace(key, true);
        entry.state = PrefabState::Failed;
        return nullptr;
    }
    Resolver resolver(&build);
    context.SetResolver(&resolver);
    entry.root = BuildObject(document, nullptr, build, context);
    if (!entry.root) {
        entry.state = PrefabState::Failed;
        return nullptr;
    }
    // With the root stored and the state moved on, the fields read next may refer to this very
    // prefab.
    entry.state = PrefabState::Fields;
    ReadPendingFields(build, context);
    // Errors in single fields have been reported but do not fail the prefab.
    entry.state = PrefabState::Built;
    return entry.root;
}

// ---- Assets

// The asset names of a dropped developer asset file: references to them read empty.
void RecordDroppedAssets(const json& document) {
    const auto entries = document.is_object() ? document.find("assets") : document.end();
    if (entries == document.end() || !entries->is_array())
        return;
    for (const json& entry : *entries) {
        if (entry.is_object())
            RecordDropped(entry, store().brokenAssets);
    }
}

// An asset made but not yet filled. `file` indexes the lists of paths and documents, and `index`
// is the entry's place in that file's "assets" array.
struct PendingAsset {
    Asset* asset;
    const TypeInfo* type;
    size_t file;
    size_t index;
};

// Creates the assets of one file and queues them in `pending`; Content::Load reads their fields
// later. `document` is the caller's, because those reads need it after this function has returned.
void ReadAssetFile(const fs::path& path, json& document, size_t fileIndex, std::vector<PendingAsset>& pending) {
    Store& s = store();
    const Registry& registry = Registry::Instance();
    if (!ParseFile(path, document, *s.errors))
        return;
    ReadContext context(registry, DisplayPath(path), *s.errors);
    // Passing brokenAssets as the record of dropped names makes references to single dropped
    // assets read empty as well.
    if (SiftDeveloperContent(document, IsDeveloperFile(path), context, s.brokenAssets)) {
        // The sift gave up at the top of the document, so its entries are still there to take
        // names from.
        RecordDroppedAssets(document);
        return;
    }
    if (!document.is_object() || !document.contains("assets") || !document["assets"].is_array()) {
        context.Error("an asset file is an object with an \"assets\" array");
        return;
    }
    for (auto item = document.begin(); item != document.end(); ++item) {
        if (item.key() == "assets")
            continue;
        // Reported only; the assets of the file are still read.
        ReadContext::Scope scope(context, item.key());
        context.Error("unknown member \"" + item.key() + "\" of an asset file");
    }
    ReadContext::Scope assetsScope(context, "assets");
    const json& entries = document["assets"];
    for (size_t i = 0; i < entries.size(); ++i) {
        ReadContext::Scope scope(context, i);
        const json& entry = entries[i];
        if (!entry.is_object()) {
            context.Error("expected an asset object, found " + DescribeJson(entry));
            continue;
        }
        auto nameMember = entry.find("$name");
        std::string name;
        if (nameMember == entry.end() || !nameMember->is_string() ||
            nameMember->get_ref<const std::string&>().empty()) {
            ReadContext::Scope nameScope(context, "$name");
            context.Error("an asset needs a non-empty \"$name\" string");
            continue;
        }
        name = nameMember->get<std::string>();
        // The first definition keeps the name, and the later entry is skipped without being marked
        // broken, so references go to the first.
        if (auto first = s.assetFiles.find(name); first != s.assetFiles.end()) {
            ReadContext::Scope nameScope(context, "$name");
            context.Error("duplicate asset name \"" + name + "\" (first defined in " + first->second + ")");
            continue;
        }
        // The name is claimed before the type is checked, so a second entry is a duplicate even if
        // the first turns out to be broken.
        s.assetFiles.emplace(name, DisplayPath(path));
        auto typeMember = entry.find("$type");
        const TypeInfo* type = nullptr;
        {
            ReadContext::Scope typeScope(context, "$type");
            if (typeMember == entry.end() || !typeMember->is_string()) {
                context.Error("an asset needs a \"$type\" string");
            } else if (!(type = registry.Find(typeMember->get_ref<const std::string&>()))) {
                context.Error("unknown type \"" + typeMember->get<std::string>() + "\"");
            } else if (!type->CreateAsset()) {
                context.Error(type->name() + " is not an asset type that content can create");
                type = nullptr;
            }
        }
        if (!type) {
            // The entry's fault is reported above, and this keeps references to it from raising
            // more errors.
            s.brokenAssets.emplace(name, true);
            continue;
        }
        // The check above made one and let it go, just to learn whether the type has a factory;
        // this one is kept.
        std::unique_ptr<Asset> asset = type->CreateAsset();
        asset->SetName(name);
        // The plain pointers stay good when ownership moves into `owned` below, since the asset
        // itself does not move.
        s.assets.emplace(name, asset.get());
        pending.push_back({asset.get(), type, fileIndex, i});
        s.owned.push_back(std::move(asset));
    }
}

void InstallHooks() {
    Store& s = store();
    if (s.hookInstalled)
        return;
    // Not reset by Content::Release, so repeated loads do not add the hook again.
    s.hookInstalled = true;
    // The runtime's reset has already freed the template scene with every other scene.
    Runtime::AddHook(FramePhase::Reset, [] {
        // Cleared first so that Release does not unload a scene that is already gone.
        store().templates = nullptr;
        Content::Release();
    });
}

}  // namespace

std::vector<ContentError> Content::Load(const std::filesystem::path& root) {
    InstallHooks();
    // Frees the assets, copies and template objects of the previous load, so pointers to them must
    // not be used after this.
    Release();
    Store& s = store();
    std::vector<ContentError> errors;
    // Points at a local list, which is why it is set back to null before the function returns.
    s.errors = &errors;
    s.root = root;
    s.templates = &Scenes::Create("Templates");
    Resources::Index(root / "resources");
    const Registry& registry = Registry::Instance();

    // Only lists the files. Each entry starts as Pending, and is built when something refers to it
    // or in the loop near the end.
    for (const auto& file : JsonFiles(root / "prefabs")) {
        if (s.developerContent || !IsDeveloperFile(file))
            s.prefabs[KeyOf(file, root / "prefabs")].path = file;
        else
            s.droppedPrefabs.emplace(KeyOf(file, root / "prefabs"), true);
    }

    // Every asset exists before any field is read, so references between assets resolve in any order. The names of
    // dropped developer asset files are still read, so that references to them read empty.
    std::vector<fs::path> assetFiles;
    for (const auto& file : JsonFiles(root / "assets")) {
        if (s.developerContent || !IsDeveloperFile(file)) {
            assetFiles.push_back(file);
            continue;
        }
        json document;
        if (ParseFile(file, document, errors))
            RecordDroppedAssets(document);
    }
    // Sized once and never grown, with documents[f] belonging to assetFiles[f].
    std::vector<json> documents(assetFiles.size());
    std::vector<PendingAsset> pending;
    for (size_t f = 0; f < assetFiles.size(); ++f)
        ReadAssetFile(assetFiles[f], documents[f], f, pending);
    // From here on whatever joins `owned` is a run-time copy.
    s.loadedCount = s.owned.size();

    // Has no build, so object paths in asset files are refused. A prefab named by an asset is
    // built during this loop.
    Resolver resolver;
    for (const PendingAsset& item : pending) {
        ReadContext context(registry, DisplayPath(assetFiles[item.file]), errors, &resolver);
        // A fresh context starts at the top of the file, so these two steps let errors name the
        // entry, such as the third one under "assets".
        context.Push("assets");
        context.Push(item.index);
        registry.ReadFields(*item.type, documents[item.file]["assets"][item.index], item.type->FromObject(item.asset),
                            context);
    }

    // Builds what no asset or other prefab has asked for yet. `reason` can be ignored: the keys
    // are known and no build is in progress, so a failure has been reported by the build itself.
    for (auto& [key, entry] : s.prefabs) {
        std::string reason;
        BuildPrefab(key, reason);
    }

    // Set before the callbacks, so Content::isLoaded is already true in them. They run after every
    // asset has its fields and every prefab has been tried.
    s.loaded = true;
    for (const PendingAsset& item : pending) {
        SafeCall(*item.asset, "OnAfterLoad", [&] { item.asset->OnAfterLoad(); });
    }
    s.errors = nullptr;
    return errors;
}

// Assets and prefabs follow the new value at the next Load, but HasScene, sceneNames and
// BuildScene look at it on each call.
void Content::SetDeveloperContent(bool keep) {
    store().developerContent = keep;
}

bool Content::developerContent() {
    return store().developerContent;
}

bool Content::isLoaded() {
    return store().loaded;
}

const std::filesystem::path& Content::root() {
    return store().root;
}

Asset* Content::FindAsset(std::string_view name) {
    Store& s = store();
    auto found = s.assets.find(name);
    return found == s.assets.end() ? nullptr : found->second;
}

// Leaves out run-time copies, which lie after loadedCount.
std::vector<Asset*> Content::assets() {
    Store& s = store();
    std::vector<Asset*> list;
    for (size_t i = 0; i < s.loadedCount; ++i)
        list.push_back(s.owned[i].get());
    return list;
}

// Does not build anything: a prefab that failed or is still in progress gives null.
GameObject* Content::FindPrefab(std::string_view path) {
    Store& s = store();
    auto found = s.prefabs.find(std::string(path));
    return found == s.prefabs.end() || found->second.state != PrefabState::Built ? nullptr : found->second.root;
}

// Includes prefabs that failed to build, so a listed path may still give null from FindPrefab.
std::vector<std::string> Content::prefabPaths() {
    std::vector<std::string> paths;
    for (const auto& [key, entry] : store().prefabs)
        paths.push_back(key);
    return paths;
}

namespace {
// A scene name is a relative path of plain segments below scenes/.
bool IsSceneName(std::string_view name) {
    // The loop cannot see a trailing slash: after "town/" nothing is left to test, so it is
    // refused here.
    if (name.empty() || name.front() == '/' || name.back() == '/')
        return false;
    while (!name.empty()) {
        const std::string_view segment = name.substr(0, name.find('/'));
        // Accepts "town/square" but not "../prefabs/Door", which would leave the scenes folder.
        // The backslash is refused because it separates folders on Windows.
        if (segment.empty() || segment == "." || segment == ".." || segment.find('\\') != std::string_view::npos)
            return false;
        name.remove_prefix(std::min(name.size(), segment.size() + 1));
    }
    return true;
}

fs::path ScenePath(std::string_view name) {
    // The extension is appended to the text, so a name with a dot keeps it: "level1.5" gives
    // level1.5.json.
    return store().root / "scenes" / (std::string(name) + ".json");
}
}  // namespace

bool Content::HasScene(std::string_view name) {
    std::error_code error;
    // The name is tested first, so the file system is not asked about one that is not a plain
    // path.
    return IsSceneName(name) && fs::is_regular_file(ScenePath(name), error) &&
           (store().developerContent || !IsDeveloperFile(ScenePath(name)));
}

std::vector<std::string> Content::sceneNames() {
    std::vector<std::string> names;
    const fs::path folder = store().root / "scenes";
    for (const auto& file : JsonFiles(folder)) {
        if (store().developerContent || !IsDeveloperFile(file))
            names.push_back(KeyOf(file, folder));
    }
    return names;
}

std::vector<ContentError> Content::BuildScene(std::string_view name, Scene& scene) {
    Store& s = store();
    std::vector<ContentError> errors;
    if (!HasScene(name)) {
        ContentError error{DisplayPath(s.root / "scenes"), "", "no scene \"" + std::string(name) + "\""};
        Log::Error(error.ToString());
        errors.push_back(std::move(error));
        return errors;
    }
    // Saved and put back because a scene may be built while a load is in progress, for instance
    // from an OnAfterLoad. Until then, errors of prefabs built on the way go to this scene's list.
    std::vector<ContentError>* outer = s.errors;
    s.errors = &errors;
    const fs::path path = ScenePath(name);
    json document;
    if (ParseFile(path, document, errors)) {
        FileBuild build;
        build.scene = &scene;
        build.defaultRootName = "GameObject";
        ReadContext context(Registry::Instance(), DisplayPath(path), errors);
        SiftDeveloperContent(document, IsDeveloperFile(path), context, build.droppedObjects);
        Resolver resolver(&build);
        context.SetResolver(&resolver);
        if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
            context.Error("a scene file is an object with an \"objects\" array");
        } else {
            for (auto item = document.begin(); item != document.end(); ++item) {
                if (item.key() == "objects")
                    continue;
                ReadContext::Scope scope(context, item.key());
                context.Error("unknown member \"" + item.key() + "\" of a scene file");
            }
            ReadContext::Scope scope(context, "objects");
            const json& objects = document["objects"];
            for (size_t i = 0; i < objects.size(); ++i) {
                ReadContext::Scope objectScope(context, i);
                // A refused object gives null and is left out, while the remaining ones are still
                // built.
                BuildObject(objects[i], nullptr, build, context);
            }
        }
        // Runs after all top objects are made, so an earlier object can refer to a later one.
        ReadPendingFields(build, context);
    }
    s.errors = outer;
    return errors;
}

Asset* Content::Keep(std::unique_ptr<Asset> asset) {
    // Appended after the loaded assets, which keeps the split at loadedCount valid.
    store().owned.push_back(std::move(asset));
    return store().owned.back().get();
}

void Content::Release() {
    Store& s = store();
    // The template objects go before the assets, so those they refer to still exist while they are
    // unloaded. The content root and the developer setting are left as they are.
    if (s.templates)
        Scenes::Unload(*s.templates);
    s.templates = nullptr;
    s.prefabs.clear();
    s.assets.clear();
    s.assetFiles.clear();
    s.brokenAssets.clear();
    s.droppedPrefabs.clear();
    s.owned.clear();
    s.loadedCount = 0;
    s.loaded = false;
}

Asset* CloneAsset(const Asset& original) {
    const Registry& registry = Registry::Instance();
    const TypeInfo* type = registry.TypeOf(original);
    // An unregistered type and a type without a factory both end up with no copy and share the
    // error below.
    std::unique_ptr<Asset> copy = type ? type->CreateAsset() : nullptr;
    if (!copy) {
        Log::Error("CloneAsset: the type of '" + original.name() + "' is not registered with a factory");
        return nullptr;
    }
    // The cast is needed because FromObject is given a non-const object; the original serves only
    // as the source of the copy.
    registry.CopyFields(*type, type->FromObject(const_cast<Asset*>(&original)), type->FromObject(copy.get()));
    copy->SetName(original.name() + " (Clone)");
    // The store takes ownership before OnAfterLoad runs. If that call makes further copies and
    // `owned` grows, `kept` stays valid because the asset does not move.
    Asset* kept = Content::Keep(std::move(copy));
    SafeCall(*kept, "OnAfterLoad", [&] { kept->OnAfterLoad(); });
    return kept;
}

void ReleaseClone(Asset* copy) {
    if (!copy)
        return;
    Store& s = store();
    // The search starts after the loaded assets, so these cannot be freed here. The minimum keeps
    // the start within the list.
    const auto clones = s.owned.begin() + static_cast<std::ptrdiff_t>(std::min(s.loadedCount, s.owned.size()));
    for (auto it = clones; it != s.owned.end(); ++it) {
        if (it->get() == copy) {
            // Destroys the copy and closes the gap, keeping the others in order.
            s.owned.erase(it);
            return;
        }
    }
    // Reads the name from the asset, so the pointer must refer to a living one even in this case.
    Log::Error("ReleaseClone: '" + copy->name() + "' is not a run-time copy");
}

}  // namespace Engine
