/*
 * Hands each IDataPersistent object a node to write or read its own values, chosen by key or, for
 * root, this node itself. Nodes are held by shared pointer, so filling one already stored changes
 * the tree in place. Loading creates nothing: a missing key, or one without a node, leaves the
 * target untouched.
 */
#include "framework/storage/PersistentData.h"

#include <vector>

namespace Kelvane::DataStorage {

void PersistentData::Store(const std::string& key, IDataPersistent& target) {
    auto node = std::make_shared<PersistentData>();
    target.StoreData(*node);
    // Set comes last, so a StoreData that throws leaves the earlier value in place.
    Set(key, node);
}

void PersistentData::Load(const std::string& key, IDataPersistent& target) {
    auto it = data.find(key);
    if (it == data.end()) {
        return;
    }
    if (const auto* node = std::get_if<PersistentDataPtr>(&it->second); node != nullptr && *node) {
        target.LoadData(**node);
    }
}

void PersistentData::Store(IDataPersistent& target, bool root) {
    if (root) {
        target.StoreData(*this);
        return;
    }
    // An existing node is filled again, not replaced, so keys the target does not touch keep their
    // values.
    PersistentDataPtr node = GetOrCreate<PersistentDataPtr>(target.Key());
    if (node) {
        target.StoreData(*node);
    }
}

void PersistentData::Load(IDataPersistent& target, bool root) {
    if (root) {
        target.LoadData(*this);
        return;
    }
    Load(target.Key(), target);
}

void PersistentData::ClearMaintainChildren() {
    // The keys are copied first because the loop below erases entries, which must not happen
    // during a walk over the map itself.
    std::vector<std::string> keys;
    keys.reserve(data.size());
    for (const auto& [key, value] : data) {
        keys.push_back(key);
    }
    for (const std::string& key : keys) {
        const Value& value = data.at(key);
        if (const auto* node = std::get_if<PersistentDataPtr>(&value); node != nullptr && *node) {
            (*node)->ClearMaintainChildren();
        } else {
            data.erase(key);
        }
    }
}

}  // namespace Kelvane::DataStorage
