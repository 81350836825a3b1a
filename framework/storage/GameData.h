#pragma once

#include <string>

#include "framework/storage/DataStorage.h"

namespace Kelvane::DataStorage {

// The game's save store: one DataStorage over "data.dat", opened by the first operation and kept until Clear.
class GameData {
public:
    // The value under `key` converted to T (a failed conversion throws), or `defaultValue` when absent.
    template <class T>
    static T Get(const std::string& key, const T& defaultValue) {
        return Storage().Get<T>(key, defaultValue);
    }
    static std::string Get(const std::string& key, const char* defaultValue) {
        return Storage().Get<std::string>(key, defaultValue);
    }
    // Stores the value in memory with its own type; only Save writes the file.
    template <class T>
    static void Set(const std::string& key, const T& data) {
        Storage().Set(key, data);
    }
    static void Save();
    // Forgets the store in memory; the next operation opens the file again.
    static void Clear();
    static void Load(IDataPersistent& dataPersistent, bool root);
    static void Store(IDataPersistent& dataPersistent, bool root);

private:
    static DataStorage& Storage();
};

}  // namespace Kelvane::DataStorage
