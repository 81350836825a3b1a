#include <gtest/gtest.h>

#include <limits>

#include "engine/serial/NrbfError.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "tests/engine/serial/SerialTestSupport.h"

namespace Engine::Serial {
namespace {

using namespace Testing;

std::vector<std::uint8_t> Write(const ObjectPtr& root) {
    return NrbfWriter("Test, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null").Write(*root);
}

TEST(NrbfWriterTest, EveryKindRoundTrips) {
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
    EXPECT_NO_THROW(NrbfReader(kClasses).Read(Write(deepest)));
    EXPECT_THROW(Write(Chain(kMaxNesting + 1)), NrbfError);
}

TEST(NrbfWriterTest, RefusesGraphsTheFormatCannotHold) {
    auto cyclic = std::make_shared<Dictionary>();
    auto self = std::make_shared<Object>(Object{&kNode, {DictionaryPtr(cyclic)}});
    cyclic->entries.emplace_back("self", ObjectPtr(self));

    struct Case {
        const char* name;
        ObjectPtr root;
        const char* error;
    };
    const Case cases[] = {
        {"member kind", Make(kNumber, {std::int32_t{1}}), "member value of Test.Number does not hold a Double"},
        {"member count", Make(kNumber, {}), "has 0 members"},
        {"no dictionary", Make(kNode, {DictionaryPtr()}), "holds no dictionary"},
        {"loose dictionary", MakeNode({{"d", DictionaryPtr(std::make_shared<Dictionary>())}}),
         "member declared as a dictionary"},
        {"duplicate key", MakeNode({{"k", true}, {"k", false}}), "\"k\" appears twice"},
        {"cycle", self, "nests deeper"},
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

}  // namespace
}  // namespace Engine::Serial
