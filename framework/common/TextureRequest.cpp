#include "framework/common/TextureRequest.h"

#include <curl/curl.h>
#include <stb_image.h>

#include <algorithm>
#include <mutex>

#include "engine/render/Texture2D.h"

namespace Kelvane::Common {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

void InitializeCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsBoundedPng(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < sizeof(kPngSignature) ||
        !std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin()))
        return false;
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels))
        return false;
    return width > 0 && height > 0 && width <= TextureRequest::kMaxDimension && height <= TextureRequest::kMaxDimension;
}

}  // namespace

TextureRequest::TextureRequest(const std::string& url) {
    InitializeCurl();
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    easy_ = easy;
    multi_ = multi;
    if (!easy || !multi) {
        Finish(false);
        return;
    }
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, 30L);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBytes));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &TextureRequest::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_multi_add_handle(multi, easy);
}

TextureRequest::~TextureRequest() {
    auto* easy = static_cast<CURL*>(easy_);
    auto* multi = static_cast<CURLM*>(multi_);
    if (multi && easy)
        curl_multi_remove_handle(multi, easy);
    if (easy)
        curl_easy_cleanup(easy);
    if (multi)
        curl_multi_cleanup(multi);
}

bool TextureRequest::Poll() {
    if (done_)
        return true;
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
        Finish(false);
        return true;
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        long status = 0;
        curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_RESPONSE_CODE, &status);
        Finish(message->data.result == CURLE_OK && status == 200);
    }
    return done_;
}

std::unique_ptr<Engine::Texture2D> TextureRequest::TakeTexture() {
    return std::move(texture_);
}

size_t TextureRequest::Write(char* data, size_t size, size_t count, void* self) {
    auto& request = *static_cast<TextureRequest*>(self);
    const size_t bytes = size * count;
    if (request.body_.size() + bytes > kMaxBytes) {
        request.overflow_ = true;
        return 0;  // ends the transfer with a write error
    }
    request.body_.insert(request.body_.end(), data, data + bytes);
    return bytes;
}

void TextureRequest::Finish(bool transferred) {
    done_ = true;
    if (transferred && !overflow_ && IsBoundedPng(body_)) {
        auto texture = std::make_unique<Engine::Texture2D>();
        if (texture->LoadImage(body_))
            texture_ = std::move(texture);
    }
    body_ = {};
}

}  // namespace Kelvane::Common
