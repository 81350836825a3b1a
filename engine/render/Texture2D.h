#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/render/Texture.h"

namespace Engine {

// An RGBA image with 8 bits per channel kept in memory. Pixel (0, 0) is the bottom-left corner; rows run upwards.
// Pixel changes reach the GPU on `Apply`. A texture asset loads its image from `file`, a path under the content
// folder.
class Texture2D : public Texture {
public:
    Texture2D() = default;
    Texture2D(int width, int height);

    void OnAfterLoad() override;

    // A 1x1 white texture, the default of every texture property.
    static Texture2D* whiteTexture();

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    const std::vector<Color32>& GetPixels32() const { return pixels_; }
    // Takes exactly width x height pixels, bottom row first; anything else is refused (logged).
    bool SetPixels32(std::vector<Color32> pixels);
    // Marks the pixels changed so the backend uploads them again.
    void Apply() { Touch(); }

    // Images wider or taller than this are refused before they are decoded.
    static constexpr int kMaxImageSide = 8192;
    struct DecodedImage {
        int width = 0;
        int height = 0;
        std::vector<Color32> pixels;  // bottom row first
    };
    // Decodes a PNG (or another format the image decoder reads) on any thread; nothing for a damaged, foreign or
    // oversized image.
    static std::optional<DecodedImage> DecodeImage(std::span<const uint8_t> bytes);
    // Replaces size and pixels (on the main thread).
    void SetImage(DecodedImage image);
    // Decodes and sets an image; a damaged, foreign or oversized image leaves the texture unchanged and answers false.
    bool LoadImage(std::span<const uint8_t> bytes);
    // The same from a regular file.
    bool LoadImageFile(const std::string& path);
    std::vector<uint8_t> EncodeToPNG() const;
    bool WritePNG(const std::string& path) const;

private:
    friend void RegisterRenderTypes(Registry& registry);

    std::string file_;
    std::vector<Color32> pixels_;
};

// Encodes pixels (bottom row first) as a PNG file image.
std::vector<uint8_t> EncodePNG(int width, int height, const std::vector<Color32>& pixels);

}  // namespace Engine
