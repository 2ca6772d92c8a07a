/*
 * Builds one drivable scene from primitive meshes and named materials, and keeps it moving.
 * BuildShowcaseScene first sets up the materials by name, then creates objects that look those
 * names up, and finally hands the wheels, steering pivots and camera to a ShowcaseDriver on the
 * vehicle. From then on the driver's OnUpdate places everything that moves by transform: it
 * advances a distance along +z, derives the weave and steering from clock time, and drags the
 * camera behind. The build ends by calling OnUpdate once itself, so those references must be
 * filled in before that call.
 */
#include "tests/desktop/showcase_scene.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/light.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/texture_painter.hpp"

namespace sw {
namespace {

// Drives the showcase vehicle along the track on the game clock (so a run repeats),
// weaving a little so the front wheels steer, with the camera following behind.
class ShowcaseDriver : public Component {
  public:
    float speed = 12.0f;  ///< metres per second
    float trackLength = 300.0f;
    Ref<Transform> camera;
    std::vector<Ref<Transform>> wheels;       ///< spin about their axle
    std::vector<Ref<Transform>> steerPivots;  ///< front wheels' steering pivots

    void OnUpdate() override {
        const float dt = static_cast<float>(clock().deltaTime());
        // Wraps instead of stopping: at 12 m/s and 60 frames a second, 299.9 + 0.2 becomes 0.1,
        // and a lap of 300 m takes 25 s. trackLength must not be zero, as fmod would give NaN and
        // distance_ would keep it.
        distance_ = std::fmod(distance_ + speed * dt, trackLength);
        const float t = static_cast<float>(clock().time());
        // One full swing takes 2π / 0.8, about 7.9 s. The same value sets the sideways offset (up
        // to 1.2 m) and the yaw (up to 6 degrees), so the two stay in step.
        const float weave = std::sin(t * 0.8f);
        transform().position({weave * 1.2f, 0.55f, distance_});
        transform().eulerAngles({0, weave * 6.0f, 0});
        // Distance over radius gives radians, then degrees: 0.2 m in a frame is 0.2 / 0.35 = 0.571
        // rad, or about 32.7 degrees. Wrapping at 360 keeps the float small, so it loses no
        // precision on long runs.
        spin_ = std::fmod(spin_ + speed * dt / 0.35f * 57.2958f, 360.0f);  // wheel radius 0.35 m
        for (auto& w : wheels) {
            // The call replaces all three angles, so the 90 that lays the cylinder on its side has
            // to be given again with each spin.
            if (Transform* wheel = w.Get()) wheel->localEulerAngles({spin_, 0, 90});
        }
        for (auto& p : steerPivots) {
            // Cosine is the rate of change of the sine weave, so the wheels turn furthest (20
            // degrees) as the car crosses the centre line and point straight at the ends of the
            // swing.
            if (Transform* pivot = p.Get())
                pivot->localEulerAngles({0, std::cos(t * 0.8f) * 20.0f, 0});
        }
        // Reads the position set above, so the camera doesn't lag a frame. The offsets are along
        // world axes and ignore the car's yaw, which keeps the view steady while the car turns in
        // it.
        if (Transform* cam = camera.Get()) {
            const glm::vec3 at = transform().position();
            cam->position(at + glm::vec3(0.0f, 3.2f, -8.5f));
            cam->LookAt(at + glm::vec3(0.0f, 1.0f, 6.0f));
        }
    }

  private:
    // Starts 8 m past the entrance gate at z 12. After a wrap the car restarts near 0 and drives
    // under the gate.
    float distance_ = 20.0f;
    float spin_ = 0.0f;
};

// Lists just the two plain numbers; the references to other transforms are filled in by
// BuildShowcaseScene.
SW_REGISTER_COMPONENT(ShowcaseDriver) {
    t.Field("speed", &ShowcaseDriver::speed).Field("trackLength", &ShowcaseDriver::trackLength);
}

// Position, angles and scale are local, so they are relative to the parent when one is given. The
// material is found by name through the same lookup Style uses, so the two names must match
// exactly for the styling to show.
GameObject* Piece(Engine& engine, const std::string& name, PrimitiveMesh mesh,
                  const std::string& material, glm::vec3 position, glm::vec3 scale,
                  glm::vec3 euler = glm::vec3(0.0f), Transform* parent = nullptr) {
    GameObject* o = engine.CreateObject(name, parent);
    o->transform().localPosition(position);
    o->transform().localEulerAngles(euler);
    o->transform().localScale(scale);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->sharedMaterial = Material::Shared(engine, material);
    return o;
}

// Changes the shared material itself, so the look applies to each piece that uses the name, not to
// one object.
void Style(Engine& engine, const std::string& material, const std::string& texture, glm::vec4 color,
           glm::vec2 tiling = glm::vec2(1.0f)) {
    auto m = Material::Shared(engine, material);
    m->mainTexture = texture;
    m->color = color;
    m->mainTextureScale = tiling;
}

}  // namespace

void BuildShowcaseScene(Engine& engine, int world) {
    // Must come before the name suffix and the theme cast, which both rely on 1 to 5: 0 becomes 1
    // and 9 becomes 5.
    world = std::clamp(world, 1, 5);
    // World 3 gives "_03", so the road texture is "Path_03". Names with a "v" drop the underscore
    // through substr(1), giving "Entrance_v03".
    const std::string n = "_0" + std::to_string(world);
    const WorldPalette& palette = TexturePainter::Palette(static_cast<WorldTheme>(world));
    // A named local, so it lasts until the function returns and spans all the object creation
    // below; an unnamed temporary would end on this line.
    Engine::Batch batch(engine);

    Style(engine, "Path_Mat", "Path" + n, glm::vec4(1.0f));
    Style(engine, "Entrance_Mat", "Entrance_v" + n.substr(1), glm::vec4(1.0f));
    Style(engine, "ChackPoint_Mat", "ChackPoint_v" + n.substr(1), glm::vec4(1.0f));
    Style(engine, "Obstucles_Mat", "Obstucles_v" + n.substr(1), glm::vec4(1.0f));
    Style(engine, "Ground_Mat", "Ground" + n, glm::vec4(1.0f), glm::vec2(40.0f));
    Style(engine, "Sky_Mat", "Sky" + n, glm::vec4(1.0f));
    // A body colour no world palette uses, so a picture shows whether the vehicle is there.
    Style(engine, "Body_Mat", "", glm::vec4(0.60f, 0.15f, 0.85f, 1.0f));
    Style(engine, "Cabin_Mat", "", glm::vec4(0.15f, 0.18f, 0.22f, 1.0f));
    Style(engine, "Tyre_Mat", "Tyre", glm::vec4(1.0f));
    Style(engine, "Rim_Mat", "Metal_Panel", glm::vec4(0.8f, 0.8f, 0.85f, 1.0f));

    GameObject* env = engine.CreateObject("Environment");
    auto* settings = env->AddComponent<RenderSettings>();
    settings->skybox = Material::Shared(engine, "Sky_Mat");
    // Fog takes the sky's horizon colour so that distant ground fades into the sky with no hard
    // edge.
    settings->fogColor = palette.skyHorizon;
    settings->fogStartDistance = 40.0f;
    settings->fogEndDistance = 260.0f;
    // Blends 40% sky colour with 60% grey, then dims it. A sky channel of 1.0 gives (0.4 + 0.33) *
    // 0.8 = 0.584 and one of 0 gives 0.264, so a dark palette still leaves some light in the
    // shadows.
    settings->ambientLight = glm::mix(palette.skyTop, glm::vec3(0.55f), 0.6f) * 0.8f;

    GameObject* sun = engine.CreateObject("Directional Light");
    sun->transform().eulerAngles({50.0f, -30.0f, 0.0f});
    sun->AddComponent<Light>();

    // The ground and the track: a long road with ramps, a gate, checkpoints and obstacles.
    // The ground only receives shadows: a caster that big would only cost shadow-map fill.
    Piece(engine, "Ground", PrimitiveMesh::Plane, "Ground_Mat", {0, -0.01f, 150}, {800, 1, 800})
        ->GetComponent<MeshRenderer>()
        ->castShadows = false;
    GameObject* track = engine.CreateObject("Track");
    // Centred at 150 and 320 long, it runs from z -10 to 310. That covers the driver's 0 to 300
    // and the camera 8.5 m behind the car at the start of a lap. Its top lies at y 0, just above
    // the ground at -0.01, so the two surfaces don't flicker.
    Piece(engine, "Road", PrimitiveMesh::Box, "Path_Mat", {0, -0.15f, 150}, {8, 0.3f, 320}, {},
          &track->transform());
    Piece(engine, "Entrance", PrimitiveMesh::Box, "Entrance_Mat", {0, 5.5f, 12}, {10, 1.2f, 0.6f},
          {}, &track->transform());
    Piece(engine, "EntranceLeft", PrimitiveMesh::Box, "Entrance_Mat", {-4.7f, 2.5f, 12},
          {0.6f, 5, 0.6f}, {}, &track->transform());
    Piece(engine, "EntranceRight", PrimitiveMesh::Box, "Entrance_Mat", {4.7f, 2.5f, 12},
          {0.6f, 5, 0.6f}, {}, &track->transform());
    for (int i = 0; i < 6; ++i) {
        // Ramps stand at 45, 90 and so on to 270. The largest offset below is 25, so the last
        // barrier is centred at 295, still inside the 300 m lap.
        const float z = 45.0f + i * 45.0f;
        Piece(engine, "Ramp" + std::to_string(i), PrimitiveMesh::Wedge, "Path_Mat", {0, 0.6f, z},
              {8, 1.2f, 6}, {}, &track->transform());
        // The road reaches 4 m to each side, so at 5.2 this stands clear of it, as do the obstacle
        // and barrier below.
        Piece(engine, "ChackPoint" + std::to_string(i), PrimitiveMesh::Box, "ChackPoint_Mat",
              {5.2f, 1.2f, z + 12}, {0.5f, 2.4f, 2.4f}, {}, &track->transform());
        Piece(engine, "Obstucle" + std::to_string(i), PrimitiveMesh::Cylinder, "Obstucles_Mat",
              {-5.5f, 1.0f, z + 20}, {1.4f, 2.0f, 1.4f}, {}, &track->transform());
        Piece(engine, "Barrier" + std::to_string(i), PrimitiveMesh::Box, "Obstucles_Mat",
              {5.6f, 0.5f, z + 25}, {1.2f, 1.0f, 3.0f}, {}, &track->transform());
    }
    for (int i = 0; i < 10; ++i) {
        // Even numbers go left and odd ones right, each a metre further out: ball 0 is at x -14,
        // ball 1 at 15 and ball 9 at 23.
        const float side = i % 2 ? 1.0f : -1.0f;
        Piece(engine, "Ball" + std::to_string(i), PrimitiveMesh::Sphere, "Obstucles_Mat",
              {side * (14.0f + i), 1.5f, 30.0f + i * 28.0f}, {3, 3, 3});
    }

    // The vehicle: body, cabin, and four wheels under steering pivots.
    GameObject* car = engine.CreateObject("Vehicle");
    car->tag("Player");
    Piece(engine, "Body", PrimitiveMesh::Box, "Body_Mat", {0, 0.25f, 0}, {1.8f, 0.5f, 3.8f}, {},
          &car->transform());
    Piece(engine, "Cabin", PrimitiveMesh::Box, "Cabin_Mat", {0, 0.75f, -0.3f}, {1.5f, 0.5f, 1.8f},
          {}, &car->transform());
    Piece(engine, "Bumper", PrimitiveMesh::Capsule, "Rim_Mat", {0, 0.15f, 1.95f},
          {1.7f, 0.3f, 0.3f}, {0, 0, 90}, &car->transform());
    auto* driver = car->AddComponent<ShowcaseDriver>();
    // The front pair (positive z, the way the car drives) must come first, because the loop below
    // takes indices 0 and 1 as the steered wheels.
    const glm::vec3 wheelAt[4] = {
        {-0.95f, 0, 1.25f}, {0.95f, 0, 1.25f}, {-0.95f, 0, -1.25f}, {0.95f, 0, -1.25f}};
    for (int i = 0; i < 4; ++i) {
        // Steering turns the pivot and rolling turns the wheel under it, so the driver can
        // overwrite each one's angles without losing the other's.
        GameObject* pivot =
            engine.CreateObject("WheelPivot" + std::to_string(i), &car->transform());
        pivot->transform().localPosition(wheelAt[i]);
        // The 0.7 diameter matches the 0.35 m radius in ShowcaseDriver's spin; change both
        // together or the wheels will seem to slip.
        GameObject* wheel =
            Piece(engine, "Wheel" + std::to_string(i), PrimitiveMesh::Cylinder, "Tyre_Mat",
                  {0, 0, 0}, {0.7f, 0.3f, 0.7f}, {0, 0, 90}, &pivot->transform());
        // Scaled relative to the tyre: 0.6 of its 0.7 diameter is 0.42, and 1.05 of its width
        // makes the rim stick out slightly so it isn't hidden inside.
        Piece(engine, "Rim", PrimitiveMesh::Cylinder, "Rim_Mat", {0, 0, 0}, {0.6f, 1.05f, 0.6f}, {},
              &wheel->transform());
        driver->wheels.emplace_back(&wheel->transform());
        if (i < 2) driver->steerPivots.emplace_back(&pivot->transform());
    }
    GameObject* dust = engine.CreateObject("Dust", &car->transform());
    dust->transform().localPosition({0, 0.1f, -2.0f});
    dust->transform().localEulerAngles({-20, 180, 0});
    auto* fx = dust->AddComponent<ParticleSystem>();
    fx->rate = 40;
    fx->lifetime = 0.9f;
    fx->speed = 2.5f;
    fx->startSize = 0.5f;
    fx->endSize = 1.4f;
    // Start and end share one colour and differ in alpha alone, so the dust fades out without
    // changing tint.
    fx->startColor = glm::vec4(glm::mix(palette.ground, glm::vec3(0.9f), 0.4f), 0.6f);
    fx->endColor = glm::vec4(glm::mix(palette.ground, glm::vec3(0.9f), 0.4f), 0.0f);

    GameObject* lane = engine.CreateObject("RacingLine");
    auto* line = lane->AddComponent<LineRenderer>();
    // Runs from z 20, where the car starts, to 137, swinging up to 2.5 m each way. The 0.05 height
    // keeps it from sinking into the road surface.
    for (int i = 0; i < 40; ++i)
        line->points.push_back({std::sin(i * 0.4f) * 2.5f, 0.05f, 20.0f + i * 3.0f});
    line->startWidth = line->endWidth = 0.25f;
    line->startColor = glm::vec4(palette.roadLine, 0.9f);
    line->endColor = glm::vec4(palette.accent, 0.2f);

    GameObject* camera = engine.CreateObject("Main Camera");
    camera->tag("MainCamera");
    // Has to precede the OnUpdate call, which skips an unset camera and would leave it where it
    // was created.
    driver->camera = Ref<Transform>(&camera->transform());
    driver->OnUpdate();  // place the car and the camera before the first frame draws
}

}  // namespace sw
