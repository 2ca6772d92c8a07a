#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sw {
class AudioClip;
}

namespace sw::game {

/// How each of the game's sounds is synthesized: the key, tempo, chords and instruments of
/// every music loop and the layers of every effect. Each recipe makes a distinct clip.
class GameClipRecipes {
  public:
    struct Recipe {
        std::string name;
        std::function<std::shared_ptr<AudioClip>(const std::string& name)> make;
        bool song = false;  ///< a music loop (costs a few milliseconds; made on its own thread)
    };

    /// Every recipe, in catalogue order.
    static const std::vector<Recipe>& All();
};

}  // namespace sw::game
