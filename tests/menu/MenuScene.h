/*
 * Runs one engine with fake outside services and hands the test raw pointers to those fakes, so it
 * can set answers and read what was called. The constructor adds the modules and fakes before it
 * creates the scene, so components added by a test find them in place. Time moves only through
 * frame, frames and seconds.
 */
#pragma once
// A quiet engine for the menu's components: one scene, a headless audio system (the listener's
// pause is kept), the outside services with fakes a test can reach, and a 60 fps manual clock.

#include <memory>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/services/FakeGamesServices.h"
#include "platform/services/FakeReachability.h"
#include "platform/services/FakeReviewService.h"
#include "platform/services/FakeUrlOpener.h"
#include "platform/services/Services.h"
#include "platform/storage/Settings.h"
#include "support/QuietOptions.h"

struct MenuScene {
  platform::Engine engine{test_support::quietOptions()};
  platform::Services* services = nullptr;
  platform::FakeReviewService* review = nullptr;
  platform::FakeGamesServices* games = nullptr;
  platform::FakeUrlOpener* links = nullptr;
  platform::FakeReachability* network = nullptr;

  MenuScene() {
    engine.addModule<platform::AudioSystem>(platform::AudioDeviceMode::Headless);
    services = &engine.addModule<platform::Services>();
    auto r = std::make_unique<platform::FakeReviewService>();
    // The pointer is taken before the move, which leaves the unique_ptr empty; the same order
    // holds for the other three fakes.
    review = r.get();
    services->setReview(std::move(r));
    auto g = std::make_unique<platform::FakeGamesServices>();
    games = g.get();
    services->setGamesServices(std::move(g));
    auto u = std::make_unique<platform::FakeUrlOpener>();
    links = u.get();
    services->setUrlOpener(std::move(u));
    auto n = std::make_unique<platform::FakeReachability>();
    network = n.get();
    services->setReachability(std::move(n));
    engine.createScene("Menu");
  }

  void frame() { engine.frame(1.0 / 60); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Adding 0.5 rounds to the nearest frame: 0.5 s gives 30.5, cut to 30.
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

  platform::Settings& settings() { return engine.settings(); }
  // Compares whole lines, so part of a message does not match.
  bool logged(const std::string& text) {
    for (const auto& line : engine.log().lines())
      if (line.text == text) return true;
    return false;
  }
};
