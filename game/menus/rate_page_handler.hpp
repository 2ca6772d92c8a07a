#pragma once

#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw::game {

/// The rate-us page: asks for a star rating after chosen levels (the ad scheduler decides
/// when) and sends a rating of four or five stars to this app's store page. Answering with
/// either button stores "IsRated" for good; leaving it any other way lets it ask again.
/// Reached through `Instance`; opened by the scheduler through `AdManager::OpenRatePage`.
class RatePageHandler : public Component {
  public:
    static RatePageHandler* Instance;
    /// Local units above its place that the panel drops in from.
    static constexpr float kDropHeight = 1000.0f;
    /// Seconds of the drop.
    static constexpr float kDropSeconds = 0.4f;

    Ref<GameObject> MainObj;                 ///< the page root
    Ref<GameObject> PopUp;                   ///< the panel that drops in
    std::vector<Ref<GameObject>> FillStars;  ///< the filled stars, in star order
    Ref<GameObject> RateBtn;
    Ref<GameObject> ThankYouBtn;

    void OnCreate() override;
    void OnDestroy() override;

    void Open();
    void Close();
    /// A star button: fills the first `StarCount` stars and offers rating (four or more)
    /// or thanks.
    void StarClick(int StarCount);
    /// For buttons wired in data: the number of stars as decimal text ("1" to "5").
    void StarClickText(const std::string& StarCount);
    void RateClick();
    void ThankYouClick();
};

}  // namespace sw::game
