#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/frame_hook_handle.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/ease.hpp"

namespace sw {

class Engine;
class GameObject;

/// What a tween does at the end of its time.
enum class LoopType {
    None,      ///< stops, delivering the end value, then completes
    Loop,      ///< jumps back to the start and runs again, for ever
    PingPong,  ///< runs back to the start and forth again, for ever
};

/// A value tween of one float: `onUpdate` receives every value, the last one exactly `to`
/// (the start for Punch), before `onComplete`.
struct FloatTweenDef {
    float from = 0.0f;
    float to = 1.0f;
    std::function<void(float)> onUpdate{};
    std::function<void()> onComplete{};
    float time = 1.0f;
    float delay = 0.0f;
    Ease ease = Ease::OutExpo;
    LoopType loop = LoopType::None;
};

/// A value tween of a 2D vector, as FloatTweenDef.
struct Vec2TweenDef {
    glm::vec2 from{0.0f};
    glm::vec2 to{1.0f};
    std::function<void(glm::vec2)> onUpdate{};
    std::function<void()> onComplete{};
    float time = 1.0f;
    float delay = 0.0f;
    Ease ease = Ease::OutExpo;
    LoopType loop = LoopType::None;
};

/// A tween of the object's scale, position or rotation: `xyz` sets the whole vector, `x`,
/// `y`, `z` single components (they win over `xyz`); components named by neither keep
/// their value. Scale is always local; position and rotation are world unless `local`.
/// Rotations are Euler degrees and turn the short way round on each axis.
struct TransformTweenDef {
    std::optional<glm::vec3> xyz{};
    std::optional<float> x{}, y{}, z{};
    float time = 1.0f;
    float delay = 0.0f;
    Ease ease = Ease::OutExpo;
    LoopType loop = LoopType::None;
    bool local = false;
    std::function<void()> onComplete{};
};

/// Id of a requested tween, for stopping it; 0 is never used.
using TweenId = std::uint64_t;

enum class TweenKind { Float, Vec2, Scale, Move, Rotate };

/// A running tween as the engine sees it (tests, dumps).
struct TweenInfo {
    TweenId id = 0;
    TweenKind kind = TweenKind::Float;
    float time = 0.0f;
    float delay = 0.0f;
    Ease ease = Ease::Linear;
    LoopType loop = LoopType::None;
    bool local = false;
    bool started = false;      ///< its delay has passed and its start values are taken
    glm::vec3 from{0.0f};      ///< start values (value tweens: from the request)
    glm::vec3 to{0.0f};        ///< end values of the driven components
    std::uint8_t axes = 0;     ///< bit 0 x, bit 1 y, bit 2 z: components driven
    double requestedAt = 0.0;  ///< game time of the request, seconds
};

/// Animates one property of one scene object on the game clock. One per engine, advanced
/// in the frame's tween phase; time scale 0 freezes every tween. A tween ends silently
/// (no update, no completion) once its object is destroyed; it keeps running while the
/// object is switched off, so a hidden page still reaches its resting pose. The delay runs
/// once, not per cycle; looping tweens never complete; a zero-length tween ends at the next
/// update whatever its loop mode, because a cycle of no length has nothing to repeat.
class TweenEngine {
  public:
    explicit TweenEngine(Engine& engine);
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    /// The engine's tween engine, made and hooked into the frame on first use.
    static TweenEngine& For(Engine& engine);

    /// Value tween of a float on `target`'s behalf (it dies with `target`).
    TweenId Value(GameObject& target, FloatTweenDef def);
    /// Value tween of a 2D vector on `target`'s behalf.
    TweenId Value(GameObject& target, Vec2TweenDef def);
    /// Scales `target` (local scale) to the given components.
    TweenId ScaleTo(GameObject& target, TransformTweenDef def);
    /// Moves `target` to the given position components (world units unless `local`).
    TweenId MoveTo(GameObject& target, TransformTweenDef def);
    /// Puts `target` at the given position components now and moves it back to where it
    /// stood at the request.
    TweenId MoveFrom(GameObject& target, TransformTweenDef def);
    /// Turns `target` to the given Euler angles in degrees (world unless `local`).
    TweenId RotateTo(GameObject& target, TransformTweenDef def);

    /// Stops every tween of `target` where it stands, without completion.
    void Stop(const GameObject& target);
    /// Stops one tween where it stands, without completion.
    void Stop(TweenId id);
    bool IsRunning(TweenId id) const;
    /// Tweens of `target` that have not ended, in request order.
    std::vector<TweenInfo> TweensOn(const GameObject& target) const;
    /// Tweens that have not ended.
    std::size_t activeCount() const;

    /// Advances every tween to the clock's current game time. Called by the frame hook;
    /// does nothing for a frame of no game time (time scale 0).
    void Advance(double dt);

  private:
    struct Tween;

    Tween& Add(GameObject& target, TweenKind kind, float time, float delay, Ease ease,
               LoopType loop);
    void SetTransformTargets(Tween& t, const TransformTweenDef& def);
    void Begin(Tween& t, GameObject& object);
    void Apply(Tween& t, GameObject& object, float progress);
    static TweenInfo InfoOf(const Tween& t);

    Engine& engine_;
    std::vector<Tween> tweens_;    // request order: later requests write last
    std::vector<Tween> incoming_;  // requested while advancing; joined afterwards
    TweenId nextId_ = 1;
    bool advancing_ = false;
    // Last, so it goes first: a replaced tween engine stops advancing before its tweens go.
    FrameHookHandle hook_;
};

}  // namespace sw
