// The shipped sounds and switch sprites: every clip the feedback configuration names is a file that
// the mixer can read as written (mono 16-bit WAV at 22050 Hz), and the switch sprites the settings
// window shows exist.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/BuildTree.h"
#include "engine/core/Log.h"
#include "game/feedback/FeedbackConfigs.h"

namespace feedback_test {
namespace {

namespace fs = std::filesystem;

// Loads the real content database and checks the files behind it. The fixture loads the content,
// the first test gathers the clips named by the music and effects configurations, and ReadWav
// walks the chunks of each file with Le decoding the numbers. A read problem travels back as text
// in fault, so the test can report it with the file's path and go on to the next clip.
struct Wav {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<std::int16_t> samples;
    std::string fault;  // empty when the file reads
};

// Builds the number from its last byte to its first, so the bytes 22 56 (hex) with width 2 give
// 0x5622, which is 22050. The cast to unsigned char stops bytes of 0x80 and above from being
// sign-extended. Nothing checks the range here: the caller must know that the bytes exist.
std::uint32_t Le(const std::string& bytes, std::size_t at, int width) {
    std::uint32_t v = 0;
    for (int i = width - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

Wav ReadWav(const fs::path& path) {
    Wav wav;
    std::ifstream in(path, std::ios::binary);
    // The comma expression first stores the fault and then returns the whole struct.
    if (!in) return wav.fault = "cannot open", wav;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The length test has to come first, since compare at offset 8 throws on a string shorter than
    // that.
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return wav.fault = "not a RIFF/WAVE file", wav;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::size_t size = Le(bytes, at + 4, 4);
        // Checked before the body is touched, so the sample loop below stays inside the buffer.
        if (at + 8 + size > bytes.size()) return wav.fault = "chunk " + id + " runs past the end", wav;
        if (id == "fmt ") {
            wav.channels = static_cast<int>(Le(bytes, at + 10, 2));
            wav.rate = static_cast<int>(Le(bytes, at + 12, 4));
            wav.bits = static_cast<int>(Le(bytes, at + 22, 2));
        } else if (id == "data" && wav.bits == 16) {
            // Reached only when a format chunk read earlier gave 16 bits; otherwise the samples
            // stay empty and the fault below is set. An odd last byte is dropped: a size of 5
            // gives two samples.
            for (std::size_t i = 0; i + 1 < size; i += 2)
                wav.samples.push_back(static_cast<std::int16_t>(Le(bytes, at + 8 + i, 2)));
        }
        // Chunks start on even offsets, so an odd size is followed by a padding byte: size 4
        // advances by 12, size 5 by 14.
        at += 8 + size + (size & 1);
    }
    if (wav.samples.empty()) wav.fault = "no 16-bit samples";
    return wav;
}

class ShippedSounds : public ::testing::Test {
protected:
    ShippedSounds() : content(fs::path(engine::build_tree::ContentDir())) {
        // Lives until the end of the constructor, so the log is muted for the whole load.
        engine::Log::Mute mute;
        content.LoadAll();
    }
    engine::ContentDatabase content;
};

TEST_F(ShippedSounds, EveryClipTheFeedbackNamesIsAReadableSmallWav) {
    auto* music = content.Find<game::MusicConfig>("Music");
    auto* sfx = content.Find<game::SFXConfig>("SFX");
    // Both lookups must stop the test on failure, because the list below dereferences the results.
    ASSERT_NE(music, nullptr);
    ASSERT_NE(sfx, nullptr);
    const std::vector<std::pair<const char*, engine::AudioClip*>> used = {
        {"theme", music->theme},
        {"connectEffect", music->connectEffect},
        {"tapPositive", sfx->tapPositive},
        {"tapNegative", sfx->tapNegative},
        {"tapPurchase", sfx->tapPurchase},
        {"stageSuccess", sfx->stageSuccess},
        {"stageFailure", sfx->stageFailure}};
    std::uintmax_t total = 0;
    for (const auto& [field, clip] : used) {
        SCOPED_TRACE(field);
        ASSERT_NE(clip, nullptr);
        const fs::path file = content.Root() / clip->file;
        const Wav wav = ReadWav(file);
        EXPECT_EQ(wav.fault, "") << file;
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.rate, 22050);
        EXPECT_EQ(wav.bits, 16);
        EXPECT_GT(clip->volume, 0.0f);
        // file_size throws for a missing file, and such a file has already been reported through
        // fault. The limit below applies to the sum over all seven entries, 524288 bytes, not to
        // each clip.
        if (fs::exists(file)) total += fs::file_size(file);
    }
    EXPECT_LT(total, 512u * 1024u) << "the sounds are meant to stay small";
}

TEST_F(ShippedSounds, TheSwitchSpritesExist) {
    for (const char* sprite : {"ui/feedback/switch_on", "ui/feedback/switch_off"})
        EXPECT_TRUE(fs::exists(content.Root() / "sprites" / (std::string(sprite) + ".png"))) << sprite;
}

}  // namespace
}  // namespace feedback_test
