/*
 * Downloads a PNG on a thread of its own and turns it into a texture on the thread that polls. The
 * constructor configures the transfer and starts the thread, which fetches and decodes, then
 * raises `finished`. Poll sees that flag and builds the texture, and TakeTexture hands it over.
 * The destructor aborts and joins, so a request can be dropped at any stage.
 */
#include "framework/common/TextureRequest.h"

#include <curl/curl.h>
#include <stb_image.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/render/Texture2D.h"

namespace Kelvane::Common {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Runs before the first handle is created; call_once keeps simultaneous first requests from
// initialising twice.
void InitializeCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Reads just the header, so oversized dimensions are refused before the full decode allocates
// pixels.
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

// The transfer's state. The download's thread owns the handles and the body until it sets `finished`; the main thread
// reads `image` only after that, and may ask for an abort at any time.
struct TextureRequest::Transfer {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    std::vector<uint8_t> body;
    bool overflow = false;
    std::atomic<bool> aborted = false;
    std::atomic<bool> finished = false;
    std::optional<Engine::Texture2D::DecodedImage> image;

    static size_t Write(char* data, size_t size, size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        const size_t bytes = size * count;
        // Counts the bytes that really arrive, so the limit holds even when the server announces
        // no length.
        if (transfer.body.size() + bytes > kMaxBytes) {
            transfer.overflow = true;
            return 0;  // ends the transfer with a write error
        }
        transfer.body.insert(transfer.body.end(), data, data + bytes);
        return bytes;
    }

    // The download's thread: runs the transfer until it ends or is aborted, then decodes what came.
    void Run() {
        int running = 1;
        bool transferred = false;
        while (!aborted && curl_multi_perform(multi, &running) == CURLM_OK) {
            int queued = 0;
            // Messages are drained before `running` is tested, otherwise the result of the last
            // step would be missed.
            while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
                if (message->msg != CURLMSG_DONE)
                    continue;
                long status = 0;
                curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
                transferred = message->data.result == CURLE_OK && status == 200;
            }
            // Waits up to 1000 ms for network activity, or until the destructor's wakeup.
            if (running == 0 || curl_multi_poll(multi, nullptr, 0, 1000, nullptr) != CURLM_OK)
                break;
        }
        if (transferred && !aborted && !overflow && IsBoundedPng(body))
            image = Engine::Texture2D::DecodeImage(body);
        body = {};
        // The release store pairs with the acquire load in Poll, which makes `image` visible to
        // the polling thread.
        finished.store(true, std::memory_order_release);
    }
};

TextureRequest::TextureRequest(const std::string& url) : transfer_(std::make_unique<Transfer>()) {
    InitializeCurl();
    Transfer& transfer = *transfer_;
    transfer.easy = curl_easy_init();
    transfer.multi = curl_multi_init();
    if (!transfer.easy || !transfer.multi) {
        // No thread is started here, so the flag is set by hand and Poll reports an end without a
        // texture.
        transfer.finished = true;
        return;
    }
    CURL* easy = transfer.easy;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // The first address may be http or https, but redirects must be https, with three at most.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, 30L);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBytes));
    // Keeps libcurl from using signals, which do not mix with several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_multi_add_handle(transfer.multi, easy);
    // Started last: from here on the thread uses the handles. The captured reference stays valid
    // because the destructor joins before the Transfer is freed.
    thread_ = std::thread([&transfer] { transfer.Run(); });
}

TextureRequest::~TextureRequest() {
    Transfer& transfer = *transfer_;
    if (thread_.joinable()) {
        transfer.aborted = true;
        curl_multi_wakeup(transfer.multi);  // ends the thread's wait for network activity
        thread_.join();
    }
    // Handles are released only after the join, and the easy handle leaves the multi handle before
    // either is cleaned up.
    if (transfer.multi && transfer.easy)
        curl_multi_remove_handle(transfer.multi, transfer.easy);
    if (transfer.easy)
        curl_easy_cleanup(transfer.easy);
    if (transfer.multi)
        curl_multi_cleanup(transfer.multi);
}

// True once the request has ended, whether or not it succeeded; the texture is built only on the
// first such call.
bool TextureRequest::Poll() {
    if (done_ || !transfer_->finished.load(std::memory_order_acquire))
        return done_;
    done_ = true;
    if (transfer_->image) {
        texture_ = std::make_unique<Engine::Texture2D>();
        texture_->SetImage(std::move(*transfer_->image));
        transfer_->image.reset();
    }
    return true;
}

std::unique_ptr<Engine::Texture2D> TextureRequest::TakeTexture() {
    // Moves ownership out, so a second call returns null.
    return std::move(texture_);
}

}  // namespace Kelvane::Common
