/*
 * Switches a page's object on and off; with no object set, showing and closing do nothing and the
 * page counts as closed.
 */
#include "game/samples/sample_page.hpp"

#include "platform/core/game_object.hpp"

namespace sw::game {

void SamplePage::Close() {
    if (GameObject* p = page.Get()) p->SetActive(false);
}

void SamplePage::Show() {
    if (GameObject* p = page.Get()) p->SetActive(true);
}

bool SamplePage::isOpen() const {
    const GameObject* p = page.Get();
    return p && p->activeSelf();
}

}  // namespace sw::game
