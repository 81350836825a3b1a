/*
 * Turns an object graph into a byte stream in one forward pass. Write makes a Session, whose
 * constructor puts down the stream header and library record; Root then checks the graph's depth,
 * writes the root and works through a queue of items that earlier records referred to, until it is
 * empty. Scalars and strings go inline where they occur, while objects, dictionaries, arrays and
 * enumeration values become a reference now and a record later. Ids after the first two come from
 * one counter, and stored ids decide whether a class is described in full or by a short
 * back-reference.
 */
#include "engine/serial/NrbfWriter.h"

#include <algorithm>
#include <bit>
#include <deque>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/serial/NrbfError.h"
#include "engine/serial/NrbfFormat.h"
#include "engine/text/Utf8.h"

namespace Engine::Serial {

namespace {

using namespace Nrbf;

constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;

const char* TypeText(MemberType type) {
    switch (type) {
        case MemberType::Boolean:
            return "Boolean";
        case MemberType::Int32:
            return "Int32";
        case MemberType::Int64:
            return "Int64";
        case MemberType::Single:
            return "Single";
        case MemberType::Double:
            return "Double";
        case MemberType::String:
            return "String";
        case MemberType::Object:
            return "Object";
        case MemberType::Dictionary:
            return "Dictionary";
    }
    return "?";
}

// State of one stream. It holds raw pointers into the graph and a reference to the output vector,
// so both must outlive it and the graph must stay unchanged until Root returns.
class Session {
public:
    // The header names the root's id before the root exists, which is why Root must later write
    // its object under kRootId. The library record comes ahead of the class records that cite
    // kLibraryId.
    Session(std::vector<std::uint8_t>& out, std::string_view library) : out_(out) {
        Byte(RecordType::SerializedStreamHeader);
        Int32(kRootId);
        Int32(-1);
        Int32(1);
        Int32(0);
        Byte(RecordType::BinaryLibrary);
        Int32(kLibraryId);
        String(library);
    }

    void Root(const Object& root) {
        // The root counts as level 1, so a graph of exactly kMaxNesting levels passes.
        CheckNesting(root, 1);
        objectIds_.emplace(&root, kRootId);
        WriteObject(root, kRootId);
        // First in, first out: writing an item may queue more at the back, so the graph is laid
        // down breadth first, in the order of the references. The loop ends because objects are
        // queued once and the nesting check has ruled out cycles.
        while (!pending_.empty()) {
            const Pending next = pending_.front();
            pending_.pop_front();
            switch (next.kind) {
                case Pending::Kind::Object:
                    WriteObject(*static_cast<const Object*>(next.item), next.id);
                    break;
                case Pending::Kind::Dictionary:
                    WriteDictionary(*static_cast<const Dictionary*>(next.item), next.id);
                    break;
                case Pending::Kind::PairArray:
                    WritePairArray(*static_cast<const Dictionary*>(next.item), next.id);
                    break;
                case Pending::Kind::BoolArray:
                    WriteBoolArray(*static_cast<const BoolArray*>(next.item), next.id);
                    break;
                case Pending::Kind::Enum:
                    WriteEnum(*static_cast<const EnumValue*>(next.item), next.id);
                    break;
                case Pending::Kind::Comparer:
                    WriteComparer(next.id);
                    break;
            }
        }
        Byte(RecordType::MessageEnd);
    }

private:
    // An object referenced from a member and written after the record that holds the reference, as the runtime's
    // formatter does (its reader attaches arrays only when they are written this way).
    struct Pending {
        enum class Kind { Object, Dictionary, PairArray, BoolArray, Enum, Comparer };
        Kind kind;
        // Borrowed pointer whose real type is given by `kind`; the casts in Root depend on the two
        // agreeing. A PairArray carries its Dictionary, and a Comparer carries null because it has
        // no content.
        const void* item;
        std::int32_t id;
    };

    void Byte(std::uint8_t b) { out_.push_back(b); }
    template <class E>
    requires std::is_enum_v<E>
    void Byte(E e) { out_.push_back(static_cast<std::uint8_t>(e)); }
    void UInt32(std::uint32_t v) {
        // Split by shifts so that the bytes come out lowest first on any host: 0x01020304 is
        // written as 04 03 02 01.
        const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                                       static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
        out_.insert(out_.end(), bytes, bytes + 4);
    }
    void Int32(std::int32_t v) { UInt32(static_cast<std::uint32_t>(v)); }
    void UInt64(std::uint64_t v) {
        UInt32(static_cast<std::uint32_t>(v));
        UInt32(static_cast<std::uint32_t>(v >> 32));
    }
    // Text as the runtime's encoder writes it: an ill-formed UTF-8 sequence becomes U+FFFD (its reader refuses
    // the whole stream otherwise). `buffer` holds the mended text when one is needed.
    static std::string_view Encoded(std::string_view s, std::string& buffer) {
        // The result points either into `s` or into `buffer`, so both have to outlive it. `buffer`
        // stays untouched when the text is well formed, and WritePairArray relies on that to tell
        // the cases apart.
        if (Utf8::FirstInvalidByte(s) == Utf8::kValid) {
            return s;
        }
        buffer = Utf8::ReplaceInvalid(s);
        return buffer;
    }

    void String(std::string_view text) {
        std::string buffer;
        const std::string_view s = Encoded(text, buffer);
        if (s.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            throw NrbfError("string too long for the format");
        }
        auto n = static_cast<std::uint32_t>(s.size());
        // Length prefix in groups of seven bits, lowest group first, with the top bit set on each
        // byte but the last. For 300 the loop writes 0xAC (0x2C with the top bit) and leaves 2, so
        // the prefix is AC 02. An empty string gets a single 0 byte.
        while (n >= 0x80) {
            Byte(static_cast<std::uint8_t>(n | 0x80));
            n >>= 7;
        }
        Byte(static_cast<std::uint8_t>(n));
        out_.insert(out_.end(), s.begin(), s.end());
    }
    // Lengths and counts are signed 32-bit numbers in the stream; a larger size is refused here
    // instead of wrapping to a negative one. `what` begins the error text.
    static std::int32_t Count(std::size_t n, const char* what) {
        if (n > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            throw NrbfError(std::string(what) + " too large for the format");
        }
        return static_cast<std::int32_t>(n);
    }

    [[noreturn]] static void TooDeep() {
        throw NrbfError("object graph nests deeper than " + std::to_string(kMaxNesting) + " levels");
    }

    // The reader's bound, checked before anything is written: an object at `level` and every object and dictionary
    // under it, along every path (a shared object counts wherever it is referenced), nest at most kMaxNesting deep.
    // A cycle cannot be read back, so it is refused. Returns the number of levels under the object.
    int CheckNesting(const Object& object, int level) {
        if (level > kMaxNesting) {
            TooDeep();
        }
        // An object seen before is not walked again, so heavy sharing stays cheap. With 3 levels
        // under it, it passes when met at level kMaxNesting - 3 and is refused one level deeper.
        if (const auto known = below_.find(&object); known != below_.end()) {
            // -1 means the walk of this object is still under way further up the call chain, so
            // the path has come back to it. The schema may be null here, as WriteObject tests it
            // later.
            if (known->second < 0) {
                throw NrbfError("object of " + (object.schema ? object.schema->name : std::string("no class")) +
                                " holds itself");
            }
            if (level + known->second > kMaxNesting) {
                TooDeep();
            }
            return known->second;
        }
        // Set before the members are visited, or a cycle would show up just as excessive depth.
        // The real number of levels replaces it afterwards.
        below_[&object] = -1;
        int below = 0;
        for (const Value& member : object.members) {
            below = std::max(below, NestingUnder(member, level));
        }
        below_[&object] = below;
        return below;
    }
    // Levels that one value adds below an object at `level`, 0 for anything but a non-null object
    // or dictionary. A dictionary is a level of its own: if the object at level 1 has a dictionary
    // holding a childless object, the result is 2 and the deepest level is 3.
    int NestingUnder(const Value& value, int level) {
        if (const auto* object = std::get_if<ObjectPtr>(&value); object && *object) {
            return 1 + CheckNesting(**object, level + 1);
        }
        if (const auto* dictionary = std::get_if<DictionaryPtr>(&value); dictionary && *dictionary) {
            // Dictionaries are not remembered in below_, so a shared one is walked at each
            // reference; this test stops the recursion for one that contains itself.
            if (level + 1 > kMaxNesting) {
                TooDeep();
            }
            int below = 0;
            for (const auto& entry : (*dictionary)->entries) {
                below = std::max(below, NestingUnder(entry.second, level + 1));
            }
            return 1 + below;
        }
        return 0;
    }

    // Writes a reference now and the object later.
    void Reference(Pending::Kind kind, const void* item) {
        // Each call takes a new id, so a caller that wants sharing must look for an earlier id
        // first, as Boxed does for objects and WriteDictionary for the comparer. Other items get a
        // separate record per reference.
        const std::int32_t id = nextId_++;
        Byte(RecordType::MemberReference);
        Int32(id);
        pending_.push_back({kind, item, id});
    }

    // Class record header: a ClassWithId when the metadata was written before, else the full record.
    template <class Full>
    void ClassHeader(std::int32_t id, std::int32_t& metadataId, Full&& writeFull) {
        // 0 marks a class not yet described, the value a fresh map entry gets. The first record's
        // id then doubles as the metadata id: if object 1 carried the description, an object 7 of
        // the same class writes ClassWithId, 7, 1. In either case the caller writes the member
        // values next.
        if (metadataId != 0) {
            Byte(RecordType::ClassWithId);
            Int32(id);
            Int32(metadataId);
        } else {
            metadataId = id;
            writeFull();
        }
    }

    void WriteObject(const Object& object, std::int32_t id) {
        const ClassSchema* schema = object.schema;
        if (schema == nullptr) {
            throw NrbfError("object without a class");
        }
        // Values are written by position with no names beside them, and the loop below indexes
        // both lists together, so a mismatch has to stop here.
        if (object.members.size() != schema->members.size()) {
            throw NrbfError("object of " + schema->name + " has " + std::to_string(object.members.size()) +
                            " members, its class " + std::to_string(schema->members.size()));
        }
        ClassHeader(id, classIds_[schema], [&] {
            Byte(RecordType::ClassWithMembersAndTypes);
            Int32(id);
            String(schema->name);
            Int32(Count(schema->members.size(), "class"));
            // Three passes over the members, since the format groups all names, then all type
            // bytes, then the extra type details.
            for (const MemberSchema& m : schema->members) {
                String(m.name);
            }
            for (const MemberSchema& m : schema->members) {
                Byte(BinaryTypeOf(m.type));
            }
            for (const MemberSchema& m : schema->members) {
                AdditionalInfo(m.type);
            }
            Int32(kLibraryId);
        });
        for (std::size_t i = 0; i < schema->members.size(); ++i) {
            Member(*schema, schema->members[i], object.members[i]);
        }
    }

    static BinaryType BinaryTypeOf(MemberType type) {
        switch (type) {
            case MemberType::String:
                return BinaryType::String;
            case MemberType::Object:
                return BinaryType::Object;
            case MemberType::Dictionary:
                return BinaryType::SystemClass;
            default:
                return BinaryType::Primitive;
        }
    }

    void AdditionalInfo(MemberType type) {
        switch (type) {
            case MemberType::Boolean:
                Byte(PrimitiveType::Boolean);
                break;
            case MemberType::Int32:
                Byte(PrimitiveType::Int32);
                break;
            case MemberType::Int64:
                Byte(PrimitiveType::Int64);
                break;
            case MemberType::Single:
                Byte(PrimitiveType::Single);
                break;
            case MemberType::Double:
                Byte(PrimitiveType::Double);
                break;
            case MemberType::Dictionary:
                String(kDictionaryClass);
                break;
            case MemberType::String:
            case MemberType::Object:
                break;
        }
    }

    // The held type has to match exactly, with no widening: an Int32 value in an Int64 member
    // throws. The returned reference points into `value`.
    template <class T>
    static const T& Expect(const ClassSchema& owner, const MemberSchema& member, const Value& value) {
        if (const T* v = std::get_if<T>(&value)) {
            return *v;
        }
        throw NrbfError("member " + member.name + " of " + owner.name + " does not hold a " + TypeText(member.type));
    }

    // Scalars go out bare, since the class header has given their types, while strings, Object
    // members and dictionaries start with a record byte.
    void Member(const ClassSchema& owner, const MemberSchema& member, const Value& value) {
        switch (member.type) {
            case MemberType::Boolean:
                Byte(Expect<bool>(owner, member, value) ? 1 : 0);
                break;
            case MemberType::Int32:
                Int32(Expect<std::int32_t>(owner, member, value));
                break;
            case MemberType::Int64:
                UInt64(static_cast<std::uint64_t>(Expect<std::int64_t>(owner, member, value)));
                break;
            case MemberType::Single:
                UInt32(std::bit_cast<std::uint32_t>(Expect<float>(owner, member, value)));
                break;
            case MemberType::Double:
                UInt64(std::bit_cast<std::uint64_t>(Expect<double>(owner, member, value)));
                break;
            case MemberType::String:
                if (std::holds_alternative<std::monostate>(value)) {
                    Byte(RecordType::ObjectNull);
                } else {
                    StringRecord(Expect<std::string>(owner, member, value));
                }
                break;
            case MemberType::Object:
                Boxed(value);
                break;
            case MemberType::Dictionary: {
                const DictionaryPtr& dictionary = Expect<DictionaryPtr>(owner, member, value);
                if (!dictionary) {
                    throw NrbfError("member " + member.name + " of " + owner.name + " holds no dictionary");
                }
                Reference(Pending::Kind::Dictionary, dictionary.get());
                break;
            }
        }
    }

    void StringRecord(std::string_view s) {
        Byte(RecordType::BinaryObjectString);
        // Takes an id although nothing refers back to it: equal strings are written again in full.
        Int32(nextId_++);
        String(s);
    }

    void Primitive(PrimitiveType type) {
        Byte(RecordType::MemberPrimitiveTyped);
        Byte(type);
    }

    // A value in a member typed Object.
    void Boxed(const Value& value) {
        // Scalars get their own type written ahead of them, as a member declared Object says
        // nothing of it. Arrays and enumeration values are queued by address, which works because
        // the visitor receives references into the graph and not copies.
        struct Visitor {
            Session& s;
            void operator()(std::monostate) { s.Byte(RecordType::ObjectNull); }
            void operator()(bool v) {
                s.Primitive(PrimitiveType::Boolean);
                s.Byte(v ? 1 : 0);
            }
            void operator()(std::int32_t v) {
                s.Primitive(PrimitiveType::Int32);
                s.Int32(v);
            }
            void operator()(std::int64_t v) {
                s.Primitive(PrimitiveType::Int64);
                s.UInt64(static_cast<std::uint64_t>(v));
            }
            void operator()(float v) {
                s.Primitive(PrimitiveType::Single);
                s.UInt32(std::bit_cast<std::uint32_t>(v));
            }
            void operator()(double v) {
                s.Primitive(PrimitiveType::Double);
                s.UInt64(std::bit_cast<std::uint64_t>(v));
            }
            void operator()(const std::string& v) { s.StringRecord(v); }
            void operator()(const BoolArray& v) { s.Reference(Pending::Kind::BoolArray, &v); }
            void operator()(const EnumValue& v) { s.Reference(Pending::Kind::Enum, &v); }
            void operator()(const ObjectPtr& v) {
                if (!v) {
                    s.Byte(RecordType::ObjectNull);
                    return;
                }
                // An object met again is written once and referenced, as the runtime's formatter does.
                if (const auto written = s.objectIds_.find(v.get()); written != s.objectIds_.end()) {
                    s.Byte(RecordType::MemberReference);
                    s.Int32(written->second);
                    return;
                }
                // Recorded when first referenced, not when written, so a second reference met
                // while the object is still queued finds it. This must precede Reference, which
                // uses up the same nextId_.
                s.objectIds_.emplace(v.get(), s.nextId_);
                s.Reference(Pending::Kind::Object, v.get());
            }
            void operator()(const DictionaryPtr&) {
                throw NrbfError("a dictionary can only be written as a member declared as a dictionary");
            }
        };
        std::visit(Visitor{*this}, value);
    }

    void WriteBoolArray(const BoolArray& array, std::int32_t id) {
        Byte(RecordType::ArraySinglePrimitive);
        Int32(id);
        Int32(Count(array.size(), "array"));
        Byte(PrimitiveType::Boolean);
        for (bool b : array) {
            Byte(b ? 1 : 0);
        }
    }

    void WriteEnum(const EnumValue& value, std::int32_t id) {
        // Metadata is shared by type name, since enumeration values have no schema to serve as a
        // key.
        ClassHeader(id, enumIds_[value.typeName], [&] {
            Byte(RecordType::ClassWithMembersAndTypes);
            Int32(id);
            String(value.typeName);
            Int32(1);
            String(kEnumMember);
            Byte(BinaryType::Primitive);
            Byte(PrimitiveType::Int32);
            Int32(kLibraryId);
        });
        Int32(value.value);
    }

    void WriteComparer(std::int32_t id) {
        Byte(RecordType::SystemClassWithMembersAndTypes);
        Int32(id);
        String(kComparerClass);
        Int32(0);
    }

    void WriteDictionary(const Dictionary& dictionary, std::int32_t id) {
        // The two shapes have three and four members, so each keeps its own metadata id; a
        // ClassWithId that pointed at the other shape would announce the wrong number of values.
        const bool empty = dictionary.entries.empty();
        const std::int32_t count = Count(dictionary.entries.size(), "dictionary");
        // An empty dictionary is written as the runtime writes a fresh one: without the pair array.
        ClassHeader(id, empty ? emptyDictionaryMeta_ : dictionaryMeta_, [&] {
            Byte(RecordType::SystemClassWithMembersAndTypes);
            Int32(id);
            String(kDictionaryClass);
            Int32(empty ? 3 : 4);
            String(kVersion);
            String(kComparer);
            String(kHashSize);
            if (!empty) {
                String(kKeyValuePairs);
            }
            Byte(BinaryType::Primitive);
            Byte(BinaryType::SystemClass);
            Byte(BinaryType::Primitive);
            if (!empty) {
                Byte(BinaryType::SystemClass);
            }
            Byte(PrimitiveType::Int32);
            String(kComparerClass);
            Byte(PrimitiveType::Int32);
            if (!empty) {
                String(kPairArrayClass);
            }
        });
        // Values follow in the order of the names above: version, comparer, hash size and, if not
        // empty, the pairs. The entry count serves for both numbers.
        Int32(count);  // Version
        // The runtime's default string comparer is one shared object.
        if (comparerId_ == 0) {
            Reference(Pending::Kind::Comparer, nullptr);
            // Reference has just advanced the counter, so the id it used is one less. Later
            // dictionaries repeat that id without queueing another comparer.
            comparerId_ = nextId_ - 1;
        } else {
            Byte(RecordType::MemberReference);
            Int32(comparerId_);
        }
        Int32(count);  // HashSize
        if (!empty) {
            Reference(Pending::Kind::PairArray, &dictionary);
        }
    }

    void WritePairArray(const Dictionary& dictionary, std::int32_t id) {
        Byte(RecordType::BinaryArray);
        Int32(id);
        Byte(BinaryArrayType::Single);
        Int32(1);
        Int32(Count(dictionary.entries.size(), "dictionary"));
        Byte(BinaryType::SystemClass);
        String(kPairClass);
        // Keys are compared as they are written, after any mending of their text.
        std::unordered_set<std::string_view> keys;
        keys.reserve(dictionary.entries.size());
        // A deque because adding at its end leaves existing strings where they are; the views in
        // `keys` would dangle if the strings moved.
        std::deque<std::string> mendedKeys;
        for (const auto& [key, value] : dictionary.entries) {
            std::string buffer;
            std::string_view written = Encoded(key, buffer);
            // A filled buffer means the key was mended. It dies with this iteration, so the text
            // moves to mendedKeys and `written` is pointed at it.
            if (!buffer.empty()) {
                written = mendedKeys.emplace_back(std::move(buffer));
            }
            // Two different ill-formed keys can become the same text and then clash here.
            if (!keys.insert(written).second) {
                throw NrbfError("dictionary key \"" + std::string(written) + "\" appears twice");
            }
            // Pairs sit inline in the array and are not queued. The id is taken before the key's
            // string takes its own.
            const std::int32_t pairId = nextId_++;
            ClassHeader(pairId, pairMeta_, [&] {
                Byte(RecordType::SystemClassWithMembersAndTypes);
                Int32(pairId);
                String(kPairClass);
                Int32(2);
                String(kKey);
                String(kValue);
                Byte(BinaryType::String);
                Byte(BinaryType::Object);
            });
            StringRecord(written);
            Boxed(value);
        }
    }

    std::vector<std::uint8_t>& out_;
    std::int32_t nextId_ = kLibraryId + 1;
    std::deque<Pending> pending_;
    std::unordered_map<const ClassSchema*, std::int32_t> classIds_;
    std::unordered_map<std::string, std::int32_t> enumIds_;
    std::int32_t dictionaryMeta_ = 0;
    std::int32_t emptyDictionaryMeta_ = 0;
    std::int32_t pairMeta_ = 0;
    std::int32_t comparerId_ = 0;
    // Ids of objects already written or queued, keyed by address: equal but separate objects are
    // both written.
    std::unordered_map<const Object*, std::int32_t> objectIds_;
    std::unordered_map<const Object*, int> below_;  // levels under each object; -1 while it is being checked
};

}  // namespace

NrbfWriter::NrbfWriter(std::string libraryName) : libraryName_(std::move(libraryName)) {}

std::vector<std::uint8_t> NrbfWriter::Write(const Object& root) const {
    std::vector<std::uint8_t> out;
    // A session per call, so ids and class metadata start afresh and one writer can produce many
    // independent streams. If anything throws, `out` is dropped with its partial bytes.
    Session session(out, libraryName_);
    session.Root(root);
    return out;
}

}  // namespace Engine::Serial
