/*
 * Keeps one dictionary of saved values in memory and carries it to and from a single file. The
 * constructor opens the file, falling back to the backup or to an empty store, and Save replaces
 * it by rotating main file, temporary file and backup. Serialize and Deserialize turn nodes into
 * serial records and back; each call has its own RecordWriter or RecordReader, whose map from
 * address to result keeps a shared node shared. File access goes through fileSystem_. Failures to
 * create, move or read while opening are logged and passed over, while Save logs and rethrows.
 */
#include "framework/storage/DataStorage.h"

#include <filesystem>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/Application.h"
#include "engine/serial/NrbfError.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "framework/debug/Quodrik.h"

namespace Kelvane::DataStorage {

namespace {

using DebugUtils::Quodrik;
namespace Serial = Engine::Serial;
using Serial::MemberType;

// The classes of the file. Engine vectors, rectangles and bounds are written as SVector3, SRect and SBounds.
const Serial::ClassSchema kPersistentData{"Kelvane.DataStorage.PersistentData", {{"data", MemberType::Dictionary}}};
// Member order matters in this and the following schemas: ToSerial lists its values and FromSerial
// reads them by index in the order given here, so the three places must change together.
const Serial::ClassSchema kShortDouble{"Kelvane.DataType.ShortDouble", {{"value", MemberType::Double}}};
const Serial::ClassSchema kSVector2{"Kelvane.DataType.SVector2",
                                    {{"x", MemberType::Single}, {"y", MemberType::Single}}};
const Serial::ClassSchema kSVector3{"Kelvane.DataType.SVector3",
                                    {{"x", MemberType::Single}, {"y", MemberType::Single}, {"z", MemberType::Single}}};
const Serial::ClassSchema kSRect{"Kelvane.DataType.SRect",
                                 {{"x", MemberType::Single},
                                  {"y", MemberType::Single},
                                  {"width", MemberType::Single},
                                  {"height", MemberType::Single}}};
const Serial::ClassSchema kSBounds{"Kelvane.DataType.SBounds",
                                   {{"centerX", MemberType::Single},
                                    {"centerY", MemberType::Single},
                                    {"centerZ", MemberType::Single},
                                    {"extentsX", MemberType::Single},
                                    {"extentsY", MemberType::Single},
                                    {"extentsZ", MemberType::Single}}};
// FromSerial tells classes apart by schema address, so the reader has to be given these very
// objects. A further value class needs an entry here and a branch in both conversions.
const Serial::ClassSchema* const kClasses[] = {&kPersistentData, &kShortDouble, &kSVector2,
                                               &kSVector3,       &kSRect,       &kSBounds};

constexpr const char* kLibrary = "Kelvane, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

Serial::ObjectPtr Record(const Serial::ClassSchema& schema, std::vector<Serial::Value> members) {
    return std::make_shared<Serial::Object>(Serial::Object{&schema, std::move(members)});
}

// Nodes become records, a node held in several places one shared record (the file references it again).
class RecordWriter {
public:
    // The root has depth 1 and each nested node one more, with two levels charged per node: a node
    // inside a node inside the root is checked as 6. A child's record is complete before its
    // parent's is made.
    Serial::ObjectPtr ToRecord(const PersistentData& node, int depth) {
        if (const auto known = records_.find(&node); known != records_.end()) {
            // A null entry means the walk is still inside this node, so it was reached through its
            // own contents. Without the check a null record would be written in its place.
            if (!known->second) {
                throw Serial::NrbfError("a node holds itself");
            }
            return known->second;
        }
        // Each node is an object and its dictionary; the writer checks the whole graph, this bounds the walk.
        if (2 * depth > Serial::kMaxNesting) {
            throw Serial::NrbfError("nodes nest deeper than the file allows");
        }
        // The mark has to stand before the entries are walked, or a cycle would go unnoticed.
        records_[&node] = nullptr;
        auto dictionary = std::make_shared<Serial::Dictionary>();
        dictionary->entries.reserve(node.data.size());
        for (const auto& [key, value] : node.data) {
            dictionary->entries.emplace_back(key, ToSerial(value, depth));
        }
        Serial::ObjectPtr record = Record(kPersistentData, {Serial::DictionaryPtr(std::move(dictionary))});
        // Looked up afresh, because nested nodes may have grown the map meanwhile and a rehash
        // invalidates iterators. From here on, every other holder of the node receives this same
        // record.
        records_[&node] = record;
        return record;
    }

private:
    Serial::Value ToSerial(const Value& value, int depth) {
        return std::visit(
            [this, depth](const auto& v) -> Serial::Value {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, DataType::ShortDouble>) {
                    return Record(kShortDouble, {v.value});
                } else if constexpr (std::is_same_v<T, DataType::SVector2>) {
                    return Record(kSVector2, {v.x, v.y});
                } else if constexpr (std::is_same_v<T, DataType::SVector3> || std::is_same_v<T, Engine::Vector3>) {
                    // Both vector types share one class, so a saved Engine::Vector3 comes back
                    // from the file as a DataType::SVector3.
                    return Record(kSVector3, {v.x, v.y, v.z});
                } else if constexpr (std::is_same_v<T, Engine::Rect>) {
                    return Record(kSRect, {v.x, v.y, v.width, v.height});
                } else if constexpr (std::is_same_v<T, Engine::Bounds>) {
                    // Center (0, 1, 0) with extents (2, 3, 4) gives the members 0, 1, 0, 2, 3, 4;
                    // FromSerial takes the center from indexes 0 to 2 and the extents from 3 to 5.
                    return Record(kSBounds,
                                  {v.center.x, v.center.y, v.center.z, v.extents.x, v.extents.y, v.extents.z});
                } else if constexpr (std::is_same_v<T, PersistentDataPtr>) {
                    // A null pointer has no node to walk and becomes a default-constructed value.
                    return v ? Serial::Value(ToRecord(*v, depth + 1)) : Serial::Value();
                } else {
                    // The remaining alternatives pass through unchanged, so one added to Value
                    // must either convert to Serial::Value or get its own branch above.
                    return v;
                }
            },
            value);
    }

    std::unordered_map<const PersistentData*, Serial::ObjectPtr> records_;  // null while a node is being written
};

// std::get throws when the member holds something other than a float; TryRead then treats the file
// as unreadable.
float Member(const Serial::Object& record, std::size_t i) {
    return std::get<float>(record.members[i]);
}

// Records become values; a record the file references in several places becomes one node held in each.
class RecordReader {
public:
    PersistentDataPtr FromRecord(const Serial::Object& record) {
        // This reference survives the recursion below: inserting into an unordered_map may rehash
        // it but does not move its elements.
        PersistentDataPtr& node = nodes_[&record];
        if (node) {
            return node;
        }
        // Assigned before the entries are read, so a record reached again from inside itself
        // yields this node instead of recursing without end.
        node = std::make_shared<PersistentData>();
        const auto& dictionary = std::get<Serial::DictionaryPtr>(record.members[0]);
        node->data.reserve(dictionary->entries.size());
        for (const auto& [key, value] : dictionary->entries) {
            // emplace keeps the first value when a key occurs twice.
            node->data.emplace(key, FromSerial(value));
        }
        return node;
    }

private:
    Value FromSerial(const Serial::Value& value) {
        return std::visit(
            [this](const auto& v) -> Value {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, Serial::ObjectPtr>) {
                    const Serial::ClassSchema* schema = v->schema;
                    if (schema == &kShortDouble) {
                        return DataType::ShortDouble(std::get<double>(v->members[0]));
                    }
                    if (schema == &kSVector2) {
                        return DataType::SVector2(Member(*v, 0), Member(*v, 1));
                    }
                    if (schema == &kSVector3) {
                        return DataType::SVector3(Engine::Vector3(Member(*v, 0), Member(*v, 1), Member(*v, 2)));
                    }
                    if (schema == &kSRect) {
                        return Engine::Rect(Member(*v, 0), Member(*v, 1), Member(*v, 2), Member(*v, 3));
                    }
                    if (schema == &kSBounds) {
                        Engine::Bounds bounds;
                        bounds.center = Engine::Vector3(Member(*v, 0), Member(*v, 1), Member(*v, 2));
                        bounds.extents = Engine::Vector3(Member(*v, 3), Member(*v, 4), Member(*v, 5));
                        return bounds;
                    }
                    // The value classes are handled above, which leaves kPersistentData, a nested
                    // node.
                    return FromRecord(*v);
                } else if constexpr (std::is_same_v<T, Serial::DictionaryPtr>) {
                    throw Serial::NrbfError("dictionary outside a node");  // the reader never gives one here
                } else {
                    return v;
                }
            },
            value);
    }

    // The records stay alive while this reader runs (the root value holds them), so their addresses are unique.
    std::unordered_map<const Serial::Object*, PersistentDataPtr> nodes_;
};

}  // namespace

DataStorage::DataStorage(const std::string& name, IFileSystem& fileSystem) : fileSystem_(fileSystem) {
    const std::string& directory = Engine::Application::persistentDataPath();
    path_ = (std::filesystem::path(directory) / name).string();
    try {
        fileSystem_.CreateDirectories(directory);
    } catch (const std::exception& e) {
        // The game plays on with what it finds (nothing, as a rule); each save fails and says so.
        Quodrik::LogErrorFormat("Exception creating {0}: {1} {2}", directory, e.what(), "");
    }
    // Needs path_, so it comes last. Open gives back a node on each of its return paths, so data_
    // is not null, and the other methods dereference it unchecked.
    data_ = Open();
}

PersistentDataPtr DataStorage::Open() {
    const std::string backup = BackupPath();
    std::string readPath = path_;
    // A backup without a main file is what Save leaves when it stops after moving the old file
    // away and before moving the new one in.
    if (!fileSystem_.Exists(path_) && fileSystem_.Exists(backup)) {
        Quodrik::LogErrorFormat("Recover {0} from {1}", path_, backup);
        try {
            fileSystem_.Move(backup, path_);
        } catch (const std::exception& e) {
            // The backup is still complete: read it where it is.
            Quodrik::LogErrorFormat("Exception recover {0} from {1}: {2} {3}", path_, backup, e.what(), "");
            readPath = backup;
        }
    }
    // With neither file present the store starts empty, and no error is logged.
    if (!fileSystem_.Exists(readPath)) {
        return std::make_shared<PersistentData>();
    }
    if (PersistentDataPtr data = TryRead(readPath)) {
        return data;
    }
    // The unreadable file goes aside at once: the next save would rotate it into the backup's place.
    MoveAside(readPath);
    // If readPath is the backup, it has just failed and there is nothing left to try. A backup
    // read here stays where it is: with the main file aside, the next Save skips its rotation and
    // deletes the backup only after the new file is in place.
    if (readPath == path_ && fileSystem_.Exists(backup)) {
        if (PersistentDataPtr data = TryRead(backup)) {
            return data;
        }
        // An unreadable backup is kept too: the next save would delete it.
        MoveAside(backup);
    }
    return std::make_shared<PersistentData>();
}

// Turns any std::exception from reading or converting into a log entry and null, so that Open can
// go on to its next choice.
PersistentDataPtr DataStorage::TryRead(const std::string& file) {
    try {
        const std::vector<std::uint8_t> bytes = fileSystem_.ReadAll(file);
        std::size_t end = 0;
        PersistentDataPtr data = Deserialize(bytes, &end);
        // A root of the wrong class is thrown as well, to share the logging below with unreadable
        // streams.
        if (!data) {
            throw std::runtime_error("the root object is not a " + kPersistentData.name);
        }
        // Trailing bytes do not spoil the data: if the stream ends at offset 100 of 120 bytes, 20
        // are reported and the result is still used.
        if (end < bytes.size()) {
            Quodrik::LogFormat("Ignored {0} bytes after the end of {1}", bytes.size() - end, file);
        }
        return data;
    } catch (const std::exception& e) {
        Quodrik::LogErrorFormat("Exception deserialize {0}: {1} {2}", file, e.what(), "");
        return nullptr;
    }
}

void DataStorage::MoveAside(const std::string& file) {
    // An earlier unreadable file kept aside is never overwritten: later ones get a number.
    std::string aside = CorruptPath();
    // If "-corrupt" and "-corrupt-1" are taken, the loop stops at "-corrupt-2". The search is
    // needed because FileSystem::Move replaces an existing target.
    for (int number = 1; fileSystem_.Exists(aside); ++number)
        aside = CorruptPath() + "-" + std::to_string(number);
    try {
        fileSystem_.Move(file, aside);
        Quodrik::LogErrorFormat("Moved unreadable {0} to {1}", file, aside);
    } catch (const std::exception& e) {
        Quodrik::LogErrorFormat("Exception moving {0} to {1}: {2} {3}", file, aside, e.what(), "");
    }
}

void DataStorage::Save() {
    const std::string backup = BackupPath();
    const std::string temp = TempPath();
    try {
        // After a save that failed halfway, only the backup holds a complete state. Rotating
        // without this check would delete it.
        if (fileSystem_.Exists(path_)) {
            fileSystem_.Delete(backup);
            fileSystem_.Move(path_, backup);
        }
        // A failure in this step leaves the old state in the backup. A partly written temporary
        // file is not read by Open, and the next save writes over it.
        fileSystem_.WriteAll(temp, Serialize(*data_));
        fileSystem_.Move(temp, path_);
        // Must come last: until the move above has succeeded, the backup may be the only complete
        // file.
        fileSystem_.Delete(backup);
    } catch (const std::exception& e) {
        Quodrik::LogErrorFormat("Saving {0} error {1} {2}", path_, e.what(), "");
        throw;
    }
    Quodrik::LogFormat("Saving {0} successfully", path_);
}

// An absent key leaves the default-constructed value untouched and is not added to the store. The
// result is a copy, so changing it does not change the entry.
Value DataStorage::operator[](const std::string& key) const {
    Value value;
    data_->TryGetValue(key, value);
    return value;
}

std::vector<std::uint8_t> DataStorage::Serialize(const PersistentData& data) {
    return Serial::NrbfWriter(kLibrary).Write(*RecordWriter().ToRecord(data, 1));
}

PersistentDataPtr DataStorage::Deserialize(std::span<const std::uint8_t> bytes, std::size_t* end) {
    const Serial::Value root = Serial::NrbfReader(kClasses).Read(bytes, end);
    const auto* record = std::get_if<Serial::ObjectPtr>(&root);
    // The root may be something other than a record, so the type is tested before the schema is
    // looked at.
    if (record == nullptr || (*record)->schema != &kPersistentData) {
        return nullptr;
    }
    return RecordReader().FromRecord(**record);
}

}  // namespace Kelvane::DataStorage
