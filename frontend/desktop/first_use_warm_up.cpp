/*
 * Asks for fonts, textures and pictures ahead of their first use. The constructor readies what the
 * front end itself draws, while a loaded scene only raises a flag that the next BeforeDraw acts
 * on. The flag starts raised, so the first call also covers a scene loaded before this object
 * existed.
 */
#include "frontend/desktop/first_use_warm_up.hpp"

#include <set>

#include "frontend/desktop/gl_textures.hpp"
#include "frontend/desktop/ui_renderer.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/styled_text.hpp"
#include "platform/ui/text.hpp"

namespace sw {
namespace {

// Drawn by the front end itself rather than named in scene data.
const char* const kFrontEndPictures[] = {"Panel",           "Circle",       "SteeringWheel",
                                         "ArrowLeft",       "ArrowRight",   "Pedal",
                                         "Particle_Circle", "Particle_Puff"};

}  // namespace

FirstUseWarmUp::FirstUseWarmUp(Engine& engine, GlTextures& textures, UiRenderer& ui)
    : engine_(engine), textures_(textures), ui_(ui) {
    ui_.PrepareFont("", false);
    ui_.PrepareFont("", true);
    for (const char* picture : kFrontEndPictures) textures_.Picture(picture);
    // Only marks the work as due, so several scenes loaded before one draw cost a single pass.
    listener_ =
        engine_.scenes().AddLoadedListener([this](const std::string&, int) { due_ = true; });
}

FirstUseWarmUp::~FirstUseWarmUp() {
    engine_.scenes().RemoveLoadedListener(listener_);
}

void FirstUseWarmUp::BeforeDraw() {
    if (!due_) return;
    // Lowered before the work, so a load reported during it would raise the flag again for the
    // next frame.
    due_ = false;
    // Sets, because many objects share a name and each needs asking for once. Surfaces and
    // pictures stay apart since they are prepared by different calls.
    std::set<std::string> surfaces, pictures;
    for (const MeshRenderer* r : engine_.FindObjectsOfType<MeshRenderer>(true)) {
        const Material* m = r->drawnMaterial();
        if (m && !m->mainTexture.empty()) surfaces.insert(m->mainTexture);
    }
    // The sky's material is held by the render settings, not by a mesh renderer, so the loop above
    // does not find it.
    if (const RenderSettings* settings = RenderSettings::Active(engine_);
        settings && settings->skybox && !settings->skybox->mainTexture.empty())
        surfaces.insert(settings->skybox->mainTexture);
    for (const Image* image : engine_.FindObjectsOfType<Image>(true)) {
        if (!image->sprite.empty()) pictures.insert(image->sprite);
    }
    for (const std::string& name : surfaces) textures_.Surface(name);
    for (const std::string& name : pictures) textures_.Picture(name);
    for (const Text* text : engine_.FindObjectsOfType<Text>(true))
        ui_.PrepareFont(text->font, false);
    for (const StyledText* text : engine_.FindObjectsOfType<StyledText>(true)) {
        ui_.PrepareFont(text->font, false);
        if (text->richText) ui_.PrepareFont(text->font, true);  // markup can ask for bold
    }
    // Counts the distinct names of this pass, without fonts or the front end's own pictures. A
    // name used by two scenes loaded in turn is counted twice.
    prepared_ += static_cast<int>(surfaces.size() + pictures.size());
}

}  // namespace sw
