#pragma once

#include <memory>
#include <string>

#include "platform/core/component.hpp"
#include "platform/ui/image.hpp"

namespace sw {
class AudioMixer;
}

namespace sw::game {

/// The gameplay scene's sound and music toggles: applies the stored settings to the mixer
/// when the scene starts, flips them from the HUD, and silences the vehicle once a level is
/// complete.
class InGameAudioManager : public Component {
  public:
    static InGameAudioManager* instance;

    std::shared_ptr<AudioMixer> TotalGameAudioController;
    std::string MusicOnIcon;
    std::string MusicOffIcon;
    std::string SoundsOnIcon;
    std::string SoundsOffIcon;
    Ref<Image> SoundImage;
    Ref<Image> musicImage;

    void SoundsBtnClick();
    void MusicBtnClick();
    /// Silences the vehicle group for the rest of the scene; nothing is stored, so the next
    /// scene's manager puts the stored setting back.
    void CarSounds();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

  private:
    void ApplySounds(bool on);
    void ApplyMusic(bool on);
};

}  // namespace sw::game
