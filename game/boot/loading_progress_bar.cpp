/*
 * Copies one percentage to a label and a fill image each frame, skipping whichever is unassigned.
 */
#include "game/boot/loading_progress_bar.hpp"

#include "platform/core/component_registry.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace sw::game {

SW_REGISTER_COMPONENT(LoadingProgressBar) {
    t.Field("mf_Percentage", &LoadingProgressBar::mf_Percentage)
        .Field("LoadingPer", &LoadingProgressBar::LoadingPer)
        .Field("LoadingBar", &LoadingProgressBar::LoadingBar);
}

void LoadingProgressBar::OnUpdate() {
    if (Text* per = LoadingPer.Get()) {
        // The cast drops the fraction, so 99.9 still reads 99%.
        per->text = "LOADING... " + std::to_string(static_cast<int>(mf_Percentage)) + "%";
    }
    // The fill runs from 0 to 1: 45 becomes 0.45.
    if (Image* bar = LoadingBar.Get()) bar->SetFillAmount(mf_Percentage / 100.0f);
}

}  // namespace sw::game
