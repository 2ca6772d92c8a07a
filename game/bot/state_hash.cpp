/*
 * Folds body poses and then stored preferences into one running 64-bit value and prints it as hex.
 * Everything passes through the same byte mixer, so the result depends on the order of visiting as
 * well as on the values. Without a physics world only the preferences count.
 */
#include "game/bot/state_hash.hpp"

#include <bit>
#include <cstdio>
#include <variant>

#include "platform/core/engine.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/prefs/pref_store.hpp"

namespace sw::game {
namespace {

struct Fnv {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    }
    // Takes the bit pattern, so 0.0 and -0.0 feed different bytes although they compare equal.
    void Float(float f) {
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(f);
        Bytes(&bits, sizeof bits);
    }
    // The length goes in first to keep neighbours apart: "ab", "c" and "a", "bc" would otherwise
    // feed the same bytes.
    void Text(const std::string& s) {
        const std::uint64_t size = s.size();
        Bytes(&size, sizeof size);
        Bytes(s.data(), s.size());
    }
};

}  // namespace

std::string StateHash(Engine& engine) {
    Fnv fnv;
    if (PhysicsWorld* world = PhysicsWorld::Find(engine)) {
        world->ForEachBody([&fnv](const Rigidbody& rb) {
            const glm::vec3 p = rb.transform().position();
            const glm::quat q = rb.transform().rotation();
            for (float f : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) fnv.Float(f);
        });
    }
    for (const auto& [key, value] : engine.prefs().List()) {
        fnv.Text(key);
        fnv.Text(PrefTypeName(TypeOf(value)));
        fnv.Text(FormatPrefValue(value));
    }
    // Sixteen digits plus the terminating null; small values are padded with zeros.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(fnv.h));
    return text;
}

}  // namespace sw::game
