// Every authored stage holds together: a stage list with stages, an empty entry room, doors whose triggers stand in
// the two rooms they join and lead on to higher rooms, rewards that can be granted; and each stage's navigation graph
// loads with the entry room's centre on it. A broken copy shows that each rule names the file and the place.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "combat/characters/Enemy.h"
#include "engine/content/Resources.h"
#include "engine/nav/NavMesh.h"
#include "stages/map/Door.h"
#include "stages/map/DoorPassTrigger.h"
#include "stages/map/MapController.h"
#include "tests/stages/support/StageTest.h"

namespace Torvask::Testing {
namespace {

namespace fs = std::filesystem;

// Reported places are made relative to the parent of this folder, so they begin with "content/"
// wherever the source tree stands.
const fs::path kContent = fs::path(TORVASK_SOURCE_DIR) / "content";

// The last two arguments make a syntax error throw and let comments in the JSON pass. A file that
// cannot be opened throws too, because its empty stream is not valid JSON.
nlohmann::json Parse(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, true, true);
}

// "content/assets/<file>.json#/assets/<n>" of a named asset.
std::string AssetPlace(const std::string& name) {
    // Each call walks the folder and parses files until the name turns up. Were two assets to
    // share a name, the first one met would be reported, and directory order is unspecified.
    for (const auto& entry : fs::recursive_directory_iterator(kContent / "assets")) {
        if (entry.path().extension() != ".json")
            continue;
        const nlohmann::json document = Parse(entry.path());
        const auto& list = document["assets"];
        for (size_t i = 0; i < list.size(); ++i) {
            // An asset without a "$name" reads as the empty string instead of throwing.
            if (list[i].value("$name", "") == name)
                return fs::relative(entry.path(), kContent.parent_path()).string() + "#/assets/" + std::to_string(i);
        }
    }
    // A name found in no file still gives a readable place, so the problem is reported and not
    // lost.
    return "asset " + name;
}

// "content/prefabs/<path>.json#/components/<n>" of a prefab's stage map.
std::string MapPlace(const std::string& prefab) {
    const fs::path file = kContent / "prefabs" / (prefab + ".json");
    const nlohmann::json document = Parse(file);
    const auto& components = document["components"];
    for (size_t i = 0; i < components.size(); ++i) {
        // The index counts components of every type, so it is the position in the prefab's own
        // array.
        if (components[i].value("$type", "") == "Torvask::MapController")
            return fs::relative(file, kContent.parent_path()).string() + "#/components/" + std::to_string(i);
    }
    return "prefab " + prefab;
}

// Room ids are floats. Formatting them this way prints a whole id without decimals, as in "room
// 2".
std::string Id(float id) {
    return Engine::Strings::Format("{0}", id);
}

void CheckReward(const RewardConfig* reward, const std::string& place, std::vector<std::string>& problems) {
    if (!reward)
        problems.push_back(place + ": no reward");
}

// Problems are appended rule by rule: repeated ids, entry room, doors, then rooms without a way
// on. The broken-stage test compares the whole list, so changing this order changes its expected
// result.
void CheckMap(const MapController& map, const std::string& place, std::vector<std::string>& problems) {
    const std::vector<RoomConfig>& rooms = map.roomConfigs;
    // The final room is the one with the highest id, wherever it stands in the list. It alone is
    // excused from having a door to a higher room.
    float finalId = 0;
    std::set<float> ids;
    for (size_t i = 0; i < rooms.size(); ++i) {
        finalId = std::max(finalId, rooms[i].id);
        // The insertion fails for an id already seen, so the later room of a pair is the one
        // reported.
        if (!ids.insert(rooms[i].id).second)
            problems.push_back(place + "/roomConfigs/" + std::to_string(i) + ": a second room " + Id(rooms[i].id));
    }
    const auto entry = std::find_if(rooms.begin(), rooms.end(), [](const RoomConfig& r) { return r.id == 1; });
    if (entry == rooms.end()) {
        problems.push_back(place + "/roomConfigs: no entry room (id 1)");
    } else if (!entry->enemies.empty()) {
        problems.push_back(place + "/roomConfigs/" + std::to_string(entry - rooms.begin()) +
                           "/enemies: the entry room holds enemies");
    }
    // Returns the first room that contains the point, or null. Where rooms overlap the earlier one
    // wins. The pointer refers into the map's own list, which lets the door check below compare
    // rooms by address.
    auto roomAt = [&](const Engine::Vector3& at) -> const RoomConfig* {
        for (const RoomConfig& room : rooms) {
            if (room.Contains(at))
                return &room;
        }
        return nullptr;
    };
    // Holds the ids of rooms that a sound door connects to a higher room.
    std::set<float> leadOn;
    for (size_t d = 0; d < map.doors.size(); ++d) {
        const std::string doorPlace = place + "/doors/" + std::to_string(d);
        const Door* door = map.doors[d].Get();
        // A door that fails this check or one of the next two is skipped, so it adds nothing to
        // leadOn. One broken door can therefore also cause a "no door to a higher room" report.
        if (!door || !door->doorPassTriggerA || !door->doorPassTriggerB) {
            problems.push_back(doorPlace + ": a door without its two pass triggers");
            continue;
        }
        const RoomConfig* a = roomAt(door->doorPassTriggerA->transform().position());
        const RoomConfig* b = roomAt(door->doorPassTriggerB->transform().position());
        if (!a || !b) {
            problems.push_back(doorPlace + ": " + door->gameObject().name() + " has a trigger in no room");
            continue;
        }
        // Ids are compared, not addresses, so two different rooms sharing one id count as the same
        // room here.
        if (a->id == b->id) {
            problems.push_back(doorPlace + ": " + door->gameObject().name() + " leads from room " + Id(a->id) +
                               " into itself");
            continue;
        }
        // Only the lower side gains a way on: a door between rooms 2 and 3 records 2.
        leadOn.insert(std::min(a->id, b->id));
        for (size_t r = 0; r < rooms.size(); ++r) {
            // Checked in both directions: a joined room has to list the door, and any other room
            // must not. For a door joining 1 and 2, room 1 without it "misses" it, while room 3
            // with it "lists" it.
            const bool joins = &rooms[r] == a || &rooms[r] == b;
            const bool lists = std::any_of(rooms[r].doors.begin(), rooms[r].doors.end(),
                                           [&](const Engine::Handle<Door>& listed) { return listed.Get() == door; });
            if (joins != lists) {
                problems.push_back(place + "/roomConfigs/" + std::to_string(r) +
                                   "/doors: " + (joins ? "misses " : "lists ") + door->gameObject().name());
            }
        }
    }
    for (size_t r = 0; r < rooms.size(); ++r) {
        if (rooms[r].id != finalId && !leadOn.contains(rooms[r].id)) {
            problems.push_back(place + "/roomConfigs/" + std::to_string(r) + ": room " + Id(rooms[r].id) +
                               " has no door to a higher room");
        }
    }
}

std::vector<std::string> CheckStages(const Levels& levels) {
    std::vector<std::string> problems;
    const std::string place = AssetPlace(levels.name());
    if (levels.levels.empty())
        problems.push_back(place + "/levels: no stage");
    for (size_t i = 0; i < levels.levels.size(); ++i) {
        const Level* level = levels.levels[i];
        // An empty entry is reported by its index and skipped, since everything below reads
        // through the level.
        if (!level) {
            problems.push_back(place + "/levels/" + std::to_string(i) + ": an empty entry");
            continue;
        }
        const std::string levelPlace = AssetPlace(level->name());
        if (!level->map) {
            problems.push_back(levelPlace + "/map: no map");
        } else {
            // The place is looked up by the map object's name, which has to match the prefab's
            // file name under "levels/" for the report to point at the file.
            CheckMap(*level->map, MapPlace("levels/" + level->map->gameObject().name()), problems);
        }
        // Rewards are checked even when the map is absent, so one run shows every problem of the
        // stage.
        CheckReward(level->winReward, levelPlace + "/winReward", problems);
        CheckReward(level->loseReward, levelPlace + "/loseReward", problems);
    }
    return problems;
}

class StageContentTest : public StageTest {};

TEST_F(StageContentTest, EveryStageHoldsTogether) {
    auto* levels = Asset<Levels>("levels");
    ASSERT_EQ(levels->levels.size(), 3u);
    // Comparing with an empty list, not just testing for emptiness, makes a failure print each
    // problem.
    EXPECT_EQ(CheckStages(*levels), std::vector<std::string>{});
}

TEST_F(StageContentTest, EachBrokenRuleIsReportedWithItsFileAndPlace) {
    auto* levels = Asset<Levels>("levels");
    MapController* map = Asset<Level>("Stage_1")->map;
    // A null handle is enough, because the entry rule only asks whether the list is empty.
    map->roomConfigs[0].enemies.push_back(Engine::Handle<Enemy>());
    Door* second = map->doors[1].Get();
    // At z 50 the trigger lies in no room, so the door is skipped before its listing is compared.
    // That is why the list shortened on the next line yields no "misses" report, and why room 2 is
    // left without a way on.
    second->doorPassTriggerB->transform().SetPosition({0, 1, 50});
    map->roomConfigs[1].doors.pop_back();
    // Three stages are already listed, so the null entry is reported at index 3.
    levels->levels.push_back(nullptr);

    EXPECT_EQ(CheckStages(*levels),
              (std::vector<std::string>{
                  "content/prefabs/levels/Stage_1.json#/components/0/roomConfigs/0/enemies: the entry room holds "
                  "enemies",
                  "content/prefabs/levels/Stage_1.json#/components/0/doors/1: Door_2_3 has a trigger in no room",
                  "content/prefabs/levels/Stage_1.json#/components/0/roomConfigs/1: room 2 has no door to a higher "
                  "room",
                  "content/assets/stages/Levels.json#/assets/0/levels/3: an empty entry",
              }));
}

TEST_F(StageContentTest, EveryStagesGraphLoadsWithTheEntryOnTheMesh) {
    for (Level* level : Asset<Levels>("levels")->levels) {
        SCOPED_TRACE(level->id);
        const auto bytes = Engine::Resources::LoadBytes("AStarPath/AStarPath_" + level->id);
        // Both assertions end the test at the first stage that fails. This one also guards the
        // dereference of the optional below.
        ASSERT_TRUE(bytes.has_value());
        Engine::NavMesh mesh;
        ASSERT_TRUE(mesh.LoadFromBytes(*bytes));
        // The centre of each room is tested, not only that of the entry room.
        for (const RoomConfig& room : level->map->roomConfigs)
            EXPECT_TRUE(mesh.IsOnMesh(room.center)) << "room " << room.id;
    }
}

}  // namespace
}  // namespace Torvask::Testing
