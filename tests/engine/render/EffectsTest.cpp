/*
 * Checks particles, line and trail ribbons, camera projection and render tweens by stepping game
 * time and comparing component state or built vertices with values worked out by hand. StepFrames
 * moves time by 1/60 s a frame, so a frame count stands for a known time, such as 15 frames for
 * 0.25 s. The particle tests start from MakeParticles, whose system emits nothing until a test
 * adds a rate, a burst or a direct Emit. Drawing tests also need a camera, and read the result
 * through Frame() after a step.
 */
#include <vector>

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/render/RenderFixture.h"

namespace Engine::Testing {
namespace {

using EffectsTest = RenderTest;

// The object is inactive while the component is added and set up, because activation starts the
// system and would otherwise start it with other settings. Pass false to change more before the
// start: a burst at time 0 has to be in place by then, since it comes with activation itself. With
// these values a system lives at most 1 + 0.5 = 1.5 s.
ParticleSystem* MakeParticles(bool active = true) {
    GameObject* object = GameObject::Create("Particles");
    object->SetActive(false);
    auto* particles = object->AddComponent<ParticleSystem>();
    particles->duration = 1.0f;
    particles->looping = false;
    particles->startLifetime = 0.5f;
    particles->rateOverTime = 0.0f;
    object->SetActive(active);
    return particles;
}

TEST_F(EffectsTest, ParticlesEmitOverTheDurationAndBursts) {
    ParticleSystem* particles = MakeParticles(false);
    particles->rateOverTime = 30.0f;
    particles->bursts = {{0.0f, 5}, {0.5f, 3}};
    particles->gameObject().SetActive(true);
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_EQ(particles->particleCount(), 5);  // the burst at 0 comes with Play
    StepFrames(15);                            // 0.25 s: 30/s for a quarter second
    // 30 a second for 0.25 s gives 7.5, so 7 or 8 particles join the burst, and the tolerance of 1
    // takes either. Nothing has died yet, as the lifetime is 0.5 s.
    EXPECT_NEAR(particles->particleCount(), 5 + 7, 1);
    StepFrames(21);  // past 0.5 s: the first burst has died, the second came
    // 36 frames are 0.6 s, still inside the 1 s duration, so the system goes on emitting.
    EXPECT_FALSE(particles->isStopped());
    EXPECT_TRUE(particles->isEmitting());
    // 96 frames make 1.6 s, just past the 1.5 s at which the last possible particle dies.
    StepFrames(60);  // past the duration and the last lifetime
    EXPECT_FALSE(particles->isEmitting());
    EXPECT_TRUE(particles->isStopped());
    EXPECT_EQ(particles->particleCount(), 0);
}

TEST_F(EffectsTest, StopActionRunsOnceWhenTheLastParticleIsGone) {
    struct Case {
        ParticleStopAction action;
        bool active;
        bool alive;
        int calls;
    };
    // The Destroy row's active value is not compared, because the handle is empty by then and the
    // check on it is skipped.
    const std::vector<Case> cases = {
        {ParticleStopAction::None, true, true, 0},
        {ParticleStopAction::Disable, false, true, 0},
        {ParticleStopAction::Destroy, true, false, 0},
        {ParticleStopAction::Callback, true, true, 1},
    };
    for (const Case& c : cases) {
        ParticleSystem* particles = MakeParticles(false);
        particles->stopAction = c.action;
        particles->bursts = {{0.0f, 2}};
        int calls = 0;
        particles->AddStoppedListener([&] { ++calls; });
        // Adding 100 makes a call to the removed listener unmistakable: the Callback case would
        // count 101 and not 1.
        const int removed = particles->AddStoppedListener([&] { calls += 100; });
        particles->RemoveStoppedListener(removed);
        particles->gameObject().SetActive(true);
        // A handle can be asked whether the object still exists, while the raw particles pointer
        // must not be used once the Destroy case has run.
        Handle<GameObject> object(&particles->gameObject());
        StepFrames(50);  // 1 s duration, 0.5 s lifetime
        // The first 50 frames end at 0.83 s, inside the duration. The second 50 reach 1.67 s and
        // leave time after the stop, so an action that ran again would show in the count.
        StepFrames(50);
        EXPECT_EQ(static_cast<bool>(object), c.alive) << static_cast<int>(c.action);
        if (object) {
            EXPECT_EQ(object->activeSelf(), c.active) << static_cast<int>(c.action);
        }
        EXPECT_EQ(calls, c.calls) << static_cast<int>(c.action);
    }
}

TEST_F(EffectsTest, StoppingEarlyLetsParticlesFinishUnlessCleared) {
    ParticleSystem* particles = MakeParticles();
    particles->looping = true;
    particles->rateOverTime = 60.0f;
    StepFrames(10);
    const int alive = particles->particleCount();
    // 60 a second for 10 frames is about 10 particles, none old enough to die, so more than 5
    // leaves a wide margin.
    EXPECT_GT(alive, 5);
    particles->Stop();
    StepFrames(1);
    EXPECT_FALSE(particles->isEmitting());
    EXPECT_LE(particles->particleCount(), alive);
    // Ending emission is not the same as being stopped: the system counts as stopped once its
    // living particles are gone too.
    EXPECT_FALSE(particles->isStopped());
    particles->Play();
    particles->Stop(true);
    // Stop(true) empties the system at once, so the count is read before any frame passes.
    EXPECT_EQ(particles->particleCount(), 0);
    StepFrames(1);
    EXPECT_TRUE(particles->isStopped());
    // Particles follow game time: paused, nothing moves or dies.
    particles->Emit(3);
    Time::SetTimeScale(0.0f);
    // 60 frames would be 1 s of game time, twice the lifetime, so the three particles survive only
    // because the time scale is 0.
    StepFrames(60);
    EXPECT_EQ(particles->particleCount(), 3);
}

TEST_F(EffectsTest, ParticlesDrawTheSameNumbersAtTheSamePlaceHoweverManyObjectsCameBefore) {
    // Two systems side by side under one parent, each bursting a few particles out of a sphere.
    auto build = [](std::vector<std::vector<Vector3>>& spawned) {
        GameObject* effects = GameObject::Create("Effects");
        for (int i = 0; i < 2; ++i) {
            ParticleSystem* particles = MakeParticles(false);
            // Both systems have the same name and settings, which leaves their place under the
            // parent to tell them apart. The parent is set before Emit, so the particles are drawn
            // from the final place.
            particles->transform().SetParent(&effects->transform());
            particles->shape = ParticleShape::Sphere;
            particles->Emit(4);
            std::vector<Vector3>& at = spawned.emplace_back();
            for (const ParticleSystem::Particle& particle : particles->particles())
                at.push_back(particle.position);
        }
        return effects;
    };
    std::vector<std::vector<Vector3>> before;
    Destroy(build(before));
    EXPECT_NE(before[0], before[1]) << "each place has numbers of its own";
    // The step lets the destroyed tree leave the scene, so that the second build takes the same
    // place as the first.
    StepFrames(1);
    // Loading content makes objects that never enter the scene: ids move on, places do not.
    for (int i = 0; i < 50; ++i)
        Destroy(GameObject::Create("Unrelated"));
    StepFrames(1);
    std::vector<std::vector<Vector3>> after;
    build(after);
    // The positions are compared exactly, without tolerance: the same place has to repeat the same
    // numbers.
    EXPECT_EQ(after, before);
}

TEST_F(EffectsTest, ParticlesAreCameraFacingQuads) {
    Camera* camera = MakeCamera();
    camera->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    camera->transform().SetPosition({-10, 0, 0});
    ParticleSystem* particles = MakeParticles();
    // No speed and a point shape keep the particle at the origin during the step, so its corners
    // can be compared exactly.
    particles->startSpeed = 0.0f;
    particles->startSize = 2.0f;
    particles->shape = ParticleShape::Point;
    particles->Emit(1);
    StepFrames(1);
    const FrameData& frame = Frame();
    ASSERT_EQ(frame.vertices.size(), 4u);
    // The camera looks along +X: its right is -Z.
    EXPECT_EQ(frame.vertices[0].position, Vector3(0, -1, 1));
    // Size 2 puts the corners 1 unit from the centre along the camera's right and up. Vertex 0 is
    // minus both, (0, -1, 1), and vertex 3 is plus both.
    EXPECT_EQ(frame.vertices[3].position, Vector3(0, 1, -1));
    EXPECT_TRUE(particles->isVisible());
}

TEST_F(EffectsTest, LineIsARibbonAcrossTheView) {
    MakeCamera();
    GameObject* object = GameObject::Create("Line");
    object->transform().SetPosition({1, 0, 0});
    auto* line = object->AddComponent<LineRenderer>();
    // The count fixes which indices exist, so it is set before the positions; index 7 lies beyond
    // the 3 points and changes nothing.
    line->SetPositionCount(3);
    line->SetPosition(0, {0, 0, 0});
    line->SetPosition(1, {2, 0, 0});
    line->SetPosition(2, {4, 0, 0});
    line->SetPosition(7, {9, 9, 9});  // ignored
    line->startWidth = 1.0f;
    line->endWidth = 0.0f;
    line->startColor = Color::white();
    line->endColor = Color::black();
    line->useWorldSpace = false;
    StepFrames(1);
    const FrameData& frame = Frame();
    // Three points give two vertices apiece, and the two segments between them take six indices
    // apiece.
    ASSERT_EQ(frame.vertices.size(), 6u);
    EXPECT_EQ(frame.indices.size(), 12u);
    // Seen along +Z a line along X spreads along Y, half the width each side, in the object's space.
    EXPECT_NEAR(frame.vertices[0].position.y - frame.vertices[1].position.y, -1.0f, 1e-5f);
    EXPECT_EQ(frame.vertices[0].position.x, 1.0f);
    // The middle point is halfway along, so the width has fallen from 1 to 0.5 and white has faded
    // to 128.
    EXPECT_NEAR(frame.vertices[2].position.y - frame.vertices[3].position.y, -0.5f, 1e-5f);
    EXPECT_EQ(frame.vertices[4].position, frame.vertices[5].position);
    EXPECT_EQ(frame.vertices[2].color, Color32(128, 128, 128, 255));
    // The last point is at 4 + 1 = 5 in the world, and the bounds add half the larger width, 0.5,
    // although the line ends in a point.
    EXPECT_EQ(line->bounds().max().x, 5.5f);
}

TEST_F(EffectsTest, TrailLaysPointsAndForgetsThemAfterItsTime) {
    MakeCamera();
    GameObject* object = GameObject::Create("Trail");
    auto* trail = object->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.5f;
    for (int i = 0; i < 10; ++i) {
        object->transform().SetPosition({0.25f * static_cast<float>(i), 0, 0});
        StepFrames(1);
    }
    // The object moves 0.25 a frame, so points fall at x = 0, 0.5, 1, 1.5 and 2. Ten frames are
    // 0.17 s, too short for any to age out.
    EXPECT_EQ(trail->positionCount(), 5);  // one point per half unit moved
    EXPECT_FALSE(Frame().vertices.empty());
    StepFrames(40);  // standing still: the laid points age away, but the one at the object stays fresh
    EXPECT_LE(trail->positionCount(), 1);
    // The jump lays something fresh, so that Clear has points to remove.
    object->transform().SetPosition({5, 0, 0});
    StepFrames(1);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
    trail->emitting = false;
    StepFrames(1);
    EXPECT_EQ(trail->positionCount(), 0);
    EXPECT_TRUE(Frame().vertices.empty());
}

TEST_F(EffectsTest, CameraScreenPointsRoundTrip) {
    Screen::SetSize(200, 100);
    Camera* camera = MakeCamera({0, 0, -10});
    struct Case {
        bool orthographic;
        Vector3 world;
        Vector3 screen;
    };
    // Ten units of view height over 100 pixels make 10 pixels a unit, so (10, 5) lands at 100 +
    // 100 and 50 + 50. Screen z is the distance from the camera: world z 5 seen from -10 is 15.
    const std::vector<Case> cases = {
        {true, {0, 0, 0}, {100, 50, 10}},
        {true, {10, 5, 5}, {200, 100, 15}},
        {false, {0, 0, 0}, {100, 50, 10}},
    };
    for (const Case& c : cases) {
        camera->SetOrthographic(c.orthographic);
        const Vector3 screen = camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(screen.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(screen.y, c.screen.y, 1e-3f);
        EXPECT_NEAR(screen.z, c.screen.z, 1e-3f);
        EXPECT_LT((camera->ScreenToWorldPoint(screen) - c.world).magnitude(), 1e-3f);
    }
    camera->SetOrthographic(false);
    const Vector3 corner = camera->ScreenToWorldPoint({200, 100, 10});
    // 60 degrees of vertical view: half height tan(30) * 10, half width twice that.
    EXPECT_NEAR(corner.y, 5.7735f, 1e-3f);
    EXPECT_NEAR(corner.x, 11.547f, 1e-3f);
}

TEST_F(EffectsTest, TweensOfOrthographicSizeAndMaterialFloats) {
    Camera* camera = MakeCamera();
    Material material(BuiltinShader::Character);
    RenderTweens::OrthoSize(*camera, 9.0f, 0.5f);
    RenderTweens::Float(material, "_FillPhase", 1.0f, 0.5f);
    // 15 frames are half of the 0.5 s tween, so both values must lie between their ends, whatever
    // the easing.
    StepFrames(15);
    EXPECT_GT(camera->orthographicSize(), 5.0f);
    EXPECT_LT(camera->orthographicSize(), 9.0f);
    EXPECT_GT(material.GetFloat("_FillPhase"), 0.0f);
    // Kill works by target and returns how many tweens it ended. The material's tween has another
    // target, so it runs on and reaches 1 while the camera's size stays where it was.
    EXPECT_EQ(Tweens::Kill(camera), 1);
    const float stopped = camera->orthographicSize();
    StepFrames(30);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), stopped);
    EXPECT_FLOAT_EQ(material.GetFloat("_FillPhase"), 1.0f);
}

}  // namespace
}  // namespace Engine::Testing
