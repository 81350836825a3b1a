/*
 * Feeds NrbfReader a recorded .NET stream and many hand-made ones, then checks either the Value
 * graph it returns or the text of the NrbfError it throws. The hand-made streams grow in a Bytes
 * buffer: Start writes the header and a library, the other builders append records to it, and byte
 * 11 is the end record. Graphs are compared through SameValue. The builders depend on order and
 * ids, since a short class record names an earlier object whose full record defined the class,
 * while plain references may point forward.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/serial/NrbfError.h"
#include "engine/serial/NrbfFormat.h"
#include "engine/serial/NrbfReader.h"
#include "tests/engine/serial/SerialTestSupport.h"

namespace Engine::Serial {
namespace {

using namespace Testing;

// Reads in binary mode so that no byte is translated. A file that cannot be opened yields an empty
// vector rather than an error.
std::vector<std::uint8_t> RuntimeStream() {
    std::ifstream file(std::string(TORVASK_SOURCE_DIR) + "/tests/engine/serial/runtime_stream.bin", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

Value Read(const std::vector<std::uint8_t>& bytes) {
    return NrbfReader(kClasses).Read(bytes);
}

// The stream was written by the .NET binary formatter under Mono: objects referenced and written after their
// owner, pairs with negative ids, a string shared by two entries, a shared comparer, a fresh empty dictionary.
TEST(NrbfReaderTest, ReadsWhatTheRuntimeFormatterWrites) {
    const Value root = Read(RuntimeStream());
    // Entries stand in stream order because SameValue compares dictionaries position by position,
    // not by key.
    const Value expected = MakeNode({
        {"flag", true},
        {"count", std::int32_t{42}},
        {"big", std::int64_t{3000000000}},
        {"ratio", 0.25f},
        {"time", -1.5},
        {"text", std::string("shared")},
        {"again", std::string("shared")},
        {"bits", BoolArray{true, false, true}},
        {"mode", EnumValue{"Test.Mode", 2}},
        {"gold", Make(kNumber, {1500.0})},
        {"gems", Make(kNumber, {-2.0})},
        {"node", MakeNode({{"inner", std::string("\xc3\xa9")}})},
        {"fresh", MakeNode({})},
        {"none", std::monostate{}},
    });
    EXPECT_TRUE(SameValue(root, expected));
}

// Tries each proper prefix, from zero bytes up to one byte short of the whole, so a cut inside a
// record or field has to surface as NrbfError.
TEST(NrbfReaderTest, EveryTruncationFailsCleanly) {
    const std::vector<std::uint8_t> stream = RuntimeStream();
    // Without this, an empty recording would leave the loop nothing to check and the test would
    // pass.
    ASSERT_GT(stream.size(), 1000u);
    for (std::size_t n = 0; n < stream.size(); ++n) {
        const std::vector<std::uint8_t> prefix(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_THROW(Read(prefix), NrbfError) << "prefix of " << n << " bytes";
    }
}

// Writes root id, header id -1 and version 1.0, then declares library 2, the id that later class
// records name. That makes 26 bytes, 17 for the header and 9 for the library. The UTF-8 cases
// count their offsets from there, so a change to a field or to the name shifts them.
Bytes Start(std::int32_t root = 1) {
    Bytes b;
    b.U8(0).I32(root).I32(-1).I32(1).I32(0).U8(12).I32(2).Str("Lib");
    return b;
}

// The library id follows the member types and precedes the value. It has to be declared earlier in
// the stream: 2 matches Start, and another number provokes the undeclared library error.
Bytes& Number(Bytes& b, std::int32_t id, double value, std::int32_t library = 2) {
    return b.U8(5).I32(id).Str("Test.Number").I32(1).Str("value").U8(0).U8(6).I32(library).F64(value);
}

// A Test.Sample record up to its two Object members, which the caller writes.
Bytes& Sample(Bytes& b, std::int32_t id, int flagByte = 1, bool full = true) {
    // The full form spells out names and types, while the short form borrows the class of object
    // 1. A stream therefore needs a full sample with id 1 before short ones can follow.
    if (full) {
        b.U8(5).I32(id).Str("Test.Sample").I32(8);
        for (const char* name : {"flag", "count", "big", "ratio", "time", "label", "first", "second"}) {
            b.Str(name);
        }
        // One type byte per member comes first, then a primitive code for each of the five
        // primitives and nothing for the string and the two objects. Names and codes must follow
        // the member order of kSample.
        b.Raw({0, 0, 0, 0, 0, 1, 2, 2}).Raw({1, 8, 9, 11, 6}).I32(2);
    } else {
        b.U8(1).I32(id).I32(1);
    }
    // Values in member order: flag, count 7, big as two zero halves, ratio as zero bits, time 0.5.
    // A flagByte other than 0 or 1 goes out unchanged, which the boolean byte case uses.
    b.U8(flagByte).I32(7).I32(0).I32(0).I32(0).F64(0.5);
    return b.U8(10);  // label
}

// Builds a whole stream whose root node holds the given pairs, each an Int32 value and its key; a
// null pointer writes a null key. Ids 1, 3, 4 and 5 go to node, dictionary, comparer and pair
// array, and ids from 6 on to pairs and keys in turn. With keys "a" and "b" the pairs are 6 and 8,
// the keys 7 and 9.
Bytes NodeWithDictionary(std::initializer_list<std::pair<int, const char*>> keys) {
    using namespace Nrbf;
    Bytes b = Start();
    // The member refers to object 3 before that object is written, so the reader has to resolve it
    // later.
    b.U8(5).I32(1).Str("Test.Node").I32(1).Str("data").U8(3).Str(kDictionaryClass).I32(2).U8(9).I32(3);
    b.U8(4).I32(3).Str(kDictionaryClass).I32(4).Str("Version").Str("Comparer").Str("HashSize").Str("KeyValuePairs");
    b.Raw({0, 3, 0, 3}).U8(8).Str(kComparerClass).U8(8).Str(kPairArrayClass);
    b.I32(2).U8(4).I32(4).Str(kComparerClass).I32(0).I32(3).U8(9).I32(5);
    b.U8(7).I32(5).U8(0).I32(1).I32(static_cast<std::int32_t>(keys.size())).U8(3).Str(kPairClass);
    std::int32_t id = 6;
    for (const auto& [number, key] : keys) {
        // The first pair alone has id 6, and it carries the class definition that the later short
        // records name.
        if (id == 6) {
            b.U8(4).I32(id).Str(kPairClass).I32(2).Str("key").Str("value").U8(1).U8(2);
        } else {
            b.U8(1).I32(id).I32(6);
        }
        ++id;
        if (key == nullptr) {
            b.U8(10);
        } else {
            b.U8(6).I32(id++).Str(key);
        }
        // The pair declares its value as Object, so the number travels as a typed primitive with
        // its own type code.
        b.U8(8).U8(8).I32(number);
    }
    b.U8(11);
    return b;
}

// Writes each sample inline as the "first" of the one before it, so the reader has to descend
// through all of them without following a reference.
Bytes Nested(int depth) {
    Bytes b = Start();
    for (int i = 0; i < depth; ++i) {
        Sample(b, i + 1, 1, i == 0);
    }
    // With the byte after the loop this gives depth + 1 identical nulls: one for the innermost
    // "first" and one for the "second" of each level.
    for (int i = 0; i < depth; ++i) {
        b.U8(10);  // second of each level, after the innermost first
    }
    b.U8(10);  // first of the innermost
    b.U8(11);
    return b;
}

TEST(NrbfReaderTest, InlineObjectsNestUpToTheLimit) {
    const Value root = Read(Nested(kMaxNesting).data);
    int depth = 0;
    // Member 6 is "first". The walk stops at the innermost one, whose null is not held as an
    // ObjectPtr.
    for (const Value* v = &root; std::holds_alternative<ObjectPtr>(*v); v = &std::get<ObjectPtr>(*v)->members[6]) {
        ++depth;
    }
    EXPECT_EQ(depth, kMaxNesting);
}

// A stream to refuse, a label for failure messages and a fragment that the error text must
// contain.
struct BadStream {
    const char* name;
    Bytes bytes;
    const char* error;
};

TEST(NrbfReaderTest, RejectsMalformedAndForeignStreams) {
    std::vector<BadStream> cases;
    // Builder calls return a reference, often to a temporary, so taking Bytes by value copies the
    // data before that temporary is gone.
    const auto add = [&](const char* name, Bytes b, const char* error) {
        cases.push_back({name, std::move(b), error});
    };
    using namespace Nrbf;

    // Many of these streams stop right at the fault. The expected text then also proves that the
    // fault is reported before more bytes are asked for, which would give "stream ends early".
    add("no header", Bytes{}.Raw({1, 2, 3}), "no header record");
    add("version", Bytes{}.U8(0).I32(1).I32(-1).I32(2).I32(0), "unsupported format version 2.0");
    add("ends early", Start(), "stream ends early");
    add("unknown class", Start().U8(5).I32(1).Str("Evil.Payload").I32(2), "unknown class 'Evil.Payload'");
    add("unknown system class", Start().U8(4).I32(1).Str("System.IO.FileInfo").I32(0), "unknown system class");
    add("member type", Start().U8(5).I32(1).Str("Test.Number").I32(1).Str("value").U8(0).U8(8), "unexpected type");
    add("member name", Start().U8(5).I32(1).Str("Test.Number").I32(1).Str("amount"), "lacks member 'value'");
    add("member count", Start().U8(5).I32(1).Str("Test.Number").I32(2), "with 2 members");
    {
        Bytes b = Start();
        add("undeclared library", Number(b, 1, 1.0, 7).U8(11), "undeclared library 7");
    }
    add("undefined root", Start().U8(11), "reference to undefined object 1");
    add("id twice", Start().U8(6).I32(1).Str("a").U8(6).I32(1).Str("b").U8(11), "defined twice");
    {
        Bytes b = Start();
        add("boolean byte", Sample(b, 1, 2).U8(10).U8(10).U8(11), "boolean byte 2");
    }
    // The five length bytes decode, seven bits at a time, to 4294967295, more than a signed 32-bit
    // length can hold.
    add("string length", Start().U8(6).I32(1).Raw({0xff, 0xff, 0xff, 0xff, 0x0f}), "string length out of range");
    add("string beyond end", Start().U8(6).I32(1).U8(100).Raw({'a', 'b'}), "stream ends early");
    add("negative array", Start().U8(15).I32(1).I32(-1).U8(1), "negative array length");
    add("array type", Start().U8(15).I32(1).I32(2).U8(8), "unsupported primitive array type 8");
    add("pair array too long", Start().U8(7).I32(1).U8(0).I32(1).I32(1000000000).U8(3).Str(kPairClass).U8(11),
        "array longer than the stream");
    add("multi-dimension array", Start().U8(7).I32(1).U8(2).I32(2), "single-dimension");
    {
        Bytes b = Start();
        add("cycle", Sample(b, 1).U8(9).I32(1).U8(10).U8(11), "object 1 holds itself");
    }
    {
        Bytes b = Start();
        Sample(b, 1).U8(9).I32(2).U8(10);
        // Object 1 points to 2 and 2 back to 1, so neither refers to itself directly.
        add("longer cycle", Sample(b, 2, 1, false).U8(9).I32(1).U8(10).U8(11), "holds itself");
    }
    {
        // Two nodes sharing one dictionary: the runtime never writes that.
        Bytes b = Start();
        b.U8(5).I32(1).Str("Test.Sample").I32(8);
        for (const char* name : {"flag", "count", "big", "ratio", "time", "label", "first", "second"}) {
            b.Str(name);
        }
        b.Raw({0, 0, 0, 0, 0, 1, 2, 2}).Raw({1, 8, 9, 11, 6}).I32(2);
        // "first" and "second" are nodes 10 and 11, and the data member of both refers to
        // dictionary 12.
        b.U8(1).I32(0).I32(0).I32(0).I32(0).F64(0).U8(10).U8(9).I32(10).U8(9).I32(11);
        b.U8(5).I32(10).Str("Test.Node").I32(1).Str("data").U8(3).Str(kDictionaryClass).I32(2).U8(9).I32(12);
        b.U8(1).I32(11).I32(10).U8(9).I32(12);
        b.U8(4).I32(12).Str(kDictionaryClass).I32(3).Str("Version").Str("Comparer").Str("HashSize");
        b.Raw({0, 3, 0}).U8(8).Str(kComparerClass).U8(8).I32(0).U8(4).I32(13).Str(kComparerClass).I32(0).I32(3);
        add("shared dictionary", b.U8(11), "object 12 is referenced more than once");
    }
    // A string record adds a type byte, a four-byte id and a length byte to the 26 bytes of Start,
    // so its text begins at offset 32. The bad byte after "a" is at 33 and the cut sequence after
    // "caf" at 35. A class name also begins at 32, and "Test." moves its bad byte to 37.
    add("invalid UTF-8", Start().U8(6).I32(1).Str("a\xff").U8(11), "invalid UTF-8 at offset 33");
    add("cut UTF-8 sequence", Start().U8(6).I32(1).Str("caf\xc3").U8(11), "invalid UTF-8 at offset 35");
    add("UTF-8 surrogate", Start().U8(6).I32(1).Str("\xed\xa0\x80").U8(11), "invalid UTF-8 at offset 32");
    add("UTF-8 class name", Start().U8(5).I32(1).Str("Test.\xc0\xafNumber").I32(1), "invalid UTF-8 at offset 37");
    {
        Bytes b = Start();
        b.U8(5).I32(1).Str("Test.Node").I32(1).Str("data").U8(3).Str(kDictionaryClass).I32(2).U8(9).I32(3);
        add("wrong kind", b.U8(6).I32(3).Str("x").U8(11), "is a string where a dictionary is required");
    }
    {
        Bytes b = Start();
        b.U8(5).I32(1).Str("Test.Node").I32(1).Str("data").U8(3).Str(kDictionaryClass).I32(2).U8(10);
        add("null dictionary", b, "null where a dictionary is required");
    }
    {
        Bytes b = Start();
        add("decimal", Sample(b, 1).U8(8).U8(5), "unsupported primitive type 5");
    }
    add("unknown record", Start().U8(0x63), "unexpected record type 99");
    add("enum of another type", Start().U8(5).I32(1).Str("Test.Mode").I32(1).Str("value__").U8(0).U8(9),
        "unexpected type");
    add("enum with odd name", Start().U8(5).I32(1).Str("Test Mode;").I32(1), "unknown class");
    add("duplicate key", NodeWithDictionary({{1, "k"}, {2, "k"}}), "appears twice");
    add("null key", NodeWithDictionary({{1, nullptr}}), "dictionary key is null");
    // One level too many breaks the limit on values, while 1000 inline records meet a separate
    // limit with its own message.
    add("deep values", Nested(kMaxNesting + 1), "nest deeper than 64");
    add("deep records", Nested(1000), "records nest too deeply");
    {
        // One large string referenced from many members expands far beyond the stream's size.
        Bytes b = Start();
        b.U8(6).I32(100).Str(std::string(100000, 'x'));
        // Fifty references to 100000 bytes make 5000000 from a stream of little more than 100000.
        // Fifty levels stay under the nesting limit, so that error cannot come first.
        for (int i = 0; i < 50; ++i) {
            Sample(b, i + 1, 1, i == 0).U8(9).I32(100);  // first; second is the next level
        }
        b.U8(10);
        add("expansion", b.U8(11), "expand beyond");
    }

    for (const BadStream& c : cases) {
        try {
            Read(c.bytes.data);
            ADD_FAILURE() << c.name << ": read without error";
        } catch (const NrbfError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

// Inline Test.Sample records nested through "first", ids from `id` on; the innermost "first" refers to `inner` (or
// is null for 0). Every "second" is null.
Bytes& Chain(Bytes& b, std::int32_t id, int length, std::int32_t inner, bool defineClass = false) {
    // Short records borrow the class of object 1, so a chain that defines the class itself must
    // start at id 1.
    for (int i = 0; i < length; ++i) {
        Sample(b, id + i, 1, defineClass && i == 0);
    }
    if (inner != 0) {
        b.U8(9).I32(inner);
    } else {
        b.U8(10);
    }
    for (int i = 0; i < length; ++i) {
        b.U8(10);
    }
    return b;
}

// The root's "first" leads through `before` levels to a shared chain, its "second" through `after` levels to the
// same chain, which is `shared` levels deep and written after the root, as the runtime's formatter places objects
// it has referenced.
Bytes SharedChain(int before, int after, int shared) {
    // The id ranges starting at 100, 200 and 1000 must not overlap, so `before` may be at most 100
    // and `after` at most 800.
    Bytes b = Start();
    Sample(b, 1);
    Chain(b, 100, before, 1000);
    Chain(b, 200, after, 1000);
    Chain(b, 1000, shared, 0).U8(11);
    return b;
}

// The reference points into the graph that `value` owns, so `value` must outlive it.
const Object& First(const Value& value) {
    return *std::get<ObjectPtr>(std::get<ObjectPtr>(value)->members[6]);
}

TEST(NrbfReaderTest, AnObjectReferencedAgainIsTheSameValueAndCountsItsDepthOnEveryPath) {
    {
        Bytes b = Start();
        Sample(b, 1).U8(9).I32(5).U8(9).I32(5);
        const Value root = Read(Number(b, 5, 1.0).U8(11).data);
        const auto& members = std::get<ObjectPtr>(root)->members;
        // Compares pointers, because SameValue would also accept two separate but equal numbers.
        EXPECT_EQ(std::get<ObjectPtr>(members[6]), std::get<ObjectPtr>(members[7]));
        EXPECT_TRUE(SameValue(members[6], Make(kNumber, {1.0})));
    }
    // Root (level 1), 30 levels, then the 33 levels of the shared chain: 64 in all.
    const Value root = Read(SharedChain(2, 30, 33).data);
    const Object* viaFirst = &First(root);
    // First already stands on object 100, so two steps pass 101 and reach 1000. The other walk
    // starts at 200 and needs 30 steps.
    for (int i = 0; i < 2; ++i) {
        viaFirst = std::get<ObjectPtr>(viaFirst->members[6]).get();
    }
    const Object* viaSecond = std::get<ObjectPtr>(std::get<ObjectPtr>(root)->members[7]).get();
    for (int i = 0; i < 30; ++i) {
        viaSecond = std::get<ObjectPtr>(viaSecond->members[6]).get();
    }
    EXPECT_EQ(viaFirst, viaSecond);
    // One level more on the second path only: the shared chain was built through the first.
    try {
        // The first path has 1 + 2 + 33 = 36 levels, the second 1 + 31 + 33 = 65.
        Read(SharedChain(2, 31, 33).data);
        ADD_FAILURE() << "read a graph 65 levels deep";
    } catch (const NrbfError& e) {
        EXPECT_NE(std::string(e.what()).find("nest deeper than 64"), std::string::npos) << e.what();
    }
}

TEST(NrbfReaderTest, TheStreamEndsAtItsEndRecord) {
    Bytes b = Start();
    Number(b, 1, 2.5).U8(11);
    const std::size_t length = b.data.size();
    // Bytes after the end record, even a complete new header, must be neither refused nor counted
    // in `end`.
    for (const Bytes& tail : {Bytes{}.Raw({0}), Bytes{}.Raw({0xff, 0xff, 0xff}), Start()}) {
        std::vector<std::uint8_t> bytes = b.data;
        bytes.insert(bytes.end(), tail.data.begin(), tail.data.end());
        std::size_t end = 0;
        EXPECT_TRUE(SameValue(NrbfReader(kClasses).Read(bytes, &end), Make(kNumber, {2.5})));
        EXPECT_EQ(end, length);
    }
}

TEST(NrbfReaderTest, ReadsAHandMadeDictionary) {
    const Value root = Read(NodeWithDictionary({{1, "a"}, {2, "b"}}).data);
    EXPECT_TRUE(SameValue(root, MakeNode({{"a", std::int32_t{1}}, {"b", std::int32_t{2}}})));
}

}  // namespace
}  // namespace Engine::Serial
