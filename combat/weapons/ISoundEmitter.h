#pragma once

namespace Torvask {

// What makes noise enemies can hear: its sound radius, and the noise itself.
class ISoundEmitter {
public:
    virtual ~ISoundEmitter() = default;
    virtual float SoundRadius() const = 0;
    virtual void EmitSound() = 0;
};

}  // namespace Torvask
