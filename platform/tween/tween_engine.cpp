/*
 * Runs tweens as records in a list, moved on once per frame by a hook on the engine. A request
 * appends a record; when its delay is over, Begin takes the start values, and from then on Advance
 * turns clock time into progress and Apply writes the eased value to the transform or the
 * callback. Progress is computed from the request time, not summed from frame steps, so it does
 * not drift. While Advance walks the list, new requests go to incoming_ and stops just set done,
 * which keeps its index and references valid.
 */
#include "platform/tween/tween_engine.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/transform.hpp"

namespace sw {
namespace {

constexpr std::uint8_t kAllAxes = 0b111;

// Times and delays arrive as floats (0.1f is not 0.1), so a moment counts as reached within
// a microsecond, far below any frame time.
constexpr double kTimeEpsilon = 1e-6;

// Shortest signed turn from `from` to `to`, in degrees.
float ShortTurn(float from, float to) {
    // fmod leaves a value between -360 and 360, so one correction is enough: from 350 to 10 gives
    // -340, then 20. A turn of exactly 180 keeps its sign.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

}  // namespace

// State of one request. For transform tweens `from` is meaningless until Begin fills it.
struct TweenEngine::Tween {
    TweenId id = 0;
    TweenKind kind = TweenKind::Float;
    Ref<GameObject> target;
    const GameObject* key = nullptr;  // identity for Stop(object), valid only while alive
    double requestedAt = 0.0;
    float time = 1.0f;
    float delay = 0.0f;
    Ease ease = Ease::OutExpo;
    LoopType loop = LoopType::None;
    bool local = false;
    bool started = false;
    // Marks a record as ended; it leaves the list once no pass is walking it.
    bool done = false;
    std::uint8_t axes = kAllAxes;
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    std::function<void(float)> onFloat;
    std::function<void(glm::vec2)> onVec2;
    std::function<void()> onComplete;
};

TweenEngine::TweenEngine(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddFrameHook(FramePhase::Tweens, [this](double dt) { Advance(dt); });
}

// The engine owns both this service and the hook list and drops them together, so there
// is no hook to remove here.
TweenEngine::~TweenEngine() = default;

TweenEngine& TweenEngine::For(Engine& engine) {
    if (TweenEngine* existing = engine.Service<TweenEngine>()) return *existing;
    auto made = std::make_shared<TweenEngine>(engine);
    TweenEngine& ref = *made;
    engine.SetService<TweenEngine>(std::move(made));
    return ref;
}

// The returned reference holds only until the next request grows the same list, so callers fill in
// the record at once.
TweenEngine::Tween& TweenEngine::Add(GameObject& target, TweenKind kind, float time, float delay,
                                     Ease ease, LoopType loop) {
    auto& list = advancing_ ? incoming_ : tweens_;
    Tween& t = list.emplace_back();
    // Ids count up and are not handed out again, so an id kept after its tween ended matches
    // nothing.
    t.id = nextId_++;
    t.kind = kind;
    t.target.Reset(&target);
    t.key = &target;
    t.requestedAt = engine_.clock().time();
    // Negative times and delays count as zero.
    t.time = std::max(0.0f, time);
    t.delay = std::max(0.0f, delay);
    t.ease = ease;
    t.loop = loop;
    return t;
}

TweenId TweenEngine::Value(GameObject& target, FloatTweenDef def) {
    Tween& t = Add(target, TweenKind::Float, def.time, def.delay, def.ease, def.loop);
    t.from = {def.from, 0.0f, 0.0f};
    t.to = {def.to, 0.0f, 0.0f};
    t.axes = 0b001;
    t.onFloat = std::move(def.onUpdate);
    t.onComplete = std::move(def.onComplete);
    return t.id;
}

TweenId TweenEngine::Value(GameObject& target, Vec2TweenDef def) {
    Tween& t = Add(target, TweenKind::Vec2, def.time, def.delay, def.ease, def.loop);
    t.from = {def.from, 0.0f};
    t.to = {def.to, 0.0f};
    t.axes = 0b011;
    t.onVec2 = std::move(def.onUpdate);
    t.onComplete = std::move(def.onComplete);
    return t.id;
}

// The whole vector goes in first and single components overwrite it: xyz (1, 2, 3) with y = 5
// gives (1, 5, 3) and all axes, while y = 5 alone gives axes 0b010.
void TweenEngine::SetTransformTargets(Tween& t, const TransformTweenDef& def) {
    t.local = def.local;
    t.onComplete = def.onComplete;
    t.axes = 0;
    if (def.xyz) {
        t.to = *def.xyz;
        t.axes = kAllAxes;
    }
    const std::optional<float>* single[3] = {&def.x, &def.y, &def.z};
    for (int i = 0; i < 3; ++i) {
        if (*single[i]) {
            t.to[i] = **single[i];
            t.axes |= static_cast<std::uint8_t>(1u << i);
        }
    }
}

TweenId TweenEngine::ScaleTo(GameObject& target, TransformTweenDef def) {
    Tween& t = Add(target, TweenKind::Scale, def.time, def.delay, def.ease, def.loop);
    SetTransformTargets(t, def);
    return t.id;
}

TweenId TweenEngine::MoveTo(GameObject& target, TransformTweenDef def) {
    Tween& t = Add(target, TweenKind::Move, def.time, def.delay, def.ease, def.loop);
    SetTransformTargets(t, def);
    return t.id;
}

TweenId TweenEngine::MoveFrom(GameObject& target, TransformTweenDef def) {
    Transform& tr = target.transform();
    // Read before the object is displaced, since this is where the tween must end.
    const glm::vec3 home = def.local ? tr.localPosition() : tr.position();
    glm::vec3 start = home;
    if (def.xyz) start = *def.xyz;
    if (def.x) start.x = *def.x;
    if (def.y) start.y = *def.y;
    if (def.z) start.z = *def.z;
    // The jump happens at the request even when there is a delay, so the object waits at the start
    // position. With the object at x = 100 and def.x = 0, it stands at 0 at once and travels to
    // 100.
    if (def.local) {
        tr.localPosition(start);
    } else {
        tr.position(start);
    }
    Tween& t = Add(target, TweenKind::Move, def.time, def.delay, def.ease, def.loop);
    t.local = def.local;
    t.onComplete = std::move(def.onComplete);
    t.to = home;
    t.axes = kAllAxes;
    return t.id;
}

TweenId TweenEngine::RotateTo(GameObject& target, TransformTweenDef def) {
    Tween& t = Add(target, TweenKind::Rotate, def.time, def.delay, def.ease, def.loop);
    SetTransformTargets(t, def);
    return t.id;
}

void TweenEngine::Stop(const GameObject& target) {
    for (auto* list : {&tweens_, &incoming_}) {
        for (Tween& t : *list) {
            if (t.key == &target) t.done = true;
        }
    }
    // Erasing during a pass would shift the records under Advance's loop, so there the pass cleans
    // up at its end.
    if (!advancing_) std::erase_if(tweens_, [](const Tween& t) { return t.done; });
}

// An id that is unknown or already ended changes nothing.
void TweenEngine::Stop(TweenId id) {
    for (auto* list : {&tweens_, &incoming_}) {
        for (Tween& t : *list) {
            if (t.id == id) t.done = true;
        }
    }
    if (!advancing_) std::erase_if(tweens_, [](const Tween& t) { return t.done; });
}

// Also true while the tween still waits for its delay.
bool TweenEngine::IsRunning(TweenId id) const {
    for (const auto* list : {&tweens_, &incoming_}) {
        for (const Tween& t : *list) {
            if (t.id == id) return !t.done && t.target;
        }
    }
    return false;
}

TweenInfo TweenEngine::InfoOf(const Tween& t) {
    return TweenInfo{t.id,    t.kind,    t.time, t.delay, t.ease, t.loop,
                     t.local, t.started, t.from, t.to,    t.axes, t.requestedAt};
}

std::vector<TweenInfo> TweenEngine::TweensOn(const GameObject& target) const {
    std::vector<TweenInfo> out;
    for (const auto* list : {&tweens_, &incoming_}) {
        for (const Tween& t : *list) {
            // A new object may get the address of a destroyed one; the check of the weak handle
            // keeps the old object's tweens out.
            if (!t.done && t.key == &target && t.target) out.push_back(InfoOf(t));
        }
    }
    return out;
}

std::size_t TweenEngine::activeCount() const {
    std::size_t n = 0;
    for (const auto* list : {&tweens_, &incoming_}) {
        for (const Tween& t : *list) n += (!t.done && t.target) ? 1 : 0;
    }
    return n;
}

// Runs once, when the delay is over rather than at the request, so a delayed transform tween
// starts from wherever the object stands by then.
void TweenEngine::Begin(Tween& t, GameObject& object) {
    t.started = true;
    Transform& tr = object.transform();
    switch (t.kind) {
        case TweenKind::Scale:
            t.from = tr.localScale();
            break;
        case TweenKind::Move:
            t.from = t.local ? tr.localPosition() : tr.position();
            break;
        case TweenKind::Rotate: {
            t.from = t.local ? tr.localEulerAngles() : tr.eulerAngles();
            for (int i = 0; i < 3; ++i) {
                // The target is rewritten as start plus shortest turn, so plain interpolation
                // crosses the wrap: 350 to 10 becomes 350 to 370.
                if (t.axes & (1u << i)) t.to[i] = t.from[i] + ShortTurn(t.from[i], t.to[i]);
            }
            break;
        }
        case TweenKind::Float:
        case TweenKind::Vec2:
            break;
    }
    // Components the request does not name stay as they are.
    for (int i = 0; i < 3; ++i) {
        // Must follow the switch, which sets `from`. Rotation relies on it, because Apply writes
        // all three angles.
        if (!(t.axes & (1u << i))) t.to[i] = t.from[i];
    }
}

void TweenEngine::Apply(Tween& t, GameObject& object, float progress) {
    const float e = EaseCurve(t.ease, progress);
    // Returning `to` itself at the end avoids the rounding error of the sum. Curves that overshoot
    // give values outside the two ends.
    auto at = [&](int i) { return e == 1.0f ? t.to[i] : t.from[i] + (t.to[i] - t.from[i]) * e; };
    switch (t.kind) {
        case TweenKind::Float:
            if (t.onFloat) t.onFloat(at(0));
            break;
        case TweenKind::Vec2:
            if (t.onVec2) t.onVec2({at(0), at(1)});
            break;
        case TweenKind::Scale: {
            Transform& tr = object.transform();
            // Starts from the current scale and replaces just the driven axes, so tweens on
            // different axes of one object can run side by side.
            glm::vec3 s = tr.localScale();
            for (int i = 0; i < 3; ++i) {
                if (t.axes & (1u << i)) s[i] = at(i);
            }
            tr.localScale(s);
            break;
        }
        case TweenKind::Move: {
            Transform& tr = object.transform();
            glm::vec3 p = t.local ? tr.localPosition() : tr.position();
            for (int i = 0; i < 3; ++i) {
                if (t.axes & (1u << i)) p[i] = at(i);
            }
            if (t.local) {
                tr.localPosition(p);
            } else {
                tr.position(p);
            }
            break;
        }
        case TweenKind::Rotate: {
            Transform& tr = object.transform();
            // No angle is read back from the transform, so axes the request did not name are held
            // at their start angles while the tween runs.
            const glm::vec3 angles{at(0), at(1), at(2)};
            if (t.local) {
                tr.localEulerAngles(angles);
            } else {
                tr.eulerAngles(angles);
            }
            break;
        }
    }
}

void TweenEngine::Advance(double dt) {
    // dt is used for this test alone; progress comes from the clock.
    if (dt <= 0.0) return;
    const double now = engine_.clock().time();
    advancing_ = true;
    // Index loop: callbacks may request tweens (they wait in incoming_) or stop them.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Tween& t = tweens_[i];
        if (t.done) continue;
        GameObject* object = t.target.Get();
        if (!object) {
            t.done = true;
            continue;
        }
        // Seconds since the delay ended: requested at 10.0 with delay 0.5, at 10.75 this is 0.25,
        // a quarter of a one-second tween.
        const double active = now - t.requestedAt - t.delay;
        if (active < -kTimeEpsilon) continue;
        if (!t.started) Begin(t, *object);
        // These defaults serve the zero-length tween, which skips the division below and ends in
        // this update.
        float progress = 1.0f;
        bool finished = true;
        if (t.time > 0.0f) {
            // The tolerance above lets through a slightly negative time, which would otherwise
            // give negative progress.
            const double cycles = std::max(0.0, active) / t.time;
            switch (t.loop) {
                case LoopType::None:
                    finished = active >= t.time - kTimeEpsilon;
                    progress = finished ? 1.0f : static_cast<float>(cycles);
                    break;
                case LoopType::Loop:
                    finished = false;
                    // Keeps the fraction of the current cycle: 2.25 cycles give 0.25.
                    progress = static_cast<float>(cycles - std::floor(cycles));
                    break;
                case LoopType::PingPong: {
                    finished = false;
                    // One round is two cycles, the second mirrored: 1.25 cycles give 0.75. Time is
                    // mirrored before easing, so the way back retraces the same curve.
                    const double phase = std::fmod(cycles, 2.0);
                    progress = static_cast<float>(phase <= 1.0 ? phase : 2.0 - phase);
                    break;
                }
            }
        }
        try {
            Apply(t, *object, progress);
            // The update callback may have stopped this very tween, and then completion must not
            // run.
            if (finished && !t.done) {
                // Set before the callback, so inside it IsRunning already answers false for this
                // tween.
                t.done = true;
                if (t.onComplete) t.onComplete();
            }
        } catch (const std::exception& e) {
            // A callback that throws ends its own tween, and the pass goes on with the next.
            t.done = true;
            Log::Error("tween on \"" + object->name() + "\" failed: " + e.what());
        }
    }
    advancing_ = false;
    std::erase_if(tweens_, [](const Tween& t) { return t.done; });
    // Joined behind the survivors to keep request order. They get their first update in the next
    // pass, with time counted from their request; those stopped in the meantime are dropped.
    if (!incoming_.empty()) {
        for (Tween& t : incoming_) {
            if (!t.done) tweens_.push_back(std::move(t));
        }
        incoming_.clear();
    }
}

}  // namespace sw
