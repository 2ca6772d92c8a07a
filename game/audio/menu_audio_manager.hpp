#pragma once

#include <memory>
#include <string>

#include "platform/core/component.hpp"
#include "platform/ui/image.hpp"

namespace sw {
class AudioMixer;
}

namespace sw::game {

/// The main menu's sound and music settings: applies the stored settings to the mixer
/// when the scene starts and stores what the menu's on and off buttons choose.
class MenuAudioManager : public Component {
  public:
    std::shared_ptr<AudioMixer> TotalGameAudioController;
    std::string onSprite;
    std::string offSprite;
    std::string commonOn;
    std::string commonOff;
    Ref<Image> SoundOnImage;
    Ref<Image> soundOffImage;
    Ref<Image> musicOnImage;
    Ref<Image> musicoffImage;

    void SoundsOn();
    void SoundsOff();
    void MusicOn();
    void MusicOff();

    void OnCreate() override;
    void OnStart() override;

  private:
    void ApplySounds(bool on);
    void ApplyMusic(bool on);
    void ShowPair(Image* onImage, Image* offImage, bool on) const;
};

}  // namespace sw::game
