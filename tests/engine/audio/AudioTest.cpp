/*
 * Builds small PCM WAV images in memory, and reads a few data files, to check what the decoder
 * accepts, refuses and reports about a clip. The source tests then play such clips through a
 * NullAudioDevice, whose event list shows the volume, loop flag and voice of each play, while
 * stepped frames move time on. The last test sends a clip through the real mixer device and
 * follows its voices by id. The fixture installs its device before a source exists and removes it
 * after the base teardown.
 */
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudioDevice.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/support/EngineTest.h"

namespace Engine::Testing {
namespace {

// A PCM WAV file image.
std::vector<uint8_t> Wav(int channels, int frequency, int bits, const std::vector<int>& samples) {
    // WAV fields are little-endian, so the lowest byte goes out first: 1636 (0x0664) becomes 64 06
    // 00 00.
    auto put32 = [](std::vector<uint8_t>& out, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put16 = [](std::vector<uint8_t>& out, uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    const auto bytesPerSample = static_cast<uint32_t>(bits / 8);
    const auto dataSize = static_cast<uint32_t>(samples.size()) * bytesPerSample;
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk and 8 of the
    // data chunk's header make 36. 800 samples of 16 bits add 1600, giving 1636.
    put32(out, 36 + dataSize);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    put16(out, 1);
    put16(out, static_cast<uint16_t>(channels));
    put32(out, static_cast<uint32_t>(frequency));
    // Bytes per second, then bytes per frame across the channels: 8-bit stereo at 11025 Hz gives
    // 22050 and 2.
    put32(out, static_cast<uint32_t>(frequency * channels) * bytesPerSample);
    put16(out, static_cast<uint16_t>(static_cast<uint32_t>(channels) * bytesPerSample));
    put16(out, static_cast<uint16_t>(bits));
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, dataSize);
    // Samples are interleaved by channel. 8-bit values are given as 0 to 255; any other depth is
    // written as signed 16-bit, so bits must be 8 or 16 to match the header.
    for (int sample : samples) {
        if (bits == 8) {
            out.push_back(static_cast<uint8_t>(sample));
        } else {
            put16(out, static_cast<uint16_t>(static_cast<int16_t>(sample)));
        }
    }
    return out;
}

TEST(AudioClipTest, DecodesWavAndOggToSixteenBitSamples) {
    auto mono = AudioClip::Decode("mono", Wav(1, 8000, 16, std::vector<int>(800, 1000)));
    ASSERT_NE(mono, nullptr);
    EXPECT_EQ(mono->channels(), 1);
    EXPECT_EQ(mono->frequency(), 8000);
    EXPECT_EQ(mono->samples(), 800);
    EXPECT_FLOAT_EQ(mono->length(), 0.1f);
    EXPECT_EQ(mono->data().front(), 1000);

    // 8-bit samples are unsigned around 128.
    auto stereo = AudioClip::Decode("stereo", Wav(2, 11025, 8, {255, 0, 128, 128}));
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo->channels(), 2);
    // Samples are counted per channel: four interleaved values in two channels make 2.
    EXPECT_EQ(stereo->samples(), 2);
    // Widened by 256, 255 gives 127 * 256 = 32512 and 0 gives -32768; the bounds leave room for
    // rounding in the conversion.
    EXPECT_GT(stereo->data()[0], 32000);
    EXPECT_LT(stereo->data()[1], -32000);
    EXPECT_EQ(stereo->data()[2], 0);

    auto tone = AudioClip::Load(std::string(TORVASK_SOURCE_DIR) + "/tests/engine/audio/data/tone.ogg");
    ASSERT_NE(tone, nullptr);
    EXPECT_EQ(tone->name(), "tone");
    EXPECT_EQ(tone->channels(), 1);
    EXPECT_EQ(tone->frequency(), 22050);
    EXPECT_NEAR(tone->length(), 0.25f, 0.01f);
}

TEST(AudioClipTest, DamagedOrForeignFilesGiveNoClip) {
    std::vector<uint8_t> truncated = Wav(1, 8000, 16, std::vector<int>(100, 0));
    // 30 bytes end the image 10 bytes into the 16-byte format chunk, before any data chunk.
    truncated.resize(30);
    std::vector<uint8_t> ogg = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<std::vector<uint8_t>> bad = {{}, truncated, ogg, std::vector<uint8_t>(64, 0x7f)};
    LogCapture log;
    for (const auto& bytes : bad)
        EXPECT_EQ(AudioClip::Decode("bad", bytes), nullptr);
    // Each refused image logs exactly one error. The count is taken before the missing file is
    // loaded, so that load does not affect it.
    EXPECT_EQ(log.Count(LogLevel::Error), bad.size());
    EXPECT_EQ(AudioClip::Load("/nonexistent/sound.wav"), nullptr);
}

// Binary mode keeps the bytes unchanged; a file that cannot be opened gives an empty vector.
std::vector<uint8_t> ReadData(const char* name) {
    std::ifstream file(std::string(TORVASK_SOURCE_DIR) + "/tests/engine/audio/data/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Files that once crashed or misled the decoders: each decodes to what it holds or to nothing, without harm.
TEST(AudioClipTest, HostileFilesDecodeSafely) {
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        int samples;  // -1: refused
    } cases[] = {
        // The comment header claims almost 4 GB of text (its page checksum made to match).
        {"damaged Ogg comment", ReadData("damaged-comment.ogg"), -1},
        {"WAV without samples", Wav(1, 8000, 16, {}), 0},
        {"WAV of 9 channels", Wav(9, 8000, 16, std::vector<int>(9, 0)), -1},
    };
    LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto clip = AudioClip::Decode("hostile", c.bytes);
        // Zero and -1 differ: a WAV with an empty data chunk still gives a clip, of 0 samples,
        // while -1 expects null.
        ASSERT_EQ(clip != nullptr, c.samples >= 0);
        if (clip) {
            EXPECT_EQ(clip->samples(), c.samples);
        }
    }
}

class AudioSourceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto device = std::make_unique<NullAudioDevice>();
        // Audio takes ownership on the next line, so the pointer is kept first. It must not be
        // used once TearDown has replaced the device.
        device_ = device.get();
        Audio::SetDevice(std::move(device));
        hit_ = AudioClip::Decode("hit", Wav(1, 1000, 16, std::vector<int>(100, 0)));       // 0.1 s
        music_ = AudioClip::Decode("music", Wav(1, 1000, 16, std::vector<int>(1000, 0)));  // 1 s
    }
    void TearDown() override {
        // The base teardown runs while the device is still installed; removing the device first
        // would leave that teardown without it.
        EngineTest::TearDown();
        Audio::SetDevice(nullptr);
    }
    AudioSource* MakeSource(bool playOnAwake) {
        GameObject* object = GameObject::Create("Speaker");
        // The object stays inactive until the source is set up, so that activation finds the clip,
        // loop and play-on-awake settings in place. Looping is on by default here; a test that
        // waits for the end turns it off.
        object->SetActive(false);
        auto* source = object->AddComponent<AudioSource>();
        source->SetClip(music_.get());
        source->SetPlayOnAwake(playOnAwake);
        source->SetLoop(true);
        object->SetActive(true);
        return source;
    }

    NullAudioDevice* device_ = nullptr;
    // Sources are handed raw pointers to these clips; as fixture members they outlive TearDown.
    std::unique_ptr<AudioClip> hit_;
    std::unique_ptr<AudioClip> music_;
};

TEST_F(AudioSourceTest, PlaysItsClipAndOneShotsUntilDisabled) {
    AudioSource* source = MakeSource(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(device_->PlayCount("music"), 1);
    source->SetVolume(0.5f);
    source->PlayOneShot(hit_.get(), 0.5f);
    source->PlayOneShot(hit_.get());
    EXPECT_EQ(device_->PlayCount("hit"), 2);
    // A one-shot's volume is its scale times the source's: the last play has 1 * 0.5 = 0.5, the
    // one before it 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(device_->events().back().volume, 0.5f);
    EXPECT_FLOAT_EQ(device_->events()[device_->events().size() - 2].volume, 0.25f);
    EXPECT_FALSE(device_->events().back().loop);

    StepFrames(30);  // half a second: the one-shots are over, the looping clip goes on
    EXPECT_TRUE(source->isPlaying());
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    size_t stops = 0;
    for (const auto& event : device_->events())
        stops += event.action == NullAudioDevice::Action::Stop;
    EXPECT_EQ(stops, 1u);  // only the clip still sounding had to stop

    LogCapture log;
    // Playing on a disabled source only warns; the count stays at the one play from activation.
    source->Play();
    EXPECT_TRUE(log.Contains("disabled", LogLevel::Warning));
    EXPECT_EQ(device_->PlayCount("music"), 1);
}

TEST_F(AudioSourceTest, ClipEndsAfterItsLengthUnlessLooping) {
    AudioSource* source = MakeSource(false);
    EXPECT_FALSE(source->isPlaying());
    source->SetLoop(false);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    StepFrames(30);
    EXPECT_TRUE(source->isPlaying());
    // 30 frames are half of the 1 s clip; 31 more make 61, one frame past its end, so the check
    // does not sit on the exact boundary.
    StepFrames(31);
    EXPECT_FALSE(source->isPlaying());
    source->SetMute(true);
    // A muted source still starts a voice, at volume 0.
    source->Play();
    EXPECT_FLOAT_EQ(device_->events().back().volume, 0.0f);
}

TEST_F(AudioSourceTest, ResetStopsWhatPlays) {
    MakeSource(true);
    // Reset empties the event list, so the voice id is read beforehand.
    const int voice = device_->events().back().voice;
    Runtime::Reset();
    EXPECT_FALSE(device_->IsPlaying(voice));
    EXPECT_TRUE(device_->events().empty());
}

TEST(MixerAudioDeviceTest, PlaysStopsAndReleasesThroughTheMixer) {
    // SDL reads the driver name when audio is opened, so it must be set before Open; the dummy
    // driver needs no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto device = MixerAudioDevice::Open();
    ASSERT_NE(device, nullptr);
    auto clip = AudioClip::Decode("long", Wav(1, 8000, 16, std::vector<int>(80000, 500)));  // 10 s
    ASSERT_NE(clip, nullptr);
    const int first = device->Play(*clip, 1.0f, false);
    const int second = device->Play(*clip, 0.5f, true);
    EXPECT_GT(first, 0);
    EXPECT_NE(first, second);
    EXPECT_TRUE(device->IsPlaying(first));
    EXPECT_TRUE(device->IsPlaying(second));
    // The clip lasts far longer than the test, so the first voice ends because of Stop, not by
    // running out; the second voice of the same clip plays on.
    device->Stop(first);
    EXPECT_FALSE(device->IsPlaying(first));
    EXPECT_TRUE(device->IsPlaying(second));
    // Releasing goes by the clip's instance id and ends the voices still playing it, even a
    // looping one.
    device->ReleaseClip(clip->GetInstanceID());
    EXPECT_FALSE(device->IsPlaying(second));
    // Released clips convert again on their next play.
    EXPECT_GT(device->Play(*clip, 1.0f, false), 0);
}

}  // namespace
}  // namespace Engine::Testing
