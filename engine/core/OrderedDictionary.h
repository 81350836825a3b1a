#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Variant.h"

namespace Engine {

// String keys to values, kept in insertion order. Add refuses a key that is present; Set replaces or appends.
class OrderedDictionary {
public:
    using Entry = std::pair<std::string, Variant>;

    // False (and nothing changes) when the key is present.
    bool Add(std::string key, Variant value);
    void Set(std::string key, Variant value);
    bool Remove(std::string_view key);
    bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }
    const Variant* Find(std::string_view key) const;

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const std::vector<Entry>& entries() const { return entries_; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    // "[k, v], [k, v]"
    std::string ToString() const;

    friend bool operator==(const OrderedDictionary&, const OrderedDictionary&) = default;

private:
    std::vector<Entry> entries_;
};

}  // namespace Engine
