/*
 * Drives animation tracks by hand with chosen time steps and compares the reported events and
 * completions with an exact expected order. The fixture parses a small skeleton, builds the tracks
 * on it and registers two listeners that write into a shared journal; each test sets or queues
 * animations, updates, then takes the journal. Because taking empties it, every expectation covers
 * only what was reported since the previous one. The last test goes further and applies the tracks
 * to a skeleton to read the bones' rotations.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/AnimationTracks.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Log.h"
#include "tests/engine/anim/SkeletonFixture.h"

namespace Test {
namespace {

using Engine::AnimationTracks;
using Engine::SkeletonEvent;
using Engine::TrackEntry;

// Journals what the tracks report: "<animation>:<event>" for events, "<animation>:complete" for completions.
class AnimationTracksTest : public ::testing::Test {
protected:
    void SetUp() override {
        asset = ParseSkeleton(kTestSkeleton);
        ASSERT_TRUE(asset);
        tracks = std::make_unique<AnimationTracks>(*asset);
        // These listeners belong to the whole set of tracks, so the journal hears each entry on
        // each track. Tests that need a narrower view add listeners to a single entry.
        tracks->onEvent.Add([this](TrackEntry& entry, const SkeletonEvent& event) {
            journal.push_back(entry.animation().name + ":" + event.name);
        });
        tracks->onComplete.Add([this](TrackEntry& entry) { journal.push_back(entry.animation().name + ":complete"); });
    }
    // Hands over the journal and leaves it empty, so a test that skips a call will see the older
    // lines in its next one.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    // Declared before the tracks built on it: members are destroyed in reverse order, so the
    // tracks go first.
    std::unique_ptr<Engine::SkeletonAsset> asset;
    std::unique_ptr<AnimationTracks> tracks;
    std::vector<std::string> journal;
};

using Lines = std::vector<std::string>;

TEST_F(AnimationTracksTest, AnAnimationCompletesOnceAtItsDurationAndKeepsCountingTime) {
    TrackEntry* entry = tracks->SetAnimation(0, "jump", false);
    ASSERT_NE(entry, nullptr);
    // "jump" lasts 0.5 seconds: 0.3 falls short, and the next 0.2 lands on the end.
    tracks->Update(0.3f);
    EXPECT_FALSE(entry->IsComplete());
    EXPECT_TRUE(Take().empty());
    tracks->Update(0.2f);
    EXPECT_TRUE(entry->IsComplete());
    EXPECT_EQ(Take(), Lines{"jump:complete"}) << "reaching the duration exactly completes";
    tracks->Update(1.0f);
    EXPECT_TRUE(Take().empty()) << "a finished animation does not complete again";
    // Track time runs on past the end, 0.3 + 0.2 + 1.0 = 1.5, while the animation time below is
    // held at the duration.
    EXPECT_FLOAT_EQ(entry->trackTime, 1.5f);
    EXPECT_FLOAT_EQ(entry->AnimationTime(), 0.5f) << "the pose holds at the end";
    EXPECT_EQ(tracks->GetCurrent(0), entry) << "a finished entry stays until cleared";

    // An empty animation completes on its first update.
    tracks->SetAnimation(0, "empty", false);
    // With a duration of zero even a step of no time reaches the end. The second update shows that
    // the completion is not repeated.
    tracks->Update(0.0f);
    tracks->Update(0.1f);
    EXPECT_EQ(Take(), Lines{"empty:complete"});
}

TEST_F(AnimationTracksTest, EventsFireOncePerPassInTimeOrderAcrossLoopsAndTimeScaleChanges) {
    // "walk" lasts one second, with "left" at 0, "right" at 0.5 and "end" at 1.
    TrackEntry* entry = tracks->SetAnimation(0, "walk", true);
    tracks->Update(0.3f);
    EXPECT_EQ(Take(), Lines{"walk:left"}) << "an event at 0 fires on the first update";
    tracks->Update(0.2f);
    EXPECT_EQ(Take(), Lines{"walk:right"}) << "an event fires when playback reaches its time";
    // Playback stands exactly on "right" at 0.5. Neither a step of no time nor the next real step
    // may report it a second time.
    tracks->Update(0.0f);
    tracks->Update(0.1f);
    EXPECT_TRUE(Take().empty()) << "and only once";

    // The time scale multiplies the step, so 0.25 seconds moves the entry by 0.5. Crossing 1.0
    // gives the end event, the completion and then the event at 0 of the new loop.
    entry->timeScale = 2.0f;
    tracks->Update(0.25f);  // 0.6 -> 1.1
    EXPECT_EQ(Take(), (Lines{"walk:end", "walk:complete", "walk:left"}));
    EXPECT_FLOAT_EQ(entry->trackTime, 1.1f);

    entry->timeScale = 1.0f;
    tracks->Update(2.0f);  // 1.1 -> 3.1: two boundaries in one update are reported as the last one
    EXPECT_EQ(Take(), (Lines{"walk:right", "walk:end", "walk:complete", "walk:left"}));
    EXPECT_NEAR(entry->AnimationTime(), 0.1f, 1e-5f);

    entry->timeScale = 0.0f;
    tracks->Update(5.0f);
    EXPECT_TRUE(Take().empty()) << "a paused entry passes nothing";

    // Without a loop the end event still fires, before the completion, and nothing follows.
    tracks->SetAnimation(0, "walk", false);
    // Steps to 0.75, 1.0 and 2.0: the first passes "left" and "right", the second reaches the end,
    // the third adds nothing.
    tracks->Update(0.75f);
    tracks->Update(0.25f);
    tracks->Update(1.0f);
    EXPECT_EQ(Take(), (Lines{"walk:left", "walk:right", "walk:end", "walk:complete"}));
}

// However many loop boundaries one update passes, it reports one completion, with the events of the loop before it
// and after it: a loop of nearly no time (built in code; files refuse it) must not hold the frame.
TEST_F(AnimationTracksTest, AnUpdatePassingManyLoopsReportsOneCompletion) {
    struct Case {
        float duration;
        float delta;
        Lines reported;  // empty: rounding decides the events, but at most one completion is reported
    };
    // With a duration of 0.3, a step of 0.4 crosses one boundary and a step of 1.0 crosses three,
    // at 0.3, 0.6 and 0.9, yet both report the same lines. The last case would pass about 1e30
    // loops, more than a 64-bit integer can count.
    const Case cases[] = {
        {0.3f, 0.2f, {"loop:tick"}},
        {0.3f, 0.4f, {"loop:tick", "loop:complete", "loop:tick"}},
        {0.3f, 1.0f, {"loop:tick", "loop:complete", "loop:tick"}},
        {1e-15f, 1.0f / 60.0f, {}},
        {1e-30f, 1.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        Engine::SkeletalClip clip;
        clip.name = "loop";
        clip.duration = c.duration;
        clip.events.push_back({"tick", 0.0f});
        // The clip is passed directly here, not looked up by name, because it is not part of the
        // parsed skeleton.
        tracks->SetAnimation(0, clip, true);
        tracks->Update(c.delta);
        const Lines reported = Take();
        if (!c.reported.empty()) {
            EXPECT_EQ(reported, c.reported);
        } else {
            EXPECT_LE(std::count(reported.begin(), reported.end(), "loop:complete"), 1);
            // At most a tick before the boundary, the completion and a tick after it.
            EXPECT_LE(reported.size(), 3u);
        }
        // The clip is local to this pass of the loop, so the track is emptied before the clip is
        // destroyed.
        tracks->ClearTracks();
    }
}

TEST_F(AnimationTracksTest, EntryListenersHearOnlyTheirEntryAndRunBeforeTheTracksListeners) {
    TrackEntry* jump = tracks->SetAnimation(0, "jump", false);
    jump->onComplete.Add([this](TrackEntry& e) { journal.push_back("entry:" + e.animation().name); });
    TrackEntry* walk = tracks->SetAnimation(1, "walk", false);
    walk->onEvent.Add([this](TrackEntry&, const SkeletonEvent& e) { journal.push_back("entry:" + e.name); });
    // One step of 0.5 completes "jump" and brings "walk" exactly to "right". Track 0 reports
    // everything before track 1 starts, and for each report the entry's own listener comes first.
    tracks->Update(0.5f);
    EXPECT_EQ(Take(), (Lines{"entry:jump", "jump:complete", "entry:left", "walk:left", "entry:right", "walk:right"}));
}

TEST_F(AnimationTracksTest, AQueuedAnimationStartsAtTheEndOfTheOneBeforeWithTheTimeLeftOver) {
    tracks->SetAnimation(0, "jump", false);
    TrackEntry* walk = tracks->AddAnimation(0, "walk", true);
    ASSERT_NE(walk, nullptr);
    TrackEntry* delayed = tracks->AddAnimation(0, "hit", false, 0.5f);
    tracks->Update(0.4f);
    EXPECT_EQ(tracks->GetCurrent(0)->animation().name, "jump");
    // Time is now 0.7, so "jump" ended 0.2 ago. "walk" receives that remainder, and its event at 0
    // fires within the same update.
    tracks->Update(0.3f);
    EXPECT_EQ(tracks->GetCurrent(0), walk);
    EXPECT_FLOAT_EQ(walk->trackTime, 0.2f);
    EXPECT_EQ(Take(), (Lines{"jump:complete", "walk:left"}));

    // The next one waits for the first loop's end and then half a second more.
    tracks->Update(1.2f);
    EXPECT_EQ(tracks->GetCurrent(0), walk);
    tracks->Update(0.2f);
    EXPECT_EQ(tracks->GetCurrent(0), delayed);
    EXPECT_NEAR(delayed->trackTime, 0.1f, 1e-5f);

    // On an empty track a queued animation starts at once.
    TrackEntry* first = tracks->AddAnimation(2, "jump", false, 3.0f);
    EXPECT_EQ(tracks->GetCurrent(2), first);
}

TEST_F(AnimationTracksTest, AListenerMayClearOrReplaceItsOwnTrack) {
    // A one-shot that clears its track when it completes, provided it is still the track's entry.
    TrackEntry* hit = tracks->SetAnimation(1, "hit", false);
    hit->onComplete.Add([this](TrackEntry& e) {
        // Comparing the entry's address keeps the listener from clearing a successor that has
        // already taken the track.
        if (tracks->GetCurrent(e.trackIndex()) == &e)
            tracks->ClearTrack(e.trackIndex());
    });
    TrackEntry* walk = tracks->SetAnimation(0, "walk", true);
    walk->onEvent.Add([this](TrackEntry&, const SkeletonEvent& e) {
        if (e.name == "right")
            tracks->SetAnimation(0, "jump", false);
    });
    // The step would carry "walk" on to 0.6, but the 0.1 left after "right" is not passed to
    // "jump".
    tracks->Update(0.6f);
    EXPECT_EQ(tracks->GetCurrent(1), nullptr);
    ASSERT_NE(tracks->GetCurrent(0), nullptr);
    EXPECT_EQ(tracks->GetCurrent(0)->animation().name, "jump");
    EXPECT_FLOAT_EQ(tracks->GetCurrent(0)->trackTime, 0.0f) << "an entry set by a listener starts on the next update";
    EXPECT_EQ(Take(), (Lines{"walk:left", "walk:right", "hit:complete"})) << "nothing after the replacement";
}

TEST_F(AnimationTracksTest, UnknownNamesChangeNothingAndClearingStopsPlayback) {
    TrackEntry* walk = tracks->SetAnimation(0, "walk", true);
    {
        Engine::LogCapture log;
        EXPECT_EQ(tracks->SetAnimation(0, "fly", true), nullptr);
        EXPECT_EQ(tracks->AddAnimation(0, "fly", true), nullptr);
        EXPECT_TRUE(log.Contains("has no animation \"fly\"", Engine::LogLevel::Warning));
    }
    EXPECT_EQ(tracks->GetCurrent(0), walk);
    tracks->ClearTracks();
    // Had "walk" survived the clearing, this step would report its events, so an empty journal
    // shows that it stopped.
    tracks->Update(1.0f);
    EXPECT_EQ(tracks->GetCurrent(0), nullptr);
    EXPECT_TRUE(Take().empty());
}

TEST_F(AnimationTracksTest, HigherTracksOverrideTheBonesTheyKeyAndClearedTracksLeaveTheSetupPose) {
    Engine::Skeleton skeleton(*asset);
    tracks->SetAnimation(0, "walk", true);
    tracks->SetAnimation(1, "hit", false);
    tracks->Update(0.5f);
    tracks->Apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.FindBone("body")->rotation, 45.0f);
    EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->rotation, 135.0f);

    // Half weight mixes the arm halfway from 90 without this track to 135 with it: 90 + 45 * 0.5 =
    // 112.5.
    tracks->GetCurrent(1)->alpha = 0.5f;
    tracks->Apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->rotation, 112.5f);

    tracks->ClearTrack(1);
    // Applying again without an update brings the arm back to 90, so the earlier mix does not
    // linger in the skeleton.
    tracks->Apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->rotation, 90.0f);
    EXPECT_FLOAT_EQ(skeleton.FindBone("body")->rotation, 45.0f);
}

}  // namespace
}  // namespace Test
