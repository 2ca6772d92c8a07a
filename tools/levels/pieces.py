"""Track objects for the level plans: the pieces that react to the vehicle or move by
themselves. Each function adds its objects to a `Level` of make_content.py at the turtle's
place; offsets are (right, forward) metres from the turtle, heights metres above the road.

Moving pieces that the vehicle can touch carry kinematic bodies, so they push and carry
it for real; pure decorations carry no colliders.
"""
import math

WIDTH = 10.0
OBSTACLES = "Obstacles_Material"
ENTRANCE = "Entrance_Container_Material"
ROAD = "Road_01Mat"
PIER = "Pier"
# Every level's painted ground lies here, 20 m under the start; piers stand on it.
GROUND_Y = -20.0
# Decorations: the camera stops drawing this layer a few hundred metres away.
PROPS = 8


def r(v, n=3):
    return [round(x, n) for x in v]


def yaw_vec(yaw):
    a = math.radians(yaw)
    return (math.sin(a), 0.0, math.cos(a))


def renderer(mesh, material):
    return {"type": "MeshRenderer", "mesh": mesh, "material": material}


def on_layer(node, layer):
    """Puts an object and everything under it on `layer`."""
    node["layer"] = layer
    for child in node.get("children", []):
        on_layer(child, layer)
    return node


def pier(base, yaw, height, deck_width, name):
    """A concrete column from the ground to a raised deck, one draw each (a software
    rasteriser pays for every draw); drawn only: a car that leaves the track falls past it
    to the fail volume."""
    return on_layer({"name": name, "position": r([base[0], base[1] + height / 2, base[2]]),
                     "rotation": r([0, yaw, 0]), "scale": r([deck_width * 0.3, height, 2.0]),
                     "components": [dict(renderer("box", PIER), castShadows=False)]}, PROPS)


def kinematic(mass=500.0, gravity=False):
    return {"type": "Rigidbody", "mass": mass, "isKinematic": True, "useGravity": gravity}


def trigger_box(size, center=None):
    box = {"type": "BoxCollider", "isTrigger": True, "size": list(size)}
    if center:
        box["center"] = list(center)
    return box


def flat_curve(peak=0.0):
    """A pace curve for a movement animation: 0 at both ends, `peak` in the middle."""
    return [[0, 0], [0.5, peak], [1, 0]]


def world_at(level, offset, height):
    d = yaw_vec(level.yaw)
    rgt = yaw_vec(level.yaw + 90)
    return [level.pos[0] + rgt[0] * offset[0] + d[0] * offset[1], level.pos[1] + height,
            level.pos[2] + rgt[2] * offset[0] + d[2] * offset[1]]


def place(level, name, offset, height, components=None, children=None, yaw=None, scale=None,
          active=True, tag=None, layer=None, named=False):
    """Adds an object; `named` means `name` is already the level's unique name for it."""
    node = {"name": name if named else level.unique(name), "position": r(world_at(level, offset, height)),
            "rotation": r([0, level.yaw if yaw is None else yaw, 0])}
    if components:
        node["components"] = components
    if children:
        node["children"] = children
    if scale:
        node["scale"] = list(scale)
    if not active:
        node["active"] = False
    if tag:
        node["tag"] = tag
    if layer is not None:
        on_layer(node, layer)
    return level.add(node)


def part(name, position, scale, mesh, material, rotation=None, components=None, children=None):
    node = {"name": name, "position": list(position), "scale": list(scale),
            "components": [renderer(mesh, material)] + (components or [])}
    if rotation:
        node["rotation"] = list(rotation)
    if children:
        node["children"] = children
    return node


# --- pieces that react to the vehicle ---

def doors(level, along, trigger_along):
    """A gate whose two leaves swing open when anything reaches the trigger before it."""
    half = WIDTH / 2

    def leaf(name, side):
        return {"name": name, "position": [side * half, 0, 0],
                "components": [kinematic(300)],
                "children": [part("Panel", [-side * half / 2, 2.6, 0], [half - 0.1, 5, 0.4], "box", ENTRANCE,
                                  components=[{"type": "BoxCollider"}])]}

    name = place(level, "Doors", (0, along), 0.0, children=[
        leaf("LeftDoor", -1), leaf("RightDoor", 1),
        part("PostL", [-half - 0.6, 3, 0], [1, 6, 1], "box", OBSTACLES),
        part("PostR", [half + 0.6, 3, 0], [1, 6, 1], "box", OBSTACLES)])
    level.trigger("DoorTrigger", None, along=trigger_along, size=(WIDTH + 2, 5, 6), extra=[
        {"type": "DoorOpenAnimation", "LeftDoor": {"ref": name + "/LeftDoor"},
         "RightDoor": {"ref": name + "/RightDoor"}}])
    return name


# How the fans look: shirts in the four fan colours, a spread of heights, skins and hair.
FANS = [
    {"height": 1.72, "shirt": [0.90, 0.15, 0.20], "trousers": [0.15, 0.18, 0.30],
     "skin": [0.93, 0.75, 0.60], "hair": [0.20, 0.12, 0.06]},
    {"height": 1.80, "build": 1.15, "shirt": [0.20, 0.40, 0.95], "trousers": [0.25, 0.22, 0.20],
     "skin": [0.55, 0.38, 0.26], "hair": [0.05, 0.04, 0.04]},
    {"height": 1.64, "build": 0.9, "shirt": [0.98, 0.85, 0.15], "trousers": [0.10, 0.12, 0.25],
     "skin": [0.80, 0.60, 0.45], "hair": [0.75, 0.55, 0.25]},
    {"height": 1.76, "shirt": [0.20, 0.80, 0.35], "trousers": [0.30, 0.30, 0.32],
     "skin": [0.95, 0.80, 0.68], "hair": [0.45, 0.20, 0.08]},
]


def spectators(level, along, count=6):
    """Fans on both sides of the finish who dance once the finish camera cheers."""
    for i in range(count):
        side = -1 if i % 2 == 0 else 1
        row = i // 2
        place(level, "CheerGirl", (side * (WIDTH / 2 + 2.2 + (row % 2) * 1.4), along + row * 2.5), 0.0,
              yaw=level.yaw - side * 90, layer=PROPS,
              components=[{"type": "Animator", "controller": "CheerGirl"},
                          {"type": "CheerGirlController", "random": 1 + i % 4}],
              children=[{"name": "Figure", "components": [dict({"type": "FigureLook"}, **FANS[i % len(FANS)])]}])


def wind_turbine(level, side, along, force=30.0, speed=120.0):
    """A turbine at the road's edge blowing across it; its ray reaches 8 m."""
    yaw = level.yaw + (90 if side < 0 else -90)
    blades = [part("Blade" + str(i), [0, 0, 0], [0.3, 3.2, 0.1], "box", "Turbine",
                   rotation=[i * 120, 0, 0]) for i in range(3)]
    name = place(level, "WindTurbine", (side * (WIDTH / 2 + 0.8), along), 0.9, yaw=yaw,
                 components=[{"type": "WindTurbine", "windForce": force}],
                 children=[part("Tower", [0, 0.8, -0.6], [0.5, 4.2, 0.5], "cylinder", "Turbine"),
                           {"name": "Hub", "position": [0, 2.8, 0], "rotation": [0, 90, 0], "children": [
                               part("Rotor", [0, 0, 0], [0.6, 0.6, 0.6], "sphere", "Turbine",
                                    children=blades)]}])
    level.children[-1]["children"][1]["components"] = [
        {"type": "WindTurbineRotator", "NumberOfTurbines": [{"ref": name + "/Hub/Rotor"}],
         "TurbineSpeed": speed}]
    # The ray starts at the turbine's origin, low enough to meet the car's body.
    return name


def rollers(level, along, length=12.0, bars=6):
    """A strip of spinning rollers that shove a car forward while it is on them."""
    name = place(level, "Rollers", (0, along), 0.0, components=[
        trigger_box((WIDTH, 2.5, length), center=(0, 1.0, 0)), {"type": "RollerTrigger"}])
    children = []
    for i in range(bars):
        z = -length / 2 + (i + 0.5) * length / bars
        children.append(part("Bar" + str(i), [0, 0.05, z], [0.5, WIDTH - 0.4, 0.5], "cylinder", "Roller",
                             rotation=[0, 0, 90]))
    level.children[-1]["children"] = children
    # The bars spin on their own: one rotator per bar, about the car's left axis.
    for i in range(bars):
        children[i]["components"].append(
            {"type": "WheelRotation", "SpeedOfWheel": 540})
    return name


def pistons(level, side, along, reach=2.6, speed=2.0, phase_offset=0.0):
    """A block that slides out of the road's edge and back, shoving what it meets."""
    rgt = yaw_vec(level.yaw + 90)
    direction = [-side * rgt[0], 0, -side * rgt[2]]
    start = world_at(level, (side * (WIDTH / 2 + 1.2 + phase_offset), along), 0.9)
    level.add({"name": level.unique("Piston"), "position": r(start), "rotation": r([0, level.yaw, 0]),
               "scale": [2.4, 1.8, 3.0],
               "components": [renderer("box", "Piston"), kinematic(800), {"type": "BoxCollider"},
                              {"type": "ObstacleMovement", "Speed": speed, "Length": reach,
                               "direction": r(direction)},
                              {"type": "ObstacleCollision", "forceToapplyWhenCollision": 4000}]})
    level.trigger("ObstacleZone", None, along=along, size=(WIDTH + 2, 5, 8),
                  extra=[{"type": "ObstacleTrigger"}])


def pendulum(level, side, along, amplitude=50.0, speed=1.6):
    """A hammer swinging beside the road, along it, from a post."""
    place(level, "Pendulum", (side * (WIDTH / 2 + 2.5), along), 7.0,
          components=[{"type": "RotationController", "direction": [1, 0, 0], "Speed": speed,
                       "isConinues": False, "AngleToRotate": amplitude, "lastbullet": False}],
          children=[part("Arm", [0, -2.8, 0], [0.3, 5.6, 0.3], "box", OBSTACLES),
                    part("Hammer", [0, -5.8, 0], [1.6, 1.6, 1.6], "sphere", "Piston")])
    place(level, "PendulumPost", (side * (WIDTH / 2 + 2.5), along), 0.0, children=[
        part("Post", [0, 3.8, 0], [0.5, 7.6, 0.5], "box", OBSTACLES)])


def drums(level, side, along, count=4):
    """Drums hanging from a crane off the road's edge that drop into the canyon as the car
    arrives."""
    refs = []
    x = side * (WIDTH / 2 + 3.2)
    place(level, "DrumCrane", (x, along), 0.0, children=[
        part("Mast", [side * 2.2, 4.5, 0], [0.6, 9, 0.6], "box", OBSTACLES),
        part("Jib", [0, 8.7, 0], [5.0, 0.5, 0.5], "box", OBSTACLES)])
    for i in range(count):
        z = -1.0 + (i % 2) * 2.0
        height = 5.2 + (i // 2) * 1.6
        name = level.add({"name": level.unique("Drum"), "position": r(world_at(level, (x, along + z), height)),
                          "rotation": r([0, level.yaw, 0]), "scale": [1.1, 1.4, 1.1],
                          "components": [kinematic(60, gravity=True), {"type": "BoxCollider"},
                                         renderer("cylinder", "Drum")]})
        refs.append({"ref": name})
    level.trigger("DrumTrigger", None, along=along - 14, size=(WIDTH + 2, 5, 6),
                  extra=[{"type": "RollerDrumsTrigger", "drums": refs}])


def concrete_block(level, side, along, drop_ahead=10.0):
    """A slab hanging over the road's edge that drops behind the car."""
    place(level, "Concrete", (side * (WIDTH / 2 + 0.5), along), 7.0, scale=None,
          components=[kinematic(900), {"type": "BoxCollider", "size": [3, 1.5, 3]},
                      ],
          children=[part("Slab", [0, 0, 0], [3, 1.5, 3], "box", "Concrete"),
                    {"name": "DropTrigger", "position": [-side * (WIDTH / 2 + 0.5), -6.5, drop_ahead],
                     "components": [trigger_box((WIDTH + 2, 5, 5)), {"type": "ConcreteHandler"}]}])


def patrol(level, corner, size, height, start_leg=1):
    """A car lapping a rectangle beside the track (level axes): -x, +z, +x, -z."""
    x0, z0 = corner
    sx, sz = size
    points = [(x0, z0), (x0, z0 + sz), (x0 + sx, z0 + sz), (x0 + sx, z0)]
    names = []
    for i, (x, z) in enumerate(points):
        names.append(level.add({"name": level.unique("PatrolPoint"), "position": r([x, height, z])}))
    start = points[3]
    level.add(on_layer({"name": level.unique("PatrolCar"), "position": r([start[0], height, start[1]]),
               "rotation": [0, -90, 0],
               "components": [dict({"type": "AICarHandler1", "_IsBoolTargetObject1": True},
                                   **{"TargetObject" + str(i + 1): {"ref": n} for i, n in enumerate(names)})],
               "children": [part("Body", [0, 0.6, 0], [1.8, 0.8, 4.2], "box", "Traffic_Blue"),
                            part("Cabin", [0, 1.25, -0.2], [1.5, 0.6, 2.2], "box", "Vehicle_Glass")]}, PROPS))
    # The lot the car laps, on a pier at each corner and one in the middle.
    level.add({"name": level.unique("Lot"), "position": r([x0 + sx / 2, height - 0.5, z0 + sz / 2]),
               "scale": r([abs(sx) + 8, 1, abs(sz) + 8]), "layer": PROPS,
               "components": [renderer("box", "Base")]})
    ground = GROUND_Y
    for fx, fz in ((0.15, 0.15), (0.85, 0.15), (0.15, 0.85), (0.85, 0.85), (0.5, 0.5)):
        x, z = x0 + sx * fx, z0 + sz * fz
        level.supports.append(pier([x, ground, z], 0, height - 1.0 - ground + 0.35, 8.0,
                                   level.unique("LotPier")))


def hidden_racer(level, lane_side, trigger_along, length=80.0):
    """A car on a side lane that appears and races the player when the trigger is reached."""
    lane_x = lane_side * (WIDTH / 2 + 4.5)
    lane_start = world_at(level, (lane_x, trigger_along - 5), -0.5)
    d = yaw_vec(level.yaw)
    mid = [lane_start[0] + d[0] * length / 2, lane_start[1], lane_start[2] + d[2] * length / 2]
    level.add({"name": level.unique("SideLane"), "position": r(mid), "rotation": r([0, level.yaw, 0]),
               "scale": r([4, 1, length]), "components": [renderer("box", ROAD)]})
    car = place(level, "Racer", (lane_x, trigger_along + 5), 0.0, children=[
        part("Body", [0, 0.6, 0], [1.8, 0.8, 4.2], "box", "Traffic_Orange"),
        part("Cabin", [0, 1.25, -0.2], [1.5, 0.6, 2.2], "box", "Vehicle_Glass")])
    goal = place(level, "RacerGoal", (lane_x, trigger_along + length - 10), 0.0)
    level.trigger("RacerTrigger", None, along=trigger_along, size=(WIDTH + 2, 5, 6), extra=[
        {"type": "AICarMoveHorizontally", "_IsMove": False, "SourceObj": {"ref": car},
         "DestinationObj": {"ref": goal}},
        {"type": "AIHandler", "AIObject": {"ref": car}}])


def helicopter(level, offset, height, trigger_along):
    """A helicopter hovering over the track; its trigger wakes it."""
    start = world_at(level, offset, height)
    end = world_at(level, (offset[0] + 20, offset[1] + 40), height + 10)
    place(level, "HeliCopter", offset, height, layer=PROPS,
          components=[{"type": "MoveHeliCopter", "HeliCopterStartPos": r(start), "HeliCopterEndPos": r(end)},
                      {"type": "HelicopterWingsRotation", "HelicopterWings": {"ref": "HeliCopter/Rotor"},
                       "BackSideWings": {"ref": "HeliCopter/TailRotor"}, "WingsSpeed": 900}],
          children=[part("Cabin", [0, 0, 0], [2.2, 2.0, 4.0], "capsule", "Helicopter", rotation=[90, 0, 0]),
                    part("Tail", [0, 0.3, -3.6], [0.4, 0.4, 3.4], "box", "Helicopter"),
                    {"name": "Rotor", "position": [0, 1.3, 0], "children": [
                        part("BladeA", [0, 0, 0], [9, 0.08, 0.4], "box", "Turbine"),
                        part("BladeB", [0, 0, 0], [0.4, 0.08, 9], "box", "Turbine")]},
                    {"name": "TailRotor", "position": [0.3, 0.4, -5.2], "children": [
                        part("BladeC", [0, 0, 0], [0.08, 1.8, 0.3], "box", "Turbine")]}])
    level.trigger("HeliTrigger", None, along=trigger_along, size=(WIDTH + 2, 5, 6),
                  extra=[{"type": "HeliCopterMovement"}])


# --- pieces that carry the car ---

def sliding_bridge(level, gap, platform=30.0, seconds=1.5, speed=14.0):
    """A road platform that slides forward across `gap` while the car rides it.

    The car drives onto it, the ramp trigger parents the car to it and starts its one-shot
    movement; when it has closed the gap the car drives off onto the road beyond."""
    assert abs(level.yaw % 90) < 1e-6, "the movement axis is a world axis"
    axis = {0: (2, 0), 90: (0, 0), 180: (2, 1), 270: (0, 1)}[int(level.yaw) % 360]
    frames = seconds * 60
    pace = 0.1 * frames  # the leg clock gains at least 0.1 a frame
    d = yaw_vec(level.yaw)
    center = [level.pos[0] + d[0] * platform / 2, level.pos[1] - 0.5, level.pos[2] + d[2] * platform / 2]
    name = level.unique("SlidingBridge")
    level.add({"name": name, "position": r(center), "rotation": r([0, level.yaw, 0]),
               "components": [kinematic(2000), {"type": "BoxCollider", "size": [WIDTH, 1, platform]},
                              {"type": "MovementAnimation", "enabled": False, "movementType": 0, "Loop": False,
                               "delay": 0.0, "SpeedOfRotandLinear": round(1.0 / pace, 5),
                               "SmoothMovementCurve": flat_curve(0.0), "MovementAxis": axis[0],
                               "LinearmotionType": axis[1], "LenghtOfMovement": gap}],
               "children": [part("Deck", [0, 0, 0], [WIDTH, 1, platform], "box", "Bridge"),
                            {"name": "RideZone", "position": [0, 2.0, 0],
                             "components": [trigger_box((WIDTH + 1, 3.5, platform + 1)), {"type": "RampEnter"}]}]})
    level.waypoint(speed)
    level.pos = [level.pos[0] + d[0] * (platform + gap), level.pos[1], level.pos[2] + d[2] * (platform + gap)]
    level.waypoint(speed)
    return name


def tilting_deck(level, length=36.0, roll=5.0, seconds=1.2, speed=15.0):
    """A long deck that rocks from side to side while the car is on it.

    The slide triggers enable the animation found on themselves or above, so both sit under
    the deck: the entry parents the car to the deck, leaving the exit lets it go."""
    d = yaw_vec(level.yaw)
    center = [level.pos[0] + d[0] * length / 2, level.pos[1] - 0.5, level.pos[2] + d[2] * length / 2]
    name = level.unique("TiltDeck")
    tilt = level.unique("TiltDeckEnd")
    pace = 0.1 * seconds * 60
    level.add({"name": name, "position": r(center), "rotation": r([0, level.yaw, 0]),
               "components": [kinematic(3000), {"type": "BoxCollider", "size": [WIDTH, 1, length]},
                              {"type": "MovementAnimation", "enabled": False, "movementType": 1, "Loop": True,
                               "delay": 0.2, "SpeedOfRotandLinear": round(1.0 / pace, 5),
                               "SmoothMovementCurve": flat_curve(0.02), "rotationMotionType": 1,
                               "endingsRotation": {"ref": tilt}}],
               "children": [part("Deck", [0, 0, 0], [WIDTH, 1, length], "box", "Bridge"),
                            {"name": "TiltEnter", "position": [0, 2.5, -length / 2 + 2.5],
                             "components": [trigger_box((WIDTH + 1, 4, 4)), {"type": "SlideRampEnter"}]},
                            {"name": "TiltExit", "position": [0, 2.5, length / 2 - 1],
                             "components": [trigger_box((WIDTH + 1, 4, 6)), {"type": "SlideRampExit"}]}]})
    level.add({"name": tilt, "position": r(center), "rotation": r([0, level.yaw, roll])})
    level.waypoint(speed)
    level.pos = [level.pos[0] + d[0] * length, level.pos[1], level.pos[2] + d[2] * length]
    level.waypoint(speed)
    return name


def rising_block(level, along, gap=8.0):
    """A gap in the road that a block rises to fill when the car reaches its trigger."""
    d = yaw_vec(level.yaw)
    target = world_at(level, (0, along + gap / 2), -0.5)
    hidden = [target[0], target[1] - 6, target[2]]
    name = level.unique("RisingBlock")
    level.add({"name": name, "position": r(hidden), "rotation": r([0, level.yaw, 0]), "active": False,
               "components": [kinematic(2000), {"type": "BoxCollider", "size": [WIDTH, 1, gap + 0.4]},
                              {"type": "CubeMoveTo", "TargetPos": r(target), "AnimationType": 5}],
               "children": [part("Deck", [0, 0, 0], [WIDTH, 1, gap + 0.4], "box", "Bridge")]})
    return name


def cube_trigger(level, along, move=None, show=None, rotate=None):
    extra = {"type": "CubeTriggerAction"}
    if move:
        extra["TargetScript"] = {"ref": move}
    if show:
        extra["SetActiveTarget"] = {"ref": show}
    if rotate:
        extra["TargetRotScript"] = {"ref": rotate}
    level.trigger("CubeTrigger", None, along=along, size=(WIDTH + 2, 5, 6), extra=[extra])


def drawbridge(level, along, length=10.0):
    """A road leaf standing up like a wall that swings down flat when triggered."""
    name = place(level, "Drawbridge", (0, along), -0.5,
                 components=[kinematic(2000),
                             {"type": "ObjectRotateTo", "TargetRot": [0, level.yaw, 0], "AnimationType": 23}],
                 children=[part("Leaf", [0, 0, length / 2], [WIDTH, 1, length], "box", "Bridge",
                                components=[{"type": "BoxCollider"}])])
    level.children[-1]["rotation"] = r([-80, level.yaw, 0])
    return name


# --- decorations that move by themselves ---

def plane_patrol(level, corner, size, height):
    """A light plane lapping a rectangle high over the track (level axes): -x, +z, +x, -z.

    The plane's model lies nose along its own -y and fin along +z, the way its headings
    turn it."""
    x0, z0 = corner
    sx, sz = size
    points = [(x0, z0), (x0, z0 + sz), (x0 + sx, z0 + sz), (x0 + sx, z0)]
    names = [level.add({"name": level.unique("FlightPoint"), "position": r([x, height, z])}) for x, z in points]
    start = points[3]
    name = level.unique("Plane")
    level.add(on_layer({
        "name": name, "position": r([start[0], height, start[1]]), "rotation": [-90, 0, -90],
        "components": [dict({"type": "AIPlaneHandler", "_IsBoolTargetObject1": True,
                             "AIWing": {"ref": name + "/Radar"}, "SpeedOfWing": 180},
                            **{"TargetObject" + str(i + 1): {"ref": n} for i, n in enumerate(names)})],
        "children": [part("Fuselage", [0, 0, 0], [1.2, 7, 1.2], "capsule", "Helicopter"),
                     part("Wings", [0, 0.4, 0], [10, 1.4, 0.2], "box", "Turbine"),
                     part("Tailplane", [0, 3.2, 0], [3.6, 0.8, 0.15], "box", "Turbine"),
                     part("Fin", [0, 3.2, 0.8], [0.15, 0.9, 1.6], "box", "Helicopter"),
                     {"name": "Radar", "position": [0, -1.0, 0.8], "children": [
                         part("Dish", [0, 0, 0], [0.2, 1.2, 1.2], "cylinder", "Turbine", rotation=[0, 0, 90])]}]},
        PROPS))


def spinner_bar(level, side, along, rate=2.0):
    """A bar beside the road turning a few degrees every physics step, pushing what it meets."""
    place(level, "SpinnerBar", (side * (WIDTH / 2 + 3.6), along), 1.2,
          components=[kinematic(1500),
                      {"type": "RotationCOntroller_Obstacle", "direction": [0, rate, 0], "Speed": 1,
                       "isConinues": True, "AngleToRotate": 0, "lastbullet": False}],
          children=[part("Bar", [0, 0, 0], [5.2, 0.8, 0.8], "box", "Piston", components=[{"type": "BoxCollider"}]),
                    part("Hub", [0, -0.6, 0], [1.2, 1.2, 1.2], "cylinder", OBSTACLES)])


def lift(level, side, along, height=6.0):
    """A platform beside the road that starts rising and falling once the car comes by."""
    trigger = level.trigger("LiftTrigger", None, along=along, size=(WIDTH + 2, 5, 6),
                            extra=[{"type": "animationsenabletriggers"}])
    node = level.children[-1]
    pace = 0.1 * 2.0 * 60
    node["children"] = [{
        "name": "Lift", "position": [side * (WIDTH / 2 + 4), -1.0, 8], "components": [
            kinematic(1000), {"type": "BoxCollider", "size": [5, 0.6, 5]},
            {"type": "MovementAnimation", "enabled": False, "movementType": 0, "Loop": True, "delay": 0.8,
             "SpeedOfRotandLinear": round(1.0 / pace, 5), "SmoothMovementCurve": flat_curve(0.01),
             "MovementAxis": 1, "LinearmotionType": 0, "LenghtOfMovement": height}],
        "children": [part("Deck", [0, 0, 0], [5, 0.6, 5], "box", "Bridge"),
                     part("Crate", [0, 1.1, 0], [1.6, 1.6, 1.6], "box", "Drum")]}]
    return trigger


def finish_sign(level, along):
    """A pulsing board over the finish, with lamps that light up when the level starts."""
    lamps = []
    children = [part("Board", [0, 0, 0], [7, 1.6, 0.3], "box", "Helicopter",
                     components=[{"type": "Sinewave"}])]
    for i, x in enumerate((-3.2, -1.1, 1.1, 3.2)):
        children.append({"name": "Lamp" + str(i), "active": False, "position": [x, 1.2, 0],
                         "components": [renderer("sphere", "Fan_Yellow")], "scale": [0.5, 0.5, 0.5]})
    name = level.unique("FinishSign")
    for i in range(4):
        lamps.append({"ref": name + "/Lamp" + str(i)})
    level.add({"name": name, "position": r(world_at(level, (0, along), 8.6)), "rotation": r([0, level.yaw, 0]),
               "components": [{"type": "EnableonAwake", "GameobjecstTobeenableonStart": lamps}],
               "children": children})


def fairground(level, offset, height=0.0):
    """A cluster of spinning things off the track: a tank with turning rings, a floor of
    turning plates, a helix tower, a cross of blades and a sign that turns on all axes."""
    name = level.unique("Fairground")
    rings = [part("Ring" + str(i), [0, 1 + i * 1.3, 0], [4 - i * 0.8, 1, 4 - i * 0.8], "cylinder",
                  ["Piston", "Drum", "Bridge"][i]) for i in range(3)]
    plates = [part("Plate" + str(i), [-4 + i * 4, 0.2, 6], [3, 0.3, 3], "box", ["Fan_Red", "Fan_Blue", "Fan_Green"][i])
              for i in range(3)]
    place(level, name, offset, height, layer=PROPS, named=True,
          components=[{"type": "RoundTankRotator", "NoOfRotateObj": [{"ref": name + "/Tank/" + c["name"]} for c in rings],
                       "SpeedOfObject": 35},
                      {"type": "FloorSegmentRotation", "FloorSegment": [{"ref": name + "/" + p["name"]} for p in plates],
                       "SpeedOfSegment": 60},
                      {"type": "RotateObstacle", "RotateObject": {"ref": name + "/Blades"}, "SpeedOfObject": 90}],
          children=[{"name": "Tank", "position": [0, 0, 0], "children": rings}] + plates + [
              {"name": "Helix", "position": [7, 0, -3], "components": [{"type": "HelixModelRoate", "HelixSpeed": 120}],
               "children": [part("Step" + str(i), [0, 0.5 + i * 0.7, 0], [3, 0.2, 0.6], "box", "Turbine",
                                 rotation=[0, i * 30, 0]) for i in range(8)]},
              {"name": "Blades", "position": [-7, 5, -3], "children": [
                  part("BladeA", [0, 0, 0], [6, 0.5, 0.3], "box", "Piston"),
                  part("BladeB", [0, 0, 0], [0.5, 6, 0.3], "box", "Piston")]},
              {"name": "Spinner", "position": [0, 9, -3],
               "components": [{"type": "AutoRotate", "RotateValues": [20, 45, 10]}],
               "children": [part("Star", [0, 0, 0], [1.8, 1.8, 1.8], "box", "Fan_Yellow")]}])
