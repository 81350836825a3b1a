#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Texture2D;
}

namespace Kelvane::Common {

// One image download over HTTP(S), advanced without blocking by Poll once a frame. Only a PNG of bounded size and
// dimensions counts as a success; everything else (network failure, error status, oversized or undecodable body)
// is a failure. Destroying the request aborts a download in progress.
class TextureRequest {
public:
    static constexpr size_t kMaxBytes = 16u << 20;
    static constexpr int kMaxDimension = 4096;

    explicit TextureRequest(const std::string& url);
    ~TextureRequest();
    TextureRequest(const TextureRequest&) = delete;
    TextureRequest& operator=(const TextureRequest&) = delete;

    // Moves the transfer on; true once it has ended, in success or failure.
    bool Poll();
    bool done() const { return done_; }
    bool succeeded() const { return texture_ != nullptr; }
    // The downloaded picture, once; null after a failure.
    std::unique_ptr<Engine::Texture2D> TakeTexture();

private:
    static size_t Write(char* data, size_t size, size_t count, void* self);
    void Finish(bool transferred);

    void* multi_ = nullptr;
    void* easy_ = nullptr;
    std::vector<uint8_t> body_;
    bool overflow_ = false;
    bool done_ = false;
    std::unique_ptr<Engine::Texture2D> texture_;
};

}  // namespace Kelvane::Common
