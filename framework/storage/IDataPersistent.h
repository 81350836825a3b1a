#pragma once

#include <string>

namespace Kelvane::DataStorage {

class PersistentData;

// An object that keeps its values in a node of its own, under its key.
class IDataPersistent {
public:
    virtual ~IDataPersistent() = default;
    virtual std::string Key() const = 0;
    virtual void LoadData(PersistentData& data) = 0;
    virtual void StoreData(PersistentData& data) = 0;
};

}  // namespace Kelvane::DataStorage
