#pragma once

#include <optional>
#include <string>

#include "combat/characters/Enemy.h"
#include "combat/characters/Player.h"
#include "combat/drops/DropItem.h"
#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/AdPlaceholder.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/input/InputHandlerDataVariable.h"
#include "framework/ui/LoadingScreen.h"
#include "framework/ui/buttons/RippleButton.h"
#include "screens/home/FightTab.h"
#include "screens/run/GamePopupController.h"
#include "screens/run/GameplayPopup.h"
#include "screens/run/GetNewSkillPopup.h"
#include "screens/run/LosePopup.h"
#include "screens/run/MapPopup.h"
#include "screens/run/NewSkillPopup.h"
#include "screens/run/PauseGamePopup.h"
#include "screens/run/SelectSkillItem.h"
#include "screens/run/SelectSkillPopup.h"
#include "screens/run/WinPopup.h"
#include "stages/map/Door.h"
#include "stages/map/DoorPassTrigger.h"
#include "stages/map/MapController.h"
#include "stages/run/GamePlayController.h"

namespace Torvask::Testing {

// Plays the game as a player would, a frame at a time, from whatever scene is up: it writes the joystick's input
// record (walk up to the nearest enemy of the room, then to the items left lying, then to the door that leads on) and
// taps through the run's popups on the screen (the first card of a skill choice; continue after a win; give up after a
// loss). Aimed at a loss, it walks into the enemies and stays there.
class Autopilot {
public:
    enum class Aim { Win, Lose };

    Autopilot(Aim aim, Kelvane::Variables::InputHandlerDataVariable& stick) : aim_(aim), stick_(stick) {}

    // The band of distance the hero keeps from the nearest enemy while its weapons fire: it closes in from farther
    // and backs off from nearer.
    static constexpr float kNearest = 4.0f;
    static constexpr float kFarthest = 7.0f;

    // This frame's stick and taps; call before each step.
    void Drive() {
        Steer({});
        if (pendingUp_) {
            Engine::Input::Queue({0, Engine::PointerAction::Up, *pendingUp_});
            pendingUp_.reset();
            return;
        }
        if (Loading() || CloseAdvertisement())
            return;
        if (Engine::Scenes::active().name() == "HomeScene") {
            PlayFromHome();
            return;
        }
        Find();
        UI::GamePopupController* popups = popups_.Get();
        Kelvane::UI::Popups::BasePopup* top = popups ? popups->Current() : nullptr;
        if (!top)
            return;
        if (dynamic_cast<UI::GameplayPopup*>(top)) {
            Walk();
            return;
        }
        Answer(*top);
    }

private:
    // The run's objects of the scene up now, found again after each scene change.
    void Find() {
        if (popups_ && run_)
            return;
        for (Engine::GameObject* root : Engine::Scenes::active().rootObjects()) {
            if (auto* popups = root->GetComponentInChildren<UI::GamePopupController>())
                popups_ = popups;
            if (auto* run = root->GetComponent<GamePlayController>())
                run_ = run;
        }
    }

    // At home the fight tab's play button starts the run of the current stage.
    void PlayFromHome() {
        for (Engine::GameObject* root : Engine::Scenes::active().rootObjects()) {
            auto* tab = root->GetComponentInChildren<UI::FightTab>();
            Engine::GameObject* play = tab ? tab->playButton.Get() : nullptr;
            if (play && play->activeInHierarchy()) {
                Tap(*play);
                return;
            }
        }
    }

    // An advertisement over the screen (the home scene shows an interstitial when it is ready) is closed by its
    // cross first, as a player would.
    bool CloseAdvertisement() {
        for (Engine::GameObject* root : Engine::Scenes::persistent().rootObjects()) {
            if (!root->GetComponent<Engine::AdPlaceholder>() || !root->activeInHierarchy())
                continue;
            if (Engine::Transform* close = root->transform().Find("Shade/Close")) {
                Tap(close->gameObject());
                return true;
            }
        }
        return false;
    }

    static bool Loading() {
        for (Engine::GameObject* root : Engine::Scenes::persistent().rootObjects()) {
            if (auto* screen = root->GetComponentInChildren<Kelvane::UI::LoadingScreen>())
                return screen->Loading();
        }
        return false;
    }

    void Steer(Engine::Vector2 direction) {
        if (auto record = stick_.Value())
            record->Direction = direction;
    }

    void Tap(const Engine::GameObject& element) {
        const auto corners = static_cast<const Engine::RectTransform&>(element.transform()).GetWorldCorners();
        const Engine::Vector2 at{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
        Engine::Input::Queue({0, Engine::PointerAction::Down, at});
        pendingUp_ = at;
    }
    static Engine::GameObject* Part(Kelvane::UI::Popups::BasePopup& popup, const char* path) {
        Engine::Transform* found = popup.transform().Find(path);
        return found && found->gameObject().activeInHierarchy() ? &found->gameObject() : nullptr;
    }
    void TapPart(Kelvane::UI::Popups::BasePopup& popup, const char* path) {
        if (Engine::GameObject* part = Part(popup, path))
            Tap(*part);
    }

    // The popup on top takes its taps once it has grown in.
    void Answer(Kelvane::UI::Popups::BasePopup& top) {
        if (!top.canvasGroup || !top.canvasGroup->interactable())
            return;
        if (auto* choice = dynamic_cast<UI::SelectSkillPopup*>(&top)) {
            UI::SelectSkillItem* first = choice->items.front().Get();
            if (first && first->gameObject().activeSelf() && first->button && first->button->enabled())
                Tap(first->gameObject());
        } else if (auto* pickUp = dynamic_cast<NewSkillPopup*>(&top)) {
            if (pickUp->button && pickUp->button->enabled())
                Tap(pickUp->button->gameObject());
        } else if (auto* reveal = dynamic_cast<RewardRevealPopup*>(&top)) {
            Engine::Transform* closed = reveal->closedCardContainer.Get();
            if (closed && closed->gameObject().activeSelf()) {
                if (reveal->openButton && reveal->openButton->isInteractable)
                    Tap(reveal->openButton->gameObject());
            } else if (reveal->revealedCard && reveal->revealedCard->localScale().x >= 1.0f) {
                TapPart(top, "SafeArea/Middle/Close");
            }
        } else if (dynamic_cast<UI::MapPopup*>(&top)) {
            TapPart(top, "SafeArea/Panel/Close");
        } else if (dynamic_cast<UI::PauseGamePopup*>(&top)) {
            TapPart(top, "SafeArea/Panel/Resume");
        } else if (dynamic_cast<UI::WinPopup*>(&top)) {
            TapPart(top, "SafeArea/Middle/Continue");
        } else if (dynamic_cast<UI::LosePopup*>(&top)) {
            TapPart(top, "SafeArea/Middle/NoThanks");
        }
    }

    void Walk() {
        GamePlayController* run = run_.Get();
        MapController* map = run ? run->Map() : nullptr;
        Player* hero = run ? run->SpawnedPlayer() : nullptr;
        if (!map || !hero || !hero->Alive() || !map->currentRoom || map->isTransitioning)
            return;
        const Engine::Vector3 at = hero->transform().position();
        if (const Enemy* enemy = NearestEnemy(*map->currentRoom, at)) {
            const Engine::Vector2 to = Flat(enemy->transform().position() - at);
            const float distance = to.magnitude();
            if (aim_ == Aim::Lose || distance > kFarthest)
                Steer(to.normalized());
            else if (distance < kNearest)
                Steer(Away(*map->currentRoom, at, to));
            else
                Steer(Circle(*map->currentRoom, at, to));
            return;
        }
        if (const DropItem* item = NearestLyingItem(*map->currentRoom, at)) {
            Steer(Flat(item->transform().position() - at).normalized());
            return;
        }
        if (const Engine::Transform* way = WayOn(*map->currentRoom))
            Steer(Flat(way->position() - at).normalized());
    }

    // A drop of the room that waits for the hero to come near (a room's drop keeps its doors shut until taken).
    static const DropItem* NearestLyingItem(const RoomConfig& room, const Engine::Vector3& from) {
        const auto* items = Engine::Content::Find<DropItemCollection>("dropItemCollection");
        const DropItem* nearest = nullptr;
        float best = 0.0f;
        for (int i = 0; items && i < items->Count(); ++i) {
            const DropItem* item = (*items)[i].Get();
            if (!item || item->PickedUp || !room.Contains(item->transform().position()))
                continue;
            const float distance = (item->transform().position() - from).magnitude();
            if (!nearest || distance < best) {
                nearest = item;
                best = distance;
            }
        }
        return nearest;
    }

    static Engine::Vector2 Flat(const Engine::Vector3& v) { return {v.x, v.z}; }

    // Within the band the hero circles the enemy, turning back at the room's walls and now and then, so shots and
    // blows meet it less often.
    Engine::Vector2 Circle(const RoomConfig& room, const Engine::Vector3& at, Engine::Vector2 toEnemy) {
        if (++circled_ % kTurnFrames == 0)
            side_ = -side_;
        const Engine::Vector2 along = Engine::Vector2(-toEnemy.y, toEnemy.x).normalized() * side_;
        const Engine::Vector3 ahead = at + Engine::Vector3(along.x, 0, along.y) * 2.0f;
        if (!room.Contains(ahead)) {
            side_ = -side_;
            return along * -1.0f;
        }
        return along;
    }

    // Backing off from an enemy: straight away from it, turned toward the room's middle near a wall.
    static Engine::Vector2 Away(const RoomConfig& room, const Engine::Vector3& at, Engine::Vector2 toEnemy) {
        Engine::Vector2 away = toEnemy.normalized() * -1.0f;
        const Engine::Vector2 toMiddle = Flat(room.center - at);
        const float margin = 2.0f;
        const bool nearWall = at.x < room.minX + margin || at.x > room.maxX - margin || at.z < room.minZ + margin ||
                              at.z > room.maxZ - margin;
        if (nearWall)
            away = (away + toMiddle.normalized()).normalized();
        return away;
    }

    static const Enemy* NearestEnemy(const RoomConfig& room, const Engine::Vector3& from) {
        const Enemy* nearest = nullptr;
        float best = 0.0f;
        for (const auto& handle : room.enemies) {
            const Enemy* enemy = handle.Get();
            if (!enemy || !enemy->Alive() || !enemy->gameObject().activeInHierarchy())
                continue;
            const float distance = (enemy->transform().position() - from).magnitude();
            if (!nearest || distance < best) {
                nearest = enemy;
                best = distance;
            }
        }
        return nearest;
    }

    // The pass trigger on this side of an open door of the room that leads out of it.
    static const Engine::Transform* WayOn(const RoomConfig& room) {
        for (const auto& handle : room.doors) {
            const Door* door = handle.Get();
            if (!door || !door->Activated() || !door->doorPassTriggerA || !door->doorPassTriggerB ||
                !door->doorPassTriggerA->gameObject().activeInHierarchy())
                continue;
            const Engine::Transform& a = door->doorPassTriggerA->transform();
            const Engine::Transform& b = door->doorPassTriggerB->transform();
            if (room.Contains(a.position()) && !room.Contains(b.position()))
                return &a;
            if (room.Contains(b.position()) && !room.Contains(a.position()))
                return &b;
        }
        return nullptr;
    }

    Aim aim_;
    Kelvane::Variables::InputHandlerDataVariable& stick_;
    Engine::Handle<UI::GamePopupController> popups_;
    Engine::Handle<GamePlayController> run_;
    std::optional<Engine::Vector2> pendingUp_;
    static constexpr int kTurnFrames = 120;
    int circled_ = 0;
    float side_ = 1.0f;
};

}  // namespace Torvask::Testing
