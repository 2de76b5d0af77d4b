// The music controller: the looped theme from the first frame, the connect sound only for plugs going
// into a cable's socket during a stage, the stored switch and its toggle, and the mute while a
// full-screen advert plays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "game/cables/AttachementPoint.h"
#include "game/config/AttachementPointsConfig.h"
#include "game/core/events/AttachementPointEvents.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/feedback/FeedbackConfigs.h"
#include "game/feedback/MusicController.h"
#include "game/feedback/ui/MusicEnabledToggle.h"
#include "game/platform/LocalAdvertisingService.h"
#include "tests/feedback/FeedbackWorld.h"

namespace feedback_test {
namespace {

using game::AttachementPointType;

// Plays the music controller against the recording audio device. What counts as heard is the
// volume in the device's records, next to the mute flags on the sources.
class MusicTest : public ::testing::Test {
protected:
    MusicTest() {
        config.theme = &theme;
        config.connectEffect = &connect;
        fw.world.Container().Bind(&config);
        fw.world.Container().Bind(&pointsConfig);
        // Socket kinds as the plug events carry them.
        engine::GameObject* sockets = fw.world.World().CreateObject("Sockets");
        // Socket() uses the enum value as an index into points, so this list has to follow the
        // enum's numeric order. A new kind of socket must be added in the matching place.
        for (AttachementPointType type :
             {AttachementPointType::Cable, AttachementPointType::Input, AttachementPointType::Output}) {
            auto* point = fw.world.World()
                              .CreateObject("Point", &sockets->GetTransform())
                              ->AddComponent<game::AttachementPoint>();
            point->type = type;
            points.push_back(point);
        }
        // Subscribed before a controller exists, so the report made at start-up is caught too. The
        // event outlives the fixture, which is why the destructor has to remove the handler.
        game::MusicController::MusicEnabled.Add(this, [this](bool on) { reported.push_back(on); });
    }
    ~MusicTest() override { game::MusicController::MusicEnabled.RemoveObject(this); }

    // Created as the scene does: two sources, then the controller; then its first frame.
    void Start() {
        engine::World& w = fw.world.World();
        w.BeginBatch();
        engine::GameObject* object = w.CreateObject("Music");
        object->AddComponent<engine::AudioSource>();
        object->AddComponent<engine::AudioSource>();
        controller = object->AddComponent<game::MusicController>();
        // MakeToggle opens and closes a batch of its own inside this one, so the outer batch has
        // to survive the inner end.
        toggle = fw.MakeToggle<game::MusicEnabledToggle>("MusicToggle");
        w.EndBatch();
        fw.world.Frames(1);
    }
    game::AttachementPoint* Socket(AttachementPointType type) const { return points[static_cast<int>(type)]; }
    // Counts the connect sounds since the device was made, muted ones included. A test that needs
    // the effect of one step compares the count before and after.
    int ConnectPlays() const { return static_cast<int>(fw.PlaysOf("Connect").size()); }
    // What can be heard of the theme and of the last connect sound.
    float ThemeVolume() const { return fw.PlaysOf("Theme").back().volume; }
    bool BothMuted() const { return controller->BgmSource()->mute && controller->EffectSource()->mute; }

    FeedbackWorld fw;
    Clip theme{"Theme"};
    Clip connect{"Connect"};
    game::MusicConfig config;
    game::AttachementPointsConfig pointsConfig;
    std::vector<game::AttachementPoint*> points;
    game::MusicController* controller = nullptr;
    game::MusicEnabledToggle* toggle = nullptr;
    // The MusicEnabled reports in order of arrival. Tests clear it to leave out the one from
    // start-up.
    std::vector<bool> reported;
};

// The order in which the two sources were added decides their roles: the first carries the theme,
// the second the connect effect.
TEST_F(MusicTest, TheThemeLoopsFromTheFirstFrameOnTheFirstSourceAndTheEffectWaitsOnTheSecond) {
    Start();
    const auto plays = fw.PlaysOf("Theme");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_TRUE(plays[0].loop);
    EXPECT_FALSE(plays[0].stopped);
    EXPECT_GT(plays[0].volume, 0.0f);
    EXPECT_TRUE(controller->BgmSource()->IsPlaying());
    EXPECT_EQ(controller->BgmSource()->clip, &theme);
    EXPECT_EQ(controller->EffectSource()->clip, &connect);
    EXPECT_EQ(ConnectPlays(), 0);
    // Start-up reports the state once, whereas a click on the toggle reports it twice.
    EXPECT_EQ(reported, std::vector<bool>{true});
    EXPECT_EQ(FeedbackWorld::Icon(*toggle), "on");
}

// The rows form one story and must stay in this order. Each inherits the stage state left by the
// row before, so the input and output sockets with an empty step are tried while the first stage
// is still running.
TEST_F(MusicTest, TheConnectSoundPlaysOnlyForCableSocketsWhileAStageRuns) {
    Start();
    struct Case {
        const char* when;
        void (*before)();
        AttachementPointType socket;
        bool sounds;
    };
    const Case cases[] = {
        {"main menu", [] {}, AttachementPointType::Cable, false},
        {"stage running", [] { game::StagesControllerEvents::StageStarted.Raise(0); },
         AttachementPointType::Cable, true},
        {"stage running, input socket", [] {}, AttachementPointType::Input, false},
        {"stage running, output socket", [] {}, AttachementPointType::Output, false},
        {"after a win", [] { game::StagesControllerEvents::StageFinished.Raise(0, true); },
         AttachementPointType::Cable, false},
        {"next stage", [] { game::StagesControllerEvents::StageStarted.Raise(1); },
         AttachementPointType::Cable, true},
        {"after a loss", [] { game::StagesControllerEvents::StageFinished.Raise(1, false); },
         AttachementPointType::Cable, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        c.before();
        // Earlier rows have already left plays in the record, so only the difference belongs to
        // this attach.
        const int before = ConnectPlays();
        game::AttachementPointEvents::Attached.Raise(Socket(c.socket));
        EXPECT_EQ(ConnectPlays() - before, c.sounds ? 1 : 0);
    }
}

// One click brings two identical reports. Both directions are tested, off and then on again, to
// show that the same sources recover.
TEST_F(MusicTest, AToggleClickFlipsStoresAndSilencesThemeAndConnectSoundReportingTwice) {
    Start();
    reported.clear();
    toggle->GetButton()->Click();
    EXPECT_EQ(fw.world.Settings().GetInt("MusicEnabled", -1), 0);
    EXPECT_EQ(reported, (std::vector<bool>{false, false}));
    EXPECT_EQ(FeedbackWorld::Icon(*toggle), "off");
    EXPECT_EQ(ThemeVolume(), 0.0f);
    EXPECT_TRUE(controller->BgmSource()->IsPlaying());  // muted, not stopped: it keeps its place

    // Without a running stage the connect sound would not be played at all, and the check of its
    // volume would have nothing to look at.
    game::StagesControllerEvents::StageStarted.Raise(0);
    game::AttachementPointEvents::Attached.Raise(Socket(AttachementPointType::Cable));
    // Switched-off music does not skip the effect: it is still played and recorded, but at volume
    // zero.
    ASSERT_EQ(ConnectPlays(), 1);
    EXPECT_EQ(fw.PlaysOf("Connect").back().volume, 0.0f);

    reported.clear();
    toggle->GetButton()->Click();
    EXPECT_EQ(fw.world.Settings().GetInt("MusicEnabled", -1), 1);
    EXPECT_EQ(reported, (std::vector<bool>{true, true}));
    EXPECT_EQ(FeedbackWorld::Icon(*toggle), "on");
    EXPECT_GT(ThemeVolume(), 0.0f);
    // The stage started above is still running, so the attach needs no further preparation.
    game::AttachementPointEvents::Attached.Raise(Socket(AttachementPointType::Cable));
    EXPECT_GT(fw.PlaysOf("Connect").back().volume, 0.0f);
}

// Only a stored 1 means on. The value 3 starts silent just like 0, and it stays in the store as it
// was.
TEST_F(MusicTest, StoredOffStartsTheThemeSilentAndTheIconOff) {
    struct Case {
        int stored;
        bool on;
    };
    for (const Case c : {Case{0, false}, Case{1, true}, Case{3, false}}) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        fw.world.Settings().SetInt("MusicEnabled", c.stored);
        // The device and its records last through the rounds. Stopping the previous theme leaves
        // the new round's theme as the one being judged, and ThemeVolume reads the newest record.
        fw.device->StopAll();
        Start();
        EXPECT_EQ(controller->CanPlay(), c.on);
        EXPECT_EQ(ThemeVolume() > 0.0f, c.on);
        EXPECT_EQ(FeedbackWorld::Icon(*toggle), c.on ? "on" : "off");
        EXPECT_EQ(fw.world.Settings().GetInt("MusicEnabled", -1), c.stored);  // reading writes nothing
        // Start creates a new controller and toggle in each round, so the old pair has to go
        // first. The frame lets the destruction finish before the next pair appears.
        engine::Destroy(&controller->GetGameObject());
        engine::Destroy(&toggle->GetGameObject());
        fw.world.Frames(1);
    }
}

// The advert must put back the state it found, not simply unmute: with the setting at 0, both
// sources are still muted after it ends.
TEST_F(MusicTest, AFullScreenAdvertMutesLiveMusicAndGivesItBackButLeavesSwitchedOffMusicMuted) {
    // Keeps an opened advert pending until FinishPendingAd, which gives the test a moment to look
    // at the music while it is up.
    fw.bridge.SetCompleteAtOnce(false);
    for (bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn ? "music on" : "music off");
        fw.world.Settings().SetInt("MusicEnabled", musicOn ? 1 : 0);
        Start();
        fw.bridge.OpenAd("interstitial");
        EXPECT_TRUE(BothMuted());
        EXPECT_EQ(ThemeVolume(), 0.0f);
        ASSERT_TRUE(fw.bridge.FinishPendingAd(true));
        EXPECT_EQ(BothMuted(), !musicOn);
        EXPECT_EQ(ThemeVolume() > 0.0f, musicOn);
        engine::Destroy(&controller->GetGameObject());
        engine::Destroy(&toggle->GetGameObject());
        fw.world.Frames(1);
    }
}

// An interstitial ducks the music like a full-screen advert; when the two overlap the music comes
// back only after the last one.
TEST_F(MusicTest, InterstitialsDuckTooAndOverlappingAdvertsGiveTheMusicBackAfterTheLast) {
    game::LocalAdvertisingService service;
    // Made current before Start, so the service is in place when the controller is created.
    game::AdvertisingService::SetCurrent(&service);
    service.SetInterstitialSeconds(5.0f);
    fw.bridge.SetCompleteAtOnce(false);
    fw.world.Settings().SetInt("MusicEnabled", 1);
    Start();
    service.ShowInterstitial("Inter_StageFinished");
    EXPECT_TRUE(BothMuted());
    fw.bridge.OpenAd("level_win");
    // The first advert to open closes first. With a single flag for both kinds, this close would
    // bring the music back under the advert that is still showing.
    service.CloseInterstitial();
    EXPECT_TRUE(BothMuted()) << "the full-screen advert is still up";
    ASSERT_TRUE(fw.bridge.FinishPendingAd(true));
    EXPECT_FALSE(BothMuted());
    service.ShowInterstitial("Inter_SegmentFinished");
    // Advancing by the full five seconds set above ends the interstitial without a call to
    // CloseInterstitial, so both ways of ending are covered.
    service.Advance(5.0f);
    EXPECT_FALSE(BothMuted()) << "an interstitial that ran out gives the music back";
    // The service is a local variable, so the global pointer is cleared before it goes out of
    // scope.
    game::AdvertisingService::SetCurrent(nullptr);
}

// Starting a stage and attaching a cable plug would normally sound, so the silence comes from the
// missing second source. The single warning shows that the later events do not repeat the
// complaint.
TEST_F(MusicTest, WithoutItsTwoSourcesTheControllerSaysSoAndStaysQuiet) {
    engine::World& w = fw.world.World();
    engine::GameObject* object = w.CreateObject("Music");
    object->AddComponent<engine::AudioSource>();
    object->AddComponent<game::MusicController>();
    fw.world.Frames(1);
    game::StagesControllerEvents::StageStarted.Raise(0);
    game::AttachementPointEvents::Attached.Raise(Socket(AttachementPointType::Cable));
    EXPECT_EQ(ConnectPlays(), 0);
    ASSERT_EQ(fw.warnings.size(), 1u);
    EXPECT_NE(fw.warnings[0].find("Music"), std::string::npos);
    EXPECT_NE(fw.warnings[0].find("two AudioSources"), std::string::npos);
}

}  // namespace
}  // namespace feedback_test
