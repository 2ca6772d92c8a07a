/*
 * Assembles the run-long managers on one object: under a root supplied by the caller, or, for a
 * run that starts mid-game, under a root created here and marked persistent. Both routes go
 * through Build, so a manager added there reaches both.
 */
#include "game/boot/boot_services.hpp"

#include "game/menus/notification_handler.hpp"
#include "game/services/ad_controller.hpp"
#include "game/services/ad_manager.hpp"
#include "game/services/firebase_controller.hpp"
#include "game/services/play_services_handler.hpp"
#include "platform/core/engine.hpp"

namespace sw::game {

void BootServices::Build(GameObject& root, GameObject* loadingPage) {
    auto* ads = root.AddComponent<AdManager>();
    ads->LoadingPage = Ref<GameObject>(loadingPage);
    root.AddComponent<AdController>();
    root.AddComponent<FirebaseController>();
    root.AddComponent<PlayServicesHandler>();
    root.AddComponent<NotificationHandler>()->Allnotificaiontexts =
        NotificationHandler::DefaultTexts();
}

GameObject* BootServices::BringUpWithoutHandOff(Engine& engine) {
    // Null means a scheduler is already up; it is not a failure.
    if (AdManager::Instance) return nullptr;
    Engine::Batch batch(engine);
    GameObject* root = engine.CreateObject("BootServices");
    engine.DontDestroyOnLoad(root);
    Build(*root, nullptr);
    // Set after Build, which adds the components these two lookups need.
    root->GetComponent<AdManager>()->PrimeOnStart = true;
    // The hand-off would load the menu over the level; remote values still arrive.
    root->GetComponent<FirebaseController>()->IsReadyToLoadScene = true;
    return root;
}

}  // namespace sw::game
