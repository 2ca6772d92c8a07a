/*
 * Keeps a stripe sweeping by chaining tweens: the completion callback moves the stripe back and
 * requests the next sweep, so no per-frame update is needed. The chain ends once the stripe or
 * this component is gone, because each link checks its references first.
 */
#include "game/ui/shine_anim.hpp"

#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/tween/messages.hpp"
#include "platform/tween/tween_engine.hpp"

namespace sw::game {

void ShineAnim::OnStart() {
    // The stripe's own transform replaces whatever scene data put in ShineLineStartPos.
    if (GameObject* line = ShineLine.Get()) ShineLineStartPos = &line->transform();
    Sweep();
}

void ShineAnim::Sweep() {
    GameObject* line = ShineLine.Get();
    if (!line) return;
    TweenEngine::For(engine()).MoveTo(
        *line, TransformTweenDef{.x = kSweepToX,
                                 .time = kSweepTime,
                                 .ease = Ease::OutCirc,
                                 .onComplete = [self = Ref<ShineAnim>(this)] {
                                     if (ShineAnim* shine = self.Get()) shine->OncompleteHandler();
                                 }});
}

void ShineAnim::OncompleteHandler() {
    Transform* start = ShineLineStartPos.Get();
    GameObject* line = ShineLine.Get();
    if (!start || !line) return;
    // The start transform is the stripe itself, so this is 800 left of where the sweep ended.
    const glm::vec3 p = start->position();
    // A sweep that ends at 1600 restarts from 800, so each repeat covers 800 units in 2.5 s.
    line->transform().position({p.x - kJumpBack, p.y, p.z});
    Sweep();
}

SW_REGISTER_COMPONENT(ShineAnim) {
    t.Field("ShineLine", &ShineAnim::ShineLine)
        .Field("ShineLineStartPos", &ShineAnim::ShineLineStartPos);
    RegisterMessage("OncompleteHandler", &ShineAnim::OncompleteHandler);
}

}  // namespace sw::game
