#pragma once

#include <memory>
#include <string>

#include "framework/storage/AbstractPersistentData.h"
#include "framework/storage/IDataPersistent.h"
#include "framework/storage/Value.h"

namespace Kelvane::DataStorage {

// The store's dictionary node: string keys, values of any stored kind. A value may itself be a node, which
// makes a tree.
class PersistentData : public AbstractPersistentData<std::string, Value> {
public:
    // The value of `key` converted to T; when the key is missing, a new default T (a new empty node for
    // PersistentDataPtr) stored under the key.
    template <class T>
    T GetOrCreate(const std::string& key) {
        if (auto it = data.find(key); it != data.end()) {
            return To<T>(it->second);
        }
        T created{};
        if constexpr (std::is_same_v<T, PersistentDataPtr>) {
            created = std::make_shared<PersistentData>();
        }
        Set(key, Value(created));
        return created;
    }

    // A new empty node filled by the target's StoreData, stored under `key` (replacing any earlier value).
    void Store(const std::string& key, IDataPersistent& target);
    // When `key` holds a node, the target's LoadData reads it; otherwise nothing happens.
    void Load(const std::string& key, IDataPersistent& target);
    // root: this node goes to the target; otherwise the node under the target's Key (created when missing).
    void Store(IDataPersistent& target, bool root);
    // root: this node goes to the target; otherwise the node under the target's Key, when there is one.
    void Load(IDataPersistent& target, bool root);

    // Removes every leaf value of the tree and keeps its nodes.
    void ClearMaintainChildren();
};

}  // namespace Kelvane::DataStorage
