/*
 * Turns an MS-NRBF byte stream into a Value in two passes. The first walks the records in stream
 * order, checks every class declaration against what is accepted, and files each object in a flat
 * table whose member values sit in a shared slot list. The second starts at the root id and builds
 * the result by following those slots, which is why a member may refer to an object that comes
 * later in the stream. Strings and bool arrays stay views into the input until the second pass
 * copies them, so the input must outlive the whole read. A failed check in either pass throws
 * NrbfError.
 */
#include "engine/serial/NrbfReader.h"

#include <algorithm>
#include <bit>
#include <deque>
#include <string>
#include <unordered_set>
#include <utility>

#include "engine/serial/NrbfError.h"
#include "engine/serial/NrbfFormat.h"
#include "engine/text/Utf8.h"

namespace Engine::Serial {

namespace {

using namespace Nrbf;

// Inline records (a class inside a member, a pair inside an array) may nest this deep; each level of value
// nesting takes up to four record levels (object, dictionary, pair array, pair).
constexpr int kMaxRecordDepth = 4 * kMaxNesting;

// Strings and bool arrays may be shared by reference; what they expand to is bounded by the stream's size.
constexpr std::size_t kExpansionFactor = 16;
// Added on top of the factor so that small streams have room to share: a stream of 1000 bytes may
// expand to 16 * 1000 + 1048576 = 1064576 bytes.
constexpr std::size_t kExpansionAllowance = 1u << 20;

// What a member slot may hold.
enum class Expect : std::uint8_t {
    Boolean,
    Int32,
    Int64,
    Single,
    Double,
    String,
    Any,
    Dictionary,
    Comparer,
    PairArray,
    Pair,
    Root
};

// What a record turned out to be, as opposed to Expect, which is what the place it stands in asks
// for. Allows matches the two.
enum class Kind : std::uint8_t { String, BoolArray, Enum, Object, Dictionary, Comparer, PairArray, Pair };

const char* KindText(Kind kind) {
    switch (kind) {
        case Kind::String:
            return "string";
        case Kind::BoolArray:
            return "bool array";
        case Kind::Enum:
            return "enumeration value";
        case Kind::Object:
            return "object";
        case Kind::Dictionary:
            return "dictionary";
        case Kind::Comparer:
            return "comparer";
        case Kind::PairArray:
            return "pair array";
        case Kind::Pair:
            return "key-value pair";
    }
    return "?";
}

const char* ExpectText(Expect expect) {
    switch (expect) {
        case Expect::String:
            return "string";
        case Expect::Any:
            return "value";
        case Expect::Dictionary:
            return "dictionary";
        case Expect::Comparer:
            return "comparer";
        case Expect::PairArray:
            return "pair array";
        case Expect::Pair:
            return "key-value pair";
        case Expect::Root:
            return "root object";
        default:
            return "primitive";
    }
}

// Any leaves out Dictionary, so a dictionary is accepted as the root or in a member declared as
// one, but not as a boxed value or as a value of another dictionary. The primitive expectations
// fall to the default because their values are read straight from the bytes and no record can fill
// them.
bool Allows(Expect expect, Kind kind) {
    switch (expect) {
        case Expect::String:
            return kind == Kind::String;
        case Expect::Any:
            return kind == Kind::String || kind == Kind::BoolArray || kind == Kind::Enum || kind == Kind::Object;
        case Expect::Dictionary:
            return kind == Kind::Dictionary;
        case Expect::Comparer:
            return kind == Kind::Comparer;
        case Expect::PairArray:
            return kind == Kind::PairArray;
        case Expect::Pair:
            return kind == Kind::Pair;
        case Expect::Root:
            return kind == Kind::String || kind == Kind::BoolArray || kind == Kind::Enum || kind == Kind::Object ||
                   kind == Kind::Dictionary;
        default:
            return false;
    }
}

// A dictionary's parts belong to it alone. Objects may be shared (the formatter writes a reference to an object it
// has already written) as long as none holds itself; strings, bool arrays, enumeration values and the comparer are
// leaves and may be shared freely.
bool IsDictionaryPart(Kind kind) {
    return kind == Kind::Dictionary || kind == Kind::PairArray || kind == Kind::Pair;
}

// One member as the stream must declare it.
struct Declared {
    // The views point into the schema or at the constants of NrbfFormat.h, both of which outlive
    // the check that uses them.
    std::string_view name;
    BinaryType binaryType;
    PrimitiveType primitive;     // for Primitive members
    std::string_view className;  // for SystemClass members

    static Declared Primitive(std::string_view name, PrimitiveType type) {
        return {name, BinaryType::Primitive, type, {}};
    }
    static Declared Record(std::string_view name, BinaryType type) { return {name, type, PrimitiveType::Null, {}}; }
    static Declared SystemClass(std::string_view name, std::string_view className) {
        return {name, BinaryType::SystemClass, PrimitiveType::Null, className};
    }
};

// The metadata of one class record: what its objects are and how their member values are read.
struct Meta {
    Kind kind;
    // Set for Kind::Object and null for the other kinds, just as enumName is filled for Kind::Enum
    // alone.
    const ClassSchema* schema;
    std::string enumName;
    std::vector<Expect> plan;
};

using Immediate = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double>;

// A member value: a reference to an object record (inline objects are referenced too), or an immediate value.
struct Slot {
    // Zero marks an immediate value. That is unambiguous because Register refuses an object with
    // id 0 and ReadSlot refuses a reference to it. A null is a zero ref with an empty immediate.
    std::int32_t ref = 0;
    Immediate immediate;
};

// One entry of the object table. Which fields count depends on the kind: strings and bool arrays
// use bytes, the rest use first and count, and meta is set for class records but stays null for
// strings, bool arrays and pair arrays.
struct RawObject {
    Kind kind = Kind::String;
    const Meta* meta = nullptr;
    // Index of the first slot in the parser's slot list; the object's slots lie next to each other
    // from there. An index survives the list's growth where a pointer would not.
    std::uint32_t first = 0;  // slots (members, or pairs of a pair array)
    std::uint32_t count = 0;
    std::string_view bytes;  // text of a string, elements of a bool array
    // Counted by Deref while the result is built, not while records are read, so references from
    // objects the root does not reach do not count.
    std::uint32_t refs = 0;
    // Objects are resolved once: `resolved` indexes the result, `below` is how many levels nest under it.
    bool resolving = false;
    // -1 until the object is built.
    std::int32_t resolved = -1;
    int below = 0;
};

// An empty immediate becomes an empty Value, which is how a null is reported.
Value ToValue(const Immediate& immediate) {
    return std::visit([](const auto& v) -> Value { return v; }, immediate);
}

// The characters accepted in the name of an enumeration type. The plus sign joins a nested type to
// its outer one and the backtick precedes a generic type's parameter count.
bool IsTypeNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '+' || c == '`';
}

// Holds the state of a single read. Run first fills the tables through the Read methods and
// afterwards calls Resolve; the order matters, since resolution keeps references into objects_ and
// slots_, which hold only while nothing is added to them.
class Parser {
public:
    Parser(std::span<const std::uint8_t> bytes, const std::unordered_map<std::string_view, const ClassSchema*>& classes)
        : data_(bytes), classes_(classes), budget_(bytes.size() * kExpansionFactor + kExpansionAllowance) {
        // Room for the objects a typical stream holds (a record is at least 5 bytes), so the tables rarely grow.
        objects_.reserve(bytes.size() / 16);
        ids_.reserve(bytes.size() / 16);
        slots_.reserve(bytes.size() / 16);
    }

    // Reads the header, then top-level records until the end record, then builds the root. Only
    // what the root reaches is built, although every record is checked as it is read.
    Value Run(std::size_t* end) {
        if (U8() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
            Fail(0, "not an MS-NRBF stream (no header record)");
        }
        const std::int32_t rootId = I32();
        I32();  // header id
        const std::int32_t major = I32();
        const std::int32_t minor = I32();
        if (major != 1 || minor != 0) {
            Fail(pos_, "unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        }
        // Refused here because Resolve would take a zero ref for an immediate value and return an
        // empty Value instead of an object.
        if (rootId == 0) {
            Fail(pos_, "header names no root object");
        }
        for (;;) {
            const std::size_t at = pos_;
            const auto type = static_cast<RecordType>(U8());
            if (type == RecordType::MessageEnd) {
                break;
            }
            // Records that stand at the top level start at depth 0; the ones inside them are read
            // by ReadSlot, which passes on depth + 1. A null or a bare reference has no slot to
            // fill here and is refused by the default.
            switch (type) {
                case RecordType::BinaryLibrary:
                    ReadLibrary(at);
                    break;
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes:
                    ReadClass(type, 0, at);
                    break;
                case RecordType::BinaryObjectString:
                    ReadString(at);
                    break;
                case RecordType::ArraySinglePrimitive:
                    ReadBoolArray(at);
                    break;
                case RecordType::BinaryArray:
                    ReadPairArray(0, at);
                    break;
                default:
                    Fail(at, "unexpected record type " + std::to_string(static_cast<int>(type)));
            }
        }
        // The stream ends with its end record; whatever follows is not part of it.
        if (end != nullptr) {
            *end = pos_;
        }
        // The root's container has depth 0, so an object or dictionary at the root gets level 1.
        // As end is already set, it holds the stream's end even if building the result then
        // throws.
        return Resolve(Slot{rootId, {}}, Expect::Root, 0);
    }

private:
    // ---- bytes ----

    [[noreturn]] static void Fail(std::size_t at, const std::string& what) {
        throw NrbfError(what + " at offset " + std::to_string(at));
    }
    [[noreturn]] static void Fail(const std::string& what) { throw NrbfError(what); }

    void Need(std::size_t n) const {
        // Compares with what is left instead of adding to pos_, so a huge n cannot wrap around.
        // pos_ never passes the size, because each advance follows a check, so the subtraction
        // cannot wrap either.
        if (data_.size() - pos_ < n) {
            Fail(pos_, "stream ends early");
        }
    }
    std::uint8_t U8() {
        Need(1);
        return data_[pos_++];
    }
    std::uint32_t U32() {
        Need(4);
        const std::uint8_t* p = data_.data() + pos_;
        pos_ += 4;
        // Put together byte by byte, lowest first, so the result does not depend on the machine's
        // byte order or on alignment.
        return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    std::uint64_t U64() {
        // The low half comes first in the stream and needs its own statement: within one
        // expression the two reads could happen in either order.
        const std::uint64_t lo = U32();
        return lo | std::uint64_t{U32()} << 32;
    }
    bool Bool() {
        const std::size_t at = pos_;
        const std::uint8_t b = U8();
        // Only 0 and 1 are accepted, so each boolean has one encoding.
        if (b > 1) {
            Fail(at, "boolean byte " + std::to_string(b));
        }
        return b == 1;
    }
    std::int32_t Length(const char* what) {
        const std::size_t at = pos_;
        const std::int32_t n = I32();
        if (n < 0) {
            Fail(at, std::string("negative ") + what);
        }
        return n;
    }
    // A length-prefixed string: 7-bit encoded length, then UTF-8 bytes, refused when they are not well formed.
    std::string_view Str() {
        const std::size_t at = pos_;
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            const std::uint8_t b = U8();
            // Four bytes give 28 bits, so the fifth may add three more, for a largest length of
            // 2^31 - 1. The test also refuses a fifth byte with its continuation bit set, which
            // ends the loop at five bytes at the latest.
            if (i == 4 && b > 0x07) {
                Fail(at, "string length out of range");
            }
            // Each byte adds seven bits, lowest group first. For the bytes 0xAC 0x02 that is 0x2C
            // | 2 << 7 = 44 + 256 = 300.
            length |= std::uint32_t{b & 0x7fu} << (7 * i);
            if ((b & 0x80) == 0) {
                break;
            }
        }
        Need(length);
        // A view into the input, not a copy; Resolve copies it when it builds a value.
        std::string_view text(reinterpret_cast<const char*>(data_.data()) + pos_, length);
        if (const std::size_t bad = Utf8::FirstInvalidByte(text); bad != Utf8::kValid) {
            Fail(pos_ + bad, "invalid UTF-8");
        }
        pos_ += length;
        return text;
    }
    Immediate Primitive(PrimitiveType type, std::size_t at) {
        switch (type) {
            case PrimitiveType::Boolean:
                return Bool();
            case PrimitiveType::Int32:
                return I32();
            case PrimitiveType::Int64:
                return static_cast<std::int64_t>(U64());
            case PrimitiveType::Single:
                return std::bit_cast<float>(U32());
            case PrimitiveType::Double:
                return std::bit_cast<double>(U64());
            default:
                Fail(at, "unsupported primitive type " + std::to_string(static_cast<int>(type)));
        }
    }

    // ---- records ----

    std::uint32_t Register(std::int32_t id, Kind kind, std::size_t at) {
        if (id == 0) {
            Fail(at, "object id 0");
        }
        const auto index = static_cast<std::uint32_t>(objects_.size());
        if (!ids_.emplace(id, index).second) {
            Fail(at, "object id " + std::to_string(id) + " defined twice");
        }
        RawObject object;
        object.kind = kind;
        objects_.push_back(object);
        return index;
    }

    void ReadLibrary(std::size_t at) {
        const std::int32_t id = I32();
        Str();
        // Library ids have their own set, so a library and an object may carry the same number.
        if (id == 0 || !libraries_.insert(id).second) {
            Fail(at, "bad or repeated library id " + std::to_string(id));
        }
    }

    std::int32_t ReadString(std::size_t at) {
        const std::int32_t id = I32();
        const std::string_view text = Str();
        objects_[Register(id, Kind::String, at)].bytes = text;
        return id;
    }

    std::int32_t ReadBoolArray(std::size_t at) {
        const std::int32_t id = I32();
        const std::int32_t length = Length("array length");
        const auto type = static_cast<PrimitiveType>(U8());
        if (type != PrimitiveType::Boolean) {
            Fail(at, "unsupported primitive array type " + std::to_string(static_cast<int>(type)));
        }
        // Checked before the view is formed, so a length beyond the input is refused without
        // touching the elements, which take one byte each.
        Need(static_cast<std::size_t>(length));
        const std::string_view elements(reinterpret_cast<const char*>(data_.data()) + pos_,
                                        static_cast<std::size_t>(length));
        for (char c : elements) {
            if (c != 0 && c != 1) {
                Fail(pos_, "boolean byte " + std::to_string(static_cast<unsigned char>(c)));
            }
        }
        pos_ += elements.size();
        objects_[Register(id, Kind::BoolArray, at)].bytes = elements;
        return id;
    }

    std::int32_t ReadPairArray(int depth, std::size_t at) {
        if (depth > kMaxRecordDepth) {
            Fail(at, "records nest too deeply");
        }
        const std::int32_t id = I32();
        const std::size_t typeAt = pos_;
        // The stream gives the array's shape, then its rank. Both are read here, left to right,
        // before the length.
        if (U8() != static_cast<std::uint8_t>(BinaryArrayType::Single) || I32() != 1) {
            Fail(typeAt, "only single-dimension arrays are supported");
        }
        const std::int32_t length = Length("array length");
        const std::size_t elementAt = pos_;
        if (static_cast<BinaryType>(U8()) != BinaryType::SystemClass || Str() != kPairClass) {
            Fail(elementAt, "only arrays of dictionary pairs are supported");
        }
        // Every element takes at least a reference record (5 bytes).
        if (static_cast<std::size_t>(length) > (data_.size() - pos_) / 5) {
            Fail(at, "array longer than the stream");
        }
        const std::uint32_t index = Register(id, Kind::PairArray, at);
        const auto first = static_cast<std::uint32_t>(slots_.size());
        objects_[index].first = first;
        objects_[index].count = static_cast<std::uint32_t>(length);
        // The whole block is reserved before the first element is read. Inline records append
        // their own slots behind it, so this array's slots stay adjacent.
        slots_.resize(slots_.size() + static_cast<std::size_t>(length));
        for (std::int32_t i = 0; i < length; ++i) {
            // Read into a local first and indexed afterwards, because an inline pair can make
            // slots_ grow and move its storage.
            const Slot slot = ReadSlot(Expect::Pair, depth);
            slots_[first + static_cast<std::uint32_t>(i)] = slot;
        }
        return id;
    }

    // Reads the member names and types of a class record and checks them against what the class must declare.
    void CheckMembers(std::string_view className, std::int32_t count, const std::vector<Declared>& declared,
                      std::size_t at) {
        // Also catches a negative count, and guarantees that the loops below read exactly as many
        // entries as the stream declares.
        if (count != static_cast<std::int32_t>(declared.size())) {
            Fail(at, "class '" + std::string(className) + "' with " + std::to_string(count) + " members");
        }
        // Three passes, because the stream groups the declarations: all names, then all type
        // bytes, then the extra type information. Order counts as well, so the same members in
        // another order are refused.
        for (const Declared& d : declared) {
            const std::size_t nameAt = pos_;
            if (Str() != d.name) {
                Fail(nameAt, "class '" + std::string(className) + "' lacks member '" + std::string(d.name) + "'");
            }
        }
        for (const Declared& d : declared) {
            const std::size_t typeAt = pos_;
            if (static_cast<BinaryType>(U8()) != d.binaryType) {
                Fail(typeAt,
                     "member '" + std::string(d.name) + "' of '" + std::string(className) + "' has an unexpected type");
            }
        }
        for (const Declared& d : declared) {
            const std::size_t infoAt = pos_;
            bool ok = true;
            // Primitive members carry one more byte and system class members a class name. String
            // and Object members carry nothing here, and reading for them would shift everything
            // after.
            if (d.binaryType == BinaryType::Primitive) {
                ok = static_cast<PrimitiveType>(U8()) == d.primitive;
            } else if (d.binaryType == BinaryType::SystemClass) {
                ok = Str() == d.className;
            }
            if (!ok) {
                Fail(infoAt,
                     "member '" + std::string(d.name) + "' of '" + std::string(className) + "' has an unexpected type");
            }
        }
    }

    // Gives the declaration a schema member must have in the stream. ExpectOf is its counterpart
    // for the value that follows, and a new MemberType needs a case in both.
    static Declared Declare(const MemberSchema& m) {
        switch (m.type) {
            case MemberType::Boolean:
                return Declared::Primitive(m.name, PrimitiveType::Boolean);
            case MemberType::Int32:
                return Declared::Primitive(m.name, PrimitiveType::Int32);
            case MemberType::Int64:
                return Declared::Primitive(m.name, PrimitiveType::Int64);
            case MemberType::Single:
                return Declared::Primitive(m.name, PrimitiveType::Single);
            case MemberType::Double:
                return Declared::Primitive(m.name, PrimitiveType::Double);
            case MemberType::String:
                return Declared::Record(m.name, BinaryType::String);
            case MemberType::Object:
                return Declared::Record(m.name, BinaryType::Object);
            case MemberType::Dictionary:
                return Declared::SystemClass(m.name, kDictionaryClass);
        }
        return Declared::Record(m.name, BinaryType::Object);
    }

    static Expect ExpectOf(MemberType type) {
        switch (type) {
            case MemberType::Boolean:
                return Expect::Boolean;
            case MemberType::Int32:
                return Expect::Int32;
            case MemberType::Int64:
                return Expect::Int64;
            case MemberType::Single:
                return Expect::Single;
            case MemberType::Double:
                return Expect::Double;
            case MemberType::String:
                return Expect::String;
            case MemberType::Object:
                return Expect::Any;
            case MemberType::Dictionary:
                return Expect::Dictionary;
        }
        return Expect::Any;
    }

    // Returns a pointer that stays good for the parser's life: metas_ is a deque, whose elements
    // do not move when more are pushed at the end.
    const Meta* NewMeta(Meta meta) {
        metas_.push_back(std::move(meta));
        return &metas_.back();
    }

    // The metadata of a full class record, after its id; reads and checks the member declarations.
    const Meta* ReadMeta(bool system, std::size_t at) {
        const std::string_view name = Str();
        const std::int32_t count = I32();
        if (system) {
            if (name == kDictionaryClass) {
                std::vector<Declared> declared = {Declared::Primitive(kVersion, PrimitiveType::Int32),
                                                  Declared::SystemClass(kComparer, kComparerClass),
                                                  Declared::Primitive(kHashSize, PrimitiveType::Int32)};
                std::vector<Expect> plan = {Expect::Int32, Expect::Comparer, Expect::Int32};
                // A dictionary that never held an entry is written without its pair array.
                if (count == 4) {
                    declared.push_back(Declared::SystemClass(kKeyValuePairs, kPairArrayClass));
                    plan.push_back(Expect::PairArray);
                }
                CheckMembers(name, count, declared, at);
                return NewMeta({Kind::Dictionary, nullptr, {}, std::move(plan)});
            }
            if (name == kComparerClass) {
                CheckMembers(name, count, {}, at);
                return NewMeta({Kind::Comparer, nullptr, {}, {}});
            }
            if (name == kPairClass) {
                CheckMembers(name, count,
                             {Declared::Record(kKey, BinaryType::String), Declared::Record(kValue, BinaryType::Object)},
                             at);
                return NewMeta({Kind::Pair, nullptr, {}, {Expect::String, Expect::Any}});
            }
            Fail(at, "unknown system class '" + std::string(name) + "'");
        }
        const Meta* meta = nullptr;
        // Known classes are looked up first, so a schema whose class has a single member value__
        // is still read as an object and not as an enumeration value.
        if (auto it = classes_.find(name); it != classes_.end()) {
            const ClassSchema& schema = *it->second;
            std::vector<Declared> declared;
            std::vector<Expect> plan;
            for (const MemberSchema& m : schema.members) {
                declared.push_back(Declare(m));
                plan.push_back(ExpectOf(m.type));
            }
            CheckMembers(name, count, declared, at);
            meta = NewMeta({Kind::Object, &schema, {}, std::move(plan)});
        } else {
            // An enumeration value: a class of a plausible type name with the single member value__.
            const bool plausible = count == 1 && !name.empty() && name.size() <= 512 &&
                                   std::all_of(name.begin(), name.end(), IsTypeNameChar);
            if (!plausible) {
                Fail(at, "unknown class '" + std::string(name) + "'");
            }
            CheckMembers(name, count, {Declared::Primitive(kEnumMember, PrimitiveType::Int32)}, at);
            meta = NewMeta({Kind::Enum, nullptr, std::string(name), {Expect::Int32}});
        }
        const std::size_t libraryAt = pos_;
        // Non-system class records end their declarations with a library id, which must belong to
        // a library record read earlier. System classes return above without reading one.
        const std::int32_t library = I32();
        if (!libraries_.contains(library)) {
            Fail(libraryAt, "class '" + std::string(name) + "' in undeclared library " + std::to_string(library));
        }
        return meta;
    }

    std::int32_t ReadClass(RecordType type, int depth, std::size_t at) {
        // Bounds the recursion between ReadClass, ReadSlot and ReadPairArray, so deep inline
        // nesting throws before it can exhaust the stack. The limit works out at 4 * 64 = 256.
        if (depth > kMaxRecordDepth) {
            Fail(at, "records nest too deeply");
        }
        const std::int32_t id = I32();
        const Meta* meta = nullptr;
        if (type == RecordType::ClassWithId) {
            // A short class record names an earlier object with a full declaration and reuses its
            // metadata; the member values follow at once. Its own id is not entered in metaById_,
            // so later records must name the object that carried the declaration.
            const std::int32_t metadataId = I32();
            auto it = metaById_.find(metadataId);
            if (it == metaById_.end()) {
                Fail(at, "class metadata " + std::to_string(metadataId) + " not defined before");
            }
            meta = it->second;
        } else {
            meta = ReadMeta(type == RecordType::SystemClassWithMembersAndTypes, at);
            // Entered before the members are read, so an inline object of the same class inside
            // them can already refer to this declaration.
            metaById_[id] = meta;
        }
        // Registered before its members are read, which gives an outer object a lower index than
        // the ones inlined in it.
        const std::uint32_t index = Register(id, meta->kind, at);
        const auto first = static_cast<std::uint32_t>(slots_.size());
        objects_[index].meta = meta;
        objects_[index].first = first;
        objects_[index].count = static_cast<std::uint32_t>(meta->plan.size());
        // All slots are taken at once to keep them adjacent, and are then filled one by one by
        // index, as in ReadPairArray.
        slots_.resize(slots_.size() + meta->plan.size());
        for (std::size_t i = 0; i < meta->plan.size(); ++i) {
            const Slot slot = ReadSlot(meta->plan[i], depth);
            slots_[first + i] = slot;
        }
        return id;
    }

    // Reads one member value or array element. Declared primitives are bare bytes with no record
    // tag; everything else begins with a record, which is either an inline object, a reference to
    // one, a boxed primitive or a null.
    Slot ReadSlot(Expect expect, int depth) {
        switch (expect) {
            case Expect::Boolean:
                return {0, Bool()};
            case Expect::Int32:
                return {0, I32()};
            case Expect::Int64:
                return {0, static_cast<std::int64_t>(U64())};
            case Expect::Single:
                return {0, std::bit_cast<float>(U32())};
            case Expect::Double:
                return {0, std::bit_cast<double>(U64())};
            default:
                break;
        }
        std::size_t at = pos_;
        auto type = static_cast<RecordType>(U8());
        // Library records may stand in front of the record that fills the slot. They are taken in
        // without filling it, and `at` moves along so that errors point at the real record.
        while (type == RecordType::BinaryLibrary) {
            ReadLibrary(at);
            at = pos_;
            type = static_cast<RecordType>(U8());
        }
        // Fail does not return; the lambda names Slot as its result so that the cases can return
        // its call.
        const auto unexpected = [&]() -> Slot {
            Fail(at, "record type " + std::to_string(static_cast<int>(type)) + " where a " + ExpectText(expect) +
                         " is required");
        };
        switch (type) {
            case RecordType::ObjectNull:
                // Only strings and boxed values may be null. Dictionaries, comparers, pair arrays
                // and pairs may not, so resolution can follow their slots without testing for a
                // zero ref.
                if (expect != Expect::String && expect != Expect::Any) {
                    Fail(at, std::string("null where a ") + ExpectText(expect) + " is required");
                }
                return {};
            case RecordType::MemberReference: {
                const std::int32_t id = I32();
                if (id == 0) {
                    Fail(at, "reference to object id 0");
                }
                // The target's kind is not checked here, since it may come later in the stream.
                // Deref does that once all records are known.
                return {id, {}};
            }
            case RecordType::MemberPrimitiveTyped:
                if (expect != Expect::Any) {
                    return unexpected();
                }
                return {0, Primitive(static_cast<PrimitiveType>(U8()), at)};
            case RecordType::BinaryObjectString:
                if (expect != Expect::String && expect != Expect::Any) {
                    return unexpected();
                }
                return {ReadString(at), {}};
            case RecordType::ArraySinglePrimitive:
                if (expect != Expect::Any) {
                    return unexpected();
                }
                return {ReadBoolArray(at), {}};
            case RecordType::BinaryArray:
                if (expect != Expect::PairArray) {
                    return unexpected();
                }
                return {ReadPairArray(depth + 1, at), {}};
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes: {
                const std::int32_t id = ReadClass(type, depth + 1, at);
                // ReadClass learns the kind only from the class's declaration, so the match with
                // the slot is tested after the whole record has been read and registered.
                const Kind kind = objects_[ids_.at(id)].kind;
                if (!Allows(expect, kind)) {
                    Fail(at, std::string("a ") + KindText(kind) + " where a " + ExpectText(expect) + " is required");
                }
                return {id, {}};
            }
            default:
                return unexpected();
        }
    }

    // ---- resolution ----

    RawObject& Deref(const Slot& slot, Expect expect) {
        auto it = ids_.find(slot.ref);
        if (it == ids_.end()) {
            Fail("reference to undefined object " + std::to_string(slot.ref));
        }
        RawObject& object = objects_[it->second];
        if (!Allows(expect, object.kind)) {
            Fail("object " + std::to_string(slot.ref) + " is a " + KindText(object.kind) + " where a " +
                 ExpectText(expect) + " is required");
        }
        if (++object.refs > 1 && IsDictionaryPart(object.kind)) {
            Fail("object " + std::to_string(slot.ref) + " is referenced more than once");
        }
        return object;
    }

    // Called before a string or bool array is copied, since each reference makes a new copy. A
    // string of 1000 bytes referenced 50 times costs 50000. Shared objects are built once, so
    // their contents are charged once.
    void Charge(std::size_t n) {
        expanded_ += n;
        if (expanded_ > budget_) {
            Fail("shared strings and arrays expand beyond the stream's limit");
        }
    }

    // `depth` is the nesting of the container that holds the slot.
    Value Resolve(const Slot& slot, Expect expect, int depth) {
        if (slot.ref == 0) {
            return ToValue(slot.immediate);
        }
        RawObject& object = Deref(slot, expect);
        switch (object.kind) {
            case Kind::String:
                Charge(object.bytes.size());
                return std::string(object.bytes);
            case Kind::BoolArray: {
                Charge(object.bytes.size());
                BoolArray array(object.bytes.size());
                for (std::size_t i = 0; i < object.bytes.size(); ++i) {
                    array[i] = object.bytes[i] != 0;
                }
                return array;
            }
            case Kind::Enum:
                // The metadata's plan for an enumeration is a single Int32, so the first slot
                // exists and holds that alternative.
                return EnumValue{object.meta->enumName, std::get<std::int32_t>(slots_[object.first].immediate)};
            case Kind::Object:
                // Only objects and dictionaries add a level; strings, bool arrays and enumeration
                // values are leaves and leave the depth alone.
                return ResolveObject(slot.ref, object, depth + 1);
            case Kind::Dictionary:
                return ResolveDictionary(object, depth + 1);
            // Not reached: comparers, pair arrays and pairs are refused by Deref for every
            // expectation that Resolve is called with.
            default:
                return std::monostate{};
        }
    }

    // `level` is the nesting of what is being resolved; `reach_` the deepest level resolved so far.
    void Reach(int level) {
        if (level > kMaxNesting) {
            Fail("objects nest deeper than " + std::to_string(kMaxNesting) + " levels");
        }
        reach_ = std::max(reach_, level);
    }

    // A shared object is built once and handed out again; the levels under it count wherever it is referenced.
    Value ResolveObject(std::int32_t id, RawObject& object, int level) {
        // Set while the members are being built, so meeting the object again means it lies on its
        // own path. This has to come before the test of resolved, which is not yet set at that
        // point.
        if (object.resolving) {
            Fail("object " + std::to_string(id) + " holds itself");
        }
        if (object.resolved >= 0) {
            // The object may now sit deeper than where it was built. With 3 levels below it, a
            // reference at level 62 reaches 65 and is refused, though the first one at level 5
            // reached only 8.
            Reach(level + object.below);
            return resolved_[static_cast<std::size_t>(object.resolved)];
        }
        Reach(level);
        // Restarts the measure at this level so that reach_ covers this object's own subtree. With
        // reach_ at 10, an object at level 4 whose deepest descendant is at level 6 gets below = 6
        // - 4 = 2, and reach_ goes back to max(10, 6) = 10.
        const int outerReach = std::exchange(reach_, level);
        object.resolving = true;
        auto result = std::make_shared<Object>();
        result->schema = object.meta->schema;
        result->members.reserve(object.count);
        for (std::uint32_t i = 0; i < object.count; ++i) {
            result->members.push_back(Resolve(slots_[object.first + i], object.meta->plan[i], level));
        }
        object.resolving = false;
        object.below = reach_ - level;
        reach_ = std::max(outerReach, reach_);
        // The index is taken from the size just before the push, so it names the new entry. Nested
        // objects finish first and have lower indices.
        object.resolved = static_cast<std::int32_t>(resolved_.size());
        resolved_.emplace_back(ObjectPtr(std::move(result)));
        return resolved_.back();
    }

    // Builds the entries in stream order. The version and the hash size were read to keep the
    // position right and are not used.
    Value ResolveDictionary(const RawObject& dictionary, int depth) {
        Reach(depth);
        auto result = std::make_shared<Dictionary>();
        // The comparer adds nothing to the result. The call is there for its checks, that the
        // object exists and is a comparer.
        Deref(slots_[dictionary.first + 1], Expect::Comparer);
        if (dictionary.count == 4) {
            const RawObject& pairs = Deref(slots_[dictionary.first + 3], Expect::PairArray);
            result->entries.reserve(pairs.count);
            // The keys are views into the input, so they stay good while the entries vector is
            // filled. The text is compared, so two separate string records with equal text count
            // as a duplicate.
            std::unordered_set<std::string_view> keys;
            keys.reserve(pairs.count);
            for (std::uint32_t i = 0; i < pairs.count; ++i) {
                const RawObject& pair = Deref(slots_[pairs.first + i], Expect::Pair);
                const Slot& keySlot = slots_[pair.first];
                // ReadSlot accepts a null for any string slot, so a null key shows up only here.
                if (keySlot.ref == 0) {
                    Fail("dictionary key is null");
                }
                const std::string_view key = Deref(keySlot, Expect::String).bytes;
                if (!keys.insert(key).second) {
                    Fail("dictionary key \"" + std::string(key) + "\" appears twice");
                }
                Charge(key.size());
                // The value gets the dictionary's own level as its container's depth, so an object
                // in it lies one level deeper.
                result->entries.emplace_back(std::string(key), Resolve(slots_[pair.first + 1], Expect::Any, depth));
            }
        }
        return DictionaryPtr(std::move(result));
    }

    std::span<const std::uint8_t> data_;
    // Offset of the next unread byte, at most data_.size().
    std::size_t pos_ = 0;
    // A reference to the reader's map, so the reader must outlive the parser.
    const std::unordered_map<std::string_view, const ClassSchema*>& classes_;
    std::unordered_set<std::int32_t> libraries_;
    std::deque<Meta> metas_;
    std::unordered_map<std::int32_t, const Meta*> metaById_;
    std::vector<RawObject> objects_;
    // From stream id to index in objects_. Ids may be negative or have gaps, so they cannot serve
    // as indices themselves.
    std::unordered_map<std::int32_t, std::uint32_t> ids_;
    std::vector<Slot> slots_;
    std::size_t budget_;
    std::size_t expanded_ = 0;
    // The finished shared objects. ResolveObject returns copies of these entries, and later pushes
    // may move them.
    std::vector<Value> resolved_;
    int reach_ = 0;
};

}  // namespace

NrbfReader::NrbfReader(std::span<const ClassSchema* const> classes) {
    for (const ClassSchema* schema : classes) {
        // The key is a view of the schema's name and the value points at the schema, so the
        // schemas must stay alive and unchanged for as long as the reader is used. If two share a
        // name, emplace keeps the first.
        classes_.emplace(schema->name, schema);
    }
}

Value NrbfReader::Read(std::span<const std::uint8_t> bytes, std::size_t* end) const {
    // Each call has a parser of its own, so nothing carries over from one read to the next and a
    // failed read leaves the reader as it was.
    Parser parser(bytes, classes_);
    return parser.Run(end);
}

}  // namespace Engine::Serial
