/*
 * Turns a JSON bake file into a BakePlan, or into one error text. Small readers each take a value
 * and its JSON path and return the checked value or throw BadValue. ReadClip, ReadTurn and
 * ReadEntry build on them and extend the path as they descend, so a message points at the exact
 * spot. ReadBakeFile starts the descent and turns these exceptions into its error result. Optional
 * keys that are absent leave the defaults of the plan structs in place.
 */
#include "tools/animbake/BakeFile.h"

#include <cmath>
#include <fstream>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// A problem at a JSON path.
struct BadValue : std::runtime_error {
    // The message reads like "/animDatas/0/scale: must be a number".
    BadValue(const std::string& path, const std::string& reason) : std::runtime_error(path + ": " + reason) {}
};

// Refuses anything but an object first, so callers can look up keys afterwards. Unknown keys are
// errors because a misspelt optional key, such as "lop" for "loop", would otherwise silently leave
// the default.
void OnlyKeys(const Json& object, const std::string& path, std::initializer_list<const char*> keys) {
    if (!object.is_object())
        throw BadValue(path, "must be an object");
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (const char* allowed : keys)
            known = known || key == allowed;
        if (!known)
            throw BadValue(path, "unknown key \"" + key + "\"");
    }
}

std::string Text(const Json& value, const std::string& path) {
    if (!value.is_string())
        throw BadValue(path, "must be a text");
    return value.get<std::string>();
}

float Number(const Json& value, const std::string& path) {
    // Whole numbers are accepted as well: a scale of 2 is read as 2.0.
    if (!value.is_number() || !std::isfinite(value.get<double>()))
        throw BadValue(path, "must be a number");
    return value.get<float>();
}

int Count(const Json& value, const std::string& path, int least) {
    // The range is checked in 64 bits before narrowing to int; narrowed first, 4294967297 could
    // pass as 1. A number written with a fraction, even 60.0, is not an integer to the JSON
    // library and is refused.
    if (!value.is_number_integer() || value.get<int64_t>() < least || value.get<int64_t>() > 100000)
        throw BadValue(path, "must be a whole number from " + std::to_string(least));
    return value.get<int>();
}

bool Flag(const Json& value, const std::string& path) {
    // Only the JSON literals pass; 0, 1 and "true" in quotes are refused.
    if (!value.is_boolean())
        throw BadValue(path, "must be true or false");
    return value.get<bool>();
}

Engine::Vector3 Vector(const Json& value, const std::string& path) {
    if (!value.is_array() || value.size() != 3)
        throw BadValue(path, "must be [x, y, z]");
    // Each component adds its index to the path, so a bad y is reported at ".../1".
    return {Number(value[0], path + "/0"), Number(value[1], path + "/1"), Number(value[2], path + "/2")};
}

// Names become parts of file names.
std::string FileName(const Json& value, const std::string& path, bool mayBeEmpty) {
    const std::string name = Text(value, path);
    // Only appendName may be empty; an entry's dataName may not.
    if (name.empty() && !mayBeEmpty)
        throw BadValue(path, "must not be empty");
    for (const char c : name) {
        // The ranges are spelled out so that the result does not depend on the locale. Dots,
        // slashes and spaces fall outside them.
        const bool allowed =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!allowed)
            throw BadValue(path, "\"" + name + "\" may hold only letters, digits, '_' and '-'");
    }
    return name;
}

// A relative path inside the models folder.
std::string ModelPath(const Json& value, const std::string& path) {
    const std::string text = Text(value, path);
    const std::filesystem::path model(text);
    bool climbs = false;
    // Compares whole path components: "a..b.fbx" passes, while "x/../y.fbx" is refused even though
    // it would end up inside the folder.
    for (const auto& part : model)
        climbs = climbs || part == "..";
    if (text.empty() || model.is_absolute() || climbs)
        throw BadValue(path, "\"" + text + "\" must be a path inside the models folder");
    return text;
}

ClipReference Reference(const Json& value, const std::string& path) {
    // The JSON type decides: 2 is the third clip, while "2" in quotes is a clip of that name.
    // Whether the model has such a clip is not checked here.
    if (value.is_number_integer())
        return Count(value, path, 0);
    if (value.is_string())
        return value.get<std::string>();
    throw BadValue(path, "must be a clip's name or number");
}

ClipPlan ReadClip(const Json& json, const std::string& path) {
    OnlyKeys(json, path, {"clip", "name", "loop", "speed", "isDefault"});
    if (!json.contains("clip"))
        throw BadValue(path, "needs \"clip\"");
    ClipPlan clip;
    clip.clip = Reference(json["clip"], path + "/clip");
    // Looking up a missing key in a const Json is not allowed, so each optional key is tested with
    // contains before it is read.
    if (json.contains("name"))
        clip.name = Text(json["name"], path + "/name");
    if (json.contains("loop"))
        clip.loop = Flag(json["loop"], path + "/loop");
    if (json.contains("speed"))
        clip.speed = Number(json["speed"], path + "/speed");
    if (json.contains("isDefault"))
        clip.isDefault = Flag(json["isDefault"], path + "/isDefault");
    return clip;
}

// The model argument is the target of the enclosing entry; it stands in for "target" and
// "targetTo" separately, so a turn may name just one of them.
TurnPlan ReadTurn(const Json& json, const std::string& path, const std::string& model) {
    OnlyKeys(json, path,
             {"dataName", "target", "targetTo", "clipFrom", "clipTo", "framesPerSecond", "duration", "from", "to"});
    TurnPlan turn;
    if (!json.contains("dataName") || !json.contains("duration"))
        throw BadValue(path, "needs \"dataName\" and \"duration\"");
    turn.dataName = Text(json["dataName"], path + "/dataName");
    if (turn.dataName.empty())
        throw BadValue(path + "/dataName", "must not be empty");
    turn.duration = Number(json["duration"], path + "/duration");
    turn.target = json.contains("target") ? ModelPath(json["target"], path + "/target") : model;
    turn.targetTo = json.contains("targetTo") ? ModelPath(json["targetTo"], path + "/targetTo") : model;
    // Without the key the optional stays empty, which keeps "no clip given" apart from clip number
    // 0.
    if (json.contains("clipFrom"))
        turn.clipFrom = Reference(json["clipFrom"], path + "/clipFrom");
    if (json.contains("clipTo"))
        turn.clipTo = Reference(json["clipTo"], path + "/clipTo");
    // The least value is 1 because 0 in the plan means that the bake's own rate applies; leaving
    // the key out is the way to ask for that.
    if (json.contains("framesPerSecond"))
        turn.framesPerSecond = Count(json["framesPerSecond"], path + "/framesPerSecond", 1);
    if (json.contains("from"))
        turn.from = Vector(json["from"], path + "/from");
    if (json.contains("to"))
        turn.to = Vector(json["to"], path + "/to");
    return turn;
}

EntryPlan ReadEntry(const Json& json, const std::string& path) {
    OnlyKeys(json, path, {"dataName", "target", "scale", "meshScale", "posOffset", "rotOffset", "clips", "turn"});
    if (!json.contains("dataName") || !json.contains("target") || !json.contains("clips"))
        throw BadValue(path, "needs \"dataName\", \"target\" and \"clips\"");
    EntryPlan entry;
    entry.dataName = FileName(json["dataName"], path + "/dataName", false);
    entry.target = ModelPath(json["target"], path + "/target");
    if (json.contains("scale"))
        entry.scale = Number(json["scale"], path + "/scale");
    if (json.contains("meshScale"))
        entry.meshScale = Number(json["meshScale"], path + "/meshScale");
    if (json.contains("posOffset"))
        entry.posOffset = Vector(json["posOffset"], path + "/posOffset");
    if (json.contains("rotOffset"))
        entry.rotOffset = Vector(json["rotOffset"], path + "/rotOffset");
    const Json& clips = json["clips"];
    if (!clips.is_array() || clips.empty())
        throw BadValue(path + "/clips", "must list at least one clip");
    // The index goes into the path, so a bad speed in the third clip is reported at
    // ".../clips/2/speed".
    for (size_t i = 0; i < clips.size(); ++i)
        entry.clips.push_back(ReadClip(clips[i], path + "/clips/" + std::to_string(i)));
    // Has to come after entry.target is read, since the turn falls back to it.
    if (json.contains("turn"))
        entry.turn = ReadTurn(json["turn"], path + "/turn", entry.target);
    return entry;
}

}  // namespace

// A name is returned as it is and a number gets a leading '#', so clip 3 reads "#3".
std::string Describe(const ClipReference& reference) {
    if (const auto* name = std::get_if<std::string>(&reference))
        return *name;
    return "#" + std::to_string(std::get<int>(reference));
}

// On success error is left untouched; on failure it holds the first problem met and nothing of the
// partly read plan is returned.
std::optional<BakePlan> ReadBakeFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream stream(file);
    if (!stream) {
        error = "cannot be read";
        return std::nullopt;
    }
    try {
        const Json json = Json::parse(stream, nullptr, true, true);
        OnlyKeys(json, "", {"appendName", "framesPerSecond", "animDatas"});
        BakePlan bake;
        if (json.contains("appendName"))
            bake.appendName = FileName(json["appendName"], "/appendName", true);
        if (json.contains("framesPerSecond"))
            bake.framesPerSecond = Count(json["framesPerSecond"], "/framesPerSecond", 1);
        // A missing list becomes a null value, so missing, wrongly typed and empty lists all end
        // in the same error.
        const Json& entries = json.contains("animDatas") ? json["animDatas"] : Json();
        if (!entries.is_array() || entries.empty())
            throw BadValue("/animDatas", "must list at least one entry");
        // Data names must be unique among the entries. If entries 0 and 2 share one, the error
        // points at "/animDatas/2/dataName", the later of the two.
        std::set<std::string> names;
        for (size_t i = 0; i < entries.size(); ++i) {
            const std::string path = "/animDatas/" + std::to_string(i);
            bake.animDatas.push_back(ReadEntry(entries[i], path));
            if (!names.insert(bake.animDatas.back().dataName).second)
                throw BadValue(path + "/dataName", "\"" + bake.animDatas.back().dataName + "\" is used twice");
        }
        return bake;
    } catch (const Json::exception& problem) {
        // Errors from the JSON library keep its own wording; those from the readers above begin
        // with the JSON path.
        error = problem.what();
    } catch (const BadValue& problem) {
        error = problem.what();
    }
    // Reached only through one of the handlers above, so error has been set by then.
    return std::nullopt;
}
