/*
 * Gives progression tests a fixture that makes stats, modifiers, variables and channels in code,
 * and a recorder for the order in which callbacks and channels fire. The fixture's builders pass
 * their objects through Keep under names made distinct by a counter. The recorder writes callbacks
 * and channel events into one list, so a test can compare their order across sources. TearDown
 * detaches its channel listeners before the base class cleans up.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "combat/stats/Stat.h"
#include "combat/stats/StatModifier.h"
#include "combat/stats/StringFormat.h"
#include "framework/events/Channels.h"
#include "framework/variables/Variables.h"
#include "tests/combat/support/CombatTest.h"

namespace Torvask::Testing {

// Notes the order of the calls several channels and callback lists make.
class CallOrder {
public:
    void Follow(Engine::Action<>& action, std::string name) {
        // The callback keeps a pointer to this recorder and Forget does not remove it, so the
        // action must not fire after the recorder is gone.
        action.Add([this, name] { calls.push_back(name); });
    }
    void Follow(Kelvane::Events::ShortDoubleEvent& channel, std::string name) {
        heard_.push_back(std::make_unique<Heard>(channel, std::move(name), calls));
    }
    // Hands over the calls noted so far and empties the list, so the next Take holds just what
    // came after.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
    // Stops listening to the channels.
    void Forget() { heard_.clear(); }

    std::vector<std::string> calls;

private:
    // Registers itself with the channel by reference for as long as it lives, so its address must
    // not change. That is why the recorder holds these through unique_ptr: a growing vector then
    // moves the pointers and not the listeners.
    class Heard : public Kelvane::Events::IEventListener<Kelvane::DataType::ShortDouble> {
    public:
        Heard(Kelvane::Events::ShortDoubleEvent& channel, std::string name, std::vector<std::string>& calls)
            : channel_(channel), name_(std::move(name)), calls_(calls) {
            channel.AddListener(*this);
        }
        ~Heard() override { channel_.RemoveListener(*this); }
        void OnEventRaised(const Kelvane::DataType::ShortDouble& value) override {
            calls_.push_back(name_ + " " + value.ToString());
        }

    private:
        Kelvane::Events::ShortDoubleEvent& channel_;
        std::string name_;
        // Refers to the list inside the owning CallOrder, which therefore must not be copied or
        // moved while it follows a channel.
        std::vector<std::string>& calls_;
    };
    std::vector<std::unique_ptr<Heard>> heard_;
};

// Progression tests build their stats, modifiers, variables and channels in code, beside the game's content.
class ProgressionTest : public CombatTest {
protected:
    using Op = StatModifyOperator;

    void TearDown() override {
        // Its listeners leave their channels while the content that owns them is still loaded.
        order.Forget();
        CombatTest::TearDown();
    }

    // One counter serves all prefixes, so a first stat and then a first modifier become "stat1"
    // and "modifier2".
    std::string Unique(const std::string& prefix) { return prefix + std::to_string(++made_); }

    Stat* NewStat(float initial) {
        Stat* stat = Keep<Stat>(Unique("stat"));
        stat->initialValue = initial;
        // Runs after initialValue is set, so that the stat starts from the given number.
        stat->OnAfterLoad();
        return stat;
    }
    StatModifier* Modifier(Stat* stat, Op op, float value, const std::string& format = "") {
        StatModifier* modifier = Keep<StatModifier>(Unique("modifier"));
        modifier->stat = stat;
        modifier->modifyOperator = op;
        modifier->modifyValue = value;
        // Without a format text the modifier's format is left as it was created.
        if (!format.empty()) {
            modifier->format = Keep<StringFormat>(Unique("format"));
            modifier->format->format = format;
        }
        return modifier;
    }
    // A savable integer kept in the save store under `id`.
    Kelvane::Variables::IntegerVariable* SavedInteger(const std::string& id, int initial = 0) {
        auto* variable = Keep<Kelvane::Variables::IntegerVariable>(Unique("integer"));
        variable->id = id;
        variable->isSavable = true;
        variable->initializeValue = initial;
        return variable;
    }
    Kelvane::Variables::ShortDoubleVariable* Gold(double value) {
        auto* gold = Keep<Kelvane::Variables::ShortDoubleVariable>(Unique("gold"));
        gold->SetValue(value);
        return gold;
    }
    Kelvane::Events::ShortDoubleEvent* Channel() { return Keep<Kelvane::Events::ShortDoubleEvent>(Unique("event")); }

    // What the save store holds under a key, as "bool true", "int 2" or "absent".
    static std::string Stored(const std::string& key) {
        // The default passed in is an empty Value, so a missing key comes back as monostate and
        // reads "absent". The type is part of the answer, which tells a stored true from a stored
        // 1.
        const Kelvane::DataStorage::Value value =
            Kelvane::DataStorage::GameData::Get<Kelvane::DataStorage::Value>(key, Kelvane::DataStorage::Value());
        if (const bool* flag = std::get_if<bool>(&value))
            return *flag ? "bool true" : "bool false";
        if (const std::int32_t* number = std::get_if<std::int32_t>(&value))
            return "int " + std::to_string(*number);
        if (const std::string* text = std::get_if<std::string>(&value))
            return "string " + *text;
        return std::holds_alternative<std::monostate>(value) ? "absent" : "other";
    }

    CallOrder order;

private:
    int made_ = 0;
};

}  // namespace Torvask::Testing
