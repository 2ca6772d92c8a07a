"""The track plans of the worlds: World01's levels 5-10 and the ten levels of each of
World02..World05, built from sections whose sizes follow a difficulty curve, plus the
small test track of "TestingEnvi_02".

Each level draws its sections from its world's pieces with a generator seeded by its
number, so a plan is the same on every run. The curve: later levels are longer and
faster, their gaps wider and their moving pieces quicker; late in a world the road
narrows and save points come further apart (every 10-20 s of driving at the route's speeds, so a
fail costs little). Five-coins sit on the risky line: over gaps, beside hazards.
"""
import math
import random

import pieces
import scenery
from pieces import OBSTACLES, WIDTH, part, place, yaw_vec

NAMES = {
    1: [None, None, None, None, "Timber Run", "Windmill Hill", "Logger's Leap", "Mossy Gates",
        "Pine Pendulums", "Forest Finale"],
    2: ["Dune Dash", "Oasis Drift", "Sandstorm Bridges", "Mesa Hop", "Scorpion Pass",
        "Caravan Crossing", "Dust Devil", "Canyon Pistons", "Mirage Mile", "Pharaoh's Run"],
    3: ["First Frost", "Glacier Gap", "Icicle Alley", "Avalanche Drop", "Frozen Lifts",
        "Mammoth Trail", "Blizzard Ridge", "Permafrost Pass", "Crevasse Run", "Ice Age Summit"],
    4: ["Launch Pad", "Neon Circuit", "Orbital Ring", "Plasma Pistons", "Gravity Well",
        "Warp Lanes", "Asteroid Belt", "Reactor Core", "Hyperloop", "Event Horizon"],
    5: ["Ember Road", "Ash Valley", "Magma Bridges", "Obsidian Gate", "Lava Falls",
        "Caldera Loop", "Pyroclast Pass", "Molten Core", "Fire Mountain", "Eruption"],
}

# The pieces each world brings in, on top of the road, bends, climbs and jumps.
FEATURES = {
    1: ["doors", "wind", "rollers", "pendulums", "spinners", "tilt", "lift", "pistons"],
    2: ["bridge", "drums", "concrete", "pistons", "rollers", "doors", "logs", "wind"],
    3: ["rising", "drawbridge", "lift", "tilt", "racer", "wind", "pendulums", "concrete"],
    4: ["pistons", "spinners", "bridge", "rising", "rollers", "tilt", "drawbridge", "lift"],
    5: ["pendulums", "bridge", "drawbridge", "rising", "pistons", "drums", "tilt", "spinners", "concrete",
        "rollers"],
}


class Curve:
    """The difficulty of level `n` (1..50): `d` across the game, `e` within its world."""

    def __init__(self, n):
        self.n = n
        self.world = (n - 1) // 10 + 1
        self.index = (n - 1) % 10 + 1
        self.d = (n - 1) / 49.0
        self.e = (self.index - 1) / 9.0
        self.sections = 5 + int(round(2 * self.e + 3 * self.d))
        self.speed = 18 + 3 * self.d
        self.gap = 8 + 5 * self.d + 2 * self.e
        self.swing = 1.5 + 0.9 * self.d + 0.3 * self.e
        self.piston = 1.8 + 1.6 * self.d
        # Narrower roads late in a world, from World02 on.
        self.width = WIDTH - (2.0 * self.e if self.world >= 2 else 1.0 * self.e) - 0.5 * self.d
        # Seconds of driving between save points.
        self.save_every = 10 + 8 * self.e + 2 * self.d


class Planner:
    def __init__(self, level, curve):
        self.lv = level
        self.c = curve
        self.rand = random.Random(1000 + curve.n)
        self.since_save = 0.0
        self.heli = False

    # --- bookkeeping ---
    def drive(self, metres, speed):
        self.since_save += metres / max(speed, 1.0)

    def straight(self, length, speed=None, rise=0.0):
        speed = speed or self.c.speed
        self.lv.straight(length, speed, rise=rise)
        self.drive(length, speed)

    def maybe_save(self):
        if self.since_save < self.c.save_every:
            return
        speed = self.c.speed - 2
        self.lv.straight(16, speed)
        self.lv.save_point("SavePoint", along=-8)
        self.drive(16, speed)
        self.since_save = 0.0

    def line_coins(self, length, lateral=0.0):
        count = max(2, int(length // 10))
        self.lv.coins(count, 7, 1, start=-length + 6, lateral=lateral)

    def turn_budget(self):
        """A turn that keeps the track heading forward, so it never crosses itself."""
        yaw = self.lv.yaw
        choices = [a for a in (-90, -45, 45, 90) if -90 <= yaw + a <= 90]
        return self.rand.choice(choices)

    # --- sections ---
    def bend(self):
        angle = self.turn_budget()
        radius = 60 - 10 * self.c.d
        speed = 15 + 1.5 * self.c.d
        self.lv.turn(angle, radius, speed)
        self.drive(abs(math.radians(angle)) * radius, speed)
        self.straight(30)
        self.line_coins(30, lateral=self.rand.choice((-1.5, 1.5)))

    def climb(self):
        rise = 3 + 3 * self.c.d
        self.straight(50, self.c.speed, rise=rise)
        self.lv.coins(1, 0, 5, start=-25, slope=rise / 50, lateral=self.rand.choice((-2.5, 2.5)))
        self.straight(30)
        self.straight(50, self.c.speed, rise=-rise)

    def jump(self):
        gap = self.c.gap
        speed = min(22.0, 18 + gap * 0.2)
        drop = self.rand.choice((0.0, 0.0, 2.0, 3.0)) if self.c.d > 0.2 else 0.0
        height = 2.0 + 0.06 * gap
        self.straight(30, speed)
        camera = {"speed": 1.2, "rotationSide": self.rand.randint(0, 2), "CameraDistance": 12, "CameraHeight": 7}
        self.lv.jump(14, height, gap, speed, drop=drop, camera=camera)
        # The five-coin hangs over the gap, on the flight line: a jump taken flat out meets it.
        self.lv.coins(1, 0, 5, start=-gap / 2 - 0.5, slope=0, lateral=0.0)
        self.lv.children[-1]["position"][1] += height + 0.8 + drop
        self.drive(14 + gap, speed)
        self.straight(40, speed - 1)
        self.line_coins(40)

    def doors(self):
        pieces.doors(self.lv, 45, 18)
        self.straight(60)
        self.line_coins(40)

    def wind(self):
        self.straight(50)
        pieces.wind_turbine(self.lv, self.rand.choice((-1, 1)), -32, force=20 + 15 * self.c.d)
        self.lv.coins(3, 6, 1, start=-38)

    def rollers(self):
        self.straight(50)
        pieces.rollers(self.lv, -26, length=10)
        self.lv.coins(1, 0, 5, start=-26)

    def pendulums(self):
        self.straight(50)
        pieces.pendulum(self.lv, -1, -34, speed=self.c.swing)
        pieces.pendulum(self.lv, 1, -18, speed=self.c.swing * 1.2)
        # Right under the hammers: the risky line pays.
        self.lv.coins(1, 0, 5, start=-34, lateral=-pieces.WIDTH / 2 + 1.5)

    def spinners(self):
        self.straight(50)
        pieces.spinner_bar(self.lv, -1, -34, rate=2.0 + self.c.d)
        pieces.spinner_bar(self.lv, 1, -14, rate=2.0 + self.c.d)
        self.lv.coins(3, 6, 1, start=-40)

    def pistons(self):
        self.straight(50)
        pieces.pistons(self.lv, 1, -34, speed=self.c.piston)
        pieces.pistons(self.lv, -1, -16, speed=self.c.piston)
        self.lv.coins(1, 0, 5, start=-16, lateral=-pieces.WIDTH / 2 + 2.0)

    def drums(self):
        self.straight(50)
        pieces.drums(self.lv, self.rand.choice((-1, 1)), -10)
        self.lv.coins(3, 6, 1, start=-30)

    def concrete(self):
        self.straight(50)
        pieces.concrete_block(self.lv, self.rand.choice((-1, 1)), -20)
        self.lv.coins(3, 6, 1, start=-30)

    def logs(self):
        """Logs rolling in place beside the road."""
        self.straight(50)
        for i, side in enumerate((-1, 1)):
            name = place(self.lv, "Log", (side * (pieces.WIDTH / 2 + 3), -30 + 16 * i), 1.2,
                         children=[part("Trunk", [0, 0, 0], [2.0, 2.5, 2.0], "cylinder", "Bridge",
                                        rotation=[0, 0, 90])])
            self.lv.children[-1]["components"] = [
                {"type": "RotateCylinder", "RotateObject": {"ref": name}, "SpeedOfObject": 120}]
        self.lv.coins(3, 6, 1, start=-40)

    def bridge(self):
        if abs(self.lv.yaw % 90) > 1e-6:
            return self.rollers()
        self.straight(30)
        gap = 8 + 4 * self.c.d
        self.lv.moves.append(pieces.sliding_bridge(self.lv, gap=gap, platform=30, seconds=1.5, speed=14))
        self.drive(30 + gap, 14)
        self.straight(40, 18)
        self.line_coins(30)

    def tilt(self):
        self.straight(20)
        self.lv.moves.append(pieces.tilting_deck(self.lv, length=36, roll=4 + 3 * self.c.d, seconds=1.2, speed=15))
        self.drive(36, 15)
        self.straight(40)
        self.line_coins(30)

    def rising(self):
        self.straight(40)
        gap = 6 + 3 * self.c.d
        block = pieces.rising_block(self.lv, 0, gap=gap)
        pieces.cube_trigger(self.lv, -30, move=block)
        self.lv.skip(gap, self.c.speed)
        self.drive(gap, self.c.speed)
        self.straight(40)
        self.line_coins(30)

    def drawbridge(self):
        self.straight(40)
        length = 8 + 3 * self.c.d
        leaf = pieces.drawbridge(self.lv, 0, length=length)
        pieces.cube_trigger(self.lv, -30, rotate=leaf)
        self.lv.skip(length, self.c.speed)
        self.drive(length, self.c.speed)
        self.straight(40)
        self.line_coins(30)

    def lift(self):
        self.straight(50)
        pieces.lift(self.lv, self.rand.choice((-1, 1)), -36)
        self.lv.coins(3, 6, 1, start=-30)

    def racer(self):
        pieces.hidden_racer(self.lv, self.rand.choice((-1, 1)), 6, length=70)
        self.straight(70)
        self.line_coins(50)

    def heli_over(self):
        if self.heli:
            return
        self.heli = True
        pieces.helicopter(self.lv, (-22, 10), 16, -10)

    # --- the level ---
    def build(self):
        c = self.c
        lv = self.lv
        lv.start(20)
        self.straight(40)
        self.line_coins(30)
        features = list(FEATURES[c.world])
        self.rand.shuffle(features)
        # The world's first level shows its pieces one at a time; later ones mix them.
        plan = []
        for i in range(c.sections):
            kind = self.rand.random()
            if i % 3 == 2:
                plan.append("jump")
            elif kind < 0.25:
                plan.append(self.rand.choice(("bend", "climb")))
            else:
                plan.append(features[(i + c.index) % len(features)])
        if "jump" not in plan:
            plan[-1] = "jump"
        for i, name in enumerate(plan):
            if i == 1:
                self.heli_over()
            getattr(self, name)()
            self.maybe_save()
        if lv.yaw != 0 and self.rand.random() < 0.5:
            lv.turn(-lv.yaw, 60, 15)
            self.drive(60, 15)
        self.straight(30)
        lv.finish(18)
        scenery.decorate(lv, c.world, self.rand)
        return plan


def make_level(make, n):
    curve = Curve(n)
    pieces.WIDTH = curve.width
    lv = make("Level%02d" % n, curve.world)
    plan = Planner(lv, curve).build()
    title = NAMES[curve.world][curve.index - 1]
    doc = lv.document(title)
    pieces.WIDTH = WIDTH
    return doc, plan


def test_track(make):
    """A short loop of the basic pieces for trying a change out."""
    pieces.WIDTH = WIDTH
    lv = make("TestTrack", 1)
    lv.start(20)
    lv.straight(40, 20)
    lv.coins(3, 8, 1, start=-30)
    pieces.rollers(lv, -20, length=10)
    lv.straight(16, 18)
    lv.save_point("SavePoint", along=-8)
    lv.jump(12, 2.0, 8, 18, camera={"speed": 1.0, "rotationSide": 1})
    lv.straight(40, 18)
    pieces.pistons(lv, 1, -20)
    lv.finish(18, fans=2)
    return lv.document("Test Track")
