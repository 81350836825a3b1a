/*
 * Describes this namespace's components to the engine's registry, so that they can be handled by
 * name. Each class is entered with BaseMono as its base, followed by the fields and methods that
 * are to be reachable through the registry. The name strings are separate from the C++
 * identifiers, so renaming a member in code leaves its registered name unchanged until the string
 * is edited too. Private run-time state is left out.
 */
#include "engine/reflect/Registry.h"
#include "framework/FrameworkTypes.h"
#include "framework/common/Billboard.h"
#include "framework/common/CameraVariableSetter.h"
#include "framework/common/DelayDespawn.h"
#include "framework/common/KeepFollow.h"
#include "framework/common/PlayAudioRandom.h"
#include "framework/common/PulseAnimation.h"
#include "framework/common/PulseAnimationVector3.h"
#include "framework/common/RandomImage.h"
#include "framework/common/Rotator.h"
#include "framework/common/ShakeRotateAnimation.h"
#include "framework/common/TrailRendererReset.h"
#include "framework/common/Trigger.h"
#include "framework/variables/Variables.h"

namespace Kelvane::Common {

void RegisterTypes(Engine::Registry& registry) {
    using Core::BaseMono;
    // Rotator's `space` field has this type; a new enumerator needs its own pair here to have a
    // registered name.
    registry.Enum<Space>("Kelvane::Common::Space", {{"Self", Space::Self}, {"World", Space::World}});
    registry.Class<Billboard, BaseMono>("Kelvane::Common::Billboard").Field("mainCamera", &Billboard::mainCamera);
    registry.Class<CameraVariableSetter, BaseMono>("Kelvane::Common::CameraVariableSetter")
        .Field("variable", &CameraVariableSetter::variable)
        .Field("camera", &CameraVariableSetter::camera);
    registry.Class<DelayDespawn, BaseMono>("Kelvane::Common::DelayDespawn").Field("delay", &DelayDespawn::delay);
    registry.Class<KeepFollow, BaseMono>("Kelvane::Common::KeepFollow")
        .Field("target", &KeepFollow::target)
        .Field("offset", &KeepFollow::offset);
    // PlayOneShot is entered as a method, so it can be invoked by name as well as from Initialize.
    // The private `played` flag is not entered.
    registry.Class<PlayAudioRandom, BaseMono>("Kelvane::Common::PlayAudioRandom")
        .Field("audioSource", &PlayAudioRandom::audioSource)
        .Field("audioClips", &PlayAudioRandom::audioClips)
        .Field("playOneTime", &PlayAudioRandom::playOneTime)
        .Field("playOnEnable", &PlayAudioRandom::playOnEnable)
        .Method("PlayOneShot", &PlayAudioRandom::PlayOneShot);
    // `remembered` is not entered, because each enabling reads it afresh from the transform.
    registry.Class<PulseAnimation, BaseMono>("Kelvane::Common::PulseAnimation")
        .Field("scale", &PulseAnimation::scale)
        .Field("duration", &PulseAnimation::duration)
        .Field("ease", &PulseAnimation::ease)
        .Field("loopCount", &PulseAnimation::loopCount)
        .Field("from", &PulseAnimation::from);
    // The field names equal those of PulseAnimation, but `scale` is a Vector3 here and a float
    // there.
    registry.Class<PulseAnimationVector3, BaseMono>("Kelvane::Common::PulseAnimationVector3")
        .Field("scale", &PulseAnimationVector3::scale)
        .Field("duration", &PulseAnimationVector3::duration)
        .Field("ease", &PulseAnimationVector3::ease)
        .Field("loopCount", &PulseAnimationVector3::loopCount)
        .Field("from", &PulseAnimationVector3::from);
    // `rt` and `ra` are public yet not entered: the component looks them up on its own object.
    registry.Class<RandomImage, BaseMono>("Kelvane::Common::RandomImage");
    registry.Class<Rotator, BaseMono>("Kelvane::Common::Rotator")
        .Field("axis", &Rotator::axis)
        .Field("speed", &Rotator::speed)
        .Field("space", &Rotator::space);
    registry.Class<ShakeRotateAnimation, BaseMono>("Kelvane::Common::ShakeRotateAnimation")
        .Field("angle", &ShakeRotateAnimation::angle)
        .Field("duration", &ShakeRotateAnimation::duration)
        .Field("interval", &ShakeRotateAnimation::interval)
        .Field("ease", &ShakeRotateAnimation::ease);
    registry.Class<TrailRendererReset, BaseMono>("Kelvane::Common::TrailRendererReset");
    registry.Class<Trigger, BaseMono>("Kelvane::Common::Trigger");
}

}  // namespace Kelvane::Common
