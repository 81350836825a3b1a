/*
 * Drives a RandomImage against a local HTTP server and checks what the RawImage beside it ends up
 * showing. A test picks the server's reply, calls Build and then Show, and steps frames until the
 * colour goes from black to white. White marks the end of a failed download as well as a good one,
 * so the texture is what tells the two apart. The server's address travels through a settings.json
 * that the fixture writes to a folder of its own and loads as content.
 */
#include <arpa/inet.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "framework/common/RandomImage.h"
#include "framework/common/TextureRequest.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LocalHttpServer.h"

namespace Kelvane::Common {
namespace {

// Built from an iterator pair, so zero bytes inside the PNG are kept; a reply body is handed over
// as a string.
std::string Png(int width, int height) {
    std::vector<Engine::Color32> pixels(static_cast<size_t>(width * height), Engine::Color32(200, 40, 40, 255));
    const auto bytes = Engine::EncodePNG(width, height, pixels);
    return std::string(bytes.begin(), bytes.end());
}

// The start of a PNG whose header claims a picture too large to accept.
std::string HugePngHeader() {
    // A PNG opens with 8 signature bytes, then the first chunk's 4-byte length and 4-byte type,
    // which puts the width at offset 16 and the height at 20.
    std::string bytes = Png(1, 1);
    // PNG stores its integers big-endian, hence htonl. The claim is 5000 x 5000, or 25 million
    // pixels, in a body of a few dozen bytes.
    const uint32_t side = htonl(5000);
    bytes.replace(16, 4, reinterpret_cast<const char*>(&side), 4);  // IHDR width
    bytes.replace(20, 4, reinterpret_cast<const char*>(&side), 4);  // IHDR height
    return bytes;
}

class RandomImageTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        root = std::filesystem::path(TORVASK_BINARY_DIR) / ("random-image-content-" + std::to_string(getpid()));
        std::filesystem::create_directories(root);
        UseHost(server.host());
    }
    void TearDown() override {
        EngineTest::TearDown();
        std::filesystem::remove_all(root);
    }

    void UseHost(const std::string& host) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before Load reads it.
        std::ofstream(root / "settings.json")
            << (host.empty() ? "{}" : "{ \"placeholderImageHost\": \"" + host + "\" }");
        Engine::Content::Load(root);
    }

    // An inactive picture of 250.5 x 120 on a canvas; Show enables it, then initialises it as a launcher would.
    void Build() {
        Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
        object = Engine::GameObject::Create("Picture", &canvas->transform());
        // Inactive before the components are added, so the picture is not enabled until Show.
        object->SetActive(false);
        object->AddComponent<Engine::RectTransform>()->SetSizeDelta({250.5f, 120});
        raw = object->AddComponent<Engine::RawImage>();
        picture = object->AddComponent<RandomImage>();
    }
    void Show() {
        object->SetActive(true);
        picture->Initialize();
    }

    // Steps frames, giving the server time, until the picture turns white or the wait runs out.
    bool WaitForWhite() {
        // Every round sleeps 2 ms, so the wait lasts at least 2 s of real time before it gives up.
        // A picture that is already white returns at once without stepping a frame.
        for (int i = 0; i < 1000; ++i) {
            if (raw->color() == Engine::Color(1, 1, 1, 1))
                return true;
            StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // The count covers the requests since the fixture was made, not since the last call: a test
    // waiting for a second download passes 2.
    bool WaitForRequests(size_t count) {
        for (int i = 0; i < 1000 && server.paths().size() < count; ++i) {
            StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return server.paths().size() >= count;
    }

    Engine::Testing::LocalHttpServer server;
    std::filesystem::path root;
    Engine::GameObject* object = nullptr;
    Engine::RawImage* raw = nullptr;
    RandomImage* picture = nullptr;
};

TEST_F(RandomImageTest, ADownloadedPictureOfTheElementsSizeFillsTheImage) {
    server.SetReply({200, Png(4, 2)});
    Build();
    Show();
    EXPECT_EQ(raw->color(), Engine::Color(0, 0, 0, 1));
    ASSERT_TRUE(WaitForWhite());
    // One request only, with the element's fractional width kept: 250.5 is not rounded.
    EXPECT_EQ(server.paths(), std::vector<std::string>{"/seed/0/250.5/120"});
    auto* texture = dynamic_cast<Engine::Texture2D*>(raw->texture());
    ASSERT_NE(texture, nullptr);
    // The texture has the size of the served PNG, not the 250.5 x 120 of the element.
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(texture->height(), 2);
}

TEST_F(RandomImageTest, AFailedDownloadShowsWhiteWithoutAPicture) {
    struct Case {
        const char* name;
        Engine::Testing::LocalHttpServer::Reply reply;
    };
    // The replies break at different points: a good picture under a 404, text that is no PNG, a
    // PNG cut after 40 bytes, a 5000 x 5000 header, and a body one byte over the limit.
    const Case cases[] = {
        {"error status", {404, Png(4, 2)}},
        {"not an image", {200, "hello"}},
        {"damaged image", {200, Png(4, 2).substr(0, 40)}},
        {"too many pixels", {200, HugePngHeader()}},
        {"too many bytes", {200, std::string(TextureRequest::kMaxBytes + 1, 'x')}},
    };
    for (const Case& c : cases) {
        server.SetReply(c.reply);
        // A fresh picture per case, since a failure keeps the texture that was there before and
        // would hide the result.
        Build();
        Show();
        ASSERT_TRUE(WaitForWhite()) << c.name;
        EXPECT_EQ(raw->texture(), nullptr) << c.name;
    }

    // Without a host nothing is asked for, and the picture ends as after a failure.
    const size_t asked = server.paths().size();
    UseHost("");
    Build();
    Show();
    StepFrames(1);
    EXPECT_EQ(raw->color(), Engine::Color(1, 1, 1, 1));
    EXPECT_EQ(raw->texture(), nullptr);
    EXPECT_EQ(server.paths().size(), asked);
}

TEST_F(RandomImageTest, AFailureKeepsThePreviousPicture) {
    server.SetReply({200, Png(4, 2)});
    Build();
    Show();
    ASSERT_TRUE(WaitForWhite());
    Engine::Texture* first = raw->texture();
    ASSERT_NE(first, nullptr);

    server.SetReply({500, ""});
    object->SetActive(false);
    // Black again by hand: the first download left it white, and WaitForWhite would return before
    // the second one ended.
    raw->SetColor(Engine::Color(0, 0, 0, 1));
    object->SetActive(true);
    ASSERT_TRUE(WaitForWhite());
    EXPECT_EQ(raw->texture(), first);
}

TEST_F(RandomImageTest, DisablingAbandonsTheDownloadAndTheNextEnablingAsksAgain) {
    server.SetReply({200, "", true});
    Build();
    Show();
    ASSERT_TRUE(WaitForRequests(1));
    object->SetActive(false);
    // Black after 30 frames shows that an abandoned download does not count as a failure, which
    // would have turned the picture white.
    StepFrames(30);
    EXPECT_EQ(raw->color(), Engine::Color(0, 0, 0, 1));
    EXPECT_EQ(raw->texture(), nullptr);

    object->SetActive(true);
    ASSERT_TRUE(WaitForRequests(2));
    EXPECT_EQ(server.aborted(), 1);

    // Disabling the behaviour alone abandons it too.
    picture->SetEnabled(false);
    // Waits up to 1 s for the server to notice the closed connection. No frame is stepped, so
    // disabling has to drop the request by itself.
    for (int i = 0; i < 200 && server.aborted() < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(server.aborted(), 2);

    server.SetReply({200, Png(2, 2)});
    picture->SetEnabled(true);
    ASSERT_TRUE(WaitForWhite());
    EXPECT_NE(raw->texture(), nullptr);
}

}  // namespace
}  // namespace Kelvane::Common
