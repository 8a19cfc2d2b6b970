"""The objects the scenes are made of, as scene data: plain shapes and pictures of art/, the characters'
pictures and clips, tappable things and decor, sounds, speech bubbles, components, doors, and a room's back.
Each function returns an object (or a list of them) for the scene files to put together."""
import json
import os

from scene_looks import AMBIENCE, CAPTIONS, HIDDEN, LOOKS, SOUND_FILES

TOOLS = os.path.dirname(os.path.abspath(__file__))
FLOOR = -2.6          # world y of the floor line
PLAYER_Y = -1.8
HALF_H = 3.6          # camera half height: 1280x720 shows 12.8 x 7.2 world units
SPEED = 4
MIN_TAP = 0.9         # the smallest side of a tappable collider: a fingertip (48 dp) on a 6-inch phone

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
    for st, clip in clips.items():
        name, fps = clip if isinstance(clip, tuple) else (clip, None)
        if fps is None:
            cyc = ART[sheet].get(name + "_cycle")
            fps = round(8 * speed / cyc, 2) if cyc and speed else 4
        states_[st]["clip"] = {"frames": char_clip_frames(sheet, name), "fps": fps, "loop": name in ("idle", "walk", "run")}
    return states_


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


def sound(id, tone=440, length=0.3, loop=False, noise=False, active=False, children=None, file=None, volume=1, group=None):
    """A sound object playing its file of audio/ (SOUND_FILES by id unless file is given); the tone and
    noise describe the synthesized stand-in of a sound without a file."""
    name = file or SOUND_FILES.get(id) or (id.endswith("Snd") and "door")
    if name:
        snd = {"file": f"audio/{name}.ogg", "loop": loop,
               "group": group or ("ambience" if id in AMBIENCE or name in AMBIENCE else "effects")}
        if volume != 1:
            snd["volume"] = volume
        o = {"id": id, "sound": snd}
    else:
        o = {"id": id, "sound": {"tone": tone, "length": length, "loop": loop, "noise": noise}}
    if id in CAPTIONS:
        o["sound"]["caption"] = CAPTIONS[id]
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
        # The shadow of the wall beyond runs 8 units out and on under the corner pillar, which is drawn over it.
        half = ART["edge"]["size"][0] / 2
        inner = -half + ART["edge"]["pillar"] * 2 * half + 0.04
        for side, x, sx in (("L", left - 0.26, 1), ("R", right + 0.26, -1)):
            shade_w = round(8 + half + inner, 3)
            objs.append({"id": "Shade" + side, "position": [round(x + sx * (inner - shade_w / 2), 3), 0],
                         "visual": vis(shade_w, 7.2, "#0e131d", order=-9, alpha=0.62)})
            objs.append({"id": "Edge" + side, "position": [x, 0], "scale": [sx, 1, 1], "visual": pic("edge", order=-9)})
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


def mover(id, tag, x, y, dx, dy=0, delay=0.5, length=1.5, color="#e8d090", label="", extra=None):
    st = {"Wait": {"length": delay, "next": "Go"}, "Go": {"length": length, "move": [dx, dy], "next": "Stay"}, "Stay": {}}
    if extra:
        st.update(extra)
    return {"id": id, "tag": tag, "body": True, "position": [x, y], "collider": {"size": [0.6, 1.2], "trigger": True},
            "visual": obj_vis(id, 0.6, 1.2, color, order=5), "animator": {"initial": "Wait", "states": st}}


def building(alpha=1.0):
    return [{"id": "Building", "position": [0, 0], "visual": pic("building", order=-10, size=[12.8, 7.2], alpha=alpha)}]


PLAYER_W = 0.6       # the width of the player's collider
ARRIVAL_GAP = 0.2    # between the player's collider and the door or table it arrives by


def beside(x, w, side):
    """Where the player arrives by the door or table at x, w wide: on its side -1 (left) or 1 (right), clear of
    its trigger, so that a tap on the player just after arriving does not pick the door (which ranks above the
    player's body) and send it back out."""
    return round(x + side * (w / 2 + PLAYER_W / 2 + ARRIVAL_GAP), 2)


def area(id, x, y, w, h, comps):
    return {"id": id, "position": [x, y], "collider": {"size": [w, h], "trigger": True, "order": -1}, "components": comps}
