/*
 * Downloads a picture sized to its UI element and shows it in a raw image. Enabling starts a
 * coroutine that reads the host setting, waits for a TextureRequest and hands the texture to the
 * image. The component keeps ownership of that texture, while the image only points at it.
 */
#include "framework/common/RandomImage.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/render/Texture2D.h"
#include "engine/text/Format.h"
#include "engine/ui/RawImage.h"
#include "framework/common/TextureRequest.h"

namespace Kelvane::Common {

RandomImage::RandomImage() = default;

// `rt` and `ra` start empty too, so the copy finds the parts of its own object.
RandomImage::RandomImage(const RandomImage& other) : BaseMono(other) {}

// Detaches the texture before it is freed, but only if the image still shows this one.
RandomImage::~RandomImage() {
    if (Engine::RawImage* image = ra.Get(); image && texture_ && image->texture() == texture_.get())
        image->SetTexture(nullptr);
}

void RandomImage::Initialize() {
    BaseMono::Initialize();
    FindParts();
    if (ra)
        ra->SetColor(Engine::Color(0, 0, 0, 1));
}

void RandomImage::DoEnable() {
    BaseMono::DoEnable();
    fetch_ = StartCoroutine(Fetch());
}

void RandomImage::DoDisable() {
    BaseMono::DoDisable();
    // Stopping the sequence releases its request, which aborts the download.
    StopCoroutine(fetch_);
    fetch_ = {};
}

std::string RandomImage::BuildUrl(const std::string& host) {
    const Engine::Rect size = rt ? rt->rect() : Engine::Rect();
    return host + Engine::Strings::Format("/seed/{0}/{1}/{2}", Engine::Time::time(), size.width, size.height);
}

std::string RandomImage::Host() {
    std::ifstream file(Engine::Content::root() / "settings.json");
    if (!file)
        return {};
    // Parses without exceptions and accepts comments; malformed text gives a discarded value,
    // which fails the is_object test.
    const nlohmann::json settings = nlohmann::json::parse(file, nullptr, false, true);
    if (!settings.is_object() || !settings.contains(kHostSetting) || !settings[kHostSetting].is_string())
        return {};
    return settings[kHostSetting].get<std::string>();
}

bool RandomImage::FindParts() {
    if (!rt)
        rt = dynamic_cast<Engine::RectTransform*>(&transform());
    if (!ra)
        ra = GetComponent<Engine::RawImage>();
    return rt && ra;
}

Engine::Coroutine RandomImage::Fetch() {
    FindParts();
    const std::string host = Host();
    // Enabling precedes Initialize, so without a wait the final white could be set first and then
    // be painted black.
    if (host.empty()) {
        // Nothing to ask: ends as a failed request would, after the frame of the enabling.
        co_await Engine::NextFrame();
    } else {
        // The coroutine owns the request, which keeps the raw pointer in the wait condition valid.
        auto request = std::make_unique<TextureRequest>(BuildUrl(host));
        // A named wait: the compiler mishandles temporaries that own memory inside a co_await expression.
        auto downloaded = Engine::WaitUntil([pending = request.get()] { return pending->Poll(); });
        co_await downloaded;
        if (request->succeeded() && ra) {
            std::unique_ptr<Engine::Texture2D> picture = request->TakeTexture();
            ra->SetTexture(picture.get());
            // Assigned after SetTexture, because this frees the previous picture, which the image
            // must no longer use by then.
            texture_ = std::move(picture);
        }
        request.reset();
    }
    if (ra)
        ra->SetColor(Engine::Color(1, 1, 1, 1));
}

}  // namespace Kelvane::Common
