/*
 * Holds the return pose and effect lists of a level and switches its particles. Start effects run
 * as a loop of two methods that schedule each other, for as long as _StartParticleIsActive is set.
 * The flag must be set before StartParticleOn is called, or the loop does not begin. Finish
 * effects are played by a separate call that does not depend on the flag.
 */
#include "game/play/save_point_manager.hpp"

#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/tween/messages.hpp"

namespace sw::game {

SavePointManager* SavePointManager::Instance = nullptr;

SW_REGISTER_COMPONENT(SavePointManager) {
    t.Field("LastSavePointPos", &SavePointManager::LastSavePointPos)
        .Field("ListOfStartParticles", &SavePointManager::ListOfStartParticles)
        .Field("ListOfEndParticles", &SavePointManager::ListOfEndParticles)
        .Field("_StartParticleIsActive", &SavePointManager::_StartParticleIsActive)
        .Field("CameraRotateObj", &SavePointManager::CameraRotateObj)
        .Field("LcTrigger", &SavePointManager::LcTrigger);
    // Registration by name lets these methods be triggered through a text message as well as
    // called directly.
    RegisterMessage("StartParticleOn", &SavePointManager::StartParticleOn);
    RegisterMessage("StopParticleOff", &SavePointManager::StopParticleOff);
    RegisterMessage("EndParticleActivate", &SavePointManager::EndParticleActivate);
}

void SavePointManager::OnCreate() {
    Instance = this;
}

void SavePointManager::OnDestroy() {
    // A newer manager may have taken over Instance already; the older one must not clear it.
    if (Instance == this) Instance = nullptr;
    ListOfStartParticles.clear();
    ListOfEndParticles.clear();
    CameraRotateObj.clear();
    LastSavePointPos.Reset();
    LcTrigger.Reset();
}

void SavePointManager::StartParticleOn() {
    // Tested in both halves of the loop: once the flag is off, the next call returns without
    // scheduling another.
    if (!_StartParticleIsActive) return;
    for (const auto& entry : ListOfStartParticles) {
        if (ParticleSystem* effect = entry.Get()) effect->Play();
    }
    // Effects start at 0 s, stop at 2 s and start again at 4 s, so a full round takes twice
    // kParticleCycle.
    Invoke("StopParticleOff", kParticleCycle, [this] { StopParticleOff(); });
}

void SavePointManager::StopParticleOff() {
    if (!_StartParticleIsActive) return;
    for (const auto& entry : ListOfStartParticles) {
        if (ParticleSystem* effect = entry.Get()) effect->Stop();
    }
    Invoke("StartParticleOn", kParticleCycle, [this] { StartParticleOn(); });
}

void SavePointManager::EndParticleActivate() {
    // The finish list must hold no empty entries; one that went missing is passed over
    // rather than taking the finish down with it.
    for (const auto& entry : ListOfEndParticles) {
        if (ParticleSystem* effect = entry.Get()) effect->Play();
    }
}

}  // namespace sw::game
