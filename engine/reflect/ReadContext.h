#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/reflect/ContentError.h"

namespace Engine {

class Asset;
class GameObject;
class Registry;

// Answers the references met while reading a content file. Each lookup returns null when the name does not resolve;
// `reason` then says why, or stays empty when the failure was already reported elsewhere (a reference to an asset
// whose own entry was broken).
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    virtual Asset* FindAsset(std::string_view name, std::string& reason) = 0;
    // The root object of a prefab, by its path under content/prefabs without ".json".
    virtual GameObject* FindPrefab(std::string_view path, std::string& reason) = 0;
    // An object of the file being read, by a path absolute to the file or relative to the object being read.
    virtual GameObject* FindObject(std::string_view path, std::string& reason) = 0;
};

// The state of reading one content file: where in the document the reader is (as a JSON pointer), the errors found so
// far and the resolver for references. Every error is logged as it is found.
class ReadContext {
public:
    ReadContext(const Registry& registry, std::string file, std::vector<ContentError>& errors,
                ReferenceResolver* resolver = nullptr);

    const Registry& registry() const { return registry_; }
    const std::string& file() const { return file_; }
    ReferenceResolver* resolver() const { return resolver_; }
    void SetResolver(ReferenceResolver* resolver) { resolver_ = resolver; }

    // Records an error at the current position.
    void Error(std::string reason);
    size_t errorCount() const { return errors_.size(); }

    void Push(std::string_view key);
    void Push(size_t index);
    void Pop() { segments_.pop_back(); }
    std::string pointer() const;
    // The current position as escaped pointer segments, to come back to it later.
    const std::vector<std::string>& position() const { return segments_; }
    void SetPosition(std::vector<std::string> segments) { segments_ = std::move(segments); }

    // Enters a member or element for the lifetime of the scope.
    class Scope {
    public:
        Scope(ReadContext& context, std::string_view key) : context_(context) { context.Push(key); }
        Scope(ReadContext& context, size_t index) : context_(context) { context.Push(index); }
        ~Scope() { context_.Pop(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadContext& context_;
    };

private:
    const Registry& registry_;
    std::string file_;
    std::vector<ContentError>& errors_;
    ReferenceResolver* resolver_;
    std::vector<std::string> segments_;
};

// A short description of a JSON value's kind for error texts ("a string", "an array", ...).
std::string DescribeJson(const nlohmann::json& value);

}  // namespace Engine
