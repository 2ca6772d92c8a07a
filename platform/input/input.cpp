/*
 * Queues raw key and touch events and turns them into one consistent state per frame. The
 * reporting methods only append to pending_; Sample drops touches that ended last frame, applies
 * the queue in order, works out each touch's movement and then calls Dispatch, which offers new
 * touches to the pointer listeners and sends later moves and lifts to whichever one claimed the
 * finger. Events that would hide an earlier one of the same frame stay queued for the next sample.
 */
#include "platform/input/input.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"

namespace sw {

Input::Input(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddFrameHook(FramePhase::Input, [this](double) { Sample(); });
}

Input::~Input() = default;

Input& Input::For(Engine& engine) {
    if (Input* existing = engine.Service<Input>()) return *existing;
    auto input = std::make_shared<Input>(engine);
    Input& ref = *input;
    engine.SetService<Input>(input);
    return ref;
}

void Input::PressKey(Key key, InputDevice device) {
    pending_.push_back({EventKind::KeyDown, key, 0, {}, device});
}
void Input::ReleaseKey(Key key, InputDevice device) {
    pending_.push_back({EventKind::KeyUp, key, 0, {}, device});
}
// Both events go into the same queue; Sample takes the press now and holds the release back, which
// is what makes the key last one frame.
void Input::TapKey(Key key, InputDevice device) {
    PressKey(key, device);
    ReleaseKey(key, device);
}
void Input::Used(InputDevice device) {
    pending_.push_back({EventKind::Used, Key::Back, 0, {}, device});
}
void Input::TouchDown(int id, glm::vec2 position) {
    pending_.push_back({EventKind::TouchDown, Key::Back, id, position});
}
void Input::TouchMove(int id, glm::vec2 position) {
    pending_.push_back({EventKind::TouchMove, Key::Back, id, position});
}
void Input::TouchUp(int id) {
    pending_.push_back({EventKind::TouchUp, Key::Back, id});
}
void Input::CancelTouches() {
    pending_.push_back({EventKind::TouchCancel});
}

Touch* Input::FindTouch(int id) {
    for (Touch& t : touches_) {
        if (t.fingerId == id) return &t;
    }
    return nullptr;
}

void Input::AddPointerListener(PointerListener* listener) {
    // Null and repeated listeners are ignored, so one listener is not asked twice about the same
    // touch.
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
        listeners_.push_back(listener);
    }
}

void Input::RemovePointerListener(PointerListener* listener) {
    std::erase(listeners_, listener);
    // Claims hold raw pointers too; one left behind would send a finger's next move to a listener
    // that may be gone.
    std::erase_if(claims_, [listener](const Claim& c) { return c.listener == listener; });
}

void Input::Sample() {
    // Lifted touches stay in the list for the frame that reports them and go here, at the start of
    // the next.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // Runs parallel to touches_: last[i] is where touches_[i] stood before this frame's events.
    // Anything that adds a touch below must add its position here as well, or the deltas pair up
    // wrongly.
    std::vector<glm::vec2> last;
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        last.push_back(t.position);
    }
    down_.clear();
    up_.clear();

    // Events that would undo something this frame already did wait for the next frame,
    // so every press and every touch is seen for at least one frame.
    std::vector<Event> later;
    bool deferring = false;
    for (const Event& e : pending_) {
        // Once one event waits, all those after it wait too, whatever their key or finger, so the
        // queue keeps its order.
        if (deferring) {
            later.push_back(e);
            continue;
        }
        switch (e.kind) {
            case EventKind::KeyDown:
                // A held key released and pressed again within one frame shows as up now and as
                // down in the next frame.
                if (up_.count(e.key)) {
                    deferring = true;
                    // A repeated down of a key already held fails the insert, so it is neither a
                    // new press nor a change of device.
                    later.push_back(e);
                } else if (held_.insert(e.key).second) {
                    down_.insert(e.key);
                    lastDevice_ = e.device;
                }
                break;
            case EventKind::Used:
                lastDevice_ = e.device;
                break;
            case EventKind::KeyUp:
                // The key went down in this same sample; releasing it now would take it out of
                // held_ before game code saw it.
                if (down_.count(e.key)) {
                    deferring = true;
                    later.push_back(e);
                } else if (held_.erase(e.key)) {
                    up_.insert(e.key);
                }
                break;
            case EventKind::TouchDown:
                // A down for a finger lifted this frame waits until the old touch has been
                // removed; a down for a finger still on the screen is dropped.
                if (Touch* t = FindTouch(e.id)) {
                    deferring = t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled;
                    if (deferring) later.push_back(e);
                    break;
                }
                touches_.push_back(
                    Touch{e.id, TouchPhase::Began, e.position, {0, 0}, e.position, false});
                lastDevice_ = InputDevice::Touch;
                last.push_back(e.position);
                break;
            case EventKind::TouchMove:
                if (Touch* t = FindTouch(e.id)) {
                    if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) break;
                    t->position = e.position;
                    // A new touch that also moves stays Began, as Dispatch offers a touch to
                    // listeners only in that phase.
                    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                }
                break;
            case EventKind::TouchUp:
                if (Touch* t = FindTouch(e.id)) {
                    // A quick tap shows as Began this frame and Ended in the next, so a listener
                    // gets both its down and its up.
                    if (t->phase == TouchPhase::Began) {
                        deferring = true;
                        later.push_back(e);
                    } else {
                        t->phase = TouchPhase::Ended;
                    }
                }
                break;
            case EventKind::TouchCancel:
                for (Touch& t : touches_) t.phase = TouchPhase::Canceled;
                break;
        }
    }
    pending_ = std::move(later);
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        Touch& t = touches_[i];
        // Measured over the whole frame: moves from 10 to 14 and then to 20 give a delta of 10,
        // not 6.
        t.deltaPosition = t.phase == TouchPhase::Began ? glm::vec2(0.0f) : t.position - last[i];
        if (t.phase == TouchPhase::Stationary && t.deltaPosition != glm::vec2(0.0f))
            t.phase = TouchPhase::Moved;
    }
    Dispatch();
}

void Input::Dispatch() {
    for (Touch& t : touches_) {
        auto claim = std::find_if(claims_.begin(), claims_.end(),
                                  [&](const Claim& c) { return c.fingerId == t.fingerId; });
        if (t.phase == TouchPhase::Began) {
            // A claim left under the same finger id belongs to an earlier touch and must not catch
            // this one.
            if (claim != claims_.end()) claims_.erase(claim);
            // Iterates a copy, because a listener may add or remove listeners from inside its
            // callback, which would upset a loop over listeners_ itself.
            const auto listeners = listeners_;
            for (PointerListener* l : listeners) {
                if (l->OnPointerDown(t)) {
                    claims_.push_back({t.fingerId, l});
                    t.claimed = true;
                    break;
                }
            }
            continue;
        }
        // A touch that nobody took when it began is not offered again. If its listener has been
        // removed since, claimed stays set from earlier frames, so the finger does not start
        // driving halfway through.
        if (claim == claims_.end()) continue;
        t.claimed = true;
        PointerListener* owner = claim->listener;
        if (t.phase == TouchPhase::Moved) {
            owner->OnPointerMove(t);
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            // The owner was read out beforehand because erasing invalidates the iterator. With the
            // claim gone before the call, the listener can remove itself in OnPointerUp without
            // disturbing anything here.
            claims_.erase(claim);
            owner->OnPointerUp(t);
        }
    }
}

}  // namespace sw
