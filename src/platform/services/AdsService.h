#pragma once
// The interstitial advertisements the game shows at the end of a run: an ads service creates
// interstitials for an ad unit, each is loaded with a request, asked whether it is loaded, shown
// over the game and released by destroying it. Answers (loaded, failed, closed) come later, on
// the main thread, through the interstitial's callbacks; callers may also just poll isLoaded().
// Callbacks that outlive their owner should capture Refs, not raw pointers.

#include <functional>
#include <memory>
#include <string>

namespace platform {

// An ad request with no options (the game asks for nothing special).
struct AdRequest {};

class Interstitial {
 public:
  explicit Interstitial(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
  // Releases the advertisement; one that is showing is taken off the screen (no onClosed).
  virtual ~Interstitial() = default;
  Interstitial(const Interstitial&) = delete;
  Interstitial& operator=(const Interstitial&) = delete;

  virtual void load(const AdRequest& request) = 0;
  // True once a load succeeded, false again after the advertisement was shown.
  virtual bool isLoaded() const = 0;
  // Presents the advertisement over the game when it is loaded (otherwise nothing happens).
  virtual void show() = 0;
  virtual bool showing() const = 0;

  const std::string& adUnitId() const { return adUnitId_; }

  std::function<void()> onLoaded;
  std::function<void(const std::string& error)> onFailedToLoad;
  std::function<void()> onClosed;

 private:
  std::string adUnitId_;
};

class AdsService {
 public:
  virtual ~AdsService() = default;
  // Starts the service; `onComplete` runs later (may be empty).
  virtual void initialize(std::function<void()> onComplete) = 0;
  virtual std::unique_ptr<Interstitial> createInterstitial(const std::string& adUnitId) = 0;
  // Once per frame: delivers answers.
  virtual void update() {}
};

}  // namespace platform
