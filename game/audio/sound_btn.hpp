#pragma once

#include <string>

#include "platform/core/component.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace sw::game {

/// A stand-alone sound on/off button that mutes the whole output. Its state is stored as
/// "On" or "Off" under the key its scene data names.
class SoundBtn : public Component {
  public:
    static SoundBtn* myScript;

    Ref<Button> Btn_Sound;    ///< its image shows BtnTex_On or BtnTex_Off
    Ref<Text> Text_Sound;     ///< optional label
    Ref<Image> ImgSound_On;   ///< optional
    Ref<Image> ImgSound_Off;  ///< optional
    std::string BtnTex_On;    ///< sprite name
    std::string BtnTex_Off;   ///< sprite name
    std::string SoundString;  ///< the preference key
    std::string Is_Sound;     ///< "On" or "Off"

    void SoundBtnAct();
    void CheckSound();

    void OnCreate() override;
    void OnDestroy() override;

  private:
    void ShowImages(bool on) const;
};

}  // namespace sw::game
