#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "framework/storage/FileSystem.h"
#include "framework/storage/PersistentData.h"

namespace Kelvane::DataStorage {

// One save file and its dictionary. Reads and changes touch memory only; Save writes the whole store through a
// temporary file, so that the main file or the backup always holds a complete state.
class DataStorage {
public:
    // Opens the store "name" in the application's persistent data directory. An unreadable main file gives way
    // to the backup; every file that cannot be read is moved aside to path + "-corrupt" (then "-corrupt-1", ...)
    // so no save destroys it. A directory that cannot be made is logged; the store then lives in memory and each
    // save fails.
    explicit DataStorage(const std::string& name, IFileSystem& fileSystem = FileSystem::Default());

    const std::string& path() const { return path_; }
    std::string BackupPath() const { return path_ + "-bak"; }
    std::string TempPath() const { return path_ + "-tmp"; }
    std::string CorruptPath() const { return path_ + "-corrupt"; }
    PersistentData& data() { return *data_; }

    // Writes the file. A failure is logged and thrown again to the caller; the store in memory is unchanged.
    void Save();

    // The stored value, or null when the key is absent.
    Value operator[](const std::string& key) const;
    bool ContainsKey(const std::string& key) const { return data_->ContainsKey(key); }
    void Remove(const std::string& key) { data_->Remove(key); }
    void Clear() { data_->Clear(); }

    template <class T>
    T Get(const std::string& key, const T& defaultValue) const {
        return data_->Get<T>(key, defaultValue);
    }
    // Stores the value with its own type, replacing any earlier value of any type.
    template <class T>
    void Set(const std::string& key, const T& value) {
        data_->Set(key, ToValue(value));
    }
    template <class T>
    static T To(const Value& input) {
        return ConvertValue<T>(input);
    }

    void Load(IDataPersistent& target, bool root) { data_->Load(target, root); }
    void Store(IDataPersistent& target, bool root) { data_->Store(target, root); }

    // The store as an MS-NRBF stream with the root class Kelvane.DataStorage.PersistentData.
    static std::vector<std::uint8_t> Serialize(const PersistentData& data);
    // The node read from a stream, or null when the stream's root is of another class. Throws for an
    // unreadable stream. The stream ends at its end record; `end`, when given, receives that offset.
    static PersistentDataPtr Deserialize(std::span<const std::uint8_t> bytes, std::size_t* end = nullptr);

    template <class T>
    static Value ToValue(const T& value) {
        static_assert(!std::is_enum_v<T> || SavedEnum<T>,
                      "an enumeration kept in the store declares SavedTypeName(T) with its runtime type name");
        if constexpr (SavedEnum<T>) {
            return EnumValue{std::string(SavedTypeName(value)), static_cast<std::int32_t>(value)};
        } else if constexpr (std::is_convertible_v<const T&, std::string_view> && !std::is_same_v<T, Value>) {
            return std::string(std::string_view(value));
        } else {
            return Value(value);
        }
    }

private:
    PersistentDataPtr Open();
    PersistentDataPtr TryRead(const std::string& file);
    void MoveAside(const std::string& file);

    IFileSystem& fileSystem_;
    std::string path_;
    PersistentDataPtr data_;
};

}  // namespace Kelvane::DataStorage
