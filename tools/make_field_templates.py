#!/usr/bin/env python3
"""Writes the field templates (data/templates/fields/*_field_*.json): a Field with its spots laid
out in row order (x spots a row, z rows, `step` metres apart, centred on the field's origin), the
ArraySpawner holding the grid, the soil under it, the sway and the cut feedback.
Run from anywhere: python3 tools/make_field_templates.py"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")

FIELDS = [
    # file, name, stats, x, z, step, soil colour
    ("wheat_field_4x5", "Wheat field", "assets/fields/wheat.json", 4, 5, 1.0, [0.45, 0.32, 0.18, 1]),
    ("corn_field_6x8", "Corn field", "assets/fields/corn.json", 6, 8, 1.1, [0.4, 0.28, 0.16, 1]),
    ("wheat_field_10x10", "Wheat field", "assets/fields/wheat.json", 10, 10, 1.0, [0.45, 0.32, 0.18, 1]),
]


def spots(x, z, step):
    out = []
    for row in range(z):
        for column in range(x):
            out.append({
                "name": "Spot %d" % (row * x + column),
                "position": [round((column - (x - 1) / 2) * step, 3), 0, round((row - (z - 1) / 2) * step, 3)],
                "components": [{"class": "SpawnSpot"}],
            })
    return out


def field(name, stats, x, z, step, soil):
    return {
        "name": name,
        "id": "field",
        "components": [
            {"class": "Field", "fieldsStats": stats, "spawnSpotsRoot": "spots", "OnCutFeedback": "cutFeedback"},
            {"class": "FieldSway"},
        ],
        "children": [
            {"name": "Layout", "components": [{"class": "ArraySpawner", "_count": [x, 1, z], "_step": [step, 1, step]}]},
            {
                "name": "Soil",
                "position": [0, 0.02, 0],
                "scale": [round(x * step + 0.6, 3), 1, round(z * step + 0.6, 3)],
                "components": [{"class": "MeshRenderer", "_mesh": "Plane", "_color": soil, "_castShadow": False}],
            },
            {
                "name": "Cut feedback",
                "id": "cutFeedback",
                "components": [{"class": "FeedbackPlayer", "_feels": ["cutSound"], "_nullParentOnPlayy": False}],
                "children": [{
                    "name": "Cut sound",
                    "id": "cutSound",
                    "components": [
                        {"class": "FeedbackSound", "_player": "cutSound", "SetParentNull": False},
                        {"class": "AudioSource", "_clip": "sounds/cut.wav", "_playOnAwake": False},
                        {"class": "SoundPresetPlayer", "clips": ["sounds/cut.wav"], "pitch": [0.95, 1.05],
                         "pitchGrow": 0.04, "maxPitchIncreasesCount": 8, "pitchResetCooldown": 0.4},
                    ],
                }],
            },
            {"name": "Spots", "id": "spots", "children": spots(x, z, step)},
        ],
    }


for file, name, stats, x, z, step, soil in FIELDS:
    with open(os.path.join(ROOT, "templates", "fields", file + ".json"), "w") as out:
        json.dump(field(name, stats, x, z, step, soil), out, indent=2)
        out.write("\n")
