// Sound clips and sound sources.
#include "platform/Audio.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace lv {

void SoundBank::add(SoundClip clip) {
    std::string name = clip.name;
    clips_[name] = std::move(clip);
}

const SoundClip* SoundBank::find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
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
