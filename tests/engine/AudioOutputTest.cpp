/*
 * Checks sound from the device up to the components that use it. The device tests choose SDL's
 * driver through the environment, so the scope that sets it has to exist before the device is
 * opened, and each captures the log to count its lines. The music source tests need no SDL and use
 * a silent device, which still keeps track of the current music; they settle who may stop it. The
 * last test types through a scene and reads back what was played.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/MusicSource.h"
#include "engine/SdlAudioDevice.h"
#include "engine/SilentAudioDevice.h"
#include "engine/SoundSynth.h"
#include "engine/WriterAudio.h"
#include "support/TestEngine.h"

namespace {

// A short clip of 0.05 seconds at the given pitch; the tests tell clips apart by handle, not by
// sound.
engine::AudioClip Beep(const char* name, float hz) {
    const engine::SoundSynth synth;
    engine::SoundSynth::Voice voice;
    return synth.ToClip(name, synth.Render(voice, hz, 0.05));
}

// Sets SDL_AUDIODRIVER for one test and puts the old value back.
class AudioDriverScope {
public:
    explicit AudioDriverScope(const char* driver) {
        // The old value is copied before the variable is set, because the pointer from getenv may
        // not survive setenv.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        ::setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriverScope() {
        if (old_) ::setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
        else ::unsetenv("SDL_AUDIODRIVER");
    }

private:
    // Empty when the variable was not set at all, in which case the destructor removes it instead
    // of setting it to an empty text.
    std::optional<std::string> old_;
};

// The sink holds a pointer to this object, so it must stay where it was built. The tests declare
// it before the device, which makes it outlive the device that logs to it.
struct CapturedLog {
    CapturedLog() {
        log.SetSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    engine::Log log;
    std::vector<std::string> lines;
};

TEST(SdlAudioDeviceTest, WithoutSoundOutputTheGameGoesOnSilentlyAfterOneLogLine) {
    AudioDriverScope driver("no-such-driver");
    CapturedLog captured;
    std::unique_ptr<engine::AudioDevice> device = engine::SdlAudioDevice::Open(captured.log);
    ASSERT_NE(device, nullptr);
    // Open falls back to a silent device instead of returning null, so callers need no check of
    // their own.
    EXPECT_NE(dynamic_cast<engine::SilentAudioDevice*>(device.get()), nullptr);
    ASSERT_EQ(captured.lines.size(), 1u);
    EXPECT_NE(captured.lines[0].find("no sound output"), std::string::npos);
}

TEST(SdlAudioDeviceTest, PlaysMusicAndOneShotsOnARealMixer) {
    AudioDriverScope driver("dummy");
    CapturedLog captured;
    std::unique_ptr<engine::AudioDevice> device = engine::SdlAudioDevice::Open(captured.log);
    ASSERT_NE(dynamic_cast<engine::SdlAudioDevice*>(device.get()), nullptr) << "lines: " << captured.lines.size();
    EXPECT_TRUE(captured.lines.empty());

    const auto tune = device->Load(Beep("tune", 440));
    const auto other = device->Load(Beep("other", 660));
    // A clip with no samples still takes a handle, so the numbering has no gaps, but it cannot be
    // played as music below.
    const auto empty = device->Load(engine::AudioClip{"empty", {}});
    EXPECT_EQ(tune, 0);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(empty, 2);

    device->PlayMusic(tune);
    EXPECT_TRUE(device->MusicPlaying());
    EXPECT_EQ(device->CurrentMusic(), tune);
    // Many one-shots at once never take the music's channel.
    for (int i = 0; i < 2 * engine::AudioMixer::kOneShotVoices; ++i) device->PlayOnce(other);
    EXPECT_EQ(device->CurrentMusic(), tune);

    device->PlayMusic(other);
    EXPECT_EQ(device->CurrentMusic(), other);
    device->PlayMusic(99);   // not a clip: the music goes on
    device->PlayMusic(empty);
    EXPECT_EQ(device->CurrentMusic(), other);

    device->Pause(true);
    device->PlayOnce(tune);
    device->Pause(false);
    device->StopMusic();
    EXPECT_FALSE(device->MusicPlaying());
    EXPECT_EQ(device->CurrentMusic(), -1);
    EXPECT_TRUE(captured.lines.empty());
}

// Opened after the first frame on a worker thread: until then the music asked for waits in the mixer
// and starts when the device runs; one-shots meanwhile are dropped.
TEST(SdlAudioDeviceTest, OpensLaterAndStartsTheMusicItWasAskedFor) {
    AudioDriverScope driver("dummy");
    CapturedLog captured;
    std::unique_ptr<engine::SdlAudioDevice> device = engine::SdlAudioDevice::Later(captured.log);
    EXPECT_TRUE(device->Opening());
    const auto tune = device->Load(Beep("tune", 440));
    device->PlayMusic(tune);
    device->PlayOnce(tune);
    EXPECT_EQ(device->CurrentMusic(), tune);
    EXPECT_FALSE(device->Running());

    device->Start();
    // Opening happens on another thread, so the checks that follow would depend on timing without
    // this wait.
    device->WaitUntilOpened();
    EXPECT_FALSE(device->Opening());
    EXPECT_TRUE(device->WantsSamples());
    EXPECT_TRUE(device->Running());
    EXPECT_EQ(device->CurrentMusic(), tune);
    // Pausing stops the device from running without closing it, and it runs again as soon as the
    // pause ends.
    device->Pause(true);
    EXPECT_FALSE(device->Running());
    device->Pause(false);
    EXPECT_TRUE(device->Running());
    EXPECT_TRUE(captured.lines.empty());
}

TEST(SdlAudioDeviceTest, OpeningLaterWithoutSoundOutputLogsOnceAndWantsNoSamples) {
    AudioDriverScope driver("no-such-driver");
    CapturedLog captured;
    std::unique_ptr<engine::SdlAudioDevice> device = engine::SdlAudioDevice::Later(captured.log);
    const auto tune = device->Load(Beep("tune", 440));
    device->Start();
    device->WaitUntilOpened();
    EXPECT_FALSE(device->Opening());
    EXPECT_FALSE(device->WantsSamples());
    EXPECT_FALSE(device->Running());
    device->PlayMusic(tune);
    device->PlayOnce(tune);
    // The music asked for is remembered even though no device will ever draw samples for it.
    EXPECT_EQ(device->CurrentMusic(), tune);
    // The device is destroyed before the lines are counted, so a second line logged while it
    // closes would be caught too.
    device.reset();
    ASSERT_EQ(captured.lines.size(), 1u);
    EXPECT_NE(captured.lines[0].find("no sound output"), std::string::npos);
}

TEST(MusicSourceTest, StopsTheDeviceMusicOnlyWhenItsOwnTrackPlays) {
    engine::SilentAudioDevice device;
    const auto calm = device.Load(Beep("calm", 440));
    const auto boss = device.Load(Beep("boss", 330));
    engine::MusicSource calmSource(device, calm);
    engine::MusicSource bossSource(device, boss);

    calmSource.Play();
    EXPECT_TRUE(calmSource.IsPlaying());
    // Stop compares the device's current music with the source's own track, and does nothing when
    // they differ.
    bossSource.Stop();   // not its track
    EXPECT_EQ(device.CurrentMusic(), calm);

    bossSource.Play();
    // The device has one current music, so starting the boss track is enough to make the calm one
    // stop playing.
    EXPECT_FALSE(calmSource.IsPlaying());
    EXPECT_TRUE(bossSource.IsPlaying());
    calmSource.Stop();
    EXPECT_EQ(device.CurrentMusic(), boss);
    bossSource.Stop();
    EXPECT_FALSE(device.MusicPlaying());
}

TEST(MusicSourceTest, MusicEndsWithItsLastOwner) {
    engine::SilentAudioDevice device;
    const auto calm = device.Load(Beep("calm", 440));
    const auto boss = device.Load(Beep("boss", 330));
    {
        engine::MusicSource source(device, calm);
        source.Play();
        // The move hands over the track and leaves the first source empty.
        engine::MusicSource moved = std::move(source);
        EXPECT_FALSE(source.HasTrack());
        // Assigning over a source lets go of what it held. This one holds nothing any more, so the
        // music must go on.
        source = engine::MusicSource();   // the emptied source no longer owns the music
        EXPECT_TRUE(moved.IsPlaying());
    }
    // The moved source went out of scope at the brace above, and its destructor stopped the music.
    EXPECT_FALSE(device.MusicPlaying());

    engine::MusicSource other(device, boss);
    other.Play();
    { engine::MusicSource gone(device, calm); }
    EXPECT_TRUE(other.IsPlaying());   // a source that never played leaves others alone

    engine::MusicSource nothing;
    // A source built without a device or a track ignores Play, and the boss music stays current.
    nothing.Play();
    EXPECT_EQ(device.CurrentMusic(), boss);
}

TEST(WriterAudioTest, TypesAudiblyOnlyWhileEnabled) {
    TestEngine te;
    const auto tick = te.audio.Load(Beep("tick", 1200));
    engine::WriterAudio* writer = nullptr;
    // The writer is created while the scene is built, so the pointer is of use only once the scene
    // is open.
    te.engine.RegisterScene(1, [&](engine::Scene& scene) { writer = &scene.Add<engine::WriterAudio>(tick); });
    te.engine.OpenScene(1);
    ASSERT_NE(writer, nullptr);

    writer->Type();
    writer->Type();
    writer->SetEnabled(false);
    EXPECT_FALSE(writer->Enabled());
    // Typing while disabled is dropped, not saved for later: of the four calls three sound, two
    // before and one after.
    writer->Type();
    writer->SetEnabled(true);
    writer->Type();
    EXPECT_EQ(te.audio.Played(), (std::vector<engine::AudioDevice::Handle>{tick, tick, tick}));

    // With no valid clip the writer stays enabled but silent, so the count remains at 3.
    writer->SetClip(-1);
    writer->Type();
    EXPECT_EQ(te.audio.Played().size(), 3u);
}

}  // namespace
