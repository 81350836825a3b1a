/*
 * Holds images in memory and moves them to and from encoded files. Loading runs from bytes through
 * `DecodeImage`, which touches no texture, to `SetImage`, which swaps in size and pixels and
 * raises the version. Pixels are stored bottom row first while image files start at the top, so
 * decoding and encoding each turn the rows over. Single-pixel and bulk edits do not raise the
 * version; they wait for `Apply`.
 */
#include "engine/render/Texture2D.h"

#include <cstring>
#include <fstream>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/ContentFile.h"

namespace Engine {

Texture2D::Texture2D(int width, int height) : Texture(width, height) {
    // Uses the members, which the base class has clamped to zero or more, not the raw parameters.
    // Every pixel starts as transparent black.
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32(0, 0, 0, 0));
}

void Texture2D::OnAfterLoad() {
    const auto bytes = ReadContentFile(file_, "Texture2D '" + name() + "'");
    // Only a failed decode is reported here; when no bytes came back, the texture just stays as it
    // was.
    if (bytes && !LoadImage(*bytes))
        Log::Error("Texture2D '" + name() + "': \"" + file_ + "\" is not a readable image of at most " +
                   std::to_string(kMaxImageSide) + " pixels a side");
}

Texture2D* Texture2D::whiteTexture() {
    // Created on the first call and never deleted, so its destructor, which calls into Graphics,
    // does not run at exit.
    static Texture2D* white = [] {
        auto* texture = new Texture2D(1, 1);
        texture->SetName("White");
        texture->SetPixel(0, 0, Color::white());
        return texture;
    }();
    return white;
}

Color Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return Color::clear();
    // Rows lie one after another: in a texture 4 wide, pixel (1, 2) is at 2 * 4 + 1 = 9.
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = Color32(color);
}

bool Texture2D::SetPixels32(std::vector<Color32> pixels) {
    // The count must match, because `GetPixel`, the PNG writer and the GL upload all take width x
    // height entries for granted.
    if (pixels.size() != pixels_.size()) {
        Log::Error("Texture2D::SetPixels32: " + std::to_string(pixels.size()) + " pixels given for a " +
                   std::to_string(width_) + "x" + std::to_string(height_) + " texture '" + name() + "'");
        return false;
    }
    pixels_ = std::move(pixels);
    return true;
}

std::optional<Texture2D::DecodedImage> Texture2D::DecodeImage(std::span<const uint8_t> bytes) {
    // The decoder takes the length as an int, so larger inputs cannot be passed on.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX))
        return std::nullopt;
    const int size = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // The header says how much memory the pixels would take; a huge image in a small file is refused here.
    if (!stbi_info_from_memory(bytes.data(), size, &width, &height, &channels) || width <= 0 || height <= 0 ||
        width > kMaxImageSide || height > kMaxImageSide)
        return std::nullopt;
    // The final 4 asks for RGBA whatever the file holds, so each pixel fills exactly one Color32.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, 4);
    if (!data)
        return std::nullopt;
    DecodedImage image{width, height, std::vector<Color32>(static_cast<size_t>(width) * static_cast<size_t>(height))};
    // Image files store the top row first.
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    // In an image 3 rows high, file row 0 goes to row 2, row 1 stays and row 2 goes to row 0.
    for (int y = 0; y < height; ++y) {
        std::memcpy(&image.pixels[static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width)],
                    data + static_cast<size_t>(y) * rowBytes, rowBytes);
    }
    stbi_image_free(data);
    return image;
}

void Texture2D::SetImage(DecodedImage image) {
    width_ = image.width;
    height_ = image.height;
    pixels_ = std::move(image.pixels);
    // Unlike the pixel setters, this raises the version itself, so no `Apply` is needed.
    Touch();
}

bool Texture2D::LoadImage(std::span<const uint8_t> bytes) {
    // Decoding goes to a separate image first, which is why a failure leaves the present pixels
    // alone.
    std::optional<DecodedImage> image = DecodeImage(bytes);
    if (!image)
        return false;
    SetImage(std::move(*image));
    return true;
}

bool Texture2D::LoadImageFile(const std::string& path) {
    std::string reason;
    const std::optional<std::string> bytes = ReadRegularFile(path, reason);
    return bytes && LoadImage(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
}

// Gives an empty result when the size is not positive or does not match the pixel count;
// `WritePNG` takes empty as failure.
std::vector<uint8_t> EncodePNG(int width, int height, const std::vector<Color32>& pixels) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        return {};
    }
    std::vector<uint8_t> out;
    // Appends what it is handed, so the output may arrive in one piece or several.
    auto write = [](void* context, void* data, int size) {
        auto* target = static_cast<std::vector<uint8_t>*>(context);
        const auto* bytes = static_cast<const uint8_t*>(data);
        target->insert(target->end(), bytes, bytes + size);
    };
    // Start at the top row and walk downwards with a negative stride.
    const int stride = width * 4;
    const auto* top =
        reinterpret_cast<const uint8_t*>(&pixels[static_cast<size_t>(height - 1) * static_cast<size_t>(width)]);
    stbi_write_png_to_func(write, &out, width, height, 4, top, -stride);
    return out;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    return EncodePNG(width_, height_, pixels_);
}

bool Texture2D::WritePNG(const std::string& path) const {
    const std::vector<uint8_t> bytes = EncodeToPNG();
    if (bytes.empty())
        return false;
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

}  // namespace Engine
