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

LOOKS = [HATCH, RACER, TREKKER]
