/*
 * Drives sound requests from PlaySound to the audio backend and checks what comes out at both
 * ends. PlaySound only returns a serial id; ticking the rig lets the clip load, starts a voice in
 * the null backend and delivers the success or failure event. The backend's play records and
 * effective volumes show what would be heard, while a listener on the event manager collects what
 * a game would be told. Tests therefore request, tick and then look, and an assertion placed
 * before the tick pins down that something has not happened yet.
 */
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "framework/sound/PlaySoundFailureEventArgs.h"
#include "framework/sound/PlaySoundSuccessEventArgs.h"
#include "tests/framework/resource/ServiceRig.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using Framework::EventHandler;
using Framework::GameEventArgs;
using Framework::PlaySoundErrorCode;
using Framework::PlaySoundParams;
using FrameworkTests::ServiceRig;

// Copies the fields out of the event arguments, so a test can inspect them after the dispatch has
// ended.
struct SoundListener : Engine::Object
{
    explicit SoundListener(Framework::EventManager& events) : m_Events(events)
    {
        m_Events.Subscribe(Framework::PlaySoundSuccessEventArgs::EventId,
                           EventHandler::Bind<&SoundListener::OnSuccess>(this));
        m_Events.Subscribe(Framework::PlaySoundFailureEventArgs::EventId,
                           EventHandler::Bind<&SoundListener::OnFailure>(this));
    }
    ~SoundListener() override
    {
        // Unsubscribing takes a handler bound to the same method and object as the subscription,
        // so keep these pairs in step with the constructor.
        m_Events.Unsubscribe(Framework::PlaySoundSuccessEventArgs::EventId,
                             EventHandler::Bind<&SoundListener::OnSuccess>(this));
        m_Events.Unsubscribe(Framework::PlaySoundFailureEventArgs::EventId,
                             EventHandler::Bind<&SoundListener::OnFailure>(this));
    }
    void OnSuccess(Engine::Object*, const GameEventArgs& e)
    {
        // The unchecked cast holds because this handler is subscribed under the success event's id
        // alone.
        const auto& s = static_cast<const Framework::PlaySoundSuccessEventArgs&>(e);
        Played.push_back({s.SerialId, s.SoundAssetName, s.SoundGroupName, s.UserData.Get()});
    }
    void OnFailure(Engine::Object*, const GameEventArgs& e)
    {
        const auto& f = static_cast<const Framework::PlaySoundFailureEventArgs&>(e);
        Failed.push_back({f.SerialId, f.ErrorCode, f.ErrorMessage});
    }

    struct Success
    {
        int SerialId;
        std::string Asset;
        std::string Group;
        // Kept for identity comparison only; the listener neither owns nor follows it.
        Engine::Object* UserData;
    };
    struct Failure
    {
        int SerialId;
        PlaySoundErrorCode Code;
        std::string Message;
    };
    std::vector<Success> Played;
    std::vector<Failure> Failed;

  private:
    Framework::EventManager& m_Events;
};

class SoundManagerTest : public ::testing::Test
{
  protected:
    SoundManagerTest()
    {
        // The argument is the clip length in seconds. Only hit.wav is short enough to run out
        // during a test; the others have to outlast the ticks of the tests that use them.
        rig.Store().AddVirtualFile("Assets/GameMain/Music/music_a.mp3", FrameworkTests::WavBytes(20.0f));
        rig.Store().AddVirtualFile("Assets/GameMain/Music/music_b.mp3", FrameworkTests::WavBytes(20.0f));
        rig.Store().AddVirtualFile("Assets/GameMain/Sounds/hit.wav", FrameworkTests::WavBytes(0.5f));
        rig.Store().AddVirtualFile("Assets/GameMain/Sounds/long.wav", FrameworkTests::WavBytes(10.0f));
        // Groups as a game sets them up: one music at a time.
        const Framework::SoundGroupDesc groups[] = {
            {"Music", false, false, 1.0f, 1},
            {"Sound", false, false, 1.0f, 12},
            {"UISound", false, false, 1.0f, 4},
            {"TooltipSound", false, false, 1.0f, 2},
        };
        // The last number of each entry is the agent count, which limits how many sounds the group
        // holds at once. Music has a single one, so a second track can't simply sit beside the
        // first.
        for (const Framework::SoundGroupDesc& group : groups)
        {
            rig.Sounds.AddSoundGroup(group);
        }
    }

    // Gives 0 when no agent holds the id. A stopped sound is no longer found by its id even while
    // its voice fades out, so fetch the voice before calling StopSound.
    Engine::AudioVoiceId VoiceOf(int serialId) const
    {
        const Framework::SoundAgent* agent = rig.Sounds.GetSoundAgent(serialId);
        return agent != nullptr ? agent->Voice() : 0;
    }
    // Fades in over one second; a test that needs the full volume right away sets FadeInSeconds to
    // 0.
    static PlaySoundParams Music()
    {
        PlaySoundParams p;
        p.Priority = 64;
        p.Loop = true;
        p.FadeInSeconds = 1.0f;
        return p;
    }
    // A lower number is more important: in the replacement test a sound of 100 gives way to one of
    // 50, while 16 stays.
    static PlaySoundParams Effect(int priority)
    {
        PlaySoundParams p;
        p.Priority = priority;
        return p;
    }

    ServiceRig rig;
    // Declared after rig because it subscribes to rig.Events when built and unsubscribes when
    // destroyed; members are destroyed in reverse order, so the event manager is still there.
    SoundListener listener{rig.Events};
};

TEST_F(SoundManagerTest, PlaySoundHandsOutSerialIdsAndPlaysAtGroupVolumeTimesVolumeInGroup)
{
    Framework::SoundGroup* sound = rig.Sounds.GetSoundGroup("Sound");
    ASSERT_NE(sound, nullptr);
    sound->SetVolume(0.5f);
    PlaySoundParams params = Effect(96);
    params.VolumeInSoundGroup = 0.8f;
    params.SpatialBlend = 1.0f;
    Engine::Object caller;
    // Position and caller are passed along here so that the first must show up in the play record
    // and the second in the success event.
    const int first = rig.Sounds.PlaySound("Assets/GameMain/Sounds/hit.wav", "Sound", 0, params,
                                           Engine::Vec3(1, 2, 3), &caller);
    const int second = rig.Sounds.PlaySound("Assets/GameMain/Sounds/long.wav", "Sound", 0, params);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_TRUE(rig.Sounds.IsLoadingSound(first));
    // The call itself starts nothing, even though the id is already valid.
    EXPECT_TRUE(rig.Audio().Plays().empty());

    rig.Tick(2);
    ASSERT_EQ(rig.Audio().Plays().size(), 2u);
    // Index 0 relies on the two clips starting in the order they were requested.
    const Engine::NullAudioBackend::PlayRecord& play = rig.Audio().Plays()[0];
    EXPECT_EQ(play.Clip, "hit");
    // The group volume 0.5 times the sound's own 0.8 gives 0.4.
    EXPECT_FLOAT_EQ(play.Params.Volume, 0.4f);
    EXPECT_FLOAT_EQ(play.Params.SpatialBlend, 1.0f);
    EXPECT_EQ(play.Params.Position, Engine::Vec3(1, 2, 3));
    EXPECT_TRUE(rig.Sounds.IsPlayingSound(first));
    ASSERT_EQ(listener.Played.size(), 2u);
    EXPECT_EQ(listener.Played[0].SerialId, 1);
    EXPECT_EQ(listener.Played[0].Asset, "Assets/GameMain/Sounds/hit.wav");
    EXPECT_EQ(listener.Played[0].Group, "Sound");
    EXPECT_EQ(listener.Played[0].UserData, &caller);
}

TEST_F(SoundManagerTest, ANewMusicFadesInWhileTheOldOneFadesOutEvenWhenTheGameIsPaused)
{
    const int first = rig.Sounds.PlaySound("Assets/GameMain/Music/music_a.mp3", "Music", 0, Music());
    // Long enough to complete the one-second fade-in, so the fade-out below starts from full
    // volume.
    rig.Tick(70);
    const Engine::AudioVoiceId a = VoiceOf(first);
    ASSERT_NE(a, 0u);
    EXPECT_FLOAT_EQ(rig.Audio().EffectiveVolume(a), 1.0f);

    rig.App.Time().SetTimeScale(0.0f); // the menu pauses the game; the music goes on
    // Scaled time now stands still, so both fades can only move on if they run on real time.
    ASSERT_TRUE(rig.Sounds.StopSound(first, 1.0f));
    const int second = rig.Sounds.PlaySound("Assets/GameMain/Music/music_b.mp3", "Music", 0, Music());
    // The new clip has to load before its voice exists; the old one is already fading meanwhile.
    rig.Tick(2);
    const Engine::AudioVoiceId b = VoiceOf(second);
    ASSERT_NE(b, 0u);
    float lastA = rig.Audio().EffectiveVolume(a);
    float lastB = rig.Audio().EffectiveVolume(b);
    // Compares frame by frame, so a fade that stalls or jumps back fails at once. Forty frames
    // stay inside the one-second fade-out, which is why the old voice must still be above 0
    // afterwards.
    for (int frame = 0; frame < 40; ++frame)
    {
        rig.Tick();
        const float nowA = rig.Audio().EffectiveVolume(a);
        const float nowB = rig.Audio().EffectiveVolume(b);
        EXPECT_LT(nowA, lastA);
        EXPECT_GT(nowB, lastB);
        lastA = nowA;
        lastB = nowB;
    }
    EXPECT_GT(lastA, 0.0f);
    // Together with the 42 ticks before, this passes the one-second mark: the old voice has ended
    // and the new one has reached full volume.
    rig.Tick(30);
    EXPECT_FALSE(rig.Audio().IsPlaying(a));
    EXPECT_FLOAT_EQ(rig.Audio().EffectiveVolume(b), 1.0f);
    EXPECT_FALSE(rig.Sounds.StopSound(first, 1.0f)); // the old id finds nothing any more
}

TEST_F(SoundManagerTest, MutingAGroupSilencesItsPlayingAndFadingVoicesAtOnce)
{
    Framework::SoundGroup& music = *rig.Sounds.GetSoundGroup("Music");
    music.SetVolume(0.3f);
    PlaySoundParams flat = Music();
    // Without a fade-in the new voice sits exactly at the group volume of 0.3 after loading.
    flat.FadeInSeconds = 0.0f;
    const int first = rig.Sounds.PlaySound("Assets/GameMain/Music/music_a.mp3", "Music", 0, flat);
    rig.Tick(2);
    const Engine::AudioVoiceId a = VoiceOf(first);
    // Two seconds keep the first voice fading through the rest of the test, so the group has one
    // playing and one fading voice when it is muted.
    rig.Sounds.StopSound(first, 2.0f);
    const int second = rig.Sounds.PlaySound("Assets/GameMain/Music/music_b.mp3", "Music", 0, flat);
    rig.Tick(2);
    const Engine::AudioVoiceId b = VoiceOf(second);
    ASSERT_TRUE(rig.Audio().IsPlaying(a));
    EXPECT_FLOAT_EQ(rig.Audio().EffectiveVolume(b), 0.3f);

    music.SetMute(true);
    EXPECT_TRUE(music.Mute());
    // There is no tick after SetMute, so the mute must reach the voices within the call and not on
    // the next update.
    EXPECT_FLOAT_EQ(rig.Audio().EffectiveVolume(a), 0.0f);
    EXPECT_FLOAT_EQ(rig.Audio().EffectiveVolume(b), 0.0f);
    EXPECT_TRUE(rig.Audio().IsPlaying(b)); // silent, not stopped

    music.SetMute(false);
    music.SetVolume(0.6f);
    EXPECT_FLOAT_EQ(rig.Audio().EffectiveVolume(b), 0.6f);
    // The fading voice has no round value to compare with; being above 0 shows that it came back
    // with the group.
    EXPECT_GT(rig.Audio().EffectiveVolume(a), 0.0f);
}

// One newcomer against a full group; Replaces tells whether it takes the agent of the sound with
// priority 100.
struct ReplaceCase
{
    bool AvoidSamePriority;
    int NewPriority;
    bool Replaces;
};

TEST_F(SoundManagerTest, WhenAllAgentsAreBusyTheLeastImportantSoundGivesWay)
{
    // The sound at risk has priority 100. A newcomer of 50 matters more and gets in, 101 and 120
    // matter less and are refused, and an equal 100 gets in only while AvoidSamePriority is false.
    const std::vector<ReplaceCase> cases = {
        {false, 50, true}, {false, 100, true}, {false, 101, false},
        {true, 50, true},  {true, 100, false}, {true, 120, false},
    };
    int groupIndex = 0;
    for (const ReplaceCase& c : cases)
    {
        // A new group per case, since sounds from earlier cases are still playing and would hold
        // its agents.
        const std::string group = "Busy" + std::to_string(groupIndex++);
        rig.Sounds.AddSoundGroup(group, c.AvoidSamePriority, false, 1.0f, 2);
        // The two agents are taken by priorities 16 and 100, so a newcomer has to push one out.
        const int important = rig.Sounds.PlaySound("Assets/GameMain/Sounds/long.wav", group, 0, Effect(16));
        const int minor = rig.Sounds.PlaySound("Assets/GameMain/Sounds/long.wav", group, 0, Effect(100));
        rig.Tick(2);
        ASSERT_TRUE(rig.Sounds.IsPlayingSound(minor));
        // Drops refusals of earlier cases; the check for exactly one failure below counts only the
        // newcomer's.
        listener.Failed.clear();
        const int newcomer =
            rig.Sounds.PlaySound("Assets/GameMain/Sounds/long.wav", group, 0, Effect(c.NewPriority));
        rig.Tick(2);
        EXPECT_TRUE(rig.Sounds.IsPlayingSound(important));
        EXPECT_EQ(rig.Sounds.IsPlayingSound(newcomer), c.Replaces) << c.NewPriority;
        EXPECT_EQ(rig.Sounds.IsPlayingSound(minor), !c.Replaces) << c.NewPriority;
        if (!c.Replaces)
        {
            ASSERT_EQ(listener.Failed.size(), 1u);
            EXPECT_EQ(listener.Failed[0].SerialId, newcomer);
            EXPECT_EQ(Framework::PlaySoundErrorCodeName(listener.Failed[0].Code), "IgnoredDueToLowPriority");
        }
    }
}

TEST_F(SoundManagerTest, StoppingAnIdThatNoLongerPlaysFindsNothing)
{
    const int shot = rig.Sounds.PlaySound("Assets/GameMain/Sounds/hit.wav", "Sound", 0, Effect(96));
    const int stopped = rig.Sounds.PlaySound("Assets/GameMain/Sounds/long.wav", "Sound", 0, Effect(96));
    rig.Tick(2);
    EXPECT_TRUE(rig.Sounds.StopSound(stopped));
    // The first stop released the id, so repeating it reports false rather than stopping twice.
    EXPECT_FALSE(rig.Sounds.StopSound(stopped));
    rig.Tick(40); // the half-second shot has ended
    EXPECT_FALSE(rig.Sounds.StopSound(shot));
    // An id that was never handed out is treated like one that has ended.
    EXPECT_FALSE(rig.Sounds.StopSound(999));
    EXPECT_FALSE(rig.Sounds.PauseSound(shot));
}

TEST_F(SoundManagerTest, StoppingLoadingSoundsCancelsTheirLoads)
{
    // No tick runs between these requests and the stops, so all three are still waiting for their
    // clips.
    const int one = rig.Sounds.PlaySound("Assets/GameMain/Sounds/hit.wav", "Sound", 0, Effect(96));
    const int two = rig.Sounds.PlaySound("Assets/GameMain/Sounds/long.wav", "Sound", 0, Effect(96));
    const int three = rig.Sounds.PlaySound("Assets/GameMain/Sounds/long.wav", "UISound", 0, Effect(32));
    EXPECT_EQ(rig.Sounds.LoadingSoundCount(), 3);
    EXPECT_TRUE(rig.Sounds.StopSound(three)); // still loading: cancelled
    rig.Sounds.StopAllLoadingSounds();
    EXPECT_FALSE(rig.Sounds.IsLoadingSound(one));
    EXPECT_FALSE(rig.Sounds.IsLoadingSound(two));
    // Gives a cancelled load the chance to finish or report anyway; neither a play nor an event of
    // either kind may appear.
    rig.Tick(3);
    EXPECT_TRUE(rig.Audio().Plays().empty());
    EXPECT_TRUE(listener.Played.empty());
    EXPECT_TRUE(listener.Failed.empty());
    EXPECT_EQ(rig.Resources.LoadingAssetCount(), 0);
}

TEST_F(SoundManagerTest, ASoundPlayedBeforeWaitsForTheNextUpdateWithoutAskingTheLoaderAgain)
{
    const int first = rig.Sounds.PlaySound("Assets/GameMain/Sounds/hit.wav", "Sound", 0, Effect(96));
    rig.Tick(2);
    ASSERT_TRUE(rig.Sounds.IsPlayingSound(first));

    // The clip is loaded by now, so no asset load starts, yet both requests still count as loading
    // until the next update.
    const int again = rig.Sounds.PlaySound("Assets/GameMain/Sounds/hit.wav", "Sound", 0, Effect(96));
    const int stopped = rig.Sounds.PlaySound("Assets/GameMain/Sounds/hit.wav", "Sound", 0, Effect(96));
    EXPECT_EQ(rig.Resources.LoadingAssetCount(), 0);
    EXPECT_TRUE(rig.Sounds.IsLoadingSound(again));
    EXPECT_EQ(rig.Sounds.LoadingSoundCount(), 2);
    EXPECT_EQ(rig.Audio().Plays().size(), 1u);
    // Stopped while it waits for the update, so it must not reach the backend: the play count
    // below rises from 1 to 2, not to 3.
    EXPECT_TRUE(rig.Sounds.StopSound(stopped));

    rig.Tick(1);
    EXPECT_FALSE(rig.Sounds.IsLoadingSound(again));
    EXPECT_TRUE(rig.Sounds.IsPlayingSound(again));
    EXPECT_FALSE(rig.Sounds.IsPlayingSound(stopped));
    ASSERT_EQ(rig.Audio().Plays().size(), 2u);
    EXPECT_EQ(rig.Audio().Plays()[1].Clip, "hit");
    rig.Tick(1); // the success event goes through the bus
    ASSERT_EQ(listener.Played.size(), 2u);
    EXPECT_EQ(listener.Played[1].SerialId, again);
    EXPECT_EQ(listener.Played[1].Asset, "Assets/GameMain/Sounds/hit.wav");
    EXPECT_EQ(listener.Played[1].Group, "Sound");
}

TEST_F(SoundManagerTest, ABoundSoundFollowsItsObjectAndKeepsItsLastPositionWhenTheObjectIsGone)
{
    Engine::Scene& scene = rig.App.CreateScene("Street");
    Engine::GameObject& monster = scene.CreateGameObject("Monster");
    monster.GetTransform().SetPosition(Engine::Vec3(5, 0, 0));
    PlaySoundParams params = Effect(112);
    params.SpatialBlend = 0.8f;
    const int shot = rig.Sounds.PlaySound("Assets/GameMain/Sounds/long.wav", "Sound", 0, params, &monster);
    monster.GetTransform().SetPosition(Engine::Vec3(6, 0, 0)); // moves while the clip loads
    rig.Tick(2);
    const Engine::AudioVoiceId voice = VoiceOf(shot);
    ASSERT_NE(voice, 0u);
    // The position is read when the voice starts, not when the sound was requested, hence 6 and
    // not 5.
    EXPECT_EQ(rig.Audio().Plays().back().Params.Position, Engine::Vec3(6, 0, 0));

    monster.GetTransform().SetPosition(Engine::Vec3(7, 1, 2));
    rig.Tick();
    EXPECT_EQ(rig.Audio().VoicePosition(voice), Engine::Vec3(7, 1, 2));
    EXPECT_EQ(rig.Sounds.GetSoundAgent(shot)->BindingObject(), &monster);

    // Removes the object at once, so the next update already finds the binding gone.
    rig.App.DestroyImmediate(monster);
    rig.Tick(2);
    EXPECT_TRUE(rig.Audio().IsPlaying(voice));
    // Stays at the last position seen by an update while the object lived; it neither jumps to the
    // origin nor stops.
    EXPECT_EQ(rig.Audio().VoicePosition(voice), Engine::Vec3(7, 1, 2));
    EXPECT_EQ(rig.Sounds.GetSoundAgent(shot)->BindingObject(), nullptr);
}

TEST_F(SoundManagerTest, UnplayableRequestsFailWithTheirReason)
{
    // Has to exist before the requests, as it can only hold messages logged during its lifetime.
    Engine::LogCapture log;
    // A group with no agents exists but can't play anything, which has its own error code, apart
    // from a missing group.
    rig.Sounds.AddSoundGroup("Empty", false, false, 1.0f, 0);
    const int noGroup = rig.Sounds.PlaySound("Assets/GameMain/Sounds/hit.wav", "Nowhere", 0, Effect(1));
    const int noAgent = rig.Sounds.PlaySound("Assets/GameMain/Sounds/hit.wav", "Empty", 0, Effect(1));
    const int noClip = rig.Sounds.PlaySound("Assets/GameMain/Sounds/none.wav", "Sound", 0, Effect(1));
    rig.Tick(3);
    // The checks go by index, so the failures must arrive in the order of the requests, the failed
    // load last.
    ASSERT_EQ(listener.Failed.size(), 3u);
    EXPECT_EQ(listener.Failed[0].SerialId, noGroup);
    EXPECT_EQ(listener.Failed[0].Code, PlaySoundErrorCode::SoundGroupNotExist);
    EXPECT_EQ(listener.Failed[1].SerialId, noAgent);
    EXPECT_EQ(listener.Failed[1].Code, PlaySoundErrorCode::SoundGroupHasNoAgent);
    EXPECT_EQ(listener.Failed[2].SerialId, noClip);
    EXPECT_EQ(listener.Failed[2].Code, PlaySoundErrorCode::LoadAssetFailure);
    EXPECT_NE(listener.Failed[2].Message.find("Assets/GameMain/Sounds/none.wav"), std::string::npos);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Sound group 'Nowhere' does not exist."));
}

TEST_F(SoundManagerTest, APausedSoundIsHeldSilentUntilResumed)
{
    const int loop = rig.Sounds.PlaySound("Assets/GameMain/Sounds/long.wav", "Sound", 0, Effect(96));
    rig.Tick(2);
    const Engine::AudioVoiceId voice = VoiceOf(loop);
    ASSERT_TRUE(rig.Sounds.PauseSound(loop));
    // Unlike a stopped sound, a paused one keeps its agent and can still be found by its id.
    EXPECT_TRUE(rig.Sounds.GetSoundAgent(loop)->IsPaused());
    EXPECT_FLOAT_EQ(rig.Audio().EffectiveVolume(voice), 0.0f);
    rig.Sounds.GetSoundGroup("Sound")->SetVolume(0.5f); // a volume change does not unpause it
    EXPECT_FLOAT_EQ(rig.Audio().EffectiveVolume(voice), 0.0f);
    ASSERT_TRUE(rig.Sounds.ResumeSound(loop));
    // Resuming applies the volume set during the pause: 0.5, not the 1.0 it was paused at.
    EXPECT_FLOAT_EQ(rig.Audio().EffectiveVolume(voice), 0.5f);
}
} // namespace
