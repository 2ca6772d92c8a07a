#!/usr/bin/env python3
"""Writes every level file and the vehicle files: World01's first four levels from the
track plans below, the other 46 and the test track from the planner in worlds.py.

The level files in data/levels/ and data/vehicles/ are what the game reads; this script is
how they were laid out. A track is a centre line driven like a turtle: road
slabs follow it, and every plan step also leaves route waypoints with the speed the
autopilot should hold there. Run it from the repository root after changing a plan.
"""
import json
import math
import os

import pieces
import vehicle_looks
import worlds
from pieces import ENTRANCE, GROUND_Y, OBSTACLES, ROAD, r, renderer, yaw_vec

BASE = "Base"
CHECKPOINT = "checkPoint"
GLASS = "GlassTesting"
SUPPORT_SPACING = 34.0
# Each world's land beyond the track: rolling green hills, dunes, snowy mountains, low
# plateaus round the city, dark volcanic ridges. Drawn only; the ground stays flat where
# the track and its scenery stand.
TERRAIN = [
    {"height": 45, "clearance": 35, "rise": 130, "spacing": 150, "peakTint": [0.92, 1.0, 0.85]},
    {"height": 26, "clearance": 30, "rise": 90, "spacing": 95, "peakTint": [1.08, 1.02, 0.92]},
    {"height": 75, "clearance": 35, "rise": 150, "spacing": 160, "peakTint": [1.25, 1.25, 1.3]},
    {"height": 22, "clearance": 40, "rise": 80, "spacing": 120, "peakTint": [0.75, 0.78, 0.95]},
    {"height": 65, "clearance": 35, "rise": 130, "spacing": 120, "peakTint": [0.55, 0.45, 0.42]},
]
WEDGE_VERTICES = [[-0.5, -0.5, -0.5], [0.5, -0.5, -0.5], [-0.5, -0.5, 0.5], [0.5, -0.5, 0.5],
                  [-0.5, 0.5, 0.5], [0.5, 0.5, 0.5]]


class Level:
    def __init__(self, name, world=1):
        self.name = name
        self.world = world
        self.children = []
        self.route = []  # (point, speed)
        self.pos = [0.0, 0.0, 0.0]
        self.yaw = 0.0
        self.count = {}
        self.start_particles = []
        self.end_particles = []
        self.viewpoints = []
        self.moves = []  # movement animations that a reset restarts
        # Piers under the raised road: drawn only, added after the level's bounds are taken
        # so the fail volume and the ground stay where the track alone puts them.
        self.supports = []
        self.since_support = SUPPORT_SPACING / 2

    def unique(self, base):
        n = self.count.get(base, 0)
        self.count[base] = n + 1
        return base if n == 0 else f"{base}_{n}"

    def add(self, node):
        self.children.append(node)
        return node["name"]

    def waypoint(self, speed, point=None):
        p = point if point is not None else self.pos
        self.route.append(([p[0], p[1] + 0.5, p[2]], speed))

    # --- pieces ---
    def slab(self, a, b, extend=1.2, material=ROAD, width=None):
        width = pieces.WIDTH if width is None else width
        dx, dy, dz = b[0] - a[0], b[1] - a[1], b[2] - a[2]
        flat = math.hypot(dx, dz)
        length = math.hypot(flat, dy)
        yaw = math.degrees(math.atan2(dx, dz))
        pitch = -math.degrees(math.atan2(dy, flat))
        mid = [(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2]
        # The top face lies on the centre line: move the box half its thickness down.
        pr = math.radians(pitch)
        up = (math.sin(math.radians(yaw)) * math.sin(pr) * 1.0, math.cos(pr),
              math.cos(math.radians(yaw)) * math.sin(pr))
        center = [mid[0] - up[0] * 0.5, mid[1] - up[1] * 0.5, mid[2] - up[2] * 0.5]
        self.add({"name": self.unique("Road"), "position": r(center), "rotation": r([pitch, yaw, 0]),
                  "scale": r([width, 1.0, length + 2 * extend]),
                  "components": [renderer("box", material), {"type": "BoxCollider"}]})
        self.piers(a, b, length, yaw, width)

    def piers(self, a, b, length, yaw, width):
        """A pier every SUPPORT_SPACING metres of road, wherever the road stands clear of the
        ground; the count runs on across pieces so short curve chords share the spacing."""
        t = SUPPORT_SPACING - self.since_support
        while t <= length:
            f = t / length
            p = [a[i] + (b[i] - a[i]) * f for i in range(3)]
            self.pier(p, yaw, width)
            t += SUPPORT_SPACING
        self.since_support = length - (t - SUPPORT_SPACING)

    def pier(self, top, yaw, width):
        # The cap tucks into the slab's underside, so slopes never show a gap above it.
        height = top[1] - 0.65 - GROUND_Y
        if height < 2.0:
            return
        self.supports.append(pieces.pier([top[0], GROUND_Y, top[2]], yaw, height, width,
                                         self.unique("Pier")))

    def straight(self, length, speed, rise=0.0, step=20.0):
        n = max(1, int(math.ceil(length / step)))
        d = yaw_vec(self.yaw)
        # One slab for the whole stretch (fewer bodies for the physics to sort); the route
        # keeps a waypoint every `step` metres.
        start = list(self.pos)
        self.slab(start, [start[0] + d[0] * length, start[1] + rise, start[2] + d[2] * length])
        for i in range(n):
            a = list(self.pos)
            seg = length / n
            b = [a[0] + d[0] * seg, a[1] + rise / n, a[2] + d[2] * seg]
            self.waypoint(speed)
            self.pos = b
        self.waypoint(speed)

    def turn(self, angle, radius, speed, step_deg=10.0):
        n = max(1, int(math.ceil(abs(angle) / step_deg)))
        seg_angle = angle / n
        chord = 2 * radius * math.sin(math.radians(abs(seg_angle)) / 2)
        for i in range(n):
            self.yaw += seg_angle / 2
            d = yaw_vec(self.yaw)
            a = list(self.pos)
            b = [a[0] + d[0] * chord, a[1], a[2] + d[2] * chord]
            self.slab(a, b, extend=pieces.WIDTH / 2 * math.tan(math.radians(abs(seg_angle))) + 0.6)
            # Drawn with mitred ends so the chords meet edge to edge; the collider keeps
            # the overlapping box the car has always driven on.
            self.children[-1]["components"].append(
                {"type": "RoadBend", "bend": round(seg_angle, 3), "length": round(chord, 3)})
            self.waypoint(speed)
            self.pos = b
            self.yaw += seg_angle / 2
        self.waypoint(speed)

    def jump(self, ramp_length, ramp_height, gap, speed, drop=0.0, camera=None):
        """A wedge ramp, a gap with nothing under it, and the landing's start point."""
        d = yaw_vec(self.yaw)
        base = list(self.pos)
        center = [base[0] + d[0] * ramp_length / 2, base[1] + ramp_height / 2,
                  base[2] + d[2] * ramp_length / 2]
        self.add({"name": self.unique("Ramp"), "position": r(center), "rotation": r([0, self.yaw, 0]),
                  "scale": r([pieces.WIDTH, ramp_height, ramp_length]),
                  "components": [renderer("wedge", ROAD),
                                 {"type": "MeshCollider", "convex": True, "vertices": WEDGE_VERTICES}]})
        self.waypoint(speed, base)
        lip = [base[0] + d[0] * ramp_length, base[1] + ramp_height, base[2] + d[2] * ramp_length]
        self.waypoint(speed, lip)
        land = [lip[0] + d[0] * gap, base[1] - drop, lip[2] + d[2] * gap]
        if camera:
            mid = [(base[0] + land[0]) / 2 + d[0] * 8, base[1] + 5, (base[2] + land[2]) / 2 + d[2] * 8]
            span = ramp_length + gap + 24
            self.add({"name": self.unique("JumpCamera"), "position": r(mid), "rotation": r([0, self.yaw, 0]),
                      "components": [{"type": "BoxCollider", "isTrigger": True, "size": [pieces.WIDTH + 6, 14, span]},
                                     dict({"type": "CameraOnjump"}, **camera)]})
        self.pos = land
        self.waypoint(speed * 0.85)

    def trigger(self, name, tag, along=0.0, size=(pieces.WIDTH + 2, 5, 6), extra=None, at=None):
        d = yaw_vec(self.yaw)
        p = at if at is not None else self.pos
        pos = [p[0] + d[0] * along, p[1] + size[1] / 2 - 0.5, p[2] + d[2] * along]
        comps = [{"type": "BoxCollider", "isTrigger": True, "size": list(size)}]
        if extra:
            comps.extend(extra)
        node = {"name": self.unique(name), "position": r(pos), "rotation": r([0, self.yaw, 0]),
                "components": comps}
        if tag:
            node["tag"] = tag
        return self.add(node)

    def point(self, name, offset, height, yaw=None, extra=None, children=None):
        """An object at `offset` (right, forward) metres from the turtle, `height` above it."""
        return pieces.place(self, name, offset, height, components=extra, children=children, yaw=yaw)

    def coins(self, count, spacing, value, start=4.0, lateral=0.0, slope=0.0):
        """Coins from `start` metres along; `slope` is the road's rise per metre there."""
        for i in range(count):
            along = start + i * spacing
            self.point("Coin", (lateral, along), 1.0 + along * slope,
                       extra=[{"type": "Coins", "CoinsValue": value},
                              {"type": "SphereCollider", "isTrigger": True, "radius": 1.2}],
                       children=[{"name": "Disc", "rotation": [90, 0, 0],
                                  "scale": [1.1 if value > 1 else 0.8, 0.15, 1.1 if value > 1 else 0.8],
                                  "components": [renderer("cylinder", "Coin")]}])

    def save_point(self, tag="SavePoint", along=6.0):
        d = yaw_vec(self.yaw)
        pos = [self.pos[0] + d[0] * along, self.pos[1] + 0.6, self.pos[2] + d[2] * along]
        self.add({"name": self.unique("SavePoint"), "tag": tag, "position": r(pos),
                  "rotation": r([0, self.yaw, 0]),
                  "components": [{"type": "BoxCollider", "isTrigger": True, "size": [pieces.WIDTH + 2, 5, 6],
                                  "center": [0, 1.5, 0]}],
                  "children": [
                      {"name": "PillarL", "position": [-pieces.WIDTH / 2 - 0.6, 2.4, 0], "scale": [0.6, 6, 0.6],
                       "components": [renderer("box", CHECKPOINT)]},
                      {"name": "PillarR", "position": [pieces.WIDTH / 2 + 0.6, 2.4, 0], "scale": [0.6, 6, 0.6],
                       "components": [renderer("box", CHECKPOINT)]},
                      {"name": "Glass", "position": [0, 5.2, 0], "scale": [pieces.WIDTH + 1.8, 0.8, 0.3],
                       "components": [renderer("box", GLASS)]}]})

    def gate(self, name, along):
        self.point(name, (0, along), 0.0, children=[
            {"name": "PillarL", "position": [-pieces.WIDTH / 2 - 0.8, 3, 0], "scale": [1, 6, 1],
             "components": [renderer("box", ENTRANCE)]},
            {"name": "PillarR", "position": [pieces.WIDTH / 2 + 0.8, 3, 0], "scale": [1, 6, 1],
             "components": [renderer("box", ENTRANCE)]},
            {"name": "Beam", "position": [0, 6.4, 0], "scale": [pieces.WIDTH + 2.6, 1, 1],
             "components": [renderer("box", ENTRANCE)]}])

    def effect(self, name, offset, height, color, looping=True, burst=0):
        # Sparks shot up from the ground that fall back as they fade, drawn as light.
        eff = {"type": "ParticleSystem", "playOnAwake": False, "looping": looping, "rate": 40 if looping else 0,
               "burstCount": burst, "lifetime": 1.2, "speed": 6, "spreadAngle": 14 if looping else 30,
               "gravity": 5, "startSize": 0.45, "endSize": 0.08, "glow": True,
               "startColor": color, "endColor": color[:3] + [0]}
        name = self.point(name, offset, height, extra=[eff])
        self.children[-1]["rotation"][0] = -90
        return name

    def confetti(self, name, offset, height, count):
        # Paper of every colour shot up over the line, fluttering down slowly as it turns.
        eff = {"type": "ParticleSystem", "playOnAwake": False, "looping": False, "rate": 0,
               "burstCount": count, "maxParticles": count, "lifetime": 5, "speed": 8, "speedJitter": 0.6,
               "spreadAngle": 70, "gravity": 2.2, "drag": 1.1, "startSize": 0.24, "endSize": 0.2,
               "startColor": [1, 0.22, 0.3, 1], "endColor": [1, 0.22, 0.3, 0], "hueJitter": 1}
        name = self.point(name, offset, height, extra=[eff])
        self.children[-1]["rotation"][0] = -90
        return name

    def barrier(self, side, along):
        self.point("Barrier", (side * (pieces.WIDTH / 2 + 1.5), along), 0.6,
                   extra=[renderer("box", OBSTACLES), {"type": "BoxCollider"}])
        self.children[-1]["scale"] = [1, 1.2, 3]

    # --- the whole level ---
    def start(self, speed):
        self.point("PlayerPosition", (0, 4), 0.7)
        self.gate("StartGate", 2)
        left = self.effect("StartFlareL", (-pieces.WIDTH / 2 - 1, 8), 0.5, [1, 0.7, 0.1, 1])
        right = self.effect("StartFlareR", (pieces.WIDTH / 2 + 1, 8), 0.5, [1, 0.7, 0.1, 1])
        self.start_particles += [left, right]
        self.trigger("StartZone", "StartParticle", along=12, size=(pieces.WIDTH + 2, 5, 14))
        self.waypoint(speed)

    def skip(self, distance, speed):
        """Moves on over a gap that a moving piece fills."""
        d = yaw_vec(self.yaw)
        self.pos = [self.pos[0] + d[0] * distance, self.pos[1], self.pos[2] + d[2] * distance]
        self.waypoint(speed)

    def finish(self, speed, fans=6):
        start = list(self.pos)
        self.straight(30, speed)
        self.trigger("CameraTrigger", "CameraTrigger", size=(pieces.WIDTH + 4, 6, 8))
        self.gate("FinishGate", 0)
        pieces.finish_sign(self, 0)
        self.end_particles.append(self.confetti("FinishBurstL", (-pieces.WIDTH / 2 - 1, 0), 6.5, 120))
        self.end_particles.append(self.confetti("FinishBurstR", (pieces.WIDTH / 2 + 1, 0), 6.5, 120))
        self.trigger("FinishLine", "EndParticle", along=-3, size=(pieces.WIDTH + 4, 6, 4))
        self.confetti("particleFinal", (0, 10), 3, 220)
        self.point("center", (0, 30), 0.5)
        if fans:
            pieces.spectators(self, 6, fans)
        self.viewpoints.append(self.point("FinishView1", (-14, 20), 6, yaw=self.yaw + 60))
        self.viewpoints.append(self.point("FinishView2", (14, 44), 6, yaw=self.yaw - 120))
        lc = self.trigger("LC_Trigger", None, along=40, size=(pieces.WIDTH + 4, 6, 6))
        self.lc = lc
        self.straight(60, 8)
        return start

    def document(self, title):
        self.title = title
        xs = [c["position"][0] for c in self.children if "position" in c]
        zs = [c["position"][2] for c in self.children if "position" in c]
        cx, cz = (min(xs) + max(xs)) / 2, (min(zs) + max(zs)) / 2
        size = max(max(xs) - min(xs), max(zs) - min(zs)) + 400
        self.add({"name": "LF_Trigger", "position": r([cx, -16, cz]),
                  "components": [{"type": "BoxCollider", "isTrigger": True, "size": [size, 6, size]}]})
        hills = dict(TERRAIN[min(self.world, len(TERRAIN)) - 1], type="Terrain", seed=self.world * 7 + len(self.route))
        self.add({"name": "Ground", "position": r([cx, GROUND_Y, cz]), "scale": [size, 1, size],
                  "components": [renderer("plane", "Ground_World%02d" % self.world), hills]})
        self.children += self.supports
        ref = lambda name: {"ref": name}
        return {
            # The level's own name is its title, what the track is called in the game.
            "name": title,
            "components": [
                {"type": "SavePointManager",
                 "ListOfStartParticles": [ref(n) for n in self.start_particles],
                 "ListOfEndParticles": [ref(n) for n in self.end_particles],
                 "CameraRotateObj": [ref(n) for n in self.viewpoints],
                 "LcTrigger": ref(self.lc)},
                {"type": "LevelRoute", "points": [r(p, 2) for p, _ in self.route],
                 "speeds": [round(s, 1) for _, s in self.route]},
            ] + ([{"type": "Rampsrestart", "moves": [ref(n) for n in self.moves]}] if self.moves else []),
            "children": self.children,
        }


def flyby(level, along, view_offset, view_height, seconds):
    view = level.point("FlyByView", view_offset, view_height)
    level.trigger("FlyBy", None, along=along, size=(pieces.WIDTH + 2, 8, 26),
                  extra=[{"type": "CameraSmoothMovement", "target": {"ref": view}, "speed": seconds}])


def level01():
    lv = Level("Level01")
    lv.start(20)
    # The gate swings open as the car rolls up to it.
    pieces.doors(lv, 50, 20)
    lv.straight(60, 22)
    lv.coins(5, 8, 1, start=-50)
    pieces.place(lv, "SpinningCube", (-(pieces.WIDTH / 2 + 4), -30), 2.5, components=[
        {"type": "RotateCube", "RotateObject": {"ref": "SpinningCube/Cube"}, "SpeedOfObject": 60}],
        children=[pieces.part("Cube", [0, 0, 0], [2, 2, 2], "box", OBSTACLES)])
    lv.turn(60, 55, 15)
    lv.save_point("SavePointHelp")
    lv.straight(50, 19)
    lv.coins(1, 0, 5, start=-20)
    lv.jump(14, 2.2, 10, 19, camera={"speed": 1.2, "rotationSide": 0, "CameraDistance": 12,
                                     "CameraHeight": 7})
    lv.straight(50, 20)
    lv.coins(3, 8, 1, start=-30)
    pieces.wind_turbine(lv, -1, -42, force=25)
    lv.turn(-70, 55, 15)
    lv.straight(40, 21)
    pieces.rollers(lv, -28, length=10)
    flyby(lv, -20, (-16, -5), 7, 1.5)
    lv.barrier(1, -30)
    lv.barrier(-1, -18)
    lv.finish(18)
    return lv.document("First Flight")


def level02():
    lv = Level("Level02")
    lv.start(20)
    lv.straight(50, 22)
    lv.coins(4, 8, 1, start=-40)
    pieces.patrol(lv, (-70, -10), (30, 60), -4.0)
    pieces.fairground(lv, (28, -30), -6.0)
    lv.jump(12, 1.8, 8, 18, camera={"speed": 1.0, "rotationSide": 1})
    lv.straight(40, 18)
    pieces.drums(lv, 1, -8)
    lv.turn(-50, 50, 15)
    lv.turn(50, 50, 15)
    lv.straight(14, 18)
    lv.save_point("SavePoint", along=-7)
    lv.straight(50, 20, rise=4)
    lv.coins(1, 0, 5, start=-25, slope=4 / 50)
    lv.jump(14, 2.4, 12, 20, drop=2, camera={"speed": 1.4, "rotationSide": 0})
    lv.straight(40, 19)
    lv.coins(3, 6, 1, start=-30, lateral=-1.5)
    pieces.pistons(lv, 1, -18)
    pieces.concrete_block(lv, -1, -36)
    lv.turn(80, 60, 15)
    lv.straight(30, 20)
    flyby(lv, -15, (18, 5), 8, 1.2)
    lv.finish(18)
    return lv.document("Canyon Hop")


def level03():
    lv = Level("Level03")
    lv.start(20)
    lv.straight(40, 22)
    lv.coins(3, 8, 1, start=-30)
    pieces.helicopter(lv, (-22, 10), 16, -20)
    pieces.plane_patrol(lv, (-120, -40), (220, 260), 45.0)
    lv.turn(45, 60, 16)
    lv.straight(40, 22, rise=3)
    lv.jump(16, 2.6, 14, 21, drop=3, camera={"speed": 1.6, "rotationSide": 2})
    lv.straight(40, 19)
    lv.coins(1, 0, 5, start=-20)
    pieces.pendulum(lv, -1, -24)
    pieces.pendulum(lv, 1, -12, speed=1.9)
    pieces.spinner_bar(lv, -1, -4)
    lv.save_point("SavePoint")
    lv.turn(-90, 55, 15)
    pieces.hidden_racer(lv, 1, 6, length=70)
    lv.straight(60, 22)
    lv.coins(2, 6, 5, start=-44)
    lv.coins(4, 6, 1, start=-30, lateral=1.5)
    lv.save_point("SavePoint", along=-8)
    lv.jump(12, 2.0, 9, 18, camera={"speed": 1.0, "rotationSide": 1})
    lv.straight(40, 19)
    pieces.place(lv, "Propellers", (-(pieces.WIDTH / 2 + 3), -20), 4.0, components=[
        {"type": "RotatePropeller", "ListOfRotatePropeller": [{"ref": "Propellers/Fan"}], "Speed": 240}],
        children=[pieces.part("Fan", [0, 0, 0], [4.5, 0.5, 0.2], "box", "Turbine")])
    lv.turn(45, 60, 16)
    flyby(lv, 0, (-18, 10), 9, 1.5)
    lv.straight(40, 20)
    lv.finish(18)
    return lv.document("Long Ramp")


def level04():
    lv = Level("Level04")
    lv.start(18)
    lv.straight(50, 20)
    lv.coins(4, 8, 1, start=-40)
    # A deck that carries the car across the first gap.
    lv.moves.append(pieces.sliding_bridge(lv, gap=12, platform=30, seconds=1.5, speed=14))
    lv.straight(40, 18)
    lv.coins(3, 6, 1, start=-30)
    lv.save_point("SavePoint")
    lv.straight(20, 16)
    lv.moves.append(pieces.tilting_deck(lv, length=36, roll=5, seconds=1.2, speed=15))
    lv.straight(40, 18)
    lv.coins(1, 0, 5, start=-20)
    lv.turn(90, 50, 15)
    lv.straight(40, 20)
    # A block rises into the gap ahead once the car is on its way ...
    block = pieces.rising_block(lv, 0, gap=8)
    arrow = pieces.place(lv, "GoArrow", (0, -6), 5.5, active=False, children=[
        pieces.part("Shaft", [0, 0, 0], [0.8, 2.4, 0.3], "box", "Fan_Green"),
        pieces.part("Head", [0, 1.6, 0], [1.8, 1.0, 0.3], "box", "Fan_Green", rotation=[0, 0, 0])])
    pieces.cube_trigger(lv, -30, move=block, show=arrow)
    lv.skip(8, 20)
    lv.straight(40, 20)
    lv.save_point("SavePoint")
    lv.straight(20, 18)
    # ... and a drawbridge drops in front of it.
    bridge = pieces.drawbridge(lv, 0, length=10)
    pieces.cube_trigger(lv, -30, rotate=bridge)
    lv.skip(10, 18)
    lv.straight(40, 19)
    pieces.rollers(lv, -24, length=10)
    pieces.lift(lv, 1, -38)
    pieces.spinner_bar(lv, -1, -12)
    pieces.place(lv, "Asteroid", (pieces.WIDTH / 2 + 6, -10), 6.0, layer=pieces.PROPS,
                 components=[{"type": "asteroidrotate", "speed": 40}],
                 children=[pieces.part("Rock", [0, 0, 0], [3, 2.4, 2.6], "sphere", "Concrete")])
    lv.turn(-90, 50, 15)
    lv.straight(40, 20)
    lv.finish(18)
    return lv.document("Moving Parts")


def vehicle(index, title, tuning):
    x, z = tuning.get("trackWidth", 1.55) / 2, tuning.get("wheelBase", 2.55) / 2
    y = tuning.get("wheelHeight", -0.3)
    radius = tuning.get("wheelRadius", 0.34)
    look = vehicle_looks.LOOKS[index]
    wheel_look = dict({"type": "WheelLook", "radius": radius, "width": 0.28}, **look["wheel"])
    wheels = []
    for name, px, pz in (("RL", -x, -z), ("RR", x, -z), ("FL", -x, z), ("FR", x, z)):
        wheels.append({"name": name, "position": r([px, y, pz]), "children": [
            {"name": "Tyre", "components": [wheel_look]}]})
    rays = [{"name": "Ray" + n, "position": r([px * 0.8, -0.25, pz * 1.1])}
            for n, px, pz in (("RL", -x, -z), ("RR", x, -z), ("FL", -x, z), ("FR", x, z))]
    return {
        "name": "Vehicle_" + str(index + 1),
        "tag": "Player",
        "components": [
            {"type": "Rigidbody", "mass": tuning.get("mass", 1200)},
            {"type": "BoxCollider", "size": [1.7, 0.6, 4.0], "center": [0, 0.1, 0]},
            {"type": "VehicleController", "tuning": tuning, "rearLeft": {"ref": "RL"},
             "rearRight": {"ref": "RR"}, "frontLeft": {"ref": "FL"}, "frontRight": {"ref": "FR"}},
            {"type": "VehicleInput"},
            {"type": "CollisionHandler", "raycastPosition": [{"ref": "Rays/" + ray["name"]} for ray in rays],
             "raycastLenght": 1.0},
            {"type": "AntiRolling"},
            {"type": "LevelCompleteCameraRotation"},
            {"type": "VehicleEffects"},
        ],
        "children": [
            {"name": "Body", "position": [0, 0.1, 0],
             "components": [dict({"type": "VehicleLook"}, **look["body"])]},
            {"name": "Rays", "children": rays},
        ] + wheels,
    }


def write(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def main():
    write("data/levels/world01/level01.json", level01())
    write("data/levels/world01/level02.json", level02())
    write("data/levels/world01/level03.json", level03())
    write("data/levels/world01/level04.json", level04())
    for n in range(5, 51):
        doc, plan = worlds.make_level(Level, n)
        world, index = (n - 1) // 10 + 1, (n - 1) % 10 + 1
        write("data/levels/world%02d/level%02d.json" % (world, index), doc)
        print("level %2d %-20s %s" % (n, doc["name"], " ".join(plan)))
    write("data/levels/testing/level01.json", worlds.test_track(Level))
    # Vehicle 0: the light all-rounder; 1: a quick, twitchy rear-driver; 2: a heavy 4x4.
    write("data/vehicles/1.json", vehicle(0, "Hatch", {"mass": 1200}))
    write("data/vehicles/2.json", vehicle(1, "Racer", {
        "mass": 1050, "topSpeed": 36, "engineForce": 10500, "grip": 1.4, "maxSteerAngle": 30,
        "highSpeedSteerAngle": 6, "suspensionStiffness": 42000, "suspensionDamping": 4200,
        "centerOfMass": [0, -0.35, 0.0]}))
    write("data/vehicles/3.json", vehicle(2, "Trekker", {
        "mass": 1650, "topSpeed": 27, "engineForce": 14000, "drive": 2, "grip": 1.25,
        "wheelRadius": 0.4, "suspensionTravel": 0.38, "suspensionStiffness": 45000,
        "suspensionDamping": 5200, "maxSuspensionForce": 80000, "trackWidth": 1.65,
        "wheelHeight": -0.32}))
    for n, doc in enumerate(garage_vehicles(), start=4):
        write("data/vehicles/%d.json" % n, doc)


def garage_vehicles():
    """Vehicles 3..10 (their looks are in vehicle_looks.py). Each has a character a player
    feels: top speed (m/s), pull (engineForce against mass and the driven tyres' grip), grip
    and weight; the garage derives its figures from these. Top speeds stay within the
    racer's 36 m/s, the speed the tracks' triggers are sized for."""
    return [
        # 3: a light, bouncy buggy: nimble, skips over bumps.
        vehicle(3, "Buggy", {
            "mass": 900, "topSpeed": 31, "engineForce": 9800, "grip": 1.45,
            "wheelRadius": 0.38, "suspensionTravel": 0.38, "suspensionStiffness": 30000,
            "suspensionDamping": 3200, "trackWidth": 1.62, "wheelBase": 2.3,
            "wheelHeight": -0.3, "maxSteerAngle": 34}),
        # 4: the ice world's reward truck: heavy and slow to wind up, all-wheel drive, unshaken
        # by landings.
        vehicle(4, "Hauler", {
            "mass": 2100, "topSpeed": 27, "engineForce": 18500, "drive": 2, "grip": 1.3,
            "wheelRadius": 0.42, "suspensionTravel": 0.36, "suspensionStiffness": 56000,
            "suspensionDamping": 6400, "maxSuspensionForce": 95000, "trackWidth": 1.7,
            "wheelBase": 2.8, "wheelHeight": -0.34, "maxSteerAngle": 28,
            "highSpeedSteerAngle": 7}),
        # 5: a rally hatch: all-wheel drive, the best grip of the cheap cars.
        vehicle(5, "Rally", {
            "mass": 1150, "topSpeed": 32, "engineForce": 11200, "drive": 2, "grip": 1.5,
            "suspensionTravel": 0.34, "suspensionStiffness": 38000, "suspensionDamping": 4000}),
        # 6: a muscle car: speed on the straights, wheelspin and a loose tail off the line.
        vehicle(6, "Muscle", {
            "mass": 1450, "topSpeed": 34, "engineForce": 13500, "grip": 1.22,
            "tyreStiffness": 0.42, "maxSteerAngle": 30, "highSpeedSteerAngle": 6,
            "wheelBase": 2.75}),
        # 7: a delivery van: tall and softly sprung, leans into corners.
        vehicle(7, "Courier", {
            "mass": 1750, "topSpeed": 29, "engineForce": 14500, "grip": 1.32,
            "suspensionStiffness": 42000, "suspensionDamping": 4600, "antiRoll": 12000,
            "maxSuspensionForce": 80000, "wheelBase": 2.7, "centerOfMass": [0, -0.25, 0.0]}),
        # 8: a monster truck on huge wheels: soaks up any landing, sluggish to turn.
        vehicle(8, "Monster", {
            "mass": 1950, "topSpeed": 28, "engineForce": 17500, "drive": 2, "grip": 1.3,
            "wheelRadius": 0.48, "suspensionTravel": 0.42, "suspensionStiffness": 50000,
            "suspensionDamping": 6000, "maxSuspensionForce": 95000, "trackWidth": 1.75,
            "wheelBase": 2.7, "wheelHeight": -0.36, "maxSteerAngle": 28,
            "highSpeedSteerAngle": 7}),
        # 9: a hypercar: the quickest of the regular garage, planted by its wing.
        vehicle(9, "Hyper", {
            "mass": 1100, "topSpeed": 36, "engineForce": 12800, "grip": 1.52,
            "downforce": 2.6, "maxSteerAngle": 30, "highSpeedSteerAngle": 6,
            "suspensionStiffness": 44000, "suspensionDamping": 4400,
            "centerOfMass": [0, -0.38, 0.0]}),
        # 10: the special car: a gold prototype with the strongest pull of all.
        vehicle(10, "Phantom", {
            "mass": 1050, "topSpeed": 36, "engineForce": 14200, "drive": 2, "grip": 1.55,
            "downforce": 2.8, "maxSteerAngle": 31, "highSpeedSteerAngle": 6,
            "suspensionStiffness": 44000, "suspensionDamping": 4400,
            "centerOfMass": [0, -0.38, 0.0]}),
    ]


if __name__ == "__main__":
    main()
