#pragma once

#include <unordered_map>
#include <utility>

#include "framework/storage/ValueConversion.h"

namespace Kelvane::DataStorage {

// A dictionary from K to V with typed reads. Enumerable as its key-value pairs.
template <class K, class V>
class AbstractPersistentData {
public:
    std::unordered_map<K, V> data;

    bool TryGetValue(const K& key, V& value) const {
        auto it = data.find(key);
        if (it == data.end()) {
            return false;
        }
        value = it->second;
        return true;
    }
    void Set(const K& key, V value) { data.insert_or_assign(key, std::move(value)); }
    bool ContainsKey(const K& key) const { return data.contains(key); }
    // An absent key is no error.
    void Remove(const K& key) { data.erase(key); }
    void Clear() { data.clear(); }

    auto begin() const { return data.begin(); }
    auto end() const { return data.end(); }

    // The value under `key` converted to T, or `defaultValue` when the key is absent. Conversion failures reach
    // the caller.
    template <class T>
    T Get(const K& key, const T& defaultValue) const {
        auto it = data.find(key);
        return it == data.end() ? defaultValue : To<T>(it->second);
    }
    // True with the converted value when the key exists, else false with T's default.
    template <class T>
    bool TryGet(const K& key, T& value) const {
        auto it = data.find(key);
        if (it == data.end()) {
            value = T{};
            return false;
        }
        value = To<T>(it->second);
        return true;
    }
    template <class T>
    static T To(const V& input) {
        return ConvertValue<T>(input);
    }
};

}  // namespace Kelvane::DataStorage
