// Audio sources on the installed device: the null device of headless runs records what is played; the
// SDL_mixer device plays real clips (through the dummy driver when the machine has no sound card).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdint>
#include <fstream>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "tests/support/TestWorld.h"
#ifdef PLUGLINE_HAVE_MIXER
#include "engine/frontend/audio/MixerAudioDevice.h"
#endif

namespace {

// Checks that playing, muting, stopping and destroying audio sources reaches the installed device,
// by reading the list of plays a null device records. The fixture installs a new device before
// each test and takes it out afterwards; the sources live in a TestWorld, whose frames apply what
// waits for a frame, such as play on awake or a mute flag written directly. The mixer test uses
// neither world nor sources: it drives the device directly with a WAV file it has just written,
// and needs real time to pass.
class NullDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        _device = std::make_shared<engine::NullAudioDevice>();
        engine::AudioDevice::Install(_device);
        _clip.SetId("Theme");
        _clip.file = "audio/theme.ogg";
        // The effect has no file: on the null device the tests look only at the id that is
        // recorded.
        _effect.SetId("Connect");
    }
    // The installed device is global, so it is taken out here to keep it from reaching the next
    // test.
    void TearDown() override { engine::AudioDevice::Install(nullptr); }
    engine::AudioSource* AddSource(engine::GameObject* go) {
        auto* s = go->AddComponent<engine::AudioSource>();
        s->clip = &_clip;
        return s;
    }
    std::shared_ptr<engine::NullAudioDevice> _device;
    engine::AudioClip _clip, _effect;
    // Declared last and so destroyed first: the sources in this world point at the clips above,
    // which must outlive them.
    testing_support::TestWorld _tw;
};

TEST_F(NullDeviceTest, MuteSilencesTheLiveVoiceWithoutStoppingIt) {
    engine::GameObject* go = _tw.World().CreateObject("Music");
    engine::AudioSource* music = AddSource(go);
    music->loop = true;
    music->volume = 0.8f;
    music->Play();
    ASSERT_EQ(_device->Plays().size(), 1u);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FLOAT_EQ(_device->Plays()[0].volume, 0.8f);

    music->mute = true;  // as content or game code writes it: takes effect at the end of the frame
    _tw.Frames(1);
    // The record follows the live voice rather than keeping the volume it started with: the same
    // entry reads 0.8, then 0, then 0.8 again.
    EXPECT_FLOAT_EQ(_device->Plays()[0].volume, 0.0f);
    EXPECT_TRUE(music->IsPlaying());
    // Unlike a write to the field, SetMute acts at once, with no frame in between. The volume
    // field was not touched by muting, so 0.8 comes back.
    music->SetMute(false);
    EXPECT_FLOAT_EQ(_device->Plays()[0].volume, 0.8f);
    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
}

TEST_F(NullDeviceTest, OneShotsOverlapAndFollowMute) {
    engine::GameObject* go = _tw.World().CreateObject("Sfx");
    engine::AudioSource* sfx = AddSource(go);
    sfx->mute = true;
    // Two one-shots on one source make two entries; the second does not replace the first.
    sfx->PlayOneShot(&_effect);
    sfx->PlayOneShot(&_effect, 0.5f);
    ASSERT_EQ(_device->Plays().size(), 2u);
    EXPECT_EQ(_device->Plays()[0].clip, "Connect");
    EXPECT_FLOAT_EQ(_device->Plays()[0].volume, 0.0f) << "a muted source plays silently";
    EXPECT_FALSE(_device->Plays()[1].loop);
    // A null clip is ignored and adds no record.
    sfx->PlayOneShot(nullptr);
    EXPECT_EQ(_device->Plays().size(), 2u);
}

// The window opens its audio device while the first frames run; what was playing by then moves over.
TEST_F(NullDeviceTest, ANewDeviceTakesOverTheLoopingVoicesAndDropsTheRest) {
    engine::AudioSource* music = AddSource(_tw.World().CreateObject("Music"));
    music->loop = true;
    music->volume = 0.6f;
    music->Play();
    engine::AudioSource* once = AddSource(_tw.World().CreateObject("Jingle"));
    once->Play();  // not looping: over on the old device already
    engine::AudioSource* sfx = AddSource(_tw.World().CreateObject("Sfx"));
    sfx->PlayOneShot(&_effect);
    engine::AudioSource* quiet = AddSource(_tw.World().CreateObject("Quiet"));
    quiet->loop = true;  // never played

    auto next = std::make_shared<engine::NullAudioDevice>();
    engine::AudioDevice::Install(next);
    // Comes after Install, because the voices to be moved have to start on the new device.
    _tw.World().EnsureSystem<engine::AudioSystem>().DeviceChanged();

    // Only the music both loops and was started. The jingle does not loop, the effect was a
    // one-shot and the quiet source loops but was never played, so one entry out of four sources
    // is right.
    ASSERT_EQ(next->Plays().size(), 1u);
    EXPECT_EQ(next->Plays()[0].clip, "Theme");
    EXPECT_TRUE(next->Plays()[0].loop);
    EXPECT_FLOAT_EQ(next->Plays()[0].volume, 0.6f);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_FALSE(quiet->IsPlaying());
    music->Stop();
    EXPECT_FALSE(music->IsPlaying()) << "the voice it stops is the new device's";
    _tw.Frames(1);  // volumes synced against the new device without touching the old voices
    EXPECT_EQ(next->Plays().size(), 1u);
}

TEST_F(NullDeviceTest, PlayOnAwakeStartsAtTheFirstFrameAndDestructionStops) {
    engine::GameObject* go = _tw.World().CreateObject("Theme");
    engine::AudioSource* theme = AddSource(go);
    // Set after the component was added and still in time, since the start waits for the first
    // frame.
    theme->playOnAwake = true;
    theme->loop = true;
    EXPECT_TRUE(_device->Plays().empty());
    _tw.Frames(1);
    ASSERT_EQ(_device->Plays().size(), 1u);
    EXPECT_TRUE(_device->Plays()[0].loop);
    _tw.World().Destroy(go);
    _tw.Frames(1);
    // A stopped voice keeps its entry in the list and is only marked, so index 0 is still valid
    // after the object is gone.
    EXPECT_TRUE(_device->Plays()[0].stopped);
}

#ifdef PLUGLINE_HAVE_MIXER
// A short 16-bit mono WAV of a tone.
void WriteWav(const std::filesystem::path& file, float seconds) {
    // For 0.3 s this gives 22050 * 0.3 = 6615 samples, or 13230 bytes of data at two bytes each.
    const std::uint32_t rate = 22050, samples = static_cast<std::uint32_t>(rate * seconds);
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8
    // for the data chunk's header, 36 in all, plus the samples.
    u32(36 + samples * 2);
    out << "WAVEfmt ";
    // Length of the format chunk. Its fields follow in fixed order: PCM, one channel, sample rate,
    // bytes per second, bytes per frame, bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(samples * 2);
    // A square wave: the sign flips every 50 samples, so a period is 100 samples, about 220 Hz. It
    // starts at -8000.
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000.0 * ((i / 50) % 2 ? 1 : -1))));
}

TEST(MixerDeviceTest, PlaysLoopsAndStopsRealClipsOnTheDummyDriver) {
    // The machine's sound card (if any) stays out of the test run.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("plugline-audio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "audio");
    WriteWav(root / "audio" / "tone.wav", 0.3f);
    {
        engine::LogCapture log;
        // The clips name their files relative to this root, as in audio/tone.wav.
        auto device = engine::frontend::MixerAudioDevice::Open(root);
        ASSERT_NE(device, nullptr) << "SDL_mixer cannot open even the dummy driver";
        EXPECT_EQ(device->Driver(), "dummy");
        engine::AudioClip tone, missing;
        tone.SetId("Tone");
        tone.file = "audio/tone.wav";
        missing.SetId("Missing");
        missing.file = "audio/none.wav";

        const auto looped = device->Play(tone, true, 1.0f);
        ASSERT_NE(looped, engine::AudioDevice::kNoVoice);
        const auto once = device->Play(tone, false, 0.5f);
        EXPECT_TRUE(device->IsPlaying(looped));
        EXPECT_TRUE(device->IsPlaying(once));
        // The wait is more than twice the clip's length, so the looped voice must have started
        // over to be still playing.
        SDL_Delay(700);  // the one-shot is 0.3 s long; the loop goes on
        EXPECT_FALSE(device->IsPlaying(once));
        EXPECT_TRUE(device->IsPlaying(looped));
        device->SetVolume(looped, 0.0f);
        EXPECT_TRUE(device->IsPlaying(looped)) << "muted, not stopped";
        device->Stop(looped);
        EXPECT_FALSE(device->IsPlaying(looped));

        // Played twice on purpose: both calls are refused, but the log may hold the complaint only
        // once.
        EXPECT_EQ(device->Play(missing, false, 1.0f), engine::AudioDevice::kNoVoice);
        EXPECT_EQ(device->Play(missing, false, 1.0f), engine::AudioDevice::kNoVoice);
        EXPECT_EQ(log.Count("\"Missing\" cannot be played"), 1);
    }
    // The scope above has ended, so the device is closed before its files are deleted.
    std::filesystem::remove_all(root);
}
#endif

}  // namespace
