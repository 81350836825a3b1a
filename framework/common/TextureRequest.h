#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace Engine {
class Texture2D;
}

namespace Kelvane::Common {

// One image download over HTTP(S) on a thread of its own, which also decodes the picture; Poll, once a frame on the
// main thread, takes the result. Only a PNG of bounded size and dimensions counts as a success; everything else
// (network failure, error status, oversized or undecodable body) is a failure. Destroying the request aborts a
// download in progress and waits for its thread, which notices at once.
class TextureRequest {
public:
    static constexpr size_t kMaxBytes = 16u << 20;
    static constexpr int kMaxDimension = 4096;

    explicit TextureRequest(const std::string& url);
    ~TextureRequest();
    TextureRequest(const TextureRequest&) = delete;
    TextureRequest& operator=(const TextureRequest&) = delete;

    // True once the transfer has ended, in success or failure.
    bool Poll();
    bool done() const { return done_; }
    bool succeeded() const { return texture_ != nullptr; }
    // The downloaded picture, once; null after a failure.
    std::unique_ptr<Engine::Texture2D> TakeTexture();

private:
    struct Transfer;

    std::unique_ptr<Transfer> transfer_;  // shared with the thread until it is joined
    std::thread thread_;
    bool done_ = false;
    std::unique_ptr<Engine::Texture2D> texture_;
};

}  // namespace Kelvane::Common
