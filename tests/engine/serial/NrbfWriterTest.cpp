/*
 * Checks NrbfWriter by reading its output back with NrbfReader and comparing the graphs through
 * SameValue, or by expecting NrbfError for graphs it must refuse. The graphs are built in memory
 * with Make and MakeNode, and local helpers stack nodes or samples to reach exact depths. Two
 * tests also write the graph they have read and compare the bytes, which shows that order and
 * sharing survive the trip. The writer's depth limit has to agree with the reader's, so that
 * whatever is written can be read.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/serial/NrbfError.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "tests/engine/serial/SerialTestSupport.h"

namespace Engine::Serial {
namespace {

using namespace Testing;

// Makes a new writer for each call, so nothing carries over between streams. `root` must not be
// null because it is dereferenced here.
std::vector<std::uint8_t> Write(const ObjectPtr& root) {
    return NrbfWriter("Test, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null").Write(*root);
}

TEST(NrbfWriterTest, EveryKindRoundTrips) {
    // Test.Mode, Test.Number and Test.Sample each occur twice, so a class is also met after its
    // first use. The 20000-byte text exceeds 16383, the largest length that two prefix bytes can
    // hold.
    const ObjectPtr root = MakeNode({
        {"true", true},
        {"false", false},
        {"int", std::int32_t{std::numeric_limits<std::int32_t>::min()}},
        {"long", std::int64_t{std::numeric_limits<std::int64_t>::max()}},
        {"float", -0.0f},
        {"nan", std::numeric_limits<double>::quiet_NaN()},
        {"infinity", -std::numeric_limits<double>::infinity()},
        {"empty text", std::string()},
        {"long text", std::string(20000, 'y')},  // three-byte length prefix
        {"utf8 \xe2\x82\xac", std::string("gr\xc3\xbc\xc3\x9f")},
        {"no bits", BoolArray{}},
        {"bits", BoolArray{true, true, false}},
        {"mode", EnumValue{"Test.Mode", -3}},
        {"mode again", EnumValue{"Test.Mode", 1 << 20}},
        {"other enum", EnumValue{"Test.Outer+Inner", 0}},
        {"number", Make(kNumber, {1e300})},
        {"number again", Make(kNumber, {-0.5})},
        {"sample", Make(kSample, {true, std::int32_t{-1}, std::int64_t{1} << 40, 1.25f, 2.5, std::monostate{},
                                  Make(kNumber, {3.0}), std::string("second")})},
        {"labelled", Make(kSample, {false, std::int32_t{0}, std::int64_t{0}, 0.0f, 0.0, std::string("label"),
                                    std::monostate{}, MakeNode({})})},
        {"node", MakeNode({{"inner", MakeNode({{"x", std::int32_t{1}}})}, {"empty", MakeNode({})}})},
        {"null", std::monostate{}},
        {"", std::string("empty key")},
    });
    const std::vector<std::uint8_t> bytes = Write(root);
    const Value back = NrbfReader(kClasses).Read(bytes);
    EXPECT_TRUE(SameValue(back, root));
    // Reading and writing again gives the same stream.
    EXPECT_EQ(Write(std::get<ObjectPtr>(back)), bytes);
}

// `i` moves by two, so the result has 1 + depth / 2 nodes, rounded down. Depth 63 gives 32 nodes,
// which at two levels each makes 64 levels.
ObjectPtr Chain(int depth) {
    ObjectPtr node = MakeNode({});
    for (int i = 1; i < depth; i += 2) {
        node = MakeNode({{"next", node}});
    }
    return node;
}

TEST(NrbfWriterTest, WritesWhatTheReaderAcceptsAndNoDeeper) {
    // Each node is two levels (the object and its dictionary).
    const ObjectPtr deepest = Chain(kMaxNesting - 1);
    // Those 64 levels meet the limit exactly, so writer and reader must both accept them.
    EXPECT_NO_THROW(NrbfReader(kClasses).Read(Write(deepest)));
    // Depth 65 gives 33 nodes or 66 levels, the shortest chain of this shape beyond the limit.
    EXPECT_THROW(Write(Chain(kMaxNesting + 1)), NrbfError);
}

TEST(NrbfWriterTest, RefusesGraphsTheFormatCannotHold) {
    // The object needs its dictionary to exist first, so the entry that closes the loop is added
    // afterwards through this handle, which also opens the loop again at the end.
    auto cyclic = std::make_shared<Dictionary>();
    auto self = std::make_shared<Object>(Object{&kNode, {DictionaryPtr(cyclic)}});
    cyclic->entries.emplace_back("self", ObjectPtr(self));

    struct Case {
        const char* name;
        ObjectPtr root;
        const char* error;
    };
    // Make and MakeNode check nothing, so they can build graphs that contradict their schema. In
    // the last case two different keys both turn into "a" plus U+FFFD, which shows that duplicates
    // are looked for after bad UTF-8 has been replaced.
    const Case cases[] = {
        {"member kind", Make(kNumber, {std::int32_t{1}}), "member value of Test.Number does not hold a Double"},
        {"member count", Make(kNumber, {}), "has 0 members"},
        {"no dictionary", Make(kNode, {DictionaryPtr()}), "holds no dictionary"},
        {"loose dictionary", MakeNode({{"d", DictionaryPtr(std::make_shared<Dictionary>())}}),
         "member declared as a dictionary"},
        {"duplicate key", MakeNode({{"k", true}, {"k", false}}), "\"k\" appears twice"},
        {"cycle", self, "object of Test.Node holds itself"},
        {"mended keys collide", MakeNode({{"a\xff", true}, {"a\xfe", false}}), "\"a\xef\xbf\xbd\" appears twice"},
    };
    for (const Case& c : cases) {
        try {
            Write(c.root);
            ADD_FAILURE() << c.name << ": written without error";
        } catch (const NrbfError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.name << ": " << e.what();
        }
    }
    cyclic->entries.clear();  // break the cycle so the objects are freed
}

// Fills the other members with fixed values of the right kinds, so depth and sharing are all that
// vary between graphs.
ObjectPtr SampleWithFirst(const Value& first, const Value& second = std::monostate{}) {
    return Make(kSample, {true, std::int32_t{0}, std::int64_t{0}, 0.0f, 0.0, std::monostate{}, first, second});
}

// `length` samples nested through "first", ending in `inner`.
ObjectPtr SampleChain(int length, const Value& inner) {
    // Builds from the inside out, so the sample made last is the outermost. With length 0 the
    // result is `inner` itself, which must then hold an object or std::get throws.
    Value next = inner;
    for (int i = 0; i < length; ++i) {
        next = SampleWithFirst(next);
    }
    return std::get<ObjectPtr>(next);
}

TEST(NrbfWriterTest, AnObjectMetAgainIsWrittenOnceAndReadBackShared) {
    const ObjectPtr number = Make(kNumber, {4.0});
    const ObjectPtr node = MakeNode({{"x", std::int32_t{1}}});
    const ObjectPtr root = MakeNode({{"a", number}, {"b", number}, {"n1", node}, {"n2", MakeNode({{"again", node}})}});
    const std::vector<std::uint8_t> bytes = Write(root);
    const Value back = NrbfReader(kClasses).Read(bytes);
    EXPECT_TRUE(SameValue(back, root));
    const auto& entries = std::get<DictionaryPtr>(std::get<ObjectPtr>(back)->members[0])->entries;
    // Entries keep their order, so 0 and 1 are "a" and "b". Below, 2 is "n1" and 3 is "n2", whose
    // own entry leads back to the object of "n1".
    EXPECT_EQ(std::get<ObjectPtr>(entries[0].second), std::get<ObjectPtr>(entries[1].second));
    const auto& inner = std::get<DictionaryPtr>(std::get<ObjectPtr>(entries[3].second)->members[0])->entries;
    EXPECT_EQ(std::get<ObjectPtr>(entries[2].second), std::get<ObjectPtr>(inner[0].second));
    // The bytes can match only if the reader kept the sharing, since separate copies would be
    // written out twice.
    EXPECT_EQ(Write(std::get<ObjectPtr>(back)), bytes);
    // Written once: smaller than the same values held apart.
    const ObjectPtr apart = MakeNode({{"a", Make(kNumber, {4.0})},
                                      {"b", Make(kNumber, {4.0})},
                                      {"n1", MakeNode({{"x", std::int32_t{1}}})},
                                      {"n2", MakeNode({{"again", MakeNode({{"x", std::int32_t{1}}})}})}});
    EXPECT_LT(bytes.size(), Write(apart).size());
}

TEST(NrbfWriterTest, ASharedObjectCountsItsDepthOnEveryPathAsTheReaderDoes) {
    // The root is level 1; the shared chain's 33 levels sit under 2 levels on one path and `after` on the other.
    for (int after : {30, 31}) {
        SCOPED_TRACE(after);
        const ObjectPtr shared = SampleChain(33, std::monostate{});
        const ObjectPtr root = SampleWithFirst(SampleChain(2, shared), SampleChain(after, shared));
        if (after == 30) {
            EXPECT_TRUE(SameValue(NrbfReader(kClasses).Read(Write(root)), root));
        } else {
            EXPECT_THROW(Write(root), NrbfError);
        }
    }
}

TEST(NrbfWriterTest, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    const ObjectPtr root =
        MakeNode({{"key \xff", std::string("caf\xc3")},
                  {"ok", std::string("\xe2\x82\xac \xf0\x9f\x98\x80")},
                  {"label", Make(kSample, {false, std::int32_t{0}, std::int64_t{0}, 0.0f, 0.0, std::string("\xc0\xaf"),
                                           std::monostate{}, std::monostate{}})}});
    // A stray byte or a cut sequence becomes one U+FFFD (ef bf bd), while c0 af gives two, one for
    // each byte. Keys, entry values and String members are all mended, and valid three-byte and
    // four-byte sequences pass unchanged.
    const ObjectPtr mended = MakeNode(
        {{"key \xef\xbf\xbd", std::string("caf\xef\xbf\xbd")},
         {"ok", std::string("\xe2\x82\xac \xf0\x9f\x98\x80")},
         {"label", Make(kSample, {false, std::int32_t{0}, std::int64_t{0}, 0.0f, 0.0,
                                  std::string("\xef\xbf\xbd\xef\xbf\xbd"), std::monostate{}, std::monostate{}})}});
    EXPECT_TRUE(SameValue(NrbfReader(kClasses).Read(Write(root)), mended));
}

}  // namespace
}  // namespace Engine::Serial
