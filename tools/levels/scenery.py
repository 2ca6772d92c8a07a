"""Each world's decorations: what stands beside the track so that a glance at a level says
which world it is. Everything here sits on the decorations layer, which the camera stops
drawing a few hundred metres away, and carries no collider, so it never changes a run.
Decorations keep clear of every part of the route, so none stands on the road.
"""
import math

from pieces import PROPS, on_layer, part, r, yaw_vec

# The materials the world scene colours for each world.
TRUNK, LEAF, CACTUS, ROCK, SAND, SNOW, ICE, TOWER, NEON, BASALT, LAVA = (
    "Deco_Trunk", "Deco_Leaf", "Deco_Cactus", "Deco_Rock", "Deco_Sand", "Deco_Snow", "Deco_Ice",
    "Deco_Tower", "Deco_Neon", "Deco_Basalt", "Deco_Lava")


def pine(rand, snowy=False):
    h = rand.uniform(5, 9)
    crown = SNOW if snowy else LEAF
    kids = [part("Trunk", [0, h * 0.25, 0], [0.6, h * 0.5, 0.6], "cylinder", TRUNK)]
    for i in range(3):
        s = (3.6 - i * 1.0) * h / 7
        kids.append(part("Crown" + str(i), [0, h * (0.45 + i * 0.2), 0], [s, s * 0.8, s], "sphere",
                         crown if (snowy and i == 2) or not snowy else LEAF))
    return kids


def cactus(rand):
    h = rand.uniform(3, 5.5)
    return [part("Stem", [0, h / 2, 0], [0.8, h / 2, 0.8], "capsule", CACTUS),
            part("ArmL", [-0.8, h * 0.6, 0], [0.45, 0.9, 0.45], "capsule", CACTUS),
            part("ArmR", [0.8, h * 0.45, 0], [0.45, 0.7, 0.45], "capsule", CACTUS)]


def mesa(rand):
    w = rand.uniform(10, 22)
    h = rand.uniform(6, 14)
    return [part("Mesa", [0, h / 2 - 0.5, 0], [w, h, w * 0.7], "box", ROCK, rotation=[0, rand.uniform(0, 90), 0]),
            part("Cap", [0, h - 0.2, 0], [w * 0.9, 0.6, w * 0.6], "box", SAND)]


def dune(rand):
    w = rand.uniform(10, 18)
    return [part("Dune", [0, -0.8, 0], [w, 3.5, w * 0.6], "sphere", SAND)]


def ice_block(rand):
    s = rand.uniform(2, 4.5)
    return [part("Ice", [0, s / 2, 0], [s, s * 1.6, s], "box", ICE,
                 rotation=[rand.uniform(-15, 15), rand.uniform(0, 90), rand.uniform(-15, 15)])]


def snowman(rand):
    return [part("Base", [0, 0.9, 0], [1.8, 1.8, 1.8], "sphere", SNOW),
            part("Belly", [0, 2.3, 0], [1.3, 1.3, 1.3], "sphere", SNOW),
            part("Head", [0, 3.3, 0], [0.9, 0.9, 0.9], "sphere", SNOW),
            part("Nose", [0, 3.3, 0.5], [0.15, 0.15, 0.4], "box", TRUNK)]


def tower(rand):
    h = rand.uniform(12, 30)
    w = rand.uniform(3, 6)
    band = part("Band", [0, 0, 0], [w * 2.2, 0.3, w * 2.2], "cylinder", NEON)
    kids = [part("Shaft", [0, h / 2, 0], [w, h, w], "box", TOWER)]
    # One tower in three turns its ring and pulses its beacon: enough to make the city move
    # without a moving part on every block.
    if rand.random() < 0.35:
        kids.append({"name": "Ring", "position": [0, h * 0.7, 0],
                     "components": [{"type": "AutoRotate", "RotateValues": [0, rand.choice((-40, 40, 60)), 0]}],
                     "children": [band]})
        kids.append(part("Beacon", [0, h + 0.8, 0], [1.2, 1.2, 1.2], "sphere", NEON, components=[{"type": "Sinewave"}]))
    else:
        kids.append(dict(band, position=[0, h * 0.7, 0]))
        kids.append(part("Beacon", [0, h + 0.8, 0], [1.2, 1.2, 1.2], "sphere", NEON))
    return kids


def spire(rand):
    h = rand.uniform(6, 16)
    return [part("Spire", [0, h / 2 - 0.5, 0], [2.5, h, 2.5], "box", BASALT,
                 rotation=[rand.uniform(-8, 8), rand.uniform(0, 90), rand.uniform(-8, 8)]),
            part("Glow", [0, 0.1, 0], [4.5, 0.2, 4.5], "cylinder", LAVA)]


def lava_pool(rand):
    w = rand.uniform(6, 12)
    return [part("Rim", [0, 0.0, 0], [w + 1.5, 0.5, w + 1.5], "cylinder", BASALT),
            part("Lava", [0, 0.3, 0], [w, 0.2, w], "cylinder", LAVA)]


def volcano(rand):
    kids = []
    for i in range(5):
        w = 60 - i * 11
        kids.append(part("Slope" + str(i), [0, 4 + i * 8, 0], [w, 8, w], "cylinder", BASALT))
    kids.append(part("Crater", [0, 44.2, 0], [8, 0.5, 8], "cylinder", LAVA))
    kids.append({"name": "Smoke", "position": [0, 46, 0], "components": [
        {"type": "ParticleSystem", "playOnAwake": True, "looping": True, "rate": 12, "lifetime": 4, "speed": 3,
         "spreadAngle": 25, "gravity": -0.5, "startColor": [0.3, 0.28, 0.27, 0.8], "endColor": [0.2, 0.2, 0.2, 0]}]})
    return kids


KINDS = {
    1: [(pine, 6), (lambda rand: pine(rand), 2)],
    2: [(cactus, 5), (mesa, 2), (dune, 3)],
    3: [(lambda rand: pine(rand, snowy=True), 5), (ice_block, 3), (snowman, 1)],
    4: [(tower, 6)],
    5: [(spire, 5), (lava_pool, 3)],
}


def pick(rand, world):
    kinds = KINDS[world]
    total = sum(w for _, w in kinds)
    x = rand.uniform(0, total)
    for fn, w in kinds:
        x -= w
        if x <= 0:
            return fn
    return kinds[-1][0]


def clear_of_route(level, p, margin):
    return all((q[0] - p[0]) ** 2 + (q[2] - p[2]) ** 2 > margin * margin for q, _ in level.route)


def decorate(level, world, rand, spacing=26.0):
    route = [q for q, _ in level.route]
    made = 0
    walked = 0.0
    for a, b in zip(route, route[1:]):
        seg = math.hypot(b[0] - a[0], b[2] - a[2])
        if seg < 1e-3:
            continue
        walked += seg
        if walked < spacing:
            continue
        walked = 0.0
        yaw = math.degrees(math.atan2(b[0] - a[0], b[2] - a[2]))
        right = yaw_vec(yaw + 90)
        for side in (-1, 1):
            off = side * rand.uniform(16, 42)
            p = [a[0] + right[0] * off, a[1] - 0.5, a[2] + right[2] * off]
            big = world == 2 and rand.random() < 0.1
            if not clear_of_route(level, p, 20 if big else 13):
                continue
            level.add(on_layer({"name": level.unique("Deco"), "position": r(p),
                                "rotation": r([0, rand.uniform(0, 360), 0]), "children": pick(rand, world)(rand)},
                               PROPS))
            made += 1
    landmark(level, world, rand)
    return made


def landmark(level, world, rand):
    """One big piece per level that can be seen from most of the track."""
    route = [q for q, _ in level.route]
    mid = route[len(route) // 2]
    for distance in (140, 180, 220):
        for side in (-1, 1):
            p = [mid[0] + side * distance, mid[1] - 1, mid[2]]
            if not clear_of_route(level, p, 90):
                continue
            if world == 5:
                level.add({"name": level.unique("Volcano"), "position": r(p), "layer": PROPS,
                           "children": [dict(c, layer=PROPS) for c in volcano(rand)]})
            elif world == 4:
                skyline(level, p)
            elif world == 2:
                level.add({"name": level.unique("Pyramid"), "position": r(p), "layer": PROPS, "children": [
                    dict(part("Step" + str(i), [0, 3 + i * 6, 0], [60 - i * 12, 6, 60 - i * 12], "box", SAND),
                         layer=PROPS) for i in range(5)]})
            elif world == 3:
                level.add({"name": level.unique("Glacier"), "position": r(p), "layer": PROPS, "children": [
                    dict(part("Ice" + str(i), [i * 14 - 28, 8 + (i % 2) * 6, 0], [16, 20 + (i % 2) * 12, 16], "box", ICE,
                              rotation=[0, 20 * i, 8]), layer=PROPS) for i in range(5)]})
            else:
                level.add({"name": level.unique("Hill"), "position": r(p), "layer": PROPS, "children": [
                    dict(part("Hill", [0, 0, 0], [120, 40, 90], "sphere", LEAF), layer=PROPS)]})
            return


def skyline(level, p):
    """A saucer cruising over the city while the city's blocks are laid out ahead of it
    (an endless road of two tile templates), and a sign whose colours keep drifting."""
    tiles = []
    for t, heights in (("A", (22, 34, 16)), ("B", (28, 18, 40))):
        name = level.unique("SkylineTile" + t)
        kids = []
        for i, h in enumerate(heights):
            for side in (-1, 1):
                kids.append(dict(part("Block%d%s" % (i, "L" if side < 0 else "R"), [side * 150, h / 2, i * 16 + 4],
                                      [10, h, 10], "box", TOWER), layer=PROPS))
        level.add({"name": name, "active": False, "layer": PROPS, "children": kids})
        tiles.append({"ref": name})
    level.add({"name": level.unique("Saucer"), "position": [0, 40, 0], "layer": PROPS,
               "components": [{"type": "Move", "speed": 16, "Tiles": tiles}],
               "children": [dict(part("Disc", [0, 0, 0], [9, 0.8, 9], "cylinder", TOWER), layer=PROPS),
                            dict(part("Dome", [0, 0.6, 0], [4, 2, 4], "sphere", NEON), layer=PROPS)]})
    level.add({"name": level.unique("NeonSign"), "position": r([p[0], 18, p[2]]), "layer": PROPS,
               "components": [{"type": "Image"}, {"type": "Text", "text": "STUNTWAY"},
                              {"type": "ColorChange", "Is_ColorChange": True}],
               "children": [dict(part("Board", [0, 0, 0], [24, 6, 1], "box", NEON), layer=PROPS)]})
