#include "game/scenes/world_look.hpp"

namespace sw::game {
namespace {

using Paint = WorldLook::Paint;

const WorldLook kLooks[5] = {
    // Forest: clear noon air, deep greens, a warm sun.
    {"Forest",
     {0.70f, 0.85f, 0.95f},
     120.0f,
     450.0f,
     {0.45f, 0.50f, 0.55f},
     {1.0f, 0.96f, 0.88f},
     1.0f,
     {50.0f, -30.0f, 0.0f},
     {{"Deco_Trunk", {0.42f, 0.28f, 0.16f, 1}},
      {"Deco_Leaf", {0.16f, 0.42f, 0.16f, 1}},
      {"Deco_Snow", {0.20f, 0.50f, 0.20f, 1}}}},
    // Desert: hazy heat, a low glaring sun, sandstone and cactus green.
    {"Desert",
     {0.96f, 0.86f, 0.68f},
     90.0f,
     380.0f,
     {0.58f, 0.50f, 0.40f},
     {1.0f, 0.88f, 0.66f},
     1.15f,
     {38.0f, 60.0f, 0.0f},
     {{"Deco_Cactus", {0.25f, 0.50f, 0.22f, 1}},
      {"Deco_Rock", {0.72f, 0.42f, 0.24f, 1}},
      {"Deco_Sand", {0.90f, 0.74f, 0.48f, 1}},
      {"Bridge", {0.62f, 0.45f, 0.26f, 1}},
      {"Drum", {0.70f, 0.20f, 0.12f, 1}}}},
    // Snow, the ice age: white-out fog close in, a cold pale sun, ice blues.
    {"Snow",
     {0.86f, 0.90f, 0.96f},
     60.0f,
     300.0f,
     {0.62f, 0.68f, 0.78f},
     {0.85f, 0.92f, 1.0f},
     0.9f,
     {28.0f, -120.0f, 0.0f},
     {{"Deco_Trunk", {0.32f, 0.22f, 0.15f, 1}},
      {"Deco_Leaf", {0.12f, 0.30f, 0.20f, 1}},
      {"Deco_Snow", {0.95f, 0.97f, 1.0f, 1}},
      {"Deco_Ice", {0.62f, 0.82f, 0.95f, 1}, 0.25f},
      {"Bridge", {0.60f, 0.78f, 0.92f, 1}},
      {"Concrete", {0.82f, 0.88f, 0.95f, 1}}}},
    // Sci-fi: a violet night, a dim blue key light, glowing neon.
    {"SciFi",
     {0.22f, 0.12f, 0.35f},
     80.0f,
     420.0f,
     {0.28f, 0.24f, 0.42f},
     {0.62f, 0.70f, 1.0f},
     0.75f,
     {60.0f, 20.0f, 0.0f},
     {{"Deco_Tower", {0.20f, 0.22f, 0.32f, 1}},
      {"Deco_Neon", {0.10f, 0.95f, 0.95f, 1}, 1.0f},
      {"Piston", {0.95f, 0.20f, 0.80f, 1}, 0.4f},
      {"Bridge", {0.30f, 0.35f, 0.50f, 1}},
      {"Roller", {0.10f, 0.80f, 0.90f, 1}, 0.3f}}},
    // Volcano: smoky red air, a sun low behind ash, black basalt and glowing lava.
    {"Volcano",
     {0.42f, 0.20f, 0.14f},
     70.0f,
     360.0f,
     {0.40f, 0.24f, 0.20f},
     {1.0f, 0.55f, 0.30f},
     0.85f,
     {22.0f, 150.0f, 0.0f},
     {{"Deco_Basalt", {0.14f, 0.12f, 0.12f, 1}},
      {"Deco_Lava", {1.0f, 0.38f, 0.05f, 1}, 1.0f},
      {"Bridge", {0.28f, 0.24f, 0.22f, 1}},
      {"Concrete", {0.30f, 0.27f, 0.26f, 1}},
      {"Piston", {0.95f, 0.35f, 0.08f, 1}, 0.3f}}},
};

}  // namespace

const WorldLook& WorldLook::Of(int world) {
    return kLooks[(world >= 1 && world <= 5) ? world - 1 : 0];
}

}  // namespace sw::game
