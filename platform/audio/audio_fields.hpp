#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/field_traits.hpp"

namespace sw {

/// Audio resources in scene data are written by resource name ("Menu BG") or null, and
/// looked up in the running engine's resources while the blueprint is built.
template <class T>
struct AudioResourceFieldTraits {
    static bool Check(const Json& v, FieldCheck& c) {
        if (v.is_null() || v.is_string()) return true;
        c.error = std::string("expected the name of ") + T::kResourceKind + " or null";
        return false;
    }
    static void Set(std::shared_ptr<T>& m, const Json& v, const FieldContext& ctx) {
        if (v.is_null()) {
            m.reset();
            return;
        }
        const auto name = v.get<std::string>();
        m = ctx.engine ? ctx.engine->resources().Get<T>(name) : nullptr;
        if (!m)
            throw FieldSetError(std::string("no ") + T::kResourceKind + " named \"" + name + "\"");
    }
    static Json Get(const std::shared_ptr<T>& m, const DumpContext&) {
        if (!m) return nullptr;
        return NameOf(*m);
    }

  private:
    static std::string NameOf(const AudioClip& clip) { return clip.name(); }
    static std::string NameOf(const AudioMixer& mixer) { return mixer.name(); }
};

template <>
struct FieldTraits<std::shared_ptr<AudioClip>> : AudioResourceFieldTraits<AudioClip> {};
template <>
struct FieldTraits<std::shared_ptr<AudioMixer>> : AudioResourceFieldTraits<AudioMixer> {};

}  // namespace sw
