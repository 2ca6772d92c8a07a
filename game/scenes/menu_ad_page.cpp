// The menu's cross-promotion pop-up: a dark veil over the menu, the promoted app's
// picture in a frame (a press on it opens the app's store page) and a close button at the
// frame's corner that springs in once the picture has been seen. It starts switched off;
// the scheduler opens it on the home page once a picture has been downloaded.
#include "game/scenes/menu_builder.hpp"
#include "game/scenes/ui_builder.hpp"
#include "game/services/menu_ad_page_handler.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"

namespace sw::game {

void BuildMenuAdPage(MenuBuilder& b) {
    Engine& engine = b.engine;
    // Its own object: the page's calls ("Open", "Close") must not reach other controllers.
    GameObject* holder = engine.CreateObject("MenuAdPageHandler", &b.controllers->transform());
    auto* handler = holder->AddComponent<MenuAdPageHandler>();
    const auto call = [&](const char* method) {
        return UiCall{Ref<GameObject>(holder), method, {}};
    };

    GameObject* canvas = UiBuilder::MakeCanvas(engine, "MenuAdCanvas", 27);
    GameObject* page = UiBuilder::MakeImage(engine, *canvas, "MenuAdPage", {0, 0}, {1920, 1080},
                                            {0.0f, 0.0f, 0.0f, 0.75f});
    handler->MainObj = Ref<GameObject>(page);

    GameObject* frame = UiBuilder::MakeImage(engine, *page, "MenuAdFrame", {0, 10}, {1340, 790},
                                             MenuBuilder::kPanel);
    // The picture is the button: the whole ad is the thing to press.
    GameObject* picture = b.Button(*frame, "MenuAdImgNew", "", {0, 0}, glm::vec4(1.0f),
                                   {call("MenuAdClick")}, {1280, 720});
    handler->MenuAdImgNew = Ref<Image>(picture->GetComponent<Image>());

    GameObject* close = b.Button(*frame, "Btn_MenuAdClose", "X", {650, 375}, MenuBuilder::kGrey,
                                 {call("Close")}, {100, 100}, 52);
    close->transform().localScale(glm::vec3(0.0f));
    handler->CloseBtn = Ref<GameObject>(close);
    b.Focus(*page, picture, close);
}

}  // namespace sw::game
