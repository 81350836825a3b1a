// Fuzz target of the save-file reader: any input either reads or fails with NrbfError; whatever reads as an object
// writes back and reads again to the same graph, shared objects still shared.
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <unordered_map>

#include "engine/serial/NrbfError.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"

namespace {

using namespace Engine::Serial;

// The classes the save store declares.
const ClassSchema kPersistentData{"Kelvane.DataStorage.PersistentData", {{"data", MemberType::Dictionary}}};
const ClassSchema kShortDouble{"Kelvane.DataType.ShortDouble", {{"value", MemberType::Double}}};
const ClassSchema kVector2{"Kelvane.DataType.SVector2", {{"x", MemberType::Single}, {"y", MemberType::Single}}};
const ClassSchema kVector3{"Kelvane.DataType.SVector3",
                           {{"x", MemberType::Single}, {"y", MemberType::Single}, {"z", MemberType::Single}}};
const ClassSchema kSRect{"Kelvane.DataType.SRect",
                         {{"x", MemberType::Single},
                          {"y", MemberType::Single},
                          {"width", MemberType::Single},
                          {"height", MemberType::Single}}};
const ClassSchema kSBounds{"Kelvane.DataType.SBounds",
                           {{"centerX", MemberType::Single},
                            {"centerY", MemberType::Single},
                            {"centerZ", MemberType::Single},
                            {"extentsX", MemberType::Single},
                            {"extentsY", MemberType::Single},
                            {"extentsZ", MemberType::Single}}};
// Member types the store's classes do not use.
const ClassSchema kProbe{"Fuzz.Probe",
                         {{"flag", MemberType::Boolean},
                          {"count", MemberType::Int32},
                          {"big", MemberType::Int64},
                          {"label", MemberType::String},
                          {"any", MemberType::Object}}};
const ClassSchema* const kClasses[] = {&kPersistentData, &kShortDouble, &kVector2, &kVector3,
                                       &kSRect,          &kSBounds,     &kProbe};

// Deep equality that also keeps the sharing: an object of `a` met again must pair with the same object of `b`.
// Each pair is compared once, so graphs that share objects stay linear.
class SameGraph {
public:
    bool operator()(const Value& a, const Value& b) {
        // Once both sides hold the same alternative, the std::get calls on b below cannot throw.
        if (a.index() != b.index()) {
            return false;
        }
        if (auto* x = std::get_if<float>(&a)) {
            // Comparing bits lets a NaN match itself and tells 0.0 from -0.0, neither of which ==
            // would do.
            return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(std::get<float>(b));
        }
        if (auto* x = std::get_if<double>(&a)) {
            return std::bit_cast<std::uint64_t>(*x) == std::bit_cast<std::uint64_t>(std::get<double>(b));
        }
        if (auto* x = std::get_if<ObjectPtr>(&a)) {
            const ObjectPtr& y = std::get<ObjectPtr>(b);
            // Null matches only null, and settling that here keeps the member access below from
            // going through a null pointer.
            if (!*x || !y) {
                return !*x && !y;
            }
            // An object of a met before is decided by its recorded partner alone and is not walked
            // again.
            if (const auto paired = pairs_.find(x->get()); paired != pairs_.end()) {
                return paired->second == y.get();
            }
            // Recorded before the members are visited: an object that refers back to itself then
            // finds its pair and stops, where otherwise the recursion would not end.
            pairs_.emplace(x->get(), y.get());
            if ((*x)->schema != y->schema || (*x)->members.size() != y->members.size()) {
                return false;
            }
            // The equal member counts checked above keep the index valid on both sides.
            for (std::size_t i = 0; i < y->members.size(); ++i) {
                if (!(*this)((*x)->members[i], y->members[i])) {
                    return false;
                }
            }
            return true;
        }
        if (auto* x = std::get_if<DictionaryPtr>(&a)) {
            const DictionaryPtr& y = std::get<DictionaryPtr>(b);
            if ((*x)->entries.size() != y->entries.size()) {
                return false;
            }
            // Entries pair up by position, so the same keys in another order count as a
            // difference.
            for (std::size_t i = 0; i < y->entries.size(); ++i) {
                if ((*x)->entries[i].first != y->entries[i].first ||
                    !(*this)((*x)->entries[i].second, y->entries[i].second)) {
                    return false;
                }
            }
            return true;
        }
        // The alternatives not handled above are compared by their own equality.
        return a == b;
    }

private:
    // Maps each visited object of a to its partner in b. The pointers own nothing, so both graphs
    // must outlive the comparison.
    std::unordered_map<const Object*, const Object*> pairs_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const NrbfReader reader(kClasses);
    Value root;
    try {
        // A refusal by NrbfError is a valid outcome. Any other exception type leaves the function
        // and ends the run as a failure.
        root = reader.Read(std::span(data, size));
    } catch (const NrbfError&) {
        return 0;
    }
    const auto* object = std::get_if<ObjectPtr>(&root);
    // The root may be some other kind of value, while the writer is given an object, so there is
    // nothing to write back.
    if (object == nullptr) {
        return 0;
    }
    const std::vector<std::uint8_t> written = NrbfWriter("Fuzz").Write(**object);
    // This second read stands outside the try block on purpose: the writer's own output must be
    // readable, so an NrbfError here also ends the run. A new SameGraph starts with no pairs left
    // from earlier inputs.
    if (!SameGraph()(reader.Read(written), root)) {
        // Aborting is how a mismatch is reported, since the fuzzer records the crash together with
        // its input.
        std::abort();
    }
    return 0;
}
