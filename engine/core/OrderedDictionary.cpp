/*
 * Keeps the pairs in a vector and finds keys by scanning it from the front, so lookups slow down
 * as entries grow.
 */
#include "engine/core/OrderedDictionary.h"

#include <algorithm>

namespace Engine {

bool OrderedDictionary::Add(std::string key, Variant value) {
    if (ContainsKey(key))
        return false;
    entries_.emplace_back(std::move(key), std::move(value));
    return true;
}

// Replacing keeps the entry's place: setting a to 3 in "[a, 1], [b, 2]" gives "[a, 3], [b, 2]".
void OrderedDictionary::Set(std::string key, Variant value) {
    for (auto& entry : entries_) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    entries_.emplace_back(std::move(key), std::move(value));
}

bool OrderedDictionary::Remove(std::string_view key) {
    return std::erase_if(entries_, [key](const Entry& entry) { return entry.first == key; }) > 0;
}

// The pointer leads into the vector, so a later append or removal can invalidate it.
const Variant* OrderedDictionary::Find(std::string_view key) const {
    for (const auto& entry : entries_) {
        if (entry.first == key)
            return &entry.second;
    }
    return nullptr;
}

std::string OrderedDictionary::ToString() const {
    std::string text;
    for (const auto& [key, value] : entries_) {
        if (!text.empty())
            text += ", ";
        text += "[" + key + ", " + value.ToString() + "]";
    }
    return text;
}

}  // namespace Engine
