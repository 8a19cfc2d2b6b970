#!/usr/bin/env python3
"""Writes content/demo/game.json and content/demo/scenes/*.json from one description of the building.

Run from anywhere: python3 content/demo/tools/build.py [--out DIR] (DIR instead of the content folder; the
tests write there and compare). The two walkthrough scripts beside game.json are written by hand and tap at
the positions given here."""
import argparse
import json
import os

TOOLS = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(TOOLS)
_args = argparse.ArgumentParser(description=__doc__.splitlines()[0])
_args.add_argument("--out", default=ROOT, help="folder to write game.json and scenes/ into")
OUT = _args.parse_args().out
SCENES = os.path.join(OUT, "scenes")
FLOOR = -2.6          # world y of the floor line
PLAYER_Y = -1.8
HALF_H = 3.6          # camera half height: 1280x720 shows 12.8 x 7.2 world units
SPEED = 4
MIN_TAP = 0.9         # the smallest side of a tappable collider: a fingertip (48 dp) on a 6-inch phone

scenes = {}
with open(os.path.join(TOOLS, "art_index.json")) as _fh:
    ART = json.load(_fh)  # written by art.py: each picture's file, grid, cell size and clips


def vis(w, h, color, label="", order=0, shape="rect", alpha=1):
    """A plain shape (interface panels and buttons, faders); a label only on interface buttons."""
    v = {"shape": shape, "size": [w, h], "color": color, "order": order}
    if label:
        v["label"] = label
    if alpha != 1:
        v["alpha"] = alpha
    return v


def pic(name, cell=0, order=0, size=None, pivot=None, alpha=1):
    """A picture of art/: a cell of its sheet drawn to size (default the cell's own size in world units)."""
    a = ART[name]
    v = {"size": size or a["size"], "order": order, "image": a["file"]}
    if "tone" in a:
        v["color"] = a["tone"]  # the picture's average colour: letters over it are dark or light by it
    if "grid" in a:
        v["grid"] = a["grid"]
        v["cell"] = cell
    if pivot:
        v["pivot"] = pivot
    if alpha != 1:
        v["alpha"] = alpha
    return v


def looped(frames, fps):
    """An animator that plays one looping clip of the object's sheet for as long as it is shown."""
    return {"initial": "Run", "states": {"Run": {"clip": {"frames": frames, "fps": fps, "loop": True}}}}


# Walk and run clips play at the rate that keeps the feet planted: one cycle of 8 frames covers the sheet's
# cycle length at the player's speed.
WALK_FPS = round(8 * SPEED / ART["player"]["walk_cycle"], 2)
RUN_FPS = round(8 * 2 * SPEED / ART["player"]["run_cycle"], 2)


def char_pic(sheet, y=PLAYER_Y, order=10, cell=0):
    """A character's cell, its feet on the floor line whatever the object's height."""
    a = ART[sheet]
    return pic(sheet, cell, order=order, pivot=[0.5, round((y - FLOOR + a["feet"]) / a["size"][1], 4)])


def char_clip_frames(sheet, name):
    """A clip's cells on the sheet; "stand" is the first idle cell alone."""
    return ART[sheet]["clips"]["idle"][:1] if name == "stand" else ART[sheet]["clips"][name]


def char_states(sheet, states_, clips, speed=None):
    """Adds clips to animator states: clips maps a state to (clip name, fps) or a clip name (4 fps, or for
    'walk'/'run' the rate that keeps the feet planted at speed)."""
    for st, spec in clips.items():
        name, fps = spec if isinstance(spec, tuple) else (spec, None)
        if fps is None:
            cyc = ART[sheet].get(name + "_cycle")
            fps = round(8 * speed / cyc, 2) if cyc and speed else 4
        states_[st]["clip"] = {"frames": char_clip_frames(sheet, name), "fps": fps, "loop": name in ("idle", "walk", "run")}
    return states_


HIDDEN = None  # an object that keeps its place in the game but shows nothing
ITEM = [0.75, 0.75]  # an item lying in a room or a close-up, drawn from its bar icon
# What each object of the building looks like, by id: (picture, cell) or (picture, cell, {size, order, alpha,
# pivot}); HIDDEN for none. Objects not listed keep their plain shape.
LOOKS = {
    # closet and bedroom
    "Coats": ("coats", 0), "Hairpin": ("items", 0, {"size": ITEM}), "ClosetDoor": ("door_closet", 0), "Tik": ("tick", 0),
    "CabinDoor": ("door_closet", 0), "TableRoom1Disable": ("table", 0), "TableRoom1Enale": ("table", 1),
    "FlowerRoom1Enale": ("flowers", 0), "WcDoor": ("door_wood", 0), "Room1DoorLocked": ("door_locked", 0),
    "UnlockHand": ("hand", 0, {"size": [0.8, 0.4]}), "Room1DoorOpen": ("door_locked", 1),
    "SmallKey": ("items", 1, {"size": ITEM}), "DrawerOpen": ("drawer", 0), "LampOff": ("desk_lamp", 0),
    "LampOn": ("desk_lamp", 1), "WishCard": ("card", 0), "WishCardRibbon": ("ribbon", 0),
    # washrooms and balcony
    "Room1Door": ("door_wood", 0), "Shower": ("shower", 0), "WcTooBalconClose": ("window", 0),
    "WcTooBalconOpen": ("window_tall", 1), "FireCapsul": ("items", 8, {"size": ITEM}), "Shards": ("shards", 0),
    "Window": ("window", 0), "BalconToWc1": ("door_glass", 0), "Railing": ("railing", 0), "BalconGlass": ("window", 0),
    "BaloconWc2Glass": ("window_tall", 1), "FireCapsul2": ("items", 8, {"size": ITEM}),
    "Wc2ToBalcon": ("window_tall", 1), "Sink": ("sink", 0), "Towel": ("towel", 0), "TowelGone": ("towel", 1),
    "Room2Door": ("door_wood", 0), "Wc2Door": ("door_wood", 0), "TableRoom2Disable": ("desk", 0),
    "TableRoom2Enable": ("desk", 1), "Room2LabratoryDisable": ("lab", 0), "Room2LabratoryEnable": ("lab", 1),
    "Wire": ("wired_box", 0), "WireCutted": ("wired_box", 1), "Fuse": ("items", 7, {"size": ITEM}), "FuseMark": ("tick", 0),
    # salon
    "SalonRoom1Door": ("door_wood", 0), "InfOpenDoor": ("door_clinic", 0), "InfFireCapsule": ("items", 2, {"size": ITEM}),
    "ElecClose": ("door_metal", 0), "ElecOpen": ("door_metal", 1), "Ptk": ("items", 3, {"size": [0.9, 0.9]}),
    "TellPhoneClose": ("phone", 0, {"size": [1.2, 0.9]}), "TellPhone": ("phone", 1, {"size": [1.2, 0.9]}),
    "SalonRoofDoor": ("door_stairs", 0), "OperationClose": ("door_clinic", 0), "OperationOpen": ("door_clinic", 1),
    "CardReader": ("card_reader", 0), "ReaderRed": ("lights", 0), "ReaderLit": ("lights", 1), "CardReaderGreen": ("lights", 1),
    "ElevatorClose": ("lift", 0), "ElevatorOpen": ("lift", 1), "ElevatorLight": ("lights", 2), "Sofa": ("sofa", 0),
    "Painting": ("painting", 0), "InfCabinOpenDoor": ("lights", 1, {"size": [0.3, 0.3]}), "TellRingtone": ("ring", 0, {"size": [0.9, 0.9]}),
    # infirmary
    "InfToSalon": ("door_clinic", 0), "Bed": ("hospital_bed", 0), "infCabinKey": ("cabinet", 0),
    "InfCabinDoor": ("cabinet", 1), "InfCard": ("items", 5, {"size": ITEM}), "Empty": HIDDEN,
    # power room and fuse box
    "ElecToSalon": ("door_metal", 0), "Lamp": ("wall_lamp", 0), "LampCableOff": ("cable_v", 0), "LampCableOn": ("cable_v", 1),
    "BoxDoor": ("fuse_box", 0), "BoxOpen": HIDDEN, "BoxDone": ("fuse_box", 1), "ElecOff": ("panel", 0), "ElecOn": ("panel", 1),
    "ElecWireOff": ("cable_v", 0), "ElecWireOn": ("cable_v", 1), "ElecCable": ("cable_h", 0), "ElecCableOn": ("cable_h", 1),
    "ElecCableBreakOn": ("spark", 0), "ElecCableOffCm": ("plug", 0), "ElecCableOnCm": ("plug", 1),
    "BrassKey": ("items", 4, {"size": ITEM}), "Hook": ("brass_hook", 0), "HookEmpty": HIDDEN, "Fuses": ("fuses", 0),
    # surgery
    "ExitReader": ("card_reader", 0), "ExitRed": ("lights", 0), "ExitGreen": ("lights", 1), "ExitDoor": ("door_clinic", 0),
    "LightSwitch": ("switch", 0), "OpTable": ("op_table", 0), "Sheet": ("sheet", 0), "TrayFull": ("tray", 0),
    "TrayTaken": ("tray", 1), "OpTableDone": ("op_table", 0), "SheetOff": ("sheet", 0, {"size": [1.2, 0.2]}),
    "Cutter": ("items", 6, {"size": ITEM}), "CutterGone": HIDDEN, "Scalpels": ("scalpels", 0),
    # roof and store
    "RoofToSalon": ("door_stairs", 0), "RoofDoor": ("roof_hatch", 0), "Antenna": ("antenna", 0, {"size": [0.6, 4]}),
    "StoreDoor": ("door_metal", 0), "RoofPuddle": ("puddle", 0), "StoreToRoof": ("door_metal", 0),
    "StoreSwitch": ("switch", 0), "Shelf": ("shelf", 0), "Dark": ("dark", 0, {"size": [8.4, 7.2]}), "StoreTidy": ("wired_box", 1, {"size": [1.0, 0.4]}),
    # the salon later, the cutscenes
    "Mp5": ("items", 9, {"size": [0.9, 0.9]}), "FrontDoor": ("front_door", 0), "Doors": ("lift", 1),
    "Car": ("lift_car", 0), "Shaft": ("shaft", 0), "Cot": ("cot", 0), "Street": ("street", 0),
    "Night": ("night_window", 0), "Clock": ("clock", 0), "LogoMark": ("logo", 0, {"size": [1.6, 1.6]}),
    "Drop": ("spark", 0, {"size": [0.3, 0.3], "alpha": 0.7}), "Tick": HIDDEN, "Sleeper": HIDDEN,
    "Lantern": ("glow", 0, {"size": [1.2, 1.2]}), "Dawn": ("glow", 0, {"size": [1.6, 1.6], "alpha": 0.6}),
}


def obj_vis(id, w, h, color, order=0, shape="rect"):
    """The object's picture from LOOKS drawn to w x h (unless LOOKS gives a size), or its plain shape."""
    if id in LOOKS and LOOKS[id] is HIDDEN:
        return vis(w, h, color, order=order, alpha=0)
    if id not in LOOKS:
        return vis(w, h, color, order=order, shape=shape)
    name, cell, *opt = LOOKS[id]
    o = opt[0] if opt else {}
    return pic(name, cell, order=o.get("order", order), size=o.get("size", [w, h]), pivot=o.get("pivot"), alpha=o.get("alpha", 1))


def thing(id, x, y, w, h, color, label="", tag=None, comps=None, active=True, trigger=True, reach=True,
          order=2, children=None, collider=True, tap_order=None, **extra):
    """A visible object standing in the room; its collider reaches down to the floor so the player touches it.
    collider: True for that collider, a collider of its own (dict), or False for none; tap_order: the
    collider's picking order."""
    o = {"id": id, "position": [x, y], "visual": obj_vis(id, w, h, color, order=order)}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if collider is True:
        # Never smaller than a fingertip: small art gets a collider larger than itself, on the same centre.
        cw, ch = max(w, MIN_TAP), max(h, MIN_TAP)
        top = y + ch / 2
        bottom = min(y - ch / 2, FLOOR + 0.2) if reach else y - ch / 2
        o["collider"] = {"size": [cw, round(top - bottom, 3)], "offset": [0, round((top + bottom) / 2 - y, 3)],
                         "trigger": trigger}
        if tap_order is not None:
            o["collider"]["order"] = tap_order
    elif collider:
        o["collider"] = collider
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    o.update(extra)
    return o


def deco(id, x, y, w, h, color, label="", active=True, order=0, shape="rect", children=None, **extra):
    o = {"id": id, "position": [x, y], "visual": obj_vis(id, w, h, color, order=order, shape=shape)}
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    o.update(extra)
    return o


# The sound file each sound object plays, by id (audio/<name>.wav, made by sound.py); "file" overrides it.
SOUND_FILES = {
    "PinSnd": "pickup_metal", "PickSnd": "key_turn", "TikSnd": "switch", "TableSnd": "creak", "DeskSnd": "creak",
    "KeySnd": "pickup_metal", "CapSnd": "pickup", "ToolSnd": "pickup_metal", "FuseSnd": "pickup", "CardSnd": "pickup",
    "BarSnd": "pickup_metal", "Clack": "reload", "Key1Snd": "key", "Key2Snd": "key_turn", "LockSnd": "snap",
    "DoorSnd": "door", "HallSnd": "door", "ShowerSnd": "water", "WaterSnd": "water", "Glass": "glass", "Thud": "thud",
    "Thunder": "thunder", "Creak": "creak", "Snap": "snap", "Wind": "wind", "Beep": "beep", "Hiss": "hiss",
    "Click": "switch", "Rustle": "paper", "Zap": "zap", "PaperSnd": "paper", "SnipSnd": "snip", "RingFar": "ring",
    "TellRingtone2": "ring", "Voice": "voice_caller", "MyVoice": "voice_me", "Busy": "busy", "LiftHum": "lift_hum",
    "LiftHum2": "lift_hum", "Hum": "lift_hum", "LiftDoor": "door", "Ding": "bell", "Burst": "burst", "Pistol": "shot",
    "Bang": "shot", "Hey": "hey", "Talk": "voice_guard", "Fx1": "thud", "Fx2": "snap", "Fx3": "thud", "Fx4": "creak",
    "Steps": "run_wood", "Door": "door", "Heart": "heart", "Breath": "breath", "Drip": "drip", "SndGun": "shot",
    "SndReload": "reload", "SndShot": "shot", "SndLogo": "logo", "SndVein": "vein", "CabinSnd": "key_turn",
    "Step1": "step_wood", "Step2": "run_wood",
}
AMBIENCE = {"Wind", "Thunder", "rain", "hum", "wind", "thunder"}


def sound(id, tone=440, length=0.3, loop=False, noise=False, active=False, children=None, file=None, volume=1, group=None):
    """A sound object playing its file of audio/ (SOUND_FILES by id unless file is given); the tone and
    noise describe the synthesized stand-in of a sound without a file."""
    name = file or SOUND_FILES.get(id) or (id.endswith("Snd") and "door")
    if name:
        snd = {"file": f"audio/{name}.wav", "loop": loop,
               "group": group or ("ambience" if id in AMBIENCE or name in AMBIENCE else "effects")}
        if volume != 1:
            snd["volume"] = volume
        o = {"id": id, "sound": snd}
    else:
        o = {"id": id, "sound": {"tone": tone, "length": length, "loop": loop, "noise": noise}}
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def balloon(w=4.2, thought=False, order=6):
    """A speech (or thought) bubble's picture: its panel centred on the object, its tail below."""
    return pic("bubble", 1 if thought else 0, order=order, size=[w, 1.0], pivot=[0.5, 0.6])


def bubble(id, x, y, text, active=False, w=4.2, thought=False, **extra):
    return {"id": id, "active": active, "position": [x, y],
            "visual": balloon(w, thought),
            "children": [{"id": id + "Txt", "position": [0, 0, -0.1],
                          "text": {"value": text, "size": 0.26, "box": [w - 0.2, 0.6]}}], **extra}


def comp(type, **fields):
    return {"type": type, "fields": fields}


def states(names, length=1.0, nxt=None):
    s = {}
    for n in names:
        s[n] = {"length": length, "next": nxt} if nxt else {"length": length}
    return s


CAMERA_STATES = ["CardReaderCam2", "Room1KeyCam2", "SalonTellCamera", "ElecDoorCamera", "CutsceneRoofCam",
                 "CutsceneRoom0Cam", "SalonElevator", "SalonCamera", "ExitDoorCamera", "CutSceneB"]
PLAYER_CUTS = ["PlayerHit", "PlayerTell", "PlayerRoofCutscene", "PlayerRoom0Cutscene", "PlayerSalon2Elevator"]

# Item slots along the bar: slot n is "key_n"; slot 0 holds the hairpin of the first room.
# The bar shows each slot's item as the icon of cell n of art/items.png.


def slot_x(n):
    return -5.4 + n * 1.2


def slot_screen(n):
    return (round(640 + slot_x(n) * 100), round(360 - 3.15 * 100))


def room_ui(cam_x, menu="Menu", continue_label="Continue", follow=False, rain=False):
    """Camera with the inventory bar, dialog box, pause menu and fader as children; with follow, the camera
    follows the player; with rain, falling rain in front of the room."""
    slots, highs = [], []
    for n in range(10):
        slots.append({"id": f"key_{n}", "tag": "Ui", "active": False, "position": [slot_x(n), 0],
                      "visual": pic("items", n, order=21, size=[0.8, 0.8]),
                      "collider": {"size": [1.0, MIN_TAP], "order": 2},
                      "button": {"call": "Enable", "arg": n, "target": "Bar"}})
        highs.append({"id": f"Hi{n}", "active": False, "position": [slot_x(n), 0, -0.05],
                      "visual": pic("slot", 1, order=20, size=[1.1, 0.86])})
    bar = {"id": "Bar", "tag": "Ui", "position": [0, 3.15],
           "visual": vis(12.8, 0.9, "#101521", "", order=19),
           "collider": {"size": [12.8, 0.9], "order": 1},
           "components": [comp("GetKey", Key=[f"key_{n}" for n in range(10)], ImgEnable=[f"Hi{n}" for n in range(10)],
                               KeyEnabled=[False] * 10)],
           "children": highs + slots}
    dialog = {"id": "DialogBox", "active": False, "position": [0, 1.9], "children": [
        {"id": "DialogBoxNormal", "active": False, "visual": vis(6, 0.8, "#f4f1e8", "", order=22)},
        {"id": "DialogBoxLong", "active": False, "visual": vis(11, 0.8, "#f4f1e8", "", order=22)},
        {"id": "Txt", "position": [0, 0, -0.1], "text": {"value": "", "size": 0.3, "box": [10.6, 0.7]}}]}
    pause = {"id": "PauseMenu", "active": False, "children": [
        {"id": "PauseShade", "tag": "Ui", "visual": vis(12.8, 7.2, "#000000", "", order=30, alpha=0.7),
         "collider": {"size": [12.8, 7.2], "order": 5}},
        {"id": "BtnContinue", "tag": "Ui", "position": [0, 0.7], "visual": vis(4, 1, "#3a6ea5", continue_label, order=31),
         "collider": {"size": [4, 1], "order": 6}, "button": {"call": "Btn_Continue", "target": "GM"}},
        {"id": "BtnMainMenu", "tag": "Ui", "position": [0, -0.7], "visual": vis(4, 1, "#a53a3a", "Main menu", order=31),
         "collider": {"size": [4, 1], "order": 6}, "button": {"call": "Btn_MainMenu", "arg": menu, "target": "GM"}}]}
    black = {"id": "Black", "position": [0, 0, -1], "visual": vis(12.8, 7.2, "#000000", "", order=40, alpha=0),
             "animator": {"initial": "Clear", "states": {"Clear": {}, "Off": {"length": 1, "fade": [0, 1]}}}}
    cam_anim = {"initial": "Null", "states": {"Null": {}, **states(CAMERA_STATES, 1.5, "Null")}}
    cam = {"id": "Camera", "position": [cam_x, 0, -10], "camera": {"half_height": HALF_H},
           "animator": cam_anim, "children": [bar, dialog, pause, black]}
    if rain:
        cam["children"].insert(0, {"id": "RainFall", "position": [0, 0, 1], "visual": pic("rain", 0, order=12, size=[12.8, 7.2], alpha=0.55),
                                   "animator": looped([0, 1, 2, 3], 14)})
    if follow:
        cam["components"] = [comp("Follow", Target="Player", Speed=0.06)]
    return cam


# Standing still, the player shows one frame (its picture stays the same from frame to frame); the idle
# sheet's breathing plays on the cutscenes' actors.
PLAYER_CLIPS = {"Idle": ("stand", 1), "Walk": ("walk", WALK_FPS), "Run": ("run", RUN_FPS), "See": ("look", 8), "SeeUp": "lookup",
                "SeeDown": "lookdown", "Get": ("take", 12), "GetUp": ("takeup", 4), "GetDown": ("takedown", 12),
                "PlayerHit": ("hit", 3), "PlayerTell": ("phone", 2), "PlayerRoofCutscene": "gaze",
                "PlayerRoom0Cutscene": ("wake", 1.5), "PlayerSalon2Elevator": "back"}


def player(x, lines=None, extra_states=(), floor="wood"):
    """The player: its sheet's clips on the animator's states, its footsteps on the room's floor."""
    st = {"Idle": {}, "Walk": {"loop": True}, "Run": {"loop": True}}
    for n in ["See", "SeeUp", "SeeDown", "Get", "GetUp", "GetDown"]:
        st[n] = {"length": 0.5, "next": "Idle"}
    for n in PLAYER_CUTS + list(extra_states):
        st[n] = {"length": 1.5, "next": "Idle"}
    tr = [{"from": "Idle", "to": "Walk", "when": {"Walk": True}},
          {"from": "Walk", "to": "Run", "when": {"Run": True}},
          {"from": "Walk", "to": "Idle", "when": {"Walk": False}},
          {"from": "Run", "to": "Idle", "when": {"Walk": False, "Run": False}}]
    return [{"id": "Player", "tag": "Player", "position": [x, PLAYER_Y, 1], "body": True,
             "collider": {"size": [0.6, 1.6]},
             "visual": char_pic("player"),
             "animator": {"initial": "Idle", "states": char_states("player", st, PLAYER_CLIPS), "flags": {"Walk": False, "Run": False},
                          "transitions": tr},
             "components": [comp("Player", Speed=SPEED, RunSpeed=SPEED * 2, MinYPosition=-2.2, MaxYPosition=0.6,
                                 Dialogs=lines or ["That does not fit.", "No, not with that.", "Think again."],
                                 StepSound1="Step1", StepSound2="Step2")]},
            sound("Step1", loop=True, file="step_" + floor), sound("Step2", loop=True, file="run_" + floor)]


def backdrop(left, right, style, segments=(), lamps=(), edges=True):
    """The room's back: wall panels (2 units wide, the style's, or a segment's (x0, x1, style) where it lies)
    from half a screen and more past each wall, a corner at each wall with the wall beyond in shadow, ceiling lamps
    with their pools of light at the given x."""
    objs = []
    x0 = left - 7.4
    for k in range(int((right - left + 14.8) / 2) + 1):
        x = x0 + 1 + 2 * k
        st = next((s for a, b, s in segments if a <= x <= b), style)
        objs.append({"id": f"Back{k}", "position": [x, 0], "visual": pic("wall_" + st, order=-10)})
    if edges:
        for side, x, sx in (("L", left - 0.26, 1), ("R", right + 0.26, -1)):
            objs.append({"id": "Edge" + side, "position": [x, 0], "scale": [sx, 1, 1], "visual": pic("edge", order=-9)})
            objs.append({"id": "Shade" + side, "position": [x - sx * 4.6, 0], "visual": vis(8, 7.2, "#0e131d", order=-9, alpha=0.62)})
    for k, x in enumerate(lamps):
        objs.append({"id": f"Lamp{k}", "position": [x, 2.3], "visual": pic("ceiling_lamp", order=-7)})
        objs.append({"id": f"Pool{k}", "position": [x, -0.2], "visual": pic("cone", order=-8, size=[3.6, 4.9], alpha=0.8)})
    return objs


def decor(id, x, y, name, cell=0, order=-6, size=None):
    """Furniture that is only looked at by the eye: no collider, drawn behind the tappable things."""
    return {"id": id, "position": [x, y], "visual": pic(name, cell, order=order, size=size)}


def sky(id, x, effect=0.6, **extra):
    """The city at night behind open air, drawn far: it moves with the camera at the given fraction."""
    return {"id": id, "position": [x, 0.9], "visual": pic("city", order=-12, size=[32, 5.4]),
            "components": [comp("Parallax", Cam="Camera", ParallaxEffect=effect)], **extra}


# Each room's walls and floor, ceiling lamps, footsteps, rain loudness, and where its walls change style.
ROOM_LOOKS = {
    "Room0": dict(style="wood", lamps=[0.5], floor="wood", rain=0.35),
    "Room1": dict(style="paper", lamps=[-4, 3], floor="wood", rain=0.35),
    "WC1": dict(style="tile", lamps=[-1], floor="tile", rain=0.6),
    "Balcon": dict(style="roof", segments=[(-16, -3.0, "brick"), (5.9, 20, "brick")], floor="tile", rain=1.0, outdoor=True),
    "WC2": dict(style="tile", lamps=[1], floor="tile", rain=0.6),
    "Room2": dict(style="paper", lamps=[-3, 3.5], floor="wood", rain=0.35),
    "Salon": dict(style="salon", lamps=[-7, -1.5, 4, 10], floor="wood", rain=0.3),
    "Inf": dict(style="clinic", lamps=[-3, 2.5], floor="tile", rain=0.3),
    "Elec": dict(style="concrete", lamps=[], floor="tile", rain=0.2, hum=True),
    "Operation": dict(style="clinic", lamps=[], floor="tile", rain=0.25),
    "Roof": dict(style="roof", segments=[(-16, -5.2, "brick"), (4.8, 20, "brick")], floor="tile", rain=1.0, outdoor=True),
    "Store": dict(style="concrete", lamps=[0], floor="tile", rain=0.3),
    "SalonEnd": dict(style="salon", lamps=[-4, 2.5], floor="wood", rain=0.4),
}


def room(name, left, right, cam_x, player_x, wall_color, objects, restore, label=None, cm=None):
    """A playable room: its back, UI, game manager, dialog box, player, restoration, rain and music, its objects.
    wall_color and label describe the room where it has no art."""
    lk = ROOM_LOOKS[name]
    objs = [room_ui(cam_x, follow=True, rain=lk.get("outdoor", False)),
            {"id": "GM", "components": [comp("GameManager", PouseMenu="PauseMenu")]},
            {"id": "Dialogs", "components": [comp("GetDialogs", TxtBox="Txt", DialogBox="DialogBox",
                                                  DialogBoxLong="DialogBoxLong", DialogBoxNormal="DialogBoxNormal")]},
            *backdrop(left, right, lk["style"], lk.get("segments", ()), lk.get("lamps", ())),
            {"id": "WallL", "tag": "Wall", "position": [left, 0], "collider": {"size": [0.2, 8]}},
            {"id": "WallR", "tag": "Wall", "position": [right, 0], "collider": {"size": [0.2, 8]}},
            sound("Rain", loop=True, active=True, file="rain", volume=lk["rain"]),
            sound("Music", loop=True, active=True, file="music_rooms", group="music", volume=0.8)]
    if lk.get("hum"):
        objs.append(sound("RoomHum", loop=True, active=True, file="hum"))
    if cm:
        objs.append(cm)
    objs += player(player_x, floor=lk["floor"])
    objs.append({"id": "Restore", "components": [restore]})
    objs += objects
    scenes[name] = objs


CLOSEUP_LOOKS = {"TableRoom1": "closeup_wood", "TableRoom2": "closeup_wood", "Box": "closeup_box", "TableOperation": "closeup_steel"}


def closeup(name, color, objects, restore, back):
    objs = [room_ui(0),
            {"id": "GM", "components": [comp("GameManager", PouseMenu="PauseMenu")]},
            {"id": "Dialogs", "components": [comp("GetDialogs", TxtBox="Txt", DialogBox="DialogBox",
                                                  DialogBoxLong="DialogBoxLong", DialogBoxNormal="DialogBoxNormal")]},
            {"id": "Backdrop", "position": [0, -0.4], "visual": pic(CLOSEUP_LOOKS[name], order=-10, size=[12.8, 6.4])},
            sound("Rain", loop=True, active=True, file="rain", volume=0.3)]
    if restore:
        objs.append({"id": "Restore", "components": [restore]})
    objs += objects
    objs.append(back)
    scenes[name] = objs


def back_button(save, ui_next, this):
    return {"id": "Back", "tag": "Ui", "position": [5.4, -2.8], "visual": vis(1.8, MIN_TAP, "#1f2a3a", "Back", order=25),
            "collider": {"size": [1.8, MIN_TAP], "order": 3},
            "components": [comp("LoadExit", SaveLevel=save, NextLevel=ui_next, ThisLevel=this, _BlackOffAnim="Black")]}


def door(id, x, nxt, save, this, color="#6b4a2f", label="Door", active=True, w=1.4, h=3.0, children=None):
    """A way into another scene. Going through shows the door's sound object, and with it the door open (the
    second cell of its picture) over the shut one while the screen fades."""
    opened = []
    if LOOKS.get(id) and "grid" in ART[LOOKS[id][0]]:
        opened = [{"id": id + "Opened", "position": [x, FLOOR + h / 2], "visual": pic(LOOKS[id][0], 1, order=3, size=[w, h])}]
    return thing(id, x, FLOOR + h / 2, w, h, color, label, active=active, children=children,
                 comps=[comp("LoadScene", SaveLevel=save, NextLevel=nxt, ThisLevel=this, _SeeDoorAnim="Player",
                             _BlackOffAnim="Black", OpenDoorSound=id + "Snd")]), sound(id + "Snd", 300, 0.3, children=opened)


def ladder(**extra):
    f = {f"key_{n}": f"key_{n}" for n in range(1, 9)}
    f.update(extra)
    return f


def says(*lines):
    return [comp("SendDialogs", MyDialog=list(lines))]


# ---------------------------------------------------------------- menus and splashes

def simple_scene(name, color, title, objects, camera_extra=None, back=(), rain=False, music=None):
    """A scene without the player: a backdrop of color, or back (objects drawn behind), falling rain in front
    with rain, and a looping music file."""
    cam = {"id": "Camera", "position": [0, 0, -10], "camera": {"half_height": HALF_H},
           "animator": {"initial": "Null", "states": {"Null": {}, **states(CAMERA_STATES, 1.5, "Null")}},
           "children": [{"id": "Black", "position": [0, 0, -1], "visual": vis(12.8, 7.2, "#000000", "", order=40, alpha=0),
                         "animator": {"initial": "Clear", "states": {"Clear": {}, "Off": {"length": 1, "fade": [0, 1]},
                                                                     "StartBlack": {"length": 1, "fade": [1, 0]}}}}]}
    if rain:
        cam["children"].insert(0, {"id": "RainFall", "position": [0, 0, 1], "visual": pic("rain", 0, order=12, size=[12.8, 7.2], alpha=0.5),
                                   "animator": looped([0, 1, 2, 3], 14)})
    if camera_extra:
        cam.update(camera_extra)
    objs = [cam, deco("Backdrop", 0, 0, 12.8, 7.2, color, "", order=-14), *back]
    if rain:
        objs.append(sound("Rain", loop=True, active=True, file="rain", volume=0.8))
    if music:
        objs.append(sound("Music", loop=True, active=True, file=music, group="music"))
    if title:
        objs.append({"id": "Title", "position": [0, 2.2], "text": {"value": title, "size": 0.5, "box": [12, 1]}})
    scenes[name] = objs + objects


def mover(id, tag, x, y, dx, dy=0, delay=0.5, length=1.5, color="#e8d090", label="", extra=None):
    st = {"Wait": {"length": delay, "next": "Go"}, "Go": {"length": length, "move": [dx, dy], "next": "Stay"}, "Stay": {}}
    if extra:
        st.update(extra)
    return {"id": id, "tag": tag, "body": True, "position": [x, y], "collider": {"size": [0.6, 1.2], "trigger": True},
            "visual": obj_vis(id, 0.6, 1.2, color, order=5), "animator": {"initial": "Wait", "states": st}}


def building(alpha=1.0):
    return [{"id": "Building", "position": [0, 0], "visual": pic("building", order=-10, size=[12.8, 7.2], alpha=alpha)}]


def area(id, x, y, w, h, comps):
    return {"id": id, "position": [x, y], "collider": {"size": [w, h], "trigger": True, "order": -1}, "components": comps}


simple_scene("Splash", "#000000", "", [
    {"id": "Studio", "position": [0, 0], "text": {"value": "Little Lamp Studio", "size": 0.6, "box": [10, 1]}},
    {"id": "LogoMark", "position": [0, 1.6], "visual": obj_vis("LogoMark", 1.2, 1.2, "#f0c040", shape="ellipse"),
     "animator": looped([0, 1, 2, 3, 1, 2], 5)},
    area("LogoArea", 0, -3, 2, 1, [comp("Logo1", NameLevel="Splash2", GunReloadSound="SndReload", GunSound="SndGun",
                                        GunShotSound="SndShot", LogoSound="SndLogo", VeinSound="SndVein", _BlackAnim="Black")]),
    {"id": "Starter", "tag": "Item", "body": True, "position": [0, -3], "collider": {"size": [0.5, 0.5], "trigger": True}},
    sound("SndGun", 120, 0.2, noise=True), sound("SndReload", 300, 0.3, noise=True), sound("SndShot", 90, 0.3, noise=True),
    sound("SndLogo", 660, 0.8), sound("SndVein", 55, 2.0)])

simple_scene("Splash2", "#101018", "tapstage", back=building(0.35), objects=[
    {"id": "Made", "position": [0, 0.6], "text": {"value": "a game for tapping", "size": 0.35, "box": [10, 1]}},
    area("LogoArea", 0, -3, 2, 1, [comp("Logo", NameLevel="Title")]),
    {"id": "Starter", "tag": "Item", "body": True, "position": [0, -3], "collider": {"size": [0.5, 0.5], "trigger": True}}])

simple_scene("Title", "#181020", "", back=building(), rain=True, music="music", objects=[
    {"id": "TitleText", "position": [0, 2.2], "visual": vis(8, 1.2, "#101521", "THE QUIET BUILDING", order=1, alpha=0.85),
     "animator": {"initial": "Idle", "states": {"Idle": {}, "ContinueAnim": {"length": 2, "fade": [0, 1], "next": "Shown"}, "Shown": {}}}},
    area("TitleArea", 0, -2, 2, 2, [comp("ContinueTitle", _TitleAnim="TitleText"),
                                     comp("LoadNextLevel", NameLevel="Menu", TimeDelayOff=3, TimeDelayNext=2, _BlackAnim="Black")]),
    mover("Lantern", "Item", -4, -2, 4, label="*", color="#f0c040")])


def menu_button(id, y, label, call):
    return {"id": id, "position": [0, y], "visual": vis(4, 0.9, "#101521", label, order=2, alpha=0.85),
            "collider": {"size": [4, 0.9]}, "button": {"call": call, "target": "UI"}}


simple_scene("Menu", "#14141e", "The Quiet Building", back=building(0.6), rain=True, music="music", objects=[
    {"id": "UI", "components": [comp("UiManager", _BlackAnim="Black", StartLevel="Intro", ButtonSound="Click"), comp("Sleep")]},
    sound("Click", 900, 0.08),
    menu_button("BtnContinue", 1.0, "Continue", "Continue"),
    menu_button("BtnNew", 0.0, "New game", "LoadScene"),
    menu_button("BtnAbout", -1.0, "About", "About"),
    menu_button("BtnExit", -2.0, "Exit", "Exit")])

simple_scene("AboutMenu", "#14141e", "About", back=building(0.4), music="music", objects=[
    {"id": "AboutText", "position": [0, 0.8], "text": {"value": "Walk with a tap. Tap things to look, take and use.", "size": 0.3, "box": [11, 1]}},
    {"id": "AboutText2", "position": [0, 0.1], "text": {"value": "Tap an item in the bar, then tap where it goes.", "size": 0.3, "box": [11, 1]}},
    {"id": "BtnBack", "position": [0, -1.2], "visual": vis(3, 0.9, "#3a3a5a", "Back", order=2), "collider": {"size": [3, 0.9]},
     "components": [comp("LoadMenu", NextLevel="Menu", ThisLevel="Room1Cabinin", ButtonSound="Click", _BlackOffAnim="Black")]},
    sound("Click", 900, 0.08),
    area("GuideArea", 3, -2.6, 1, 1.2, [comp("Test", _PlayerAnim="Guide", NameLevel="Menu")]),
    {"id": "Guide", "tag": "Player", "body": True, "position": [-6, -2.6], "collider": {"size": [0.6, 1.2], "trigger": True},
     "visual": char_pic("player", y=-2.6, order=5),
     "animator": {"initial": "Wait", "states": char_states("player", {
         "Wait": {"length": 20, "next": "Go"}, "Go": {"length": 3, "move": [9, 0], "next": "Stay"},
         "Stay": {}, "See": {"length": 1, "next": "Stay"}}, {"Wait": "idle", "Go": "walk", "Stay": "idle", "See": ("look", 4)}, speed=3)}}])

# ---------------------------------------------------------------- the opening cutscenes

simple_scene("Intro", "#000000", "", rain=True, objects=[
    {"id": "Night", "position": [0, 0.5], "visual": pic("night_window", order=1),
     "animator": {"initial": "Idle", "states": {"Idle": {}, "StartAnimation": {"length": 6, "move": [0, -0.5], "next": "Idle"}}}},
    area("IntroArea", 0, -2, 2, 2, [comp("CutSceneStart", _StartAnim="Night", NameLevel="Intro2")]),
    mover("Drop", "Item", 0, 1, 0, -3, label="", color="#6080ff")])

simple_scene("Intro2", "#000000", "", [
    {"id": "Clock", "position": [0, 0.5], "visual": pic("clock", order=1, size=[2.4, 2.4]),
     "animator": {"initial": "Idle", "states": {"Idle": {}, "StartTimeAnimation": {"length": 4, "fade": [1, 0.3], "next": "Idle"}}}},
    area("IntroArea", 0, -2, 2, 2, [comp("CutSceneStartTime", _StartTimeAnim="Clock", NameLevel="Dark")]),
    mover("Tick", "Item", -3, -2, 3, color="#808080")])

simple_scene("Dark", "#000000", "", back=[{"id": "Glass", "position": [0, 0.5], "visual": pic("night_window", order=-9, alpha=0.22)}],
             rain=True, objects=[
    {"id": "Words", "position": [0, 0], "text": {"value": "You wake up somewhere you do not know.", "size": 0.35, "box": [11, 1]}},
    area("DarkArea", 0, -2, 2, 2, [comp("CutSceneBlack", _BlackAnim="Black", RoomSound="Hum", SoundEffect="Drip", NameLevel="Bed")]),
    mover("Tick", "Item", -3, -2, 3, color="#000000"),
    sound("Hum", 70, 3.0, loop=True, file="hum"), sound("Drip", 1200, 0.05)])

simple_scene("Bed", "#1a1a22", "", back=[*backdrop(-6.4, 6.4, "paper", edges=False),
                                        {"id": "BedWindow", "position": [3.5, 0.6], "visual": pic("window", 0, order=-6, size=[2.2, 2.0])},
                                        {"id": "Dim", "position": [0, 0], "visual": vis(12.8, 7.2, "#0e131d", order=-5, alpha=0.55)}],
             rain=True, objects=[
    deco("Cot", 0, -2.4, 3, 0.6, "#505060", "Bed", order=1),
    # The sleeper on the cot breathes while the stand-in that walks into the bed's cutscene stays unseen.
    {"id": "SleeperPic", "position": [0, -2.05], "visual": pic("sleeper", 0, order=2, size=[2.0, 0.8]), "animator": looped([0, 1], 0.8)},
    {"id": "Sleeper", "tag": "PlayerB", "body": True, "position": [-4, -1.8], "collider": {"size": [0.6, 1.2], "trigger": True},
     "visual": obj_vis("Sleeper", 1.2, 0.6, "#e8d090", order=5),
     "animator": {"initial": "Wait", "states": {"Wait": {"length": 0.5, "next": "Go"}, "Go": {"length": 1.5, "move": [4, 0], "next": "Stay"},
                                                "Stay": {}, "Bed": {"length": 10, "next": "Stay"}}}},
    area("BedArea", 0, -1.8, 2, 2, [comp("CutSceneB", _CameraAnim="Camera", _PlayerAnim="Sleeper", SoundEffect="Creak",
                                          SaveLevel="Room0", ThisLevel="Room1Cabinin", NameLevel="Room0")]),
    sound("Creak", 200, 0.4, noise=True)])

# ---------------------------------------------------------------- Room0: the closet

room("Room0", -6, 6, 0, -3, "#2a2a38", [
    area("WakeArea", -3, PLAYER_Y, 1.5, 1.6, [comp("CutsceneRoom0", _CameraAnim="Camera", _PlayerAnim="Player",
                                                 Player0Dialog1="Bubble1", Player0Dialog2="Bubble2", CutsceneObj="WakeArea",
                                                 SoundEffect="Heart", SoundEffect2="Breath")]),
    bubble("Bubble1", -3, 0.6, "Where am I? My head hurts."),
    bubble("Bubble2", -3, 0.6, "A closet. There must be a way out."),
    sound("Heart", 60, 0.5, loop=True), sound("Breath", 300, 0.8, noise=True),
    thing("Coats", -5, -0.8, 1.4, 3.2, "#4a3a50", "Coats", tag="Item", comps=says("Old coats. They smell of rain.", "Nothing in the pockets.")),
    thing("Hairpin", 1, -2.4, 0.5, 0.3, "#c0c0c0", "Pin", tag="KeyLearn",
          comps=[comp("SendKey2Learn", Number=0, SaveKeyNumber=10, HaveSave=True, KeySound="PinSnd")]),
    sound("PinSnd", 1000, 0.1),
    thing("ClosetDoor", 4.5, FLOOR + 1.5, 1.4, 3.0, "#6b4a2f", "Door", tag="UseKeyLearn",
          comps=[comp("UseKeyLearn", Number=0, SaveKeyNumber=11, NormalDialogs=["Locked from outside.", "The lock is simple."],
                      KeyDialogs=["The pin could open this."], KeySound="PickSnd", SaveLevelL="Room1", NextLevelL="Room1",
                      ThisLevelL="Room1Cabinin", _BlackAnim="Black", Tik="Tik", TikSound="TikSnd")]),
    sound("PickSnd", 700, 0.2), deco("Tik", 4.5, 0.4, 0.5, 0.5, "#40d040", "OK", active=False, order=5), sound("TikSnd", 1400, 0.1)],
    comp("SaveRoom0"), label="Closet")

# ---------------------------------------------------------------- Room1: bedroom

room("Room1", -8, 8, -5, -5.5, "#37323a", [
    thing("CabinDoor", -7, FLOOR + 1.4, 1.2, 2.8, "#5a4030", "Closet", tag="Item", comps=says("The closet I woke up in.")),
    decor("Room1Window", -4.6, 0.7, "window_plain"), decor("Room1Bed", 3.8, -2.1, "bed"),
    thing("TableRoom1Disable", -2, -1.9, 2.2, 1.4, "#7a5a3a", "Table", children=[],
          comps=[comp("LoadScene", SaveLevel="Room1", NextLevel="TableRoom1", ThisLevel="Room1", _SeeDoorAnim="Player",
                      _BlackOffAnim="Black", OpenDoorSound="TableSnd")]),
    # Once the key is taken the table is only looked at: its close-up has no restoration for the key, so a second
    # visit would offer the key again and set the main stage back to 10.
    thing("TableRoom1Enale", -2, -1.9, 2.2, 1.4, "#8a6a4a", "Table (open)", tag="Item", active=False,
          comps=says("The drawer is empty now.", "Somebody left flowers here.")),
    deco("FlowerRoom1Enale", -1.4, -1.22, 0.4, 0.6, "#d060a0", "", active=False, order=3, shape="ellipse"),
    sound("TableSnd", 500, 0.1),
    *door("WcDoor", 1.5, "WC1", "Room1", "Room1", label="WC"),
    thing("Room1DoorLocked", 6, FLOOR + 1.5, 1.4, 3.0, "#6b2f2f", "Locked", tag="UseKey",
          comps=[comp("UseKey", Number=1, SaveKeyNumber=11, NormalDialogs=["Locked.", "I need a key for this door."],
                      KeyDialogs=["The little key might fit."], HaveSave=True, EnableObject="UnlockHand")]),
    # The unlock hand lives under the door's lock, so it is a sibling the restoration never shows.
    mover("UnlockHand", "ItemClick", 5.0, -1.2, 1.0, 0, 0.2, 0.5, "#e8d090", "hand", extra={"Room1KeyHand2": {"length": 1}})
    | {"active": False},
    area("DoorLock", 6, -1.2, 0.4, 0.4, [comp("Room1KeyClick", _CamAnim="Camera", _HandAnim="UnlockHand", _BlackAnim="Black",
                                            KeySound1="Key1Snd", KeySound2="Key2Snd", SoundEffect="LockSnd", DoorSound="DoorSnd",
                                            Sound="HallSnd", ThisLevel="Room1Key", NameLevel="Salon")]),
    sound("Key1Snd", 800, 0.1), sound("Key2Snd", 850, 0.1), sound("LockSnd", 400, 0.2), sound("DoorSnd", 250, 0.4), sound("HallSnd", 90, 2),
    *door("Room1DoorOpen", 6, "Salon", "Salon", "Room1", label="Hall", active=False)],
    comp("SaveRoom1", Player="Player", Camera="Camera", XposTableRoom1=-2, XposWC1=1.5, XposSalon=6, XposRoom1Cabin=-5.5,
         EnableObjects=["Room1DoorOpen"], DesibleObjects=["Room1DoorLocked"], TableRoom1Disable="TableRoom1Disable",
         TableRoom1Enale="TableRoom1Enale", FlowerRoom1Enale="FlowerRoom1Enale", **ladder()),
    label="Bedroom")

closeup("TableRoom1", "#4a3a2a", [
    thing("SmallKey", 0, -0.6, 0.8, 0.4, "#e0c040", "Key", reach=False,
          comps=[comp("SendKey1", Number=1, SaveKeyNumber=10, HaveSave=True, KeySound="KeySnd", EnableObject="DrawerOpen")]),
    sound("KeySnd", 1000, 0.1),
    deco("DrawerOpen", 0, -1.6, 3, 0.8, "#2a1a10", "empty drawer", active=False, order=1),
    deco("LampOff", -4, 0.8, 1, 1.5, "#303030", "lamp", order=1),
    deco("LampOn", -4, 0.8, 1, 1.5, "#f0e080", "lamp", active=False, order=1),
    # A birthday card: opening it is the other way back from the table ("WishCard").
    thing("WishCard", 3.5, -0.6, 1.2, 0.8, "#f0d0e0", "Card", reach=False,
          comps=[comp("Click2Get", ObjectClick="WishCardRibbon", GetSound="PaperSnd", SaveLevel="Room1", NextLevel="Room1",
                      ThisLevel="WishCard", _BlackAnim="Black")]),
    deco("WishCardRibbon", 3.5, -0.6, 0.2, 0.8, "#c03050", "", order=3),
    {"id": "WishCardWords", "position": [3.5, 0.35], "text": {"value": "\u201cHappy birthday, Mia. Be brave. \u2014 Dad\u201d", "size": 0.28, "box": [3.6, 0.7]}},
    sound("PaperSnd", 350, 0.2, noise=True)],
    comp("SaveTableRoom1", EnableObjects=["LampOn"], DesibleObjects=["LampOff"]),
    back_button("Room1", "Room1", "TableRoom1"))

# ---------------------------------------------------------------- WC1

room("WC1", -6, 8, -4, -4, "#2e3a40", [
    *door("Room1Door", -5, "Room1", "Room1", "WC1", label="Bedroom"),
    thing("Shower", 0, -0.8, 1.6, 3.4, "#607080", "Shower",
          comps=[comp("ClickShowerOnOff", ShowerParticleUp="ShowerUp", ShowerParticleDown="ShowerDown", ShowerSound="ShowerSnd",
                      _ShowerAnim="Player")]),
    # The running water: a falling stream from the head down, and its splash at the tray.
    {"id": "ShowerUp", "position": [0, -0.95], "visual": pic("water_fall", 0, order=3, size=[1.1, 2.5]), "animator": looped([0, 1, 2, 3], 12)},
    {"id": "ShowerDown", "position": [0, -2.2], "visual": pic("water", 0, order=3, size=[1.3, 0.6]), "animator": looped([0, 1, 2, 3], 12)},
    sound("ShowerSnd", 400, 1.0, loop=True, noise=True, active=True),
    thing("WcTooBalconClose", 5, 0, 1.8, 1.6, "#a0d0e0", "Window", tag="UseKey2",
          comps=[comp("UseKey2", Number=2, SaveKeyNumber=22, NormalDialogs=["A window over the balcony. It is stuck.", "I could break it with something heavy."],
                      KeyDialogs=["The capsule is heavy enough."], SaveLevel="WC1", NextLevel="WC1Hit", ThisLevel="WC1", _BlackAnim="Black")]),
    *door("WcTooBalconOpen", 5, "Balcon", "Balcon", "WC1", color="#203040", label="Broken", active=False, w=1.8, h=3.2),
    thing("FireCapsul", 3.4, -2.3, 0.6, 0.6, "#d04040", "Capsule", tag="Key8", active=False,
          comps=[comp("SendKey8", Number=8, SaveKeyNumber=80, HaveSave=True, KeySound="CapSnd")]),
    sound("CapSnd", 600, 0.1),
    deco("Shards", 5, -2.5, 1.8, 0.1, "#c0e0f0", "", active=False, order=1)],
    comp("SaveWc1", Player="Player", Camera="Camera", XposRoom1=-5, XposBalcon=5, EnableObjects=["Shards"], DesibleObjects=[],
         ShowerParticleUp="ShowerUp", ShowerParticleDown="ShowerDown", ShowerSound="ShowerSnd", WcTooBalconClose="WcTooBalconClose",
         WcTooBalconOpen="WcTooBalconOpen", FireCapsul="FireCapsul", **ladder()),
    label="Washroom")

simple_scene("WC1Hit", "#2e3a40", "", back=[*backdrop(-6.4, 6.4, "tile", edges=False, lamps=[-1]),
                                             {"id": "ShowerPic", "position": [-5, -0.8], "visual": pic("shower", order=1)}], objects=[
    deco("Window", 3, 0, 1.8, 1.6, "#a0d0e0", "Window", order=1),
    {"id": "Actor", "tag": "Player", "body": True, "position": [-3, -1.8], "collider": {"size": [0.6, 1.6], "trigger": True},
     "visual": char_pic("player", order=5),
     "animator": {"initial": "Wait", "states": char_states("player", {
         "Wait": {"length": 0.3, "next": "Go"}, "Go": {"length": 1.5, "move": [4.5, 0], "next": "Stay"},
         "Stay": {}, "PlayerHitWc": {"length": 2, "next": "Stay"}}, {"Wait": "idle", "Go": "walk", "Stay": "idle", "PlayerHitWc": ("hit", 2)}, speed=3)}},
    area("HitArea", 2, -1.8, 1, 2, [comp("CutSceneHitW", SaveLevel="Balcon", NextLevel="Balcon", ThisLevel="BalconWindow", _CameraAnim="Camera",
                                         _PlayerAnim="Actor", _BlackOffAnim="Black", LevelTime=2, GlassBrokeSound="Glass",
                                         ShowerParticleUp="Water", ShowerSound="WaterSnd", SceneSound="Thud")]),
    {"id": "Water", "active": False, "position": [-5, -0.95], "visual": pic("water_fall", 0, order=3, size=[1.1, 2.5]),
     "animator": looped([0, 1, 2, 3], 12)},
    sound("WaterSnd", 400, 1.0, loop=True, noise=True), sound("Glass", 2000, 0.4, noise=True), sound("Thud", 80, 0.3)])

# ---------------------------------------------------------------- Balcony

room("Balcon", -7, 9, -5, -5, "#1a2230", [
    *door("BalconToWc1", -5, "WC1", "WC1", "Balcon", color="#203040", label="WC"),
    # Lightning: the sky fades to show the pale flash behind it.
    {"id": "Flash", "position": [1, 0.9], "visual": vis(40, 5.4, "#9fb4d0", order=-13)},
    sky("Sky", 1, animator={"initial": "Calm", "states": {"Calm": {}, "RoofSkyThunder": {"length": 0.6, "fade": [1, 0.3], "next": "Calm"}}}),
    area("ThunderArea", 1, PLAYER_Y, 1, 1.6, [comp("RoofCutscene", _CameraAnim="Camera", _SkyAnim="Sky", ThunderSound="Thunder")]),
    sound("Thunder", 50, 1.5, loop=True, noise=True),
    thing("Railing", 2, -1.8, 3, 1.2, "#505860", "Railing", tag="Item", comps=says("A courtyard, four floors down. No way.", "Up the hill, the street runs past the top floor.")),
    thing("BalconGlass", 7, 0, 1.8, 1.6, "#a0d0e0", "Window", tag="UseKey8",
          comps=[comp("UseKey8", Number=8, SaveKeyNumber=81, NormalDialogs=["The other washroom. Closed.", "I need something to break it."],
                      KeyDialogs=["The capsule again?"], SaveLevel="Balcon", NextLevel="BalconHit", ThisLevel="Balcon", _BlackAnim="Black")]),
    *door("BaloconWc2Glass", 7, "WC2", "WC2", "Balcon", color="#203040", label="Broken", active=False, w=1.8, h=3.2),
    deco("FireCapsul2", 6, -2.3, 0.6, 0.6, "#d04040", "", active=False, order=3)],
    comp("SaveBalcon", Player="Player", Camera="Camera", XposWC1=-5, XposWC2=7, XposBalconWindow=-4, BalconGlass="BalconGlass",
         BaloconWc2Glass="BaloconWc2Glass", FireCapsul2="FireCapsul2", **ladder()),
    label="Balcony")

simple_scene("BalconHit", "#1a2230", "", back=[sky("Sky", 0, effect=0), *backdrop(-6.4, 6.4, "roof", [(1.5, 20, "brick")], edges=False)],
             rain=True, objects=[
    deco("Window", 3, 0, 1.8, 1.6, "#a0d0e0", "Window", order=1),
    {"id": "Actor", "tag": "Player", "body": True, "position": [-3, -1.8], "collider": {"size": [0.6, 1.6], "trigger": True},
     "visual": char_pic("player", order=5),
     "animator": {"initial": "Wait", "states": char_states("player", {
         "Wait": {"length": 0.3, "next": "Go"}, "Go": {"length": 1.5, "move": [4.5, 0], "next": "Stay"},
         "Stay": {}, "PlayerHitBalcon": {"length": 2, "next": "Stay"}}, {"Wait": "idle", "Go": "walk", "Stay": "idle", "PlayerHitBalcon": ("hit", 2)}, speed=3)}},
    area("HitArea", 2, -1.8, 1, 2, [comp("CutSceneHitBalcon", SaveLevel="WC2", NextLevel="WC2", ThisLevel="Balcon", _CameraAnim="Camera",
                                         _PlayerAnim="Actor", _BlackOffAnim="Black", GlassBrokeSound="Glass", ThunderSound="Thunder",
                                         SceneSound="Thud")]),
    sound("Thunder", 50, 1.5, noise=True), sound("Glass", 2000, 0.4, noise=True), sound("Thud", 80, 0.3)])

# ---------------------------------------------------------------- WC2, Room2 and its table

room("WC2", -6, 8, 5, 5, "#303a2e", [
    *door("Wc2ToBalcon", 6, "Balcon", "Balcon", "WC2", color="#203040", label="Broken", w=1.8, h=3.2),
    thing("Sink", 1, -1.8, 1.4, 1.2, "#c0c8d0", "Sink", tag="Item", comps=says("Dry. Nobody has used it for weeks.")),
    deco("Towel", -1, -0.5, 0.6, 1.0, "#a0a060", "towel", order=1),
    deco("TowelGone", -1, -0.5, 0.6, 1.0, "#303a2e", "", active=False, order=1),
    *door("Room2Door", -5, "Room2", "Room2", "WC2", label="Room")],
    comp("SaveWc2", Player="Player", Camera="Camera", XposRoom2=-5, XposBalcon=6, EnableObjects=["TowelGone"], DesibleObjects=["Towel"],
         **{f"key_{n}": f"key_{n}" for n in range(1, 8)}),
    label="Washroom 2")

room("Room2", -8, 8, 6, 6, "#3a3230", [
    *door("Wc2Door", 6.5, "WC2", "WC2", "Room2", label="WC"),
    # From the fuse's taking on, the desk no longer leads to its close-up: the restoration switches the two desks
    # only below 70 and above 70, so at 70 the scene's own state (the emptied desk) holds.
    thing("TableRoom2Disable", 0, -1.9, 2.2, 1.4, "#7a5a3a", "Desk", active=False,
          comps=[comp("LoadScene", SaveLevel="Room2", NextLevel="TableRoom2", ThisLevel="Room2", _SeeDoorAnim="Player",
                      _BlackOffAnim="Black", OpenDoorSound="DeskSnd")]),
    sound("DeskSnd", 500, 0.1),
    thing("TableRoom2Enable", 0, -1.9, 2.2, 1.4, "#5a4a3a", "Desk (emptied)", tag="Item",
          comps=says("The wire is cut and the box is empty.", "Nothing more in this desk.")),
    decor("Room2Bed", 3.2, -2.1, "bed"), decor("Room2Window", -2.4, 0.7, "window_plain"),
    deco("Room2LabratoryDisable", -5, -1.0, 2.4, 3.0, "#303038", "Lab (dark)", order=1),
    deco("Room2LabratoryEnable", -5, -1.0, 2.4, 3.0, "#40a0a0", "Lab (lit)", active=False, order=1)],
    comp("SaveRoom2", Player="Player", Camera="Camera", XposTableRoom2=0, XposWC2=6.5, Room2LabratoryEnable="Room2LabratoryEnable",
         Room2LabratoryDisable="Room2LabratoryDisable", TableRoom2Enable="TableRoom2Enable", TableRoom2Disable="TableRoom2Disable", **ladder()),
    label="Second bedroom")

closeup("TableRoom2", "#4a3a2a", [
    thing("Wire", 0, -0.4, 3, 1.2, "#607060", "wired box",
          comps=[comp("UseKey1", Number=6, SaveKeyNumber=61, NormalDialogs=["A box tied shut with steel wire.", "My fingers cannot break it."],
                      KeyDialogs=["The cutter would do it."], HaveSave=True, EnableObject="WireCutted", KeySound="SnipSnd")], reach=False),
    sound("SnipSnd", 1500, 0.1),
    deco("WireCutted", 0, -0.4, 3, 1.2, "#403020", "open box", active=False, order=1, children=[
        thing("Fuse", 0, 0, 0.8, 0.5, "#f0a020", "Fuse", reach=False,
              comps=[comp("SendKey1", Number=7, SaveKeyNumber=70, HaveSave=True, KeySound="FuseSnd", EnableObject="FuseMark")])]),
    sound("FuseSnd", 900, 0.1), deco("FuseMark", 0, 1, 0.3, 0.3, "#40d040", "", active=False)],
    comp("SaveTableRoom2", Wire="Wire", WireCutted="WireCutted", **ladder()),
    back_button("Room2", "Room2", "TableRoom2"))

# ---------------------------------------------------------------- Salon: the hub

salon_objs = [
    *door("SalonRoom1Door", -9, "Room1", "Room1", "Salon", label="Bedroom"),
    *door("InfOpenDoor", -5.5, "Inf", "Inf", "Salon", color="#e0e0e0", label="Infirmary"),
    # A second fire capsule by the infirmary door: either one is item 2, and each room hides its own once one is taken.
    thing("InfFireCapsule", -4.5, -2.3, 0.5, 0.5, "#d04040", "Capsule", tag="KeyL", order=3,
          comps=[comp("SendKey2", Number=2, SaveKeyNumber=20, HaveSave=True, KeySound="CapSnd")]),
    sound("CapSnd", 600, 0.1),
    thing("ElecClose", -1, FLOOR + 1.5, 1.4, 3.0, "#6b2f2f", "Power", tag="UseKey",
          comps=[comp("UseKey", Number=3, SaveKeyNumber=31, NormalDialogs=["POWER ROOM. Locked tight.", "I could pry it open with a bar."],
                      KeyDialogs=["The bar would fit the gap."], HaveSave=True, EnableObject="ElecHit")]),
    area("ElecHit", -1, PLAYER_Y, 2.4, 1.6, [comp("CutSceneHit", SaveLevel="Salon", NextLevel="Salon", ThisLevel="SalonElecDoor",
                                                 _CameraAnim="Camera", _PlayerAnim="Player", _BlackOffAnim="Black", LevelTime=1,
                                                 SceneSound="Creak", LockSound="Snap")]) | {"active": False},
    sound("Creak", 150, 0.5, noise=True), sound("Snap", 700, 0.2, noise=True),
    *door("ElecOpen", -1, "Elec", "Elec", "Salon", color="#202020", label="Power", active=False),
    deco("Ptk", -0.3, -1.2, 0.2, 1.0, "#8080a0", "", active=False, order=4),
    deco("TellPhoneClose", 2, -1.3, 0.8, 0.5, "#303030", "phone", order=3),
    # Ringing, the phone shows its waves; picking it up (the call) lifts the handset and ends them.
    deco("TellPhone", 2, -1.3, 0.8, 0.5, "#d03030", "phone", order=3,
         animator={"initial": "Idle", "states": {"Idle": {}, "SalonTell": {"length": 2, "next": "Idle", "clip": {"frames": [2], "loop": False}}}}),
    {"id": "PhoneTable", "position": [2, -2.1], "visual": pic("side_table", order=2)},
    # The ringing shows on the phone itself (its waves end when it is answered); this sign stays unseen.
    {"id": "TellRingtone", "position": [2, -0.6], "visual": vis(0.9, 0.4, "#ffe060", order=4, alpha=0)},
    area("TellRingtone1", 2, PLAYER_Y, 1.0, 1.6, [comp("CutSceneTell", _CameraAnim="Camera", _PlayerAnim="Player", _TellAnim="TellPhone",
                                                      _BlackOffAnim="Black", PlayerDialog="TellBubbleMe", TellDialog="TellBubble1",
                                                      TellDialog2="TellBubble2", TellTalk="Voice", PlayerTalk="MyVoice", TellBusySound="Busy",
                                                      SaveLevel="Salon", NextLevel="Salon", ThisLevel="SalonTell")]),
    sound("TellRingtone2", 1200, 0.4, loop=True),
    bubble("TellBubble1", 2, 1.1, "Phone: Do not trust the doctor."),
    bubble("TellBubble2", 2, 1.1, "Phone: Take the lift up. The street door is on top."),
    bubble("TellBubbleMe", 2, 1.1, "Me: Who is this? Hello?"),
    sound("Voice", 330, 0.2, loop=True), sound("MyVoice", 260, 0.2, loop=True), sound("Busy", 480, 0.25, loop=True),
    *door("SalonRoofDoor", 5, "Roof", "Roof", "Salon", color="#504030", label="Stairs"),
    thing("OperationClose", 9, FLOOR + 1.5, 1.4, 3.0, "#6b2f2f", "Surgery", tag="Item",
          comps=says("SURGERY. A card reader guards it.", "The reader light is red.")),
    *door("OperationOpen", 9, "Operation", "Operation", "Salon", color="#e0f0e0", label="Surgery", active=False),
    thing("CardReader", 10.2, -0.6, 0.5, 0.8, "#303030", "reader", reach=False,
          comps=[comp("UseKeyC", Number=5, SaveKeyNumber=51, HaveSave=True, SaveLevel="Salon", NextLevel="Salon", ThisLevel="CardReader",
                      NormalDialogs=["It wants a key card."], KeyDialogs=["Pick the card first."], HideObject="ReaderRed",
                      ActiveObject="ReaderLit", _CamAnim="Camera", _LevelAnim="CardReader", _BlackAnim="Black")],
          animator={"initial": "Idle", "states": {"Idle": {}, "CardReader": {"length": 2, "next": "Idle"}}}),
    deco("ReaderRed", 10.2, -0.1, 0.2, 0.2, "#ff3030", "", order=4, shape="ellipse"),
    deco("ReaderLit", 10.2, -0.1, 0.2, 0.2, "#30ff30", "", active=False, order=4, shape="ellipse"),
    deco("CardReaderGreen", 10.2, -0.1, 0.2, 0.2, "#30ff30", "", active=False, order=5, shape="ellipse"),
    thing("ElevatorClose", 13, FLOOR + 1.6, 1.8, 3.2, "#707070", "Lift", tag="Item",
          comps=says("A lift. No power.", "The call button is dead.")),
    # The open lift is walked into, not examined: a tap on it walks the player into the cutscene's area.
    thing("ElevatorOpen", 13, FLOOR + 1.6, 1.8, 3.2, "#c0c0a0", "Lift (open)", active=False, collider=False,
          children=[area("LiftArea", 0, PLAYER_Y - (FLOOR + 1.6), 0.6, 1.6,
                         [comp("Salon2ElevatorCutscene", NextLevel="Lift", ThisLevel="Salon", _CameraAnim="Camera",
                               _BlackOffAnim="Black", _PlayerAnim="Player", _Salon2ElevatorAnim="ElevatorOpen", Text="LiftText",
                               ElevatorSound="LiftHum", DoorSound="LiftDoor", Sound1="Ding", Sound2="LiftHum2")])],
          animator={"initial": "Idle", "states": {"Idle": {}, "PlayerSalon2Elevator": {"length": 1, "next": "Idle"}}}),
    deco("ElevatorLight", 13, 1.4, 0.4, 0.3, "#ffff60", "", active=False, order=4, shape="ellipse"),
    bubble("LiftText", 13, 1.5, "Going up."),
    sound("LiftHum", 110, 1, loop=True), sound("LiftDoor", 300, 0.3), sound("Ding", 1320, 0.2), sound("LiftHum2", 120, 1, loop=True),
    deco("Sofa", 6.8, -2.0, 2.2, 0.9, "#604050", "sofa", order=1),
    deco("Painting", -3, 0.8, 1.6, 1.0, "#806040", "painting", order=1),
    deco("InfCabinOpenDoor", -6.4, -1.2, 0.5, 0.8, "#f0f0f0", "", active=False, order=4),
]
room("Salon", -10, 15, -9, -9, "#3a3428", salon_objs,
     comp("SaveSalon", Player="Player", Camera="Camera", XposRoom1=-9, XposInf=-5.5, XposElec=-1, XposRoof=5, XposOperation=9,
          XposCardReader=10, XposSalonTell=3.5, EnableObjects=["OperationOpen"], DesibleObjects=["OperationClose"],
          **{f"key_{n}": f"key_{n}" for n in range(2, 9)}, InfOpenDoor="InfOpenDoor", TellRingtone="TellRingtone",
          TellRingtone1="TellRingtone1", TellRingtone2="TellRingtone2", TellPhone="TellPhone", TellPhoneClose="TellPhoneClose",
          InfFireCapsule="InfFireCapsule", ElecClose="ElecClose", ElecOpen="ElecOpen", Ptk="Ptk", InfCabinOpenDoor="InfCabinOpenDoor",
          CardReaderGreen="CardReaderGreen", ElevatorLight="ElevatorLight", ElevatorOpen="ElevatorOpen", ElevatorClose="ElevatorClose"),
     label="Salon")

# ---------------------------------------------------------------- Infirmary

room("Inf", -7, 7, 5.5, 5.5, "#e8e8e8", [
    *door("InfToSalon", 5.5, "Salon", "Salon", "Inf", label="Salon"),
    thing("InfFireCapsule", 2, -2.2, 0.6, 0.8, "#d04040", "Capsule", tag="Key2",
          comps=[comp("SendKey2", Number=2, SaveKeyNumber=20, HaveSave=True, KeySound="CapSnd")]),
    sound("CapSnd", 600, 0.1),
    decor("IvStand", 0.7, -1.6, "iv_stand"),
    thing("Bed", -1, -2.0, 2.6, 0.9, "#a0b0c0", "Bed", tag="Item", comps=says("A small yellow raincoat on the bed. A child's.", "Straps. The doctor tied someone here.")),
    thing("TellRingtone", -3, 0.8, 1.2, 0.5, "#ffe060", "RING", comps=[comp("TellRingtone", TellRingSound="RingFar")],
          button={"call": "TellRingtones", "target": "TellRingtone"}),
    sound("RingFar", 1100, 0.3, loop=True, volume=0.45),  # the salon's phone, heard through the wall
    # Opening the cabinet fades out and comes back with the player standing at it ("InfCabinin").
    thing("infCabinKey", -5, -0.9, 1.6, 3.4, "#8090a0", "Cabinet", tag="UseKeyL",
          comps=[comp("UseKeyL", Number=4, SaveKeyNumber=41, NormalDialogs=["A locked cabinet.", "The lock is small and brass."],
                      KeyDialogs=["Maybe the brass key fits."], KeySound="CabinSnd", SaveLevel="Inf", NextLevel="Inf",
                      ThisLevel="InfCabinin", _BlackAnim="Black")]),
    sound("CabinSnd", 700, 0.3),
    deco("InfCabinDoor", -5, -0.9, 1.6, 3.4, "#d0e0f0", "open", active=False, order=1, children=[
        thing("InfCard", 0, -0.6, 0.7, 0.4, "#40a0e0", "Card", tag="Key", order=3,
              comps=[comp("SendKey", Number=5, SaveKeyNumber=50, HaveSave=True, KeySound="CardSnd")])]),
    sound("CardSnd", 1000, 0.1),
    deco("Empty", -5, -1.5, 0.7, 0.4, "#d0e0f0", "", active=False)],
    comp("SaveInf", Player="Player", Camera="Camera", XposSalon=5.5, XposInfCabin=-3.8, EnableObjects=["Empty"], DesibleObjects=["InfCard"],
         TellRingtone="TellRingtone", InfFireCapsule="InfFireCapsule", InfCabinDoor="InfCabinDoor", infCabinKey="infCabinKey", **ladder()),
    label="Infirmary")

# ---------------------------------------------------------------- Electricity room and its box

elec_cm = {"id": "Comments", "components": [comp("GetCm", DialogBox1="Cm1", DialogBox2="Cm2", DialogBox3="Cm3", DialogBox4="Cm4",
                                                  DialogBox5="Cm5")],
           "children": [{"id": f"Cm{n}", "active": False, "position": [0, 0.9], "visual": vis(7, 0.7, "#101521", order=23, alpha=0.9),
                         "children": [{"id": f"Cm{n}Txt", "position": [0, 0, -0.1], "text": {"value": t, "size": 0.3, "box": [6.6, 0.6]}}]}
                        for n, t in
                        [(1, "The cables are dead."), (2, "Power flows again."), (3, "A lamp on a switch."),
                         (4, "The box is open."), (5, "Quiet hum.")]]}
room("Elec", -7, 7, 5.5, 5.5, "#26262a", [
    *door("ElecToSalon", 5.5, "Salon", "Salon", "Elec", label="Salon"),
    # The lamp's switch works only in range: the range is the lamp's own trigger reaching the floor.
    thing("Lamp", 2, 0.4, 1.0, 1.0, "#505050", "Lamp", collider={"size": [1.0, 3.0], "offset": [0, -1.0], "trigger": True},
          comps=[comp("ClickOffOn", ObjectOff="LampOff", CableOff="LampCableOff", ObjectOn="LampOn", CableOn="LampCableOn")]),
    # The lamp's light: its glow over the fixture when on; off, only the fixture shows.
    {"id": "LampOff", "position": [2, 1.2], "visual": vis(0.5, 0.3, "#303030", order=4, alpha=0)},
    {"id": "LampOn", "active": False, "position": [2, 0.2], "visual": pic("glow", order=4, size=[3.2, 3.2], alpha=0.9)},
    deco("LampCableOff", 2.6, 0.4, 0.1, 1.0, "#404040", "", order=4), deco("LampCableOn", 2.6, 0.4, 0.1, 1.0, "#ffa020", "", active=False, order=4),
    *door("BoxDoor", -1, "Box", "Elec", "Elec", color="#505a50", label="Fuse box", w=1.6, h=2.6),
    deco("BoxOpen", -1, 1.2, 1.6, 0.4, "#a0a0a0", "opened", active=False, order=4),
    # From the brass key's taking on, the fuse box is only looked at (the close-up would offer the key again).
    thing("BoxDone", -1, FLOOR + 1.3, 1.6, 2.6, "#3a443a", "Fuse box", tag="Item", active=False,
          comps=says("The fuse box. The hook is empty.", "Only burnt fuses left.")),
    thing("ElecOff", -4.5, 0, 1.4, 1.4, "#402020", "Panel", tag="UseKeyG",
          comps=[comp("UseKeyL", Number=7, SaveKeyNumber=71, NormalDialogs=["The main panel. A fuse is missing.", "Without it the lift is dead."],
                      KeyDialogs=["The fuse belongs here."], KeySound="Zap", SaveLevel="Elec", NextLevel="Elec", ThisLevel="Box",
                      _BlackAnim="Black")]),
    sound("Zap", 90, 0.6, noise=True),
    deco("ElecOn", -4.5, 0, 1.4, 1.4, "#40a040", "Panel on", active=False, order=1),
    deco("ElecWireOff", -4.5, 1.7, 0.2, 2.0, "#404040", "", order=1), deco("ElecWireOn", -4.5, 1.7, 0.2, 2.0, "#ffa020", "", active=False, order=1),
    deco("ElecCable", -3, -2.5, 3, 0.1, "#404040", "", order=1), deco("ElecCableOn", -3, -2.5, 3, 0.1, "#ffa020", "", active=False, order=1),
    deco("ElecCableBreakOn", -2.2, -2.3, 0.3, 0.3, "#ffff60", "", active=False, order=2, shape="ellipse"),
    thing("ElecCableOffCm", -3, -1.6, 0.8, 0.5, "#606060", "?", reach=False, comps=[comp("SendCm", TextNumber=1)]),
    thing("ElecCableOnCm", -3, -1.6, 0.8, 0.5, "#ffa020", "?", reach=False, active=False, comps=[comp("SendCm", TextNumber=2)])],
    comp("SaveElec", Player="Player", Camera="Camera", XposSalon=5.5, XposElecBox=-1, EnableObjects=["BoxOpen", "BoxDone"], DesibleObjects=["BoxDoor"],
         ElecOff="ElecOff", ElecOn="ElecOn", ElecWireOff="ElecWireOff", ElecWireOn="ElecWireOn", ElecCable="ElecCable",
         ElecCableOn="ElecCableOn", ElecCableBreakOn="ElecCableBreakOn", ElecCableOnCm="ElecCableOnCm", ElecCableOffCm="ElecCableOffCm",
         **ladder()),
    label="Power room", cm=elec_cm)

closeup("Box", "#30362e", [
    thing("BrassKey", 1, -0.4, 0.8, 0.4, "#c09040", "Brass key", reach=False,
          comps=[comp("SendKey1", Number=4, SaveKeyNumber=40, HaveSave=True, KeySound="KeySnd", EnableObject="HookEmpty")]),
    sound("KeySnd", 1000, 0.1),
    deco("Hook", 1, 0.1, 0.2, 0.4, "#909090", "", order=1),
    deco("HookEmpty", 1, -1.2, 1.4, 0.3, "#202020", "empty hook", active=False, order=1),
    deco("Fuses", -2.5, 0, 2.5, 2.5, "#505050", "fuses", order=1)],
    comp("SaveBox", **ladder()), back_button("Elec", "Elec", "Box"))

# ---------------------------------------------------------------- Operation room and its table

room("Operation", -7, 7, 5.5, 5.5, "#d8e8e0", [
    thing("ExitReader", 6.6, -0.6, 0.5, 0.8, "#303030", "exit", reach=False,
          comps=[comp("ClickCardReader", _CamAnim="Camera", _LevelAnim="ExitReader", ButtonSound="Beep", SoundEffect="Hiss",
                      HideObject="ExitRed", ActiveObject="ExitGreen", ThisLevel="Operation", SaveLevel="Salon", NameLevel="Salon", _BlackAnim="Black")],
          animator={"initial": "Idle", "states": {"Idle": {}, "CardReader": {"length": 2, "next": "Idle"}}}),
    deco("ExitRed", 6.6, -0.1, 0.2, 0.2, "#ff3030", "", order=4, shape="ellipse"),
    deco("ExitGreen", 6.6, -0.1, 0.2, 0.2, "#30ff30", "", active=False, order=4, shape="ellipse"),
    deco("ExitDoor", 5.5, FLOOR + 1.5, 1.4, 3.0, "#e0f0e0", "Salon", order=1),
    sound("Beep", 1500, 0.1), sound("Hiss", 200, 0.5, noise=True),
    thing("LightSwitch", 3, -0.6, 0.4, 0.6, "#f0f0f0", "light", reach=True,
          comps=[comp("ClickLightOnOff", Light="Light", LightKeySound="Click", _LightAnim="Player")]),
    # The surgery's lamp: the dark fixture always, its light and the pool under it when switched on.
    {"id": "LightFixture", "position": [0, 2.0], "visual": pic("surgical_lamp", 0, order=0)},
    {"id": "Light", "position": [0, 2.0], "visual": pic("surgical_lamp", 1, order=1),
     "children": [{"id": "LightPool", "position": [0, -2.1], "visual": pic("cone", order=-8, size=[4.4, 4.6], alpha=0.9)}]},
    sound("Click", 900, 0.08),
    thing("OpTable", -2, -1.9, 3, 1.2, "#a0a0a0", "Table",
          comps=[comp("Click2Get", ObjectClick="Sheet", GetSound="Rustle", SaveLevel="Operation", NextLevel="TableOperation",
                      ThisLevel="Operation", _BlackAnim="Black")]),
    deco("Sheet", -2, -1.2, 3, 0.3, "#e0e0ff", "sheet", order=3), sound("Rustle", 300, 0.3, noise=True),
    deco("TrayFull", -5, -1.5, 1.2, 0.4, "#909090", "tray", order=1),
    deco("TrayTaken", -5, -1.5, 1.2, 0.4, "#505050", "tray", active=False, order=1),
    # From the cutter's taking on, the table is only looked at (the close-up would offer the cutter again).
    thing("OpTableDone", -2, -1.9, 3, 1.2, "#808080", "Table", tag="Item", active=False,
          comps=says("The sheet is off. Nothing left but scalpels.", "I would rather not stay here.")),
    deco("SheetOff", -3.2, -2.45, 1.2, 0.1, "#e0e0ff", "", active=False, order=3)],
    comp("SaveOperation", Player="Player", Camera="Camera", XposSalon=5.5, XposOperationTable=-2, EnableObjects=["TrayTaken", "OpTableDone", "SheetOff"],
         DesibleObjects=["TrayFull", "OpTable", "Sheet"], Light="Light", **ladder()),
    label="Surgery")

closeup("TableOperation", "#b0c0c0", [
    thing("Cutter", -1, -0.6, 1.2, 0.4, "#a0a0a0", "Cutter", reach=False,
          comps=[comp("SendKey1", Number=6, SaveKeyNumber=60, HaveSave=True, KeySound="ToolSnd", EnableObject="CutterGone")]),
    sound("ToolSnd", 1100, 0.1),
    deco("CutterGone", -1, -1.4, 1.4, 0.3, "#808080", "", active=False),
    deco("Scalpels", 2, -0.6, 1.6, 0.3, "#d0d0d0", "scalpels", order=1)],
    comp("SaveOperationTable", **ladder()), back_button("Operation", "Operation", "TableOperation"))

# ---------------------------------------------------------------- Roof and store room

room("Roof", -8, 8, -6, -6, "#202838", [
    *door("RoofToSalon", -6.5, "Salon", "Salon", "Roof", color="#504030", label="Stairs"),
    {"id": "RoofDoor", "position": [-6.5, 0.55], "visual": obj_vis("RoofDoor", 1.6, 0.3, "#807060", order=3)},
    area("CutsceneRoofObj", -4.5, PLAYER_Y, 0.8, 1.6, [comp("CutsceneRoof", _CameraAnim="Camera", _PlayerAnim="Player",
                                                            SoundEffect="Wind", RoofDoor="RoofDoor", CutsceneRoofObj="CutsceneRoofObj")]),
    # The roof's thought shows for the cutscene's run: it is a child of the wind sound's object.
    sound("Wind", 180, 2, loop=True, noise=True, children=[
        bubble("RoofThought", -4.5, 0.6, "Cold air. The city is dark.", active=True, thought=True)]),
    sky("Skyline", 0, effect=0.6),
    thing("Antenna", 1, 0, 0.4, 4, "#606060", "antenna", tag="Item", comps=says("An antenna. The cable is cut.")),
    *door("StoreDoor", 6, "Store", "Store", "Roof", color="#403830", label="Store"),
    deco("RoofPuddle", 3, -2.55, 2, 0.1, "#304060", "", active=False, order=1)],
    comp("SaveRoof", Player="Player", Camera="Camera", XposSalon=-6.5, XposStore=6, EnableObjects=["RoofPuddle"], DesibleObjects=[], **ladder()),
    label="Roof")

room("Store", -6, 6, -4.5, -4.5, "#2a2620", [
    *door("StoreToRoof", -4.5, "Roof", "Roof", "Store", color="#403830", label="Roof"),
    thing("StoreSwitch", -2.8, -0.6, 0.4, 0.6, "#f0f0f0", "switch",
          comps=[comp("ClickStoreDark", Dark="Dark", ElecKeySound="Click", _StoreAnim="Player")]),
    sound("Click", 900, 0.08),
    thing("Shelf", 2, -0.9, 3, 3.4, "#6a5a40", "Shelf", tag="Item", order=1, comps=says("Paint cans and rags.")),
    thing("Ptk", 2, -2.2, 1.6, 0.3, "#8080a0", "Bar", tag="Key", order=3, tap_order=3,
          comps=[comp("SendKey", Number=3, SaveKeyNumber=30, HaveSave=True, KeySound="BarSnd")]),
    sound("BarSnd", 500, 0.2),
    thing("Dark", 2.5, 0, 7, 6, "#000000", "too dark", tag="Item", order=8, tap_order=4, comps=says("Too dark to see anything.")),
    deco("StoreTidy", -1, -2.4, 1, 0.4, "#806040", "box", active=False, order=1)],
    comp("SaveStore", Player="Player", Camera="Camera", XposSalon=-4.5, EnableObjects=["StoreTidy"], DesibleObjects=[], Dark="Dark",
         Ptk="Ptk", **ladder()),
    label="Store room")

# ---------------------------------------------------------------- lift, fight, end

simple_scene("Lift", "#0e131d", "", objects=[
    {"id": "Car", "tag": "Item2", "body": True, "position": [0, -2], "collider": {"size": [2, 2.4], "trigger": True},
     "visual": obj_vis("Car", 2, 2.4, "#c0c0a0", order=3),
     "animator": {"initial": "Wait", "states": {"Wait": {"length": 0.5, "next": "Up"}, "Up": {"length": 3, "move": [0, 4], "next": "Stay"}, "Stay": {}}}},
    {"id": "Shaft", "position": [0, 0], "visual": pic("shaft", order=1)},
    area("Top", 0, 2.5, 2, 1, [comp("CutSceneElevator", SaveLevel="SalonEnd", NextLevel="SalonFight", ThisLevel="Salon",
                                     _CameraAnim="Camera", _BlackOffAnim="Black", BlackTime=2, LevelTime=2,
                                     ElevatorSound="Hum", RoomSound="Creak")]),
    sound("Hum", 110, 1, loop=True), sound("Creak", 150, 0.5, noise=True)],
    camera_extra={"components": [comp("Followup", Targeet="Car", Speeed=0.05)]})

simple_scene("SalonFight", "#3a3428", "", back=backdrop(-6.4, 6.4, "salon", edges=False, lamps=[-3, 3]), objects=[
    deco("Doors", 4, -1, 1.8, 3.2, "#c0c0a0", "lift", order=1),
    {"id": "Hero", "tag": "Player", "body": True, "position": [-4, -1.8], "collider": {"size": [0.6, 1.6], "trigger": True},
     "visual": char_pic("player", order=5),
     "animator": {"initial": "Wait", "states": char_states("player", {
         "Wait": {"length": 0.3, "next": "Go"}, "Go": {"length": 1, "move": [2, 0], "next": "Stay"},
         "Stay": {}, "PlayerElevatorScene": {"length": 3, "next": "Stay"}},
         {"Wait": "idle", "Go": "walk", "Stay": "idle", "PlayerElevatorScene": ("hit", 1)}, speed=2)}},
    area("FightArea", -2, -1.8, 1, 2, [comp("CutSceneSalon", _CameraAnim="Camera", _BlackAnim="Black", _PlayerAnim="Hero",
                                            _PlayerGAnim="Girl", _PlayerSAnim="Soldier", _PlayerSAnim2="Soldier2", _PlayerDialog="SoldierBubble",
                                            PlayerSDialog="SoldierBubble", PlayerGDialog="GirlBubble", SaveLevel="SalonEnd", NextLevel="SalonEnd",
                                            Mp5Sound="Burst", HandGunSound="Pistol", ElevatorSound="Hum", ElevatorDoorSound="Door",
                                            GirlHeySound="Hey", SoldierTalker="Talk", SoundEffect1="Fx1", SoundEffect2="Fx2",
                                            SoundEffect3="Fx3", SoundEffect4="Fx4")]),
    # The guards face the lift's doors and the player: mirrored.
    {"id": "Soldier", "position": [4, -1.8], "scale": [-1, 1, 1], "visual": char_pic("guard", order=4),
     "animator": {"initial": "Idle", "states": char_states("guard", {"Idle": {}, "PlayerSElevatorShot": {"length": 1, "next": "Idle"}},
                                                          {"Idle": ("idle", 1.5), "PlayerSElevatorShot": ("shoot", 8)})}},
    {"id": "Soldier2", "position": [5, -1.8], "scale": [-1, 1, 1], "visual": char_pic("guard", order=4),
     "animator": {"initial": "Idle", "states": char_states("guard", {
         "Idle": {}, "PlayerSElevatorShot_2": {"length": 1, "fade": [1, 0], "next": "Down"}, "Down": {}},
         {"Idle": ("idle", 1.5), "PlayerSElevatorShot_2": "fall", "Down": "fall"})}},
    {"id": "Girl", "position": [-5.5, -1.8], "visual": char_pic("girl", order=4),
     "animator": {"initial": "Idle", "states": char_states("girl", {
         "Idle": {}, "PlayerGElevatorAnim": {"length": 2.4, "move": [2, 0], "next": "Idle"}},
         {"Idle": "idle", "PlayerGElevatorAnim": "walk"}, speed=2 / 2.4)}},
    bubble("SoldierBubble", 3.2, 0.4, "Guard: Nobody leaves. Doctor's orders.", w=5.8,
           animator={"initial": "Idle", "states": {"Idle": {}, "PlayerSDialog": {"length": 1, "next": "Idle"}}}),
    bubble("GirlBubble", -3.8, 0.4, "Girl: Hey! Get down!", w=4.6),
    sound("Burst", 100, 0.6, noise=True), sound("Pistol", 140, 0.2, noise=True), sound("Hum", 110, 1), sound("Door", 300, 0.3),
    sound("Hey", 700, 0.3), sound("Talk", 250, 0.2, loop=True), sound("Fx1", 80, 0.3, noise=True), sound("Fx2", 90, 0.3, noise=True),
    sound("Fx3", 70, 0.3, noise=True), sound("Fx4", 60, 0.3, noise=True)])

room("SalonEnd", -8, 8, -3, -3, "#2a241c", [
    {"id": "Guard", "position": [3.6, -1.8], "scale": [-1, 1, 1], "visual": char_pic("guard", order=1, cell=ART["guard"]["clips"]["fall"][0])},
    thing("Mp5", 3, -2.3, 1.0, 0.4, "#506050", "Mp5", tag="Key",
          comps=[comp("SendKey", Number=9, SaveKeyNumber=90, HaveSave=True, KeySound="Clack")]),
    sound("Clack", 400, 0.2, noise=True),
    thing("Girl", -6, -1.8, 0.6, 1.5, "#e090b0", "girl", tag="Item",
          comps=says("Girl: I am Mia. The doctor kept me here too.", "Girl: The front door is chained. Shoot the chain."))
    | {"visual": char_pic("girl", order=4), "animator": {"initial": "Idle", "states": char_states("girl", {"Idle": {}}, {"Idle": "idle"})}},
    thing("FrontDoor", 6.5, FLOOR + 1.6, 1.6, 3.2, "#6b2f2f", "Exit", tag="UseKeyL",
          comps=[comp("UseKeyL", Number=9, SaveKeyNumber=91, NormalDialogs=["Chained shut.", "I need something strong."],
                      KeyDialogs=["The gun could break the chain."], KeySound="Bang", SaveLevel="SalonEnd", NextLevel="Escape",
                      ThisLevel="Salon", _BlackAnim="Black")]),
    sound("Bang", 90, 0.3, noise=True)],
    comp("SaveSalonEnd", key_9="key_9", Mp5="Mp5"), label="Salon, later")

def street_back():
    return [sky("City", 0, effect=0), {"id": "Kerb", "position": [0, -2.0], "visual": vis(40, 1.2, "#161e2b", order=-11)},
            {"id": "Lamppost", "position": [3.5, -0.8], "visual": pic("streetlamp", order=-9)}]


simple_scene("Escape", "#101418", "", back=street_back(), rain=True, objects=[
    deco("Street", 0, -3.0, 12.8, 0.8, "#303030", "street", order=1),
    {"id": "Hero", "tag": "Player", "body": True, "position": [-5, -1.8], "collider": {"size": [0.6, 1.6], "trigger": True},
     "visual": char_pic("player", order=5),
     "animator": {"initial": "Wait", "states": char_states("player", {
         "Wait": {"length": 0.3, "next": "Go"}, "Go": {"length": 1, "move": [3, 0], "next": "Stay"}, "Stay": {}},
         {"Wait": "idle", "Go": "walk", "Stay": "idle"}, speed=3)}},
    {"id": "Girl", "position": [-6, -1.8], "visual": char_pic("girl", order=4),
     "animator": {"initial": "Idle", "states": char_states("girl", {
         "Idle": {}, "PlayerGExit": {"length": 3, "move": [8, 0], "next": "Gone"}, "Gone": {}},
         {"Idle": "idle", "PlayerGExit": "run"}, speed=8 / 3)}},
    area("ExitArea", -2, -1.8, 1, 2, [comp("CutSceneExit", SaveLevel="SalonEnd", NextLevel="Ending", ThisLevel="Salon", _CameraAnim="Camera",
                                           _PlayerGAnim="Girl", _BlackOffAnim="Black", Mp5Sound="Burst", StepSound="Steps", DoorSound="Door",
                                           BlackTime=1, LevelTime=2)]),
    sound("Burst", 100, 0.6, noise=True), sound("Steps", 200, 0.2, loop=True, noise=True), sound("Door", 300, 0.3)])

simple_scene("Ending", "#000000", "", back=[{"id": "Night", "position": [0, 0.3], "visual": pic("night_window", order=-10, size=[12.8, 5.1], alpha=0.45)}],
             rain=True, music="music", objects=[
    {"id": "EndText", "position": [0, 0.5], "text": {"value": "Out in the rain, you both run. Nobody follows.", "size": 0.35, "box": [11, 1]}},
    # A car's lamps passing in the rain.
    mover("Dawn", "Item2", -4, -2, 4, color="#f0a040"),
    area("EndArea", 0, -2, 2, 2, [comp("EndMenu", _BlackOffAnim="Black", NextLevel="Credits", ThisLevel="Salon")])])

simple_scene("Credits", "#000000", "Thanks for playing", back=building(0.5), music="music", objects=[
    {"id": "Roll", "position": [0, 0.8], "text": {"value": "Made with tapstage. Story, look and sounds: the tapstage team.", "size": 0.3, "box": [11, 1]}},
    {"id": "CreditsCtl", "components": [comp("EndManager", BackLevel="Menu", _BlackAnim="Black"),
                                         comp("F", _BlackAnim="Black", NameLevel1="Splash2"),
                                         comp("GameEscape", NextLevel="Menu", _BlackAnim="Black")]},
    {"id": "BtnMenu", "position": [-2.5, -1.5], "visual": vis(3.6, 0.9, "#3a3a5a", "Main menu", order=2),
     "collider": {"size": [3.6, 0.9]}, "button": {"call": "Btn_MainMenu", "target": "CreditsCtl"}},
    {"id": "BtnAgain", "position": [2.5, -1.5], "visual": vis(3.6, 0.9, "#3a3a5a", "Watch intro", order=2),
     "collider": {"size": [3.6, 0.9]}, "button": {"call": "Btn_F", "target": "CreditsCtl"}}])

os.makedirs(SCENES, exist_ok=True)
for f in os.listdir(SCENES):
    if f.endswith(".json"):
        os.remove(os.path.join(SCENES, f))
for name, objs in scenes.items():
    with open(os.path.join(SCENES, name + ".json"), "w") as fh:
        json.dump({"name": name, "objects": objs}, fh, indent=1)
        fh.write("\n")
with open(os.path.join(OUT, "game.json"), "w") as fh:
    json.dump({"title": "tapstage", "first_scene": "Splash", "screen": {"width": 1280, "height": 720}, "scenes": "scenes"}, fh, indent=1)
    fh.write("\n")
print(len(scenes), "scenes")
