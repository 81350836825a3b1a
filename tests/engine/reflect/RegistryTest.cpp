/*
 * Checks how registered types read themselves from JSON, how mismatches are reported with file,
 * pointer and reason, and how fields and methods are found by name. RegisterSample describes the
 * sample types to a registry that belongs to the fixture, so no registration passes from one test
 * to the next. Read parses a text, runs the reader registered for Sample on an object of the
 * caller's and returns the errors collected on the way. The test of the registration rules uses a
 * registry of its own that starts empty, because the order of registration is what it examines.
 */
#include "engine/reflect/Registry.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace Engine {
namespace {

// The values have gaps on purpose: 1 lies between Idle and Run but names nothing, so a number has
// to match a listed value and not just fall within the range.
enum class Mode { Idle = 0, Run = 2, Jump = 5 };

struct Weight {
    std::string id;
    int weight = 0;
};

// Has a field for each kind of value the reader is tested with. Mode and Color appear twice, since
// each can be written in two ways: by name or number, and as an array or a text.
struct Sample {
    bool flag = false;
    int count = 0;
    int8_t small = 0;
    uint16_t unsignedShort = 0;
    int64_t big = 0;
    float speed = 0;
    double precise = 0;
    std::string title;
    Mode mode = Mode::Idle;
    Mode numbered = Mode::Idle;
    Vector2 size;
    Vector3 offset;
    Quaternion turn;
    Rect area;
    Color tint;
    Color named;
    Color32 bytes;
    Bounds box;
    std::vector<int> numbers;
    std::vector<Weight> weights;
    std::vector<std::vector<float>> grid;
};

// The names given here appear word for word in error messages, such as "is not a value of
// Test::Mode", so changing one breaks the expected texts below.
void RegisterSample(Registry& registry) {
    registry.Enum<Mode>("Test::Mode", {{"Idle", Mode::Idle}, {"Run", Mode::Run}, {"Jump", Mode::Jump}});
    registry.Record<Weight>("Test::Weight").Field("id", &Weight::id).Field("weight", &Weight::weight);
    registry.Record<Sample>("Test::Sample")
        .Field("flag", &Sample::flag)
        .Field("count", &Sample::count)
        .Field("small", &Sample::small)
        .Field("unsignedShort", &Sample::unsignedShort)
        .Field("big", &Sample::big)
        .Field("speed", &Sample::speed)
        .Field("precise", &Sample::precise)
        .Field("title", &Sample::title)
        .Field("mode", &Sample::mode)
        .Field("numbered", &Sample::numbered)
        .Field("size", &Sample::size)
        .Field("offset", &Sample::offset)
        .Field("turn", &Sample::turn)
        .Field("area", &Sample::area)
        .Field("tint", &Sample::tint)
        .Field("named", &Sample::named)
        .Field("bytes", &Sample::bytes)
        .Field("box", &Sample::box)
        .Field("numbers", &Sample::numbers)
        .Field("weights", &Sample::weights)
        .Field("grid", &Sample::grid);
}

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterSample(registry); }

    // Reads into the caller's object, so fields the text leaves out keep what they held before.
    // The text must be well-formed JSON, because parse throws otherwise.
    std::vector<ContentError> Read(const char* text, Sample& sample) {
        std::vector<ContentError> errors;
        // "sample.json" is just the label the errors carry; no file is opened.
        ReadContext context(registry, "sample.json", errors);
        ValueTypeOf<Sample>().read(nlohmann::json::parse(text), &sample, context);
        return errors;
    }

    Registry registry;
    // Captures from before the first Read, since errors are both returned and logged.
    LogCapture log;
};

TEST_F(RegistryTest, ReadsEveryValueKind) {
    Sample sample;
    // Several numbers sit at a limit: -128 is the lowest int8, 65535 the highest uint16, and
    // 9000000000 does not fit in 32 bits.
    const auto errors = Read(R"({
        "flag": true, "count": -7, "small": -128, "unsignedShort": 65535, "big": 9000000000,
        "speed": 2.5, "precise": 0.1, "title": "Hello", "mode": "Jump", "numbered": 2,
        "size": [1, 2], "offset": [1, 2, 3], "turn": [0, 0, 0.5, 1], "area": [1, 2, 30, 40],
        "tint": [1, 0.5, 0], "named": "#FF000080", "bytes": [0, 1, 0.5, 1],
        "box": {"center": [1, 1, 1], "size": [2, 4, 6]},
        "numbers": [3, 1, 2], "weights": [{"id": "a", "weight": 3}, {"id": "b"}], "grid": [[1], [], [2, 3]]
    })",
                             sample);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(sample.flag);
    EXPECT_EQ(sample.count, -7);
    EXPECT_EQ(sample.small, -128);
    EXPECT_EQ(sample.unsignedShort, 65535);
    EXPECT_EQ(sample.big, 9000000000LL);
    EXPECT_FLOAT_EQ(sample.speed, 2.5f);
    EXPECT_DOUBLE_EQ(sample.precise, 0.1);
    EXPECT_EQ(sample.title, "Hello");
    EXPECT_EQ(sample.mode, Mode::Jump);
    // The number 2 is the value of Run, not its place in the list, which would be 1.
    EXPECT_EQ(sample.numbered, Mode::Run);
    EXPECT_EQ(sample.size, Vector2(1, 2));
    EXPECT_EQ(sample.offset, Vector3(1, 2, 3));
    // The quaternion is kept as written and not normalised: [0, 0, 0.5, 1] scaled to unit length
    // would have a z of about 0.447.
    EXPECT_FLOAT_EQ(sample.turn.z, 0.5f);
    EXPECT_FLOAT_EQ(sample.area.height, 40.0f);
    EXPECT_FLOAT_EQ(sample.tint.a, 1.0f) << "a missing alpha is opaque";
    EXPECT_FLOAT_EQ(sample.named.r, 1.0f);
    // The last two hex digits are the alpha: 80 is 128, so 128 / 255, about 0.502.
    EXPECT_NEAR(sample.named.a, 128 / 255.0f, 1e-6);
    // Byte colours are written as fractions too. 0.5 * 255 is 127.5, which rounds up to 128.
    EXPECT_EQ(sample.bytes.b, 128);
    // The minimum is the centre less half the size: 1 - 1, 1 - 2 and 1 - 3.
    EXPECT_EQ(sample.box.min(), Vector3(0, -1, -2));
    EXPECT_EQ(sample.numbers, (std::vector<int>{3, 1, 2}));
    ASSERT_EQ(sample.weights.size(), 2u);
    EXPECT_EQ(sample.weights[0].weight, 3);
    EXPECT_EQ(sample.weights[1].id, "b");
    // The second entry gives no weight, so the default of the struct stands.
    EXPECT_EQ(sample.weights[1].weight, 0);
    EXPECT_EQ(sample.grid, (std::vector<std::vector<float>>{{1}, {}, {2, 3}}));
}

TEST_F(RegistryTest, RulesOfATypeAreTestedAfterEachReadAndReplacedByName) {
    auto rule = [](int limit) {
        // The limit is captured by value, because the returned rule is called after this function
        // has ended.
        return [limit](const Sample& sample, std::string& reason) {
            reason = "count above " + std::to_string(limit);
            return sample.count <= limit;
        };
    };
    registry.Record<Sample>("Test::Sample").Check("limit", rule(10));
    registry.Record<Sample>("Test::Sample").Check("limit", rule(5));  // registered again: replaces, not adds
    Sample sample;
    // The limit itself is allowed: 5 passes and 6 is the first count refused.
    EXPECT_TRUE(Read(R"({"count": 5})", sample).empty());
    const auto errors = Read(R"({"count": 6})", sample);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].reason, "count above 5");
    // An empty pointer means the whole document. The rule judges the object, not one field.
    EXPECT_EQ(errors[0].pointer, "");
    EXPECT_EQ(sample.count, 6) << "the values stay as read";
}

TEST_F(RegistryTest, ValueOfTheWrongKindIsOneErrorAtItsPointerAndLeavesTheField) {
    struct Case {
        const char* json;
        const char* pointer;
        const char* reason;
    };
    // Each row holds a single mistake, as the loop expects exactly one error. A wrong length is
    // reported at the array, a wrong element at its own index. The two huge values for "numbered"
    // do not fit in an int and must appear in the message as written, not cut down to 32 bits.
    const Case cases[] = {
        {R"({"count": "3"})", "/count", "expected an integer, found a string"},
        {R"({"count": 1.5})", "/count", "expected an integer, found 1.5"},
        {R"({"small": 200})", "/small", "integer 200 is out of range for int8"},
        {R"({"unsignedShort": -1})", "/unsignedShort", "integer -1 is out of range for uint16"},
        {R"({"speed": true})", "/speed", "expected a number, found a boolean"},
        {R"({"flag": 1})", "/flag", "expected a boolean, found a number"},
        {R"({"title": null})", "/title", "expected a string, found null"},
        {R"({"mode": "Fly"})", "/mode", "\"Fly\" is not a value of Test::Mode"},
        {R"({"numbered": 99})", "/numbered", "99 is not a value of Test::Mode"},
        {R"({"numbered": 1})", "/numbered", "1 is not a value of Test::Mode"},
        {R"({"numbered": -2147483649})", "/numbered", "-2147483649 is not a value of Test::Mode"},
        {R"({"numbered": 18446744073709551615})", "/numbered", "18446744073709551615 is not a value of Test::Mode"},
        {R"({"offset": [1, 2]})", "/offset", "expected an array of 3 numbers for Engine::Vector3, found an array of 2"},
        {R"({"offset": [1, "2", 3]})", "/offset/1", "expected a number, found a string"},
        {R"({"tint": "#GG0000"})", "/tint", "\"#GG0000\" is not a colour"},
        {R"({"box": {"center": [0, 0, 0]}})", "/box",
         "expected {\"center\": [x, y, z], \"size\": [x, y, z]} for Engine::Bounds"},
        {R"({"numbers": 3})", "/numbers", "expected an array, found a number"},
        {R"({"weights": [{"id": "a"}, {"weight": "x"}]})", "/weights/1/weight", "expected an integer, found a string"},
        {R"({"weights": [{"wieght": 1}]})", "/weights/0/wieght", "unknown field \"wieght\" on Test::Weight"},
        {R"({"grid": [[1], ["x"]]})", "/grid/1/0", "expected a number, found a string"},
        {R"([1])", "", "expected an object for Test::Sample, found an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Sample sample;
        // A count other than the default shows that a refused value leaves the field alone instead
        // of setting it back to 0.
        sample.count = 42;
        const auto errors = Read(c.json, sample);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].file, "sample.json");
        EXPECT_EQ(errors[0].pointer, c.pointer);
        EXPECT_EQ(errors[0].reason, c.reason);
        EXPECT_EQ(sample.count, 42);
        EXPECT_TRUE(log.Contains(errors[0].ToString(), LogLevel::Error));
    }
}

struct Base {
    virtual ~Base() = default;
    int a = 0;
};
// Ping takes no argument and Take a const reference, the two shapes of method that are registered
// and invoked below.
struct Derived : Base {
    int b = 0;
    int calls = 0;
    int last = 0;
    void Ping() { ++calls; }
    void Take(const int& value) { last = value; }
    int Peek() const { return a; }
};

TEST(RegistryRules, TypesRegisterOnceByNameAndBaseFirst) {
    Registry registry;
    // The base is not registered yet.
    EXPECT_THROW((registry.Class<Derived, Base>("Test::Derived")), std::logic_error);
    registry.Class<Base>("Test::Base").Field("a", &Base::a);
    registry.Class<Derived, Base>("Test::Derived").Field("b", &Derived::b).Method("Ping", &Derived::Ping);
    // Registering again updates in place: the library's RegisterTypes may run more than once.
    registry.Class<Derived, Base>("Test::Derived").Field("b", &Derived::b).Method("Take", &Derived::Take);
    // A C++ type has one name: Derived is already known as Test::Derived. The next line tests the
    // reverse, a name that already belongs to another type.
    EXPECT_THROW((registry.Class<Derived, Base>("Test::Other")), std::logic_error);
    EXPECT_THROW(registry.Record<Weight>("Test::Base"), std::logic_error);

    const TypeInfo* derived = registry.Find("Test::Derived");
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(derived, registry.Find<Derived>());
    EXPECT_TRUE(derived->IsA(*registry.Find<Base>()));
    // The field b was registered twice but is counted once, as the second registration replaces it
    // by name.
    EXPECT_EQ(derived->fields().size(), 1u);
    ASSERT_EQ(derived->AllFields().size(), 2u);
    // Fields of the base come before those of the derived type.
    EXPECT_EQ(derived->AllFields()[0]->name(), "a");

    Derived object;
    // Ping was given in the first registration alone and Take in the second alone. Finding both
    // shows that registering again keeps the earlier methods.
    const Method* ping = derived->FindMethod("Ping");
    const Method* take = derived->FindMethod("Take");
    ASSERT_TRUE(ping && take);
    EXPECT_EQ(ping->argument(), nullptr);
    ASSERT_NE(take->argument(), nullptr);
    // The argument's type is recorded without const and reference, so a const int& is listed as
    // int.
    EXPECT_EQ(take->argument()->type, typeid(int));
    ping->Invoke(&object, nullptr);
    const int value = 9;
    // Invoke takes the object and the argument as plain addresses, so the caller must pass a value
    // of the type argument() names, or null for a method without one.
    take->Invoke(&object, &value);
    EXPECT_EQ(object.calls, 1);
    EXPECT_EQ(object.last, 9);
}

}  // namespace
}  // namespace Engine
