"""How each vehicle is drawn: the VehicleLook of its body and the WheelLook of its wheels.

Every number is in the body's own space (x right, y up, z forward, metres); the body object
sits 0.1 m above the vehicle's origin. The bodies reach down past the tops of the tyres, so
the wheels stay tucked under them as the suspension drops. A new vehicle needs only a new
entry here.
"""

# Vehicle 0: a hatchback in red with white racing stripes.
HATCH = {
    "body": {
        "length": 3.9, "width": 1.7, "bottom": -0.28, "beltHeight": 0.33,
        "noseHeight": 0.12, "noseLength": 0.85, "tailHeight": 0.3, "tailLength": 0.15,
        "bevel": 0.14, "cabinFront": 0.5, "roofFront": -0.12, "roofBack": -1.5,
        "cabinBack": -1.75, "roofHeight": 0.86, "cabinWidth": 0.9, "roofWidth": 0.76,
        "spoiler": "lip", "lamps": "round", "livery": "stripes",
        "paint": [0.80, 0.10, 0.08], "accent": [0.96, 0.96, 0.96], "trim": [0.10, 0.10, 0.11],
    },
    "wheel": {"rim": "spokes", "spokes": 5, "rimColor": [0.80, 0.82, 0.85]},
}

# Vehicle 1: a low yellow sports car with a wing, a black side stripe and a number.
RACER = {
    "body": {
        "length": 4.2, "width": 1.78, "bottom": -0.3, "beltHeight": 0.22,
        "noseHeight": 0.0, "noseLength": 1.25, "tailHeight": 0.2, "tailLength": 0.3,
        "bevel": 0.12, "cabinFront": 0.35, "roofFront": -0.4, "roofBack": -1.0,
        "cabinBack": -1.6, "roofHeight": 0.62, "cabinWidth": 0.86, "roofWidth": 0.68,
        "spoiler": "wing", "spoilerHeight": 0.32, "lamps": "wide", "livery": "side",
        "paint": [0.96, 0.74, 0.06], "accent": [0.08, 0.08, 0.09], "trim": [0.06, 0.06, 0.07],
        "number": 23,
    },
    "wheel": {"rim": "star", "spokes": 6, "rimColor": [0.12, 0.12, 0.13]},
}

# Vehicle 2: a boxy green 4x4 in two tones, with a bull bar, roof lamps and knobbly tyres.
TREKKER = {
    "body": {
        "length": 4.1, "width": 1.82, "bottom": -0.14, "beltHeight": 0.46,
        "noseHeight": 0.34, "noseLength": 0.5, "tailHeight": 0.42, "tailLength": 0.1,
        "bevel": 0.1, "cabinFront": 0.6, "roofFront": 0.3, "roofBack": -1.68,
        "cabinBack": -1.82, "roofHeight": 1.08, "cabinWidth": 0.92, "roofWidth": 0.86,
        "bullBar": True, "roofLights": True, "lamps": "round", "livery": "twotone",
        "paint": [0.16, 0.46, 0.22], "accent": [0.86, 0.82, 0.68], "trim": [0.12, 0.12, 0.12],
    },
    "wheel": {"rim": "disc", "spokes": 6, "offRoad": True, "rimShare": 0.55,
              "rimColor": [0.90, 0.90, 0.88]},
}

# Vehicle 3: a short orange buggy, low sides and a tall open-looking cabin, on chunky
# off-road tyres.
BUGGY = {
    "body": {
        "length": 3.4, "width": 1.62, "bottom": -0.24, "beltHeight": 0.2,
        "noseHeight": 0.05, "noseLength": 0.7, "tailHeight": 0.18, "tailLength": 0.25,
        "bevel": 0.08, "cabinFront": 0.45, "roofFront": 0.1, "roofBack": -0.9,
        "cabinBack": -1.1, "roofHeight": 1.0, "cabinWidth": 0.8, "roofWidth": 0.78,
        "sideSkirts": False, "lamps": "round", "livery": "side",
        "paint": [0.96, 0.45, 0.08], "accent": [0.10, 0.10, 0.11], "trim": [0.12, 0.12, 0.12],
        "glass": [0.30, 0.34, 0.38],
    },
    "wheel": {"rim": "disc", "spokes": 5, "offRoad": True, "width": 0.36, "rimShare": 0.5,
              "rimColor": [0.15, 0.15, 0.16]},
}

# Vehicle 4: a long blue truck: a tall cab up front and a white box behind it.
HAULER = {
    "body": {
        "length": 4.7, "width": 1.86, "bottom": -0.2, "beltHeight": 0.62,
        "noseHeight": 0.5, "noseLength": 0.35, "tailHeight": 0.62, "tailLength": 0.05,
        "bevel": 0.08, "cabinFront": 1.9, "roofFront": 1.65, "roofBack": -2.2,
        "cabinBack": -2.3, "roofHeight": 1.55, "cabinWidth": 0.98, "roofWidth": 0.96,
        "bullBar": True, "lamps": "wide", "livery": "twotone",
        "paint": [0.12, 0.30, 0.78], "accent": [0.94, 0.94, 0.92], "trim": [0.14, 0.14, 0.15],
    },
    "wheel": {"rim": "disc", "spokes": 8, "width": 0.34, "rimShare": 0.55,
              "rimColor": [0.85, 0.85, 0.82]},
}

# Vehicle 5: a white rally hatch with blue stripes, a number and roof lamps.
RALLY = {
    "body": {
        "length": 3.95, "width": 1.76, "bottom": -0.26, "beltHeight": 0.34,
        "noseHeight": 0.14, "noseLength": 0.8, "tailHeight": 0.32, "tailLength": 0.15,
        "bevel": 0.13, "cabinFront": 0.48, "roofFront": -0.1, "roofBack": -1.45,
        "cabinBack": -1.72, "roofHeight": 0.9, "cabinWidth": 0.9, "roofWidth": 0.78,
        "spoiler": "wing", "spoilerHeight": 0.18, "roofLights": True, "lamps": "round",
        "livery": "stripes", "number": 7,
        "paint": [0.94, 0.94, 0.92], "accent": [0.12, 0.30, 0.78], "trim": [0.10, 0.10, 0.11],
    },
    "wheel": {"rim": "spokes", "spokes": 6, "rimColor": [0.95, 0.80, 0.20]},
}

# Vehicle 6: a long purple muscle car, long bonnet and short deck, with a lip spoiler.
MUSCLE = {
    "body": {
        "length": 4.6, "width": 1.84, "bottom": -0.28, "beltHeight": 0.3,
        "noseHeight": 0.2, "noseLength": 1.5, "tailHeight": 0.3, "tailLength": 0.5,
        "bevel": 0.1, "cabinFront": 0.1, "roofFront": -0.45, "roofBack": -1.25,
        "cabinBack": -1.7, "roofHeight": 0.72, "cabinWidth": 0.88, "roofWidth": 0.72,
        "spoiler": "lip", "lamps": "round", "livery": "stripes",
        "paint": [0.45, 0.14, 0.62], "accent": [0.08, 0.08, 0.09], "trim": [0.70, 0.70, 0.72],
    },
    "wheel": {"rim": "star", "spokes": 5, "width": 0.32, "rimColor": [0.78, 0.80, 0.83]},
}

# Vehicle 7: a tall cyan delivery van, one box from the short nose to the back.
COURIER = {
    "body": {
        "length": 4.3, "width": 1.8, "bottom": -0.24, "beltHeight": 0.5,
        "noseHeight": 0.3, "noseLength": 0.55, "tailHeight": 0.5, "tailLength": 0.05,
        "bevel": 0.12, "cabinFront": 1.45, "roofFront": 1.0, "roofBack": -2.05,
        "cabinBack": -2.1, "roofHeight": 1.6, "cabinWidth": 0.97, "roofWidth": 0.95,
        "lamps": "wide", "livery": "twotone",
        "paint": [0.10, 0.70, 0.78], "accent": [0.94, 0.94, 0.92], "trim": [0.16, 0.16, 0.17],
    },
    "wheel": {"rim": "disc", "spokes": 5, "rimColor": [0.70, 0.72, 0.75]},
}

# Vehicle 8: a black monster truck with orange flanks, high on huge knobbly tyres.
MONSTER = {
    "body": {
        "length": 4.0, "width": 1.8, "bottom": -0.08, "beltHeight": 0.6,
        "noseHeight": 0.42, "noseLength": 0.55, "tailHeight": 0.5, "tailLength": 0.2,
        "bevel": 0.1, "cabinFront": 0.55, "roofFront": 0.15, "roofBack": -1.0,
        "cabinBack": -1.25, "roofHeight": 1.25, "cabinWidth": 0.9, "roofWidth": 0.84,
        "bullBar": True, "roofLights": True, "sideSkirts": False, "lamps": "round",
        "livery": "side",
        "paint": [0.10, 0.10, 0.11], "accent": [0.96, 0.45, 0.08], "trim": [0.20, 0.20, 0.21],
    },
    "wheel": {"rim": "star", "spokes": 6, "offRoad": True, "width": 0.46, "rimShare": 0.45,
              "rimColor": [0.96, 0.45, 0.08]},
}

# Vehicle 9: a low silver hypercar with a big wing and a black side stripe.
HYPER = {
    "body": {
        "length": 4.4, "width": 1.9, "bottom": -0.3, "beltHeight": 0.16,
        "noseHeight": -0.05, "noseLength": 1.4, "tailHeight": 0.18, "tailLength": 0.45,
        "bevel": 0.14, "cabinFront": 0.4, "roofFront": -0.25, "roofBack": -0.85,
        "cabinBack": -1.55, "roofHeight": 0.52, "cabinWidth": 0.78, "roofWidth": 0.6,
        "spoiler": "wing", "spoilerHeight": 0.4, "lamps": "wide", "livery": "side",
        "number": 9,
        "paint": [0.72, 0.74, 0.78], "accent": [0.08, 0.08, 0.09], "trim": [0.06, 0.06, 0.07],
    },
    "wheel": {"rim": "star", "spokes": 10, "rimColor": [0.12, 0.12, 0.13]},
}

# Vehicle 10: the special car, a gold prototype with cyan stripes, lower still.
PHANTOM = {
    "body": {
        "length": 4.3, "width": 1.86, "bottom": -0.3, "beltHeight": 0.14,
        "noseHeight": -0.06, "noseLength": 1.5, "tailHeight": 0.2, "tailLength": 0.4,
        "bevel": 0.16, "cabinFront": 0.3, "roofFront": -0.3, "roofBack": -0.8,
        "cabinBack": -1.4, "roofHeight": 0.48, "cabinWidth": 0.72, "roofWidth": 0.56,
        "spoiler": "wing", "spoilerHeight": 0.28, "lamps": "wide", "livery": "stripes",
        "paint": [0.90, 0.70, 0.20], "accent": [0.10, 0.80, 0.88], "trim": [0.05, 0.05, 0.06],
        "glass": [0.05, 0.08, 0.12],
    },
    "wheel": {"rim": "spokes", "spokes": 7, "rimColor": [0.10, 0.80, 0.88]},
}

LOOKS = [HATCH, RACER, TREKKER, BUGGY, HAULER, RALLY, MUSCLE, COURIER, MONSTER, HYPER, PHANTOM]
