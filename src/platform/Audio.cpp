// Sound clips and sound sources.
#include "platform/Audio.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/resource.h>
#endif

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace lv {

// Makes clips by name, on threads or on demand, and lets sources play them through the audio
// system. addRecipe queues entries, startMaking's threads take them in order, and find makes or
// awaits one that is not ready. Neither the map nor the queue is locked while being filled, so
// filling comes before startMaking. Destruction lets each thread finish the recipe in hand and
// joins it before the entries go.
SoundBank::~SoundBank() {
    stopping_ = true;
    for (auto& t : threads_) t.join();
}

void SoundBank::add(SoundClip clip) {
    std::string name = clip.name;
    Entry& e = clips_[name];
    e.clip = std::move(clip);
    e.recipe = nullptr;
    e.ready = true;
}

void SoundBank::addRecipe(std::string name, std::function<SoundClip()> recipe) {
    Entry& e = clips_[std::move(name)];
    e.recipe = std::move(recipe);
    e.ready = false;
    // The pointer stays valid because a std::map does not move its elements as it grows.
    queue_.push_back(&e);
}

void SoundBank::startMaking(unsigned threads) {
    if (threads == 0) {
        for (Entry* e : queue_) make(*e);
        return;
    }
    for (unsigned t = 0; t < threads; ++t) threads_.emplace_back([this] { makeQueued(); });
}

bool SoundBank::makeNext() {
    Entry* next = nullptr;
    {
        const std::lock_guard lock(mutex_);
        while (nextInQueue_ < queue_.size() && !next) {
            Entry* e = queue_[nextInQueue_++];
            if (e->recipe) next = e;
        }
    }
    if (!next) return false;
    make(*next);
    return true;
}

void SoundBank::makeQueued() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // The sounds are made while the game starts: they give way to its own thread, which opens the window and draws
    // the first frame (on a machine with one free core they would otherwise hold that frame back). A sound asked
    // for before its turn is made on the asking thread anyway. On Linux a thread's niceness is its own.
    setpriority(PRIO_PROCESS, 0, 19);
#endif
    while (!stopping_ && makeNext()) {
    }
}

void SoundBank::make(const Entry& e) const {
    std::unique_lock lock(mutex_);
    if (e.recipe) {
        const std::function<SoundClip()> recipe = std::move(e.recipe);
        // A moved-from std::function may still hold something; clearing it is what tells others
        // the recipe is taken.
        e.recipe = nullptr;
        // Recipes run unlocked, so several can be made at once.
        lock.unlock();
        SoundClip clip = recipe();
        lock.lock();
        // Only the thread that took the recipe writes the clip, and nobody reads it before it is ready.
        e.clip = std::move(clip);
        e.ready = true;
        made_.notify_all();
        return;
    }
    made_.wait(lock, [&] { return e.ready.load(); });
}

const SoundClip* SoundBank::find(std::string_view name) const {
    auto it = clips_.find(name);
    if (it == clips_.end()) return nullptr;
    const Entry& e = it->second;
    if (!e.ready) make(e);
    return &e.clip;
}

std::vector<std::string> SoundBank::names() const {
    std::vector<std::string> out;
    for (auto& [n, c] : clips_) out.push_back(n);
    return out;
}

AudioSource::~AudioSource() {
    // A source that goes with its object takes its sound along.
    if (voice_ && audio_) audio_->stop(voice_);
}

void AudioSource::awake() {
    if (playOnAwake) play();
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) return;
    audio_ = &scene().audio();
    // A source has one voice at most: playing again cuts off its earlier sound.
    if (voice_) audio_->stop(voice_);
    voice_ = audio_->play(clip, volume, pitch_, loop);
}

void AudioSource::stop() {
    if (voice_ && audio_) audio_->stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    return voice_ && audio_ && audio_->isPlaying(voice_);
}

void AudioSource::setPitch(float p) {
    pitch_ = p;
    if (voice_ && audio_) audio_->setPitch(voice_, p);
}

}  // namespace lv
