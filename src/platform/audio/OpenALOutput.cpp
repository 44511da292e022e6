/*
 * Plays the mixer's voices through OpenAL. open() makes the device, the context and a pool of
 * sources, where a source's index is the mixer's slot. start() attaches a clip's buffer to the
 * slot's source; buffers are made on first use, shared by the sources that play the same clip, and
 * cleared out when a new one is needed. sourceClip records what each source holds, so a buffer
 * still attached is not deleted. Calls act on the context that open() made current.
 */
#include "platform/audio/OpenALOutput.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// An upper limit; the device may grant fewer, and voiceCapacity() reports the number obtained.
constexpr int kMaxSources = 64;

struct DeviceCloser {
  void operator()(ALCdevice* device) const { alcCloseDevice(device); }
};
struct ContextDestroyer {
  void operator()(ALCcontext* context) const {
    // OpenAL does not allow destroying a context that is current, so it is released first.
    if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
  }
};

}  // namespace

struct OpenALOutput::State {
  struct Buffer {
    // Keeps the clip alive while its buffer exists, so its address cannot be reused by another
    // clip and mistaken for this one in sourceClip.
    std::shared_ptr<const AudioClip> clip;
    ALuint id = 0;
  };
  // Declared in this order so the context goes before the device it was made on.
  std::unique_ptr<ALCdevice, DeviceCloser> device;
  std::unique_ptr<ALCcontext, ContextDestroyer> context;
  std::vector<ALuint> sources;
  std::vector<const AudioClip*> sourceClip;  // the clip each source holds, or nullptr
  std::vector<Buffer> buffers;

  ~State() {
    // Without a context no sources or buffers were made, as when open() fails early.
    if (!context) return;
    alcMakeContextCurrent(context.get());
    for (ALuint source : sources) {
      alSourceStop(source);
      // OpenAL refuses to delete a buffer that is attached to a source, so all sources let go
      // before the buffers are deleted.
      alSourcei(source, AL_BUFFER, 0);
    }
    if (!sources.empty()) alDeleteSources(static_cast<ALsizei>(sources.size()), sources.data());
    for (const Buffer& buffer : buffers) alDeleteBuffers(1, &buffer.id);
  }
};

std::unique_ptr<OpenALOutput> OpenALOutput::open(std::string& error) {
  auto state = std::make_unique<State>();
  state->device.reset(alcOpenDevice(nullptr));
  if (!state->device) {
    error = "no audio device could be opened";
    return nullptr;
  }
  state->context.reset(alcCreateContext(state->device.get(), nullptr));
  if (!state->context || !alcMakeContextCurrent(state->context.get())) {
    error = "the audio device refused a context";
    return nullptr;
  }
  // Clears any earlier error, so that the first check in the loop reports on its own alGenSources
  // call.
  alGetError();
  while (state->sources.size() < kMaxSources) {
    ALuint source = 0;
    alGenSources(1, &source);
    // A refusal marks the device's limit, not a failure: the sources made so far are kept.
    if (alGetError() != AL_NO_ERROR) break;
    state->sources.push_back(source);
  }
  if (state->sources.empty()) {
    error = "the audio device has no voices";
    return nullptr;
  }
  state->sourceClip.assign(state->sources.size(), nullptr);
  return std::unique_ptr<OpenALOutput>(new OpenALOutput(std::move(state)));
}

OpenALOutput::OpenALOutput(std::unique_ptr<State> state) : state_(std::move(state)) {}
OpenALOutput::~OpenALOutput() = default;

int OpenALOutput::voiceCapacity() const {
  return static_cast<int>(state_->sources.size());
}
int OpenALOutput::bufferCount() const {
  return static_cast<int>(state_->buffers.size());
}

unsigned OpenALOutput::bufferFor(const std::shared_ptr<const AudioClip>& clip) {
  for (const State::Buffer& buffer : state_->buffers) {
    // Matches the clip object, not its contents: two clips with equal samples get a buffer each.
    if (buffer.clip == clip) return buffer.id;
  }
  releaseUnusedBuffers();
  ALuint id = 0;
  alGenBuffers(1, &id);
  const auto samples = clip->samples();
  alBufferData(id, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
               static_cast<ALsizei>(samples.size_bytes()), clip->sampleRate());
  // The device keeps its own copy; a clip read from a file can read it again if ever needed.
  clip->releaseSamples();
  // One check covers both making and filling the buffer. 0 tells start() to leave the slot silent,
  // while the mixer still runs the voice for its full length.
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &id);
    return 0;
  }
  state_->buffers.push_back({clip, id});
  return id;
}

void OpenALOutput::releaseUnusedBuffers() {
  auto& buffers = state_->buffers;
  const auto unused = [&](const State::Buffer& buffer) {
    // A count of 1 is this list's own reference; a higher one means that a cache, a component or a
    // voice still holds the clip.
    if (buffer.clip.use_count() > 1) return false;  // someone may play it again
    return std::find(state_->sourceClip.begin(), state_->sourceClip.end(), buffer.clip.get()) ==
           state_->sourceClip.end();
  };
  for (const State::Buffer& buffer : buffers) {
    if (unused(buffer)) alDeleteBuffers(1, &buffer.id);
  }
  // The same test picks the same entries as the loop above, because deleting a buffer changes
  // neither the reference counts nor sourceClip.
  buffers.erase(std::remove_if(buffers.begin(), buffers.end(), unused), buffers.end());
}

void OpenALOutput::start(int slot, const std::shared_ptr<const AudioClip>& clip,
                         float offsetSeconds, float gain, float pitch, bool loop) {
  const ALuint source = state_->sources.at(static_cast<std::size_t>(slot));
  alSourceStop(source);
  // The source must be stopped before this, as OpenAL rejects a buffer change while it plays or is
  // paused.
  alSourcei(source, AL_BUFFER, 0);
  // Cleared before bufferFor(), so the clip this slot held last does not count as in use when
  // unused buffers are released.
  state_->sourceClip[static_cast<std::size_t>(slot)] = nullptr;
  if (!clip || clip->frameCount() == 0) return;
  const ALuint buffer = bufferFor(clip);
  if (buffer == 0) return;
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  state_->sourceClip[static_cast<std::size_t>(slot)] = clip.get();
  alSourcef(source, AL_GAIN, gain);
  alSourcef(source, AL_PITCH, pitch);
  alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  // Sounds of this game are not placed in space: play them as heard at the listener.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcef(source, AL_SEC_OFFSET, offsetSeconds);
  alSourcePlay(source);
  alGetError();  // a refused value leaves the voice silent, never the game stopped
}

void OpenALOutput::stop(int slot) {
  const ALuint source = state_->sources.at(static_cast<std::size_t>(slot));
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);
  state_->sourceClip[static_cast<std::size_t>(slot)] = nullptr;
}

void OpenALOutput::pause(int slot) {
  alSourcePause(state_->sources.at(static_cast<std::size_t>(slot)));
}

void OpenALOutput::resume(int slot) {
  const ALuint source = state_->sources.at(static_cast<std::size_t>(slot));
  ALint sourceState = 0;
  alGetSourcei(source, AL_SOURCE_STATE, &sourceState);
  // Playing a stopped source would start it from the beginning, repeating a sound that the device
  // finished slightly before the mixer ended the voice.
  if (sourceState == AL_PAUSED) alSourcePlay(source);
}

void OpenALOutput::setGain(int slot, float gain) {
  alSourcef(state_->sources.at(static_cast<std::size_t>(slot)), AL_GAIN, gain);
}

void OpenALOutput::setPitch(int slot, float pitch) {
  alSourcef(state_->sources.at(static_cast<std::size_t>(slot)), AL_PITCH, pitch);
}

void OpenALOutput::setLoop(int slot, bool loop) {
  alSourcei(state_->sources.at(static_cast<std::size_t>(slot)), AL_LOOPING,
            loop ? AL_TRUE : AL_FALSE);
}

void OpenALOutput::setMasterGain(float gain) {
  // The listener's gain multiplies that of each source, so one call reaches all voices: a source
  // at 0.8 under a master of 0.5 is heard at 0.4.
  alListenerf(AL_GAIN, gain);
}

}  // namespace platform
