/*
 * Assembles a standing figure from rounded boxes and tubes in one mesh, and turns the same look
 * into a text key. The two belong together: a look value that BuildFigure starts to use must also
 * go into ShapeKey, or figures of different shape would share a key.
 */
#include "frontend/desktop/figure_geometry.hpp"

#include <algorithm>
#include <cstdio>

#include "frontend/desktop/mesh_builder.hpp"
#include "platform/render/figure_look.hpp"

namespace sw {

// Every length is multiplied by k. A height of 1.4 gives k = 0.8 and shoulders at 1.104; heights
// below 0.5 count as 0.5.
MeshGeometry BuildFigure(const FigureLook& look) {
    MeshBuilder b;
    // Proportions of a 1.75 m adult, scaled to the height asked for.
    const float k = std::max(look.height, 0.5f) / 1.75f;
    // Build changes the width of legs and torso, the spacing of the limbs and the thickness of the
    // upper arms. Heights, forearms, hands and head do not depend on it.
    const float w = std::clamp(look.build, 0.6f, 1.6f);
    const Surface shirt{look.shirt, 0.1f, 0.0f}, trousers{look.trousers, 0.05f, 0.0f};
    const Surface skin{look.skin, 0.2f, 0.0f}, hair{look.hair, 0.3f, 0.0f};
    const Surface shoes{{0.08f, 0.08f, 0.09f}, 0.3f, 0.0f};
    // The sign mirrors each shoe, leg and arm across x = 0.
    for (const float side : {-1.0f, 1.0f}) {
        const float x = side * 0.11f * k * w;
        b.RoundedBox({x, 0.05f * k, 0.04f * k}, glm::vec3(0.06f * w, 0.05f, 0.12f) * k, 0.03f * k,
                     shoes);
        b.RoundedBox({x, 0.47f * k, 0.0f}, glm::vec3(0.075f * w, 0.39f, 0.08f) * k, 0.05f * k,
                     trousers);
        // Arms up and out: a fan at the finish.
        const glm::vec3 shoulder(side * 0.21f * k * w, 1.38f * k, 0.0f);
        // Each joint is an offset from the one before, so moving the shoulder carries the whole
        // arm along. At k = 1 the heights are 1.38, 1.62 and 1.88.
        const glm::vec3 elbow = shoulder + glm::vec3(side * 0.16f, 0.24f, 0.03f) * k;
        const glm::vec3 hand = elbow + glm::vec3(side * 0.06f, 0.26f, 0.02f) * k;
        b.Tube(shoulder, elbow, 0.055f * k * w, shirt);
        b.Tube(elbow, hand, 0.045f * k, skin);
        b.RoundedBox(hand + glm::vec3(0, 0.04f, 0) * k, glm::vec3(0.05f) * k, 0.035f * k, skin);
    }
    b.RoundedBox({0, 1.12f * k, 0}, glm::vec3(0.2f * w, 0.3f, 0.11f) * k, 0.08f * k, shirt);
    b.Tube({0, 1.40f * k, 0}, {0, 1.50f * k, 0}, 0.05f * k, skin);
    b.RoundedBox({0, 1.62f * k, 0.01f * k}, glm::vec3(0.1f, 0.12f, 0.11f) * k, 0.08f * k, skin);
    // Hair over the crown and down the back of the head.
    b.RoundedBox({0, 1.70f * k, -0.015f * k}, glm::vec3(0.107f, 0.06f, 0.11f) * k, 0.055f * k,
                 hair);
    return b.Take();
}

std::string ShapeKey(const FigureLook& l) {
    // Fourteen numbers of at most 10 characters, 13 commas and the 7-character prefix come to 160,
    // so the buffer has room to spare.
    char key[256];
    std::snprintf(key, sizeof key,
                  "figure:%.4g,%.4g,%.4g,%.4g,%.4g,%.4g,%.4g,%.4g,%.4g,%.4g,%.4g,%.4g,%.4g,%.4g",
                  static_cast<double>(l.height), static_cast<double>(l.build),
                  static_cast<double>(l.shirt.x), static_cast<double>(l.shirt.y),
                  static_cast<double>(l.shirt.z), static_cast<double>(l.trousers.x),
                  static_cast<double>(l.trousers.y), static_cast<double>(l.trousers.z),
                  static_cast<double>(l.skin.x), static_cast<double>(l.skin.y),
                  static_cast<double>(l.skin.z), static_cast<double>(l.hair.x),
                  static_cast<double>(l.hair.y), static_cast<double>(l.hair.z));
    return key;
}

}  // namespace sw
