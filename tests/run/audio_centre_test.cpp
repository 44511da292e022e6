// The sound bank's modes and the impact-sound gate.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "run/AudioCentre.h"
#include "run/SoundCollision.h"
#include "support/QuietOptions.h"

namespace {

using Clip = AudioCentre::Clip;

// Eight zero samples are enough, because the tests tell clips apart by name alone.
Clip clip(const std::string& name) {
  return std::make_shared<const platform::AudioClip>(name, 8000, 1, std::vector<std::int16_t>(8));
}

platform::EngineOptions quiet() {
  return test_support::quietOptions();
}

TEST(AudioCentre, ModesPickTheirVariantOrNothing) {
  platform::Engine engine(quiet());
  engine.createScene("Level");
  AudioCentre& bank = engine.createObject("Audio").addComponent<AudioCentre>();
  bank.CrashPyramides_normal = {clip("glass n1"), clip("glass n2")};
  bank.CrashPyramides_echo = {clip("glass e1")};
  bank.Explosion_normal = {clip("blast n")};
  bank.Explosion_echo = {clip("blast e")};
  // Row i holds the normal and echo fields for index i + 3, so the row order must match the
  // numbering that ReturnAudioClip uses.
  Clip* singles[][2] = {
      {&bank.LosePyramide_normal, &bank.LosePyramide_echo},
      {&bank.CameraCollision_normal, &bank.CameraCollision_echo},
      {&bank.TimeIsUp_normal, &bank.TimeIsUp_echo},
      {&bank.Slab_normal, &bank.Slab_echo},
      {&bank.CameraCollisionEnd_normal, &bank.CameraCollisionEnd_echo},
      {&bank.LessTime_normal, &bank.LessTime_echo},
      {&bank.SlabCube_normal, &bank.SlabCube_echo},
      {&bank.Pod_normal, &bank.Pod_echo},
  };
  // Writes through the pointers into the bank itself: i = 0 names the LosePyramide pair n3 and e3,
  // i = 7 names the Pod pair n10 and e10.
  for (int i = 0; i < 8; ++i) {
    *singles[i][0] = clip("n" + std::to_string(i + 3));
    *singles[i][1] = clip("e" + std::to_string(i + 3));
  }

  bank.mode = 0;
  // Index 1 has two normal clips and either may come back, so the call is repeated and both names
  // are accepted.
  for (int i = 0; i < 20; ++i) {
    const std::string name = bank.ReturnAudioClip(1)->name();
    EXPECT_TRUE(name == "glass n1" || name == "glass n2");
  }
  EXPECT_EQ(bank.ReturnAudioClip(2)->name(), "blast n");
  for (int index = 3; index <= 10; ++index)
    EXPECT_EQ(bank.ReturnAudioClip(index)->name(), "n" + std::to_string(index));

  bank.mode = 1;
  EXPECT_EQ(bank.ReturnAudioClip(1)->name(), "glass e1");
  EXPECT_EQ(bank.ReturnAudioClip(2)->name(), "blast e");
  for (int index = 3; index <= 10; ++index)
    EXPECT_EQ(bank.ReturnAudioClip(index)->name(), "e" + std::to_string(index));
  // 0 and 11 lie just outside the valid range 1 to 10 and give null, not a neighbouring clip.
  EXPECT_EQ(bank.ReturnAudioClip(0), nullptr);
  EXPECT_EQ(bank.ReturnAudioClip(11), nullptr);

  // A mode other than 0 and 1 silences valid indices too, so callers must cope with a null clip.
  bank.mode = 2;
  for (int index = 0; index <= 11; ++index) EXPECT_EQ(bank.ReturnAudioClip(index), nullptr);
}

TEST(SoundCollision, ImpactsWithinFourStepsGiveOneSound) {
  platform::Engine engine(quiet());
  engine.createScene("Level");
  SoundCollision& slab = engine.createObject("Slab").addComponent<SoundCollision>();
  slab.slab = true;
  slab.Max_force = 10;
  slab.Convertation_force = 0.5f;
  engine.frame(1.0 / 60);
  slab.impact({4, 0, 0});
  EXPECT_TRUE(slab.play);
  // 4 x 0.5 / 10 = 0.2: the force times Convertation_force, as a share of Max_force.
  EXPECT_FLOAT_EQ(slab.volume, 0.2f);
  slab.impact({10, 0, 0});  // gated
  // Let through, the second impact would have given 10 x 0.5 / 10 = 0.5, so an unchanged 0.2 shows
  // it was dropped.
  EXPECT_FLOAT_EQ(slab.volume, 0.2f);
  for (int i = 0; i < 10; ++i) engine.frame(1.0 / 60);
  EXPECT_FALSE(slab.play);
  slab.impact({3, -3, 0});  // the signed sum: silent
  // 3 - 3 + 0 = 0, although the vector itself is about 4.2 long. The change from 0.2 also shows
  // that the gate has opened again.
  EXPECT_FLOAT_EQ(slab.volume, 0.0f);
}

}  // namespace
