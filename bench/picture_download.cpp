// Main-thread time of a downloaded placeholder picture: a 4096 x 4096 PNG served over the loopback interface, polled
// once a millisecond until it is ready. Only the time spent inside the polls counts; the transfer and the decoding run
// on the request's own thread.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Texture2D.h"
#include "framework/common/TextureRequest.h"
#include "tests/support/LocalHttpServer.h"

namespace {

void BM_PictureDownloadMainThreadTime(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    std::vector<Engine::Color32> pixels(static_cast<size_t>(side) * static_cast<size_t>(side));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = Engine::Color32(static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8), 40, 255);
    const std::vector<uint8_t> png = Engine::EncodePNG(side, side, pixels);
    Engine::Testing::LocalHttpServer server;
    server.SetReply({200, std::string(png.begin(), png.end())});
    for (auto _ : state) {
        Kelvane::Common::TextureRequest request(server.host() + "/picture");
        std::chrono::duration<double> polling{0};
        for (bool done = false; !done;) {
            const auto start = std::chrono::steady_clock::now();
            done = request.Poll();
            polling += std::chrono::steady_clock::now() - start;
            if (!done)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!request.succeeded()) {
            state.SkipWithError("the download failed");
            break;
        }
        state.SetIterationTime(polling.count());
    }
}
BENCHMARK(BM_PictureDownloadMainThreadTime)->Arg(4096)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
