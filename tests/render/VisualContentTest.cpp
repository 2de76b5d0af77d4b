// What content writes to make things visible and audible: a cable's tube through its joints with its
// material, sparks with their settings, a sound source with its clip.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TubeRenderer.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

// Writes a small content folder to disk, loads it through a test world and checks that the JSON
// settings arrive in the spawned components. SetUp writes two config assets and a cable template,
// the test spawns that template and reads its tube, particle system and sound source, and TearDown
// deletes the folder. The template refers to its material, clip and joints by name, so the test
// also covers the resolving of those names.
class VisualContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        _root = fs::temp_directory_path() / ("plugline-visual-" + std::to_string(::getpid()));
        fs::create_directories(_root / "config");
        fs::create_directories(_root / "templates" / "cables");
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete before a world reads them.
        std::ofstream(_root / "config" / "Cable_Red.json")
            << R"({"type": "MaterialAsset", "shader": "Cable", "colors": {"_Color": "#FF3030"},
                  "textures": {"_MainTex": {"texture": "builtin/cable", "scale": [4, 1]}}})";
        std::ofstream(_root / "config" / "ConnectEffect.json")
            << R"({"type": "AudioClip", "file": "audio/connect.ogg", "volume": 0.5})";
        std::ofstream(_root / "templates" / "cables" / "Cable.json") << R"({
            "name": "Cable",
            "components": [
                {"type": "TubeRenderer", "bones": ["J0", "J1", "J2"], "radius": 0.05, "sides": 12,
                 "materials": ["Cable_Red"]},
                {"type": "ParticleSystem", "main": {"startColor": "#40C0FF", "loop": true}, "emission": {"burstCount": 5},
                 "shape": {"coneAngle": 30}},
                {"type": "AudioSource", "clip": "ConnectEffect", "loop": true, "mute": true}
            ],
            "children": [
                {"name": "J0", "position": [0, 0, 0]}, {"name": "J1", "position": [0.5, 0, 0]}, {"name": "J2", "position": [1, 0, 0]}
            ]})";
    }
    void TearDown() override { fs::remove_all(_root); }
    fs::path _root;
};

TEST_F(VisualContentTest, TemplatesSetTubesParticlesAndSources) {
    // The world is local to the test: it is built after SetUp has written the files and is gone
    // before TearDown removes them.
    testing_support::TestWorld tw(_root.string());
    engine::GameObject* cable = tw.Spawn("cables/Cable");
    ASSERT_NE(cable, nullptr);
    auto* tube = cable->GetComponent<engine::TubeRenderer>();
    ASSERT_NE(tube, nullptr);
    ASSERT_EQ(tube->bones.size(), 3u);
    // The template lists its components before its children, yet the bone names have to lead to
    // the spawned joints.
    EXPECT_EQ(tube->bones[2], cable->GetTransform().Find("J2"));
    // The joints at x = 0, 0.5 and 1 give 0.5 + 0.5.
    EXPECT_FLOAT_EQ(tube->Length(), 1.0f);
    EXPECT_EQ(tube->sides, 12);
    ASSERT_EQ(tube->MaterialCount(), 1);
    EXPECT_EQ(tube->SharedMaterial()->Shader(), "Cable");
    EXPECT_FLOAT_EQ(tube->SharedMaterial()->GetTextureScale("_MainTex").x, 4.0f);

    auto* sparks = cable->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(sparks, nullptr);
    EXPECT_TRUE(sparks->main.loop);
    EXPECT_FLOAT_EQ(sparks->main.startColor.g, 0xC0 / 255.0f);
    EXPECT_EQ(sparks->emission.burstCount, 5);
    EXPECT_FLOAT_EQ(sparks->shape.coneAngle, 30.0f);
    EXPECT_EQ(sparks->SharedMaterial()->Shader(), "Particle")
        << "particles draw with the particle shader by default";

    auto* source = cable->GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip, nullptr);
    // No sound file is written for this test; the clip only has to carry the path and volume from
    // its asset.
    EXPECT_EQ(source->clip->file, "audio/connect.ogg");
    EXPECT_FLOAT_EQ(source->clip->volume, 0.5f);
    EXPECT_TRUE(source->loop);
    EXPECT_TRUE(source->mute);
}

}  // namespace
