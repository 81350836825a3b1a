#pragma once

#include <memory>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class RawImage;
class RectTransform;
class Texture2D;
}  // namespace Engine

namespace Kelvane::Common {

// Fills a raw image with a picture of its own size from the placeholder-image service whose base address is
// "placeholderImageHost" in the content's settings.json. Black until the first request ends, then white, with the
// picture when the download succeeded. Every enabling sends a new request; disabling abandons the one under way.
class RandomImage : public Core::BaseMono {
public:
    Engine::Handle<Engine::RectTransform> rt;
    Engine::Handle<Engine::RawImage> ra;

    static constexpr const char* kHostSetting = "placeholderImageHost";

    RandomImage();
    // A copy shares no picture or request with the original.
    RandomImage(const RandomImage& other);
    ~RandomImage() override;

    void Initialize() override;
    void DoEnable() override;
    void DoDisable() override;

    // The request's address for the element's current size: host + "/seed/{time}/{width}/{height}".
    std::string BuildUrl(const std::string& host);
    // The configured base address; empty when none is set.
    static std::string Host();

private:
    Engine::Coroutine Fetch();
    // The parts, looked up when first needed (enabling comes before initialisation).
    bool FindParts();

    Engine::CoroutineHandle fetch_;
    std::unique_ptr<Engine::Texture2D> texture_;
};

}  // namespace Kelvane::Common
