// The player's choices from the settings screen: sound, motion, the hazards' look, text size, game speed, the two
// volumes, pull sensitivity, the return reminder, haptics and the language. One value for the whole launch, kept in
// the engine's services; every part of the game reads the choices from here, and a change is written to the store
// the moment it is made.
#pragma once
#include <array>
#include <string_view>

namespace lv {

class PrefStore;
class Scene;
struct Services;

namespace keys {
// The settings screen's choices. A missing key reads 0, which always means the choice as it was before the screen
// existed: sound on, full motion, the hazards' own look, the usual text, full speed, full volumes, the usual pull,
// the reminder as the platform has it, haptics on and the system's language.
inline constexpr std::string_view muted = "muted";                            // 1 sound on, -1 sound off
inline constexpr std::string_view reducedMotion = "reducedMotion";            // 1: no shake, no flashes, softer bursts
inline constexpr std::string_view colourBlindHazards = "colourBlindHazards";  // 1: hazards marked by shape
inline constexpr std::string_view largerText = "largerText";                  // 1: the screens' labels larger
inline constexpr std::string_view gameSpeed = "gameSpeed";                    // percent: 85 or 70 (0: 100)
inline constexpr std::string_view effectsVolume = "effectsVolume";            // percent; -1 silent (0: 100)
inline constexpr std::string_view loopsVolume = "loopsVolume";                // percent; -1 silent (0: 100)
inline constexpr std::string_view pullSensitivity = "pullSensitivity";        // percent: 125, 150, 200 (0: 100)
inline constexpr std::string_view returnReminder = "returnReminder";          // 1 on, -1 off (0: the platform's)
inline constexpr std::string_view haptics = "haptics";                        // -1 off, 1 on (0: on)
inline constexpr std::string_view language = "language";  // a language's stored number (Language.h); 0: the system's
}  // namespace keys

class PlayerSettings {
public:
    // The steps the screen offers, in the order a press walks them. The first is the default.
    static constexpr std::array<int, 3> gameSpeeds = {100, 85, 70};
    static constexpr std::array<int, 5> volumes = {100, 75, 50, 25, 0};
    static constexpr std::array<int, 4> pullSensitivities = {100, 125, 150, 200};

    // Reads every choice from the store; every later change is written to it at once. A value the screen would
    // never write (a speed of 3%, a volume of 400%) reads as the default.
    void load(PrefStore& store);
    bool loaded() const { return loaded_; }

    bool sound() const { return sound_; }
    bool reducedMotion() const { return reducedMotion_; }
    bool colourBlindHazards() const { return colourBlindHazards_; }
    bool largerText() const { return largerText_; }
    int gameSpeedPercent() const { return gameSpeed_; }
    float gameSpeed() const { return static_cast<float>(gameSpeed_) / 100.0f; }
    int effectsVolumePercent() const { return effectsVolume_; }
    int loopsVolumePercent() const { return loopsVolume_; }
    float effectsVolume() const { return static_cast<float>(effectsVolume_) / 100.0f; }
    float loopsVolume() const { return static_cast<float>(loopsVolume_) / 100.0f; }
    int pullSensitivityPercent() const { return pullSensitivity_; }
    // How much further the ball goes than the finger: at 200% a full pull takes half the finger's travel.
    float pullSensitivity() const { return static_cast<float>(pullSensitivity_) / 100.0f; }
    // The return reminder: the player's choice once made, else what the platform does by itself.
    bool returnReminder(bool platformDefault) const { return reminder_ == 0 ? platformDefault : reminder_ > 0; }
    bool reminderChosen() const { return reminder_ != 0; }
    bool haptics() const { return haptics_; }
    // A short buzz is allowed: the haptics switch is on and the player has not asked for reduced motion.
    bool allowsVibration() const { return haptics_ && !reducedMotion_; }
    int language() const { return language_; }

    void setSound(bool on);
    void setReducedMotion(bool on);
    void setColourBlindHazards(bool on);
    void setLargerText(bool on);
    // Only the offered steps are taken; anything else is ignored.
    void setGameSpeedPercent(int percent);
    void setEffectsVolumePercent(int percent);
    void setLoopsVolumePercent(int percent);
    void setPullSensitivityPercent(int percent);
    void setReturnReminder(bool on);
    void setHaptics(bool on);
    void setLanguage(int index);

    // The step after `current` in `steps`, back to the first after the last.
    template <std::size_t N>
    static int nextStep(const std::array<int, N>& steps, int current) {
        for (std::size_t i = 0; i < N; ++i)
            if (steps[i] == current) return steps[(i + 1) % N];
        return steps[0];
    }

private:
    void write(std::string_view key, int value);

    PrefStore* store_ = nullptr;
    bool loaded_ = false;
    bool sound_ = true;
    bool reducedMotion_ = false;
    bool colourBlindHazards_ = false;
    bool largerText_ = false;
    int gameSpeed_ = 100;
    int effectsVolume_ = 100;
    int loopsVolume_ = 100;
    int pullSensitivity_ = 100;
    int reminder_ = 0;
    bool haptics_ = true;
    int language_ = 0;
};

// The launch's choices, read from its store on first use (a bare world's too).
PlayerSettings& playerSettings(Services& services);
PlayerSettings& playerSettings(Scene& scene);

}  // namespace lv
