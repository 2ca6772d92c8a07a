#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace sw::game {

/// How one world looks beyond its painted track textures: the air (fog, ambient light),
/// the sun, and the colours of the decorations and moving pieces its levels name.
struct WorldLook {
    struct Paint {
        std::string material;
        glm::vec4 color;
        float emission = 0.0f;  ///< 0 lit by the sun, 1 glowing
    };

    const char* theme;  ///< the world's theme, for the log and the tests
    glm::vec3 fogColor;
    float fogStart;  ///< metres
    float fogEnd;    ///< metres
    glm::vec3 ambient;
    glm::vec3 sunColor;
    float sunIntensity;
    glm::vec3 sunAngles;  ///< Euler degrees: height above the horizon, heading
    std::vector<Paint> paints;

    /// The look of world `world` (1..5); worlds outside the five take the first.
    static const WorldLook& Of(int world);
};

}  // namespace sw::game
