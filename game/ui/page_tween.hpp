#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/component_registry.hpp"

namespace sw::game {

/// The pattern every full-screen page and pop-up opens and closes with. Opening switches
/// the page on and brings its parts in one after another, 0.1 s apart (0.05 s between right
/// slide-ins): backdrops, drop-ins, growing items, rise-ins, left and right slide-ins, each
/// 0.25 s long. Closing hides the page at once and animates nothing.
class PageTween : public Component {
  public:
    static constexpr float kStep = 0.1f;             ///< seconds between parts
    static constexpr float kRightSlideStep = 0.05f;  ///< seconds between right slide-ins
    static constexpr float kPartTime = 0.25f;        ///< seconds each part takes
    static constexpr float kBackdropAlpha = 0.95f;

    std::vector<Ref<GameObject>> ScaleObj;           ///< grow from nothing
    std::vector<Ref<GameObject>> MoveObj;            ///< drop in from world y = 1000
    std::vector<Ref<GameObject>> MoveObj_FromDown;   ///< rise in from world y = -1000
    std::vector<Ref<GameObject>> MoveObj_FromRight;  ///< slide in from world x = 2000
    std::vector<Ref<GameObject>> MoveObj_FromLeft;   ///< slide in from world x = -2000
    std::vector<Ref<GameObject>> AlphaObjs;          ///< backdrops fading up; empty entries skipped

    void OnCreate() override;
    void OnDestroy() override { ForgetInstance(); }

    /// Switches the page on and starts its entrance; returns at once.
    void Call_TweenIn();
    /// Clears the backdrops and switches the page off at once.
    void Call_TweenOut();

  protected:
    virtual void RecordInstance() = 0;
    virtual void ForgetInstance() = 0;
    /// The main menu stays on when created; every other page starts hidden.
    virtual bool HidesWhenCreated() const { return true; }
    /// Growing items with a basic text end at half size, except on the main menu.
    virtual bool HalvesTexts() const { return true; }

  private:
    void ClearBackdrops();

    /// Where each sliding part was last sent home to.
    struct Home {
        Ref<GameObject> item;
        glm::vec3 position;
    };
    std::vector<Home> homes_;
};

/// Registers the fields every page tween shares.
template <class T>
void DescribePageTween(TypeBuilder<T>& t) {
    t.Field("ScaleObj", &PageTween::ScaleObj)
        .Field("MoveObj", &PageTween::MoveObj)
        .Field("MoveObj_FromDown", &PageTween::MoveObj_FromDown)
        .Field("MoveObj_FromRight", &PageTween::MoveObj_FromRight)
        .Field("MoveObj_FromLeft", &PageTween::MoveObj_FromLeft)
        .Field("AlphaObjs", &PageTween::AlphaObjs);
}

}  // namespace sw::game
