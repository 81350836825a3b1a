/*
 * Forwards loading and storing to one shared DataStorage, opened from "data.dat" at first use.
 */
#include "framework/storage/GameData.h"

#include <memory>

namespace Kelvane::DataStorage {

namespace {

std::unique_ptr<DataStorage>& Instance() {
    static std::unique_ptr<DataStorage> storage;
    return storage;
}

}  // namespace

DataStorage& GameData::Storage() {
    std::unique_ptr<DataStorage>& storage = Instance();
    if (!storage) {
        storage = std::make_unique<DataStorage>("data.dat");
    }
    return *storage;
}

void GameData::Save() {
    Storage().Save();
}

void GameData::Clear() {
    // Drops unsaved changes and leaves the file alone; the next Storage call opens it again.
    // References obtained from Storage earlier become invalid.
    Instance().reset();
}

void GameData::Load(IDataPersistent& dataPersistent, bool root) {
    Storage().Load(dataPersistent, root);
}

void GameData::Store(IDataPersistent& dataPersistent, bool root) {
    Storage().Store(dataPersistent, root);
}

}  // namespace Kelvane::DataStorage
