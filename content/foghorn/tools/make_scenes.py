#!/usr/bin/env python3
"""Writes Foghorn's scenes (scenes/*.json): five rooms of a small ship, restored from data (RestoreRoom), with
items under their own keys (PickItem, UseItem), doors with free place names (RoomDoor), a title menu that
continues in any room (StartMenu), and the foghorn's cutscene, the ending and the credits (PlayCutscene).
Every picture is drawn by the engine from flat shapes: run this after a change, then `tapstage check`."""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SCENES = os.path.join(HERE, "..", "scenes")

FLOOR = -1.8                     # the player's y
ROOMS = ["Cabin", "Passage", "Larder", "Wheelhouse", "Deck"]
ITEMS = [("BrassKey", "Brass key", "#d8b040"), ("Fuse", "Fuse", "#c04830")]   # slot 1, slot 2
NEW_GAME_KEYS = ["BrassKey", "Fuse", "HornBlown"]


def rect(size, color, order, alpha=None, label=None):
    v = {"shape": "rect", "size": size, "color": color, "order": order}
    if alpha is not None:
        v["alpha"] = alpha
    if label:
        v["label"] = label
    return v


def fader(states=None):
    s = {"Clear": {}, "Off": {"length": 1, "fade": [0, 1]}}
    s.update(states or {})
    return {"id": "Black", "position": [0, 0, -1], "visual": rect([12.8, 7.2], "#000000", 40, alpha=0),
            "animator": {"initial": "Clear", "states": s}}


def bar():
    slots, highlights = [{"id": "key_0", "active": False}], [None]
    for n, (key, name, color) in enumerate(ITEMS, start=1):
        x = -5.4 + 1.2 * n
        highlights.append("Hi%d" % n)
        slots.append({"id": "Hi%d" % n, "active": False, "position": [x, 0, -0.05],
                      "visual": rect([1.1, 0.86], "#f0e6c0", 20, alpha=0.5)})
        slots.append({"id": "key_%d" % n, "name": name, "tag": "Ui", "active": False, "position": [x, 0],
                      "visual": rect([0.7, 0.7], color, 21), "collider": {"size": [1.0, 0.9], "order": 2},
                      "button": {"call": "Enable", "arg": n, "target": "Bar"}})
    return {"id": "Bar", "tag": "Ui", "position": [0, 3.15], "visual": rect([12.8, 0.9], "#101521", 19),
            "collider": {"size": [12.8, 0.9], "order": 1},
            "components": [{"type": "GetKey", "fields": {
                "Key": ["key_%d" % n for n in range(len(ITEMS) + 1)], "ImgEnable": highlights,
                "KeyEnabled": [False] * (len(ITEMS) + 1)}}],
            "children": slots}


def dialog_box():
    return {"id": "DialogBox", "active": False, "position": [0, 1.9], "children": [
        {"id": "DialogBoxNormal", "active": False, "visual": rect([6, 0.8], "#f4f1e8", 22)},
        {"id": "DialogBoxLong", "active": False, "visual": rect([11, 0.8], "#f4f1e8", 22)},
        {"id": "Txt", "position": [0, 0, -0.1], "text": {"value": "", "size": 0.3, "box": [10.6, 0.7]}}]}


def pause_menu():
    return {"id": "PauseMenu", "active": False, "children": [
        {"id": "PauseShade", "tag": "Ui", "visual": rect([12.8, 7.2], "#000000", 30, alpha=0.7),
         "collider": {"size": [12.8, 7.2], "order": 5}},
        {"id": "BtnContinue", "tag": "Ui", "position": [0, 0.7], "visual": rect([4, 1], "#3a6ea5", 31, label="Continue"),
         "collider": {"size": [4, 1], "order": 6}, "button": {"call": "Btn_Continue", "target": "GM"}},
        {"id": "BtnMainMenu", "tag": "Ui", "position": [0, -0.7],
         "visual": rect([4, 1], "#a53a3a", 31, label="Main menu"),
         "collider": {"size": [4, 1], "order": 6}, "button": {"call": "Btn_MainMenu", "arg": "Title", "target": "GM"}}]}


def player(x):
    look = {"length": 0.5, "next": "Idle"}
    states = {n: dict(look) for n in ("See", "SeeUp", "SeeDown", "Get", "GetUp", "GetDown")}
    states.update({"Idle": {}, "Walk": {"loop": True}, "Run": {"loop": True}})
    return [{"id": "Player", "name": "Keeper", "tag": "Player", "position": [x, FLOOR, 1], "body": True,
             "collider": {"size": [0.6, 1.6]}, "visual": rect([0.7, 1.6], "#e0e4ea", 10),
             "animator": {"initial": "Idle", "states": states, "flags": {"Walk": False, "Run": False},
                          "transitions": [{"from": "Idle", "to": "Walk", "when": {"Walk": True}},
                                          {"from": "Walk", "to": "Run", "when": {"Run": True}},
                                          {"from": "Walk", "to": "Idle", "when": {"Walk": False}},
                                          {"from": "Run", "to": "Idle", "when": {"Walk": False, "Run": False}}]},
             "components": [{"type": "Player", "fields": {
                 "Speed": 4, "RunSpeed": 8, "MinYPosition": -2.6, "MaxYPosition": 0.6,
                 "Dialogs": ["That won't help.", "Not with that."], "StepSound1": "Step1", "StepSound2": "Step2"}}]},
            {"id": "Step1", "active": False}, {"id": "Step2", "active": False}]


def room(name, start_x, half_width, wall, floor, props, arrivals, stages=(), played=(), camera_states=None):
    """A playable room: camera with the bar, the dialog box, the pause menu and the fader; the player; the
    walls at +-half_width; the restoration with its arrivals; then the room's own props."""
    camera = {"id": "Camera", "position": [start_x, 0, -10], "camera": {"half_height": 3.6},
              "components": [{"type": "Follow", "fields": {"Target": "Player", "Speed": 0.06}}],
              "children": [bar(), dialog_box(), pause_menu(), fader()]}
    if camera_states:
        camera["animator"] = {"initial": "Still", "states": camera_states}
    restore = {"ArriveFrom": [a for a, _ in arrivals], "ArriveX": [x for _, x in arrivals],
               "ItemKeys": [k for k, _, _ in ITEMS], "ItemSlots": ["key_%d" % n for n in range(1, len(ITEMS) + 1)],
               "StageKeys": [s[0] for s in stages], "StageFrom": [s[1] for s in stages],
               "StageShow": [s[2] for s in stages], "StageHide": [s[3] for s in stages],
               "SwitchKeys": [], "SwitchObjects": [],
               "PlayedKeys": [p[0] for p in played], "PlayedHide": [p[1] for p in played]}
    objects = [camera,
               {"id": "GM", "components": [{"type": "GameManager", "fields": {"PouseMenu": "PauseMenu"}}]},
               {"id": "Dialogs", "components": [{"type": "GetDialogs", "fields": {
                   "TxtBox": "Txt", "DialogBox": "DialogBox", "DialogBoxLong": "DialogBoxLong",
                   "DialogBoxNormal": "DialogBoxNormal"}}]},
               {"id": "Backdrop", "position": [0, 0.4], "visual": rect([2 * half_width + 14, 6.4], wall, -14)},
               {"id": "Floor", "position": [0, -3.1], "visual": rect([2 * half_width + 14, 1.0], floor, -13)},
               {"id": "ShadeL", "position": [-half_width - 7, 0], "visual": rect([14, 7.2], "#0c0f14", -7)},
               {"id": "ShadeR", "position": [half_width + 7, 0], "visual": rect([14, 7.2], "#0c0f14", -7)},
               {"id": "WallL", "tag": "Wall", "position": [-half_width, 0], "collider": {"size": [0.2, 8]},
                "visual": rect([0.4, 6.4], "#20242c", -12)},
               {"id": "WallR", "tag": "Wall", "position": [half_width, 0], "collider": {"size": [0.2, 8]},
                "visual": rect([0.4, 6.4], "#20242c", -12)},
               {"id": "Restore", "components": [{"type": "RestoreRoom", "fields": dict(
                   {"Player": "Player", "Camera": "Camera"}, **restore)}]}]
    objects += player(start_x)
    objects += props
    return {"name": name, "objects": objects}


def deco(id_, x, y, size, color, order=-10, alpha=None):
    """Scenery drawn by the engine: no collider, nothing to tap."""
    return {"id": id_, "position": [x, y], "visual": rect(size, color, order, alpha=alpha)}


def door(id_, label, x, to, this_level, color="#5a4636", size=(1.4, 3.0), active=True):
    d = {"id": id_, "name": label, "position": [x, -1.1], "visual": rect(list(size), color, 2),
         "collider": {"size": list(size), "trigger": True},
         "components": [{"type": "RoomDoor", "fields": {
             "SaveLevel": to, "NextLevel": to, "ThisLevel": this_level, "_SeeDoorAnim": "Player",
             "_BlackOffAnim": "Black", "OpenDoorSound": id_ + "Snd"}}]}
    if not active:
        d["active"] = False
    return [d, {"id": id_ + "Snd", "active": False}]


def look(id_, label, x, y, size, color, lines, order=1):
    # The collider reaches down to the player's height, so that a thing on the wall is examined from below it.
    top, bottom = y + size[1] / 2, min(y - size[1] / 2, -1.8)
    collider = {"size": [size[0], round(top - bottom, 3)], "offset": [0, round((top + bottom) / 2 - y, 3)],
                "trigger": True}
    return {"id": id_, "name": label, "tag": "Item", "position": [x, y], "visual": rect(size, color, order),
            "collider": collider,
            "components": [{"type": "SendDialogs", "fields": {"MyDialog": lines}}]}


def pickup(id_, slot, x, y):
    key, label, color = ITEMS[slot - 1]
    return [{"id": id_, "name": label, "tag": "PickItem", "position": [x, y], "visual": rect([0.5, 0.5], color, 3),
             "collider": {"size": [1.0, 1.0], "trigger": True},
             "components": [{"type": "PickItem", "fields": {"Number": slot, "ItemKey": key, "KeySound": id_ + "Snd"}}]},
            {"id": id_ + "Snd", "active": False}]


def lock(id_, label, slot, x, size, color, opens, normal, hint):
    key = ITEMS[slot - 1][0]
    return {"id": id_, "name": label, "tag": "UseItem", "position": [x, -1.1], "visual": rect(size, color, 3),
            "collider": {"size": size, "trigger": True},
            "components": [{"type": "UseItem", "fields": {
                "Number": slot, "ItemKey": key, "NormalDialogs": normal, "KeyDialogs": hint, "EnableObject": opens}}]}


def scenes():
    out = {}
    out["Cabin"] = room("Cabin", -3, 6, "#34404c", "#2a2620", [
        deco("Plank0", 0, 0.9, [12, 0.08], "#2a323c"), deco("Plank1", 0, -0.4, [12, 0.08], "#2a323c"),
        deco("Lamp", -3.5, 2.2, [0.5, 0.4], "#e8c870", -9),
        deco("Chest", -4.8, -2.3, [1.2, 0.8], "#5a4030", 0),
        look("Porthole", "Porthole", -1, 1.0, [1.2, 1.2], "#6f90a8",
             ["Fog. Nothing but fog.", "Somewhere out there a ship is feeling its way in."]),
        look("Bunk", "Bunk", 3.0, -2.2, [2.0, 1.0], "#6b4a3a", ["My bunk. No time for sleep tonight."]),
        *pickup("CabinKey", 1, 1.2, -1.6),
        *door("CabinDoor", "Cabin door", 5, "Passage", "Cabin")],
        arrivals=[("Passage", 3.8)])
    out["Passage"] = room("Passage", -5.8, 8.5, "#3c3a36", "#24211c", [
        deco("Pipe", 0, 2.4, [17, 0.25], "#5a5048"), deco("Pipe2", 0, 2.0, [17, 0.1], "#4a4038"),
        deco("LampA", -4.6, 1.7, [0.4, 0.3], "#e8c870", -9), deco("LampB", 4.6, 1.7, [0.4, 0.3], "#e8c870", -9),
        *door("PassageCabin", "Cabin door", -7.2, "Cabin", "Passage"),
        lock("Padlock", "Padlocked door", 1, -2.5, [1.4, 3.0], "#4a3a30",
             "LarderDoor", ["The larder. Padlocked, as always."], ["The brass key should fit."]),
        *door("LarderDoor", "Larder door", -2.5, "Larder", "Passage", color="#6a5444", active=False),
        *door("WheelDoor", "Wheelhouse door", 2.5, "Wheelhouse", "Passage"),
        *door("Ladder", "Ladder to the deck", 7, "Deck", "Passage", color="#8a7a5a", size=(1.0, 3.4))],
        arrivals=[("Cabin", -6.0), ("Larder", -1.3), ("Wheelhouse", 3.7), ("Deck", 5.9)])
    out["Larder"] = room("Larder", -3.8, 6, "#403828", "#2a2418", [
        deco("Rack0", 1.5, 1.2, [5, 0.15], "#5a4428"), deco("Jar0", 0.2, 1.55, [0.4, 0.6], "#8aa060", -9),
        deco("Jar1", 1.0, 1.55, [0.4, 0.6], "#a07050", -9), deco("Sack", -2.5, -2.1, [1.2, 1.0], "#b0a080", 0),
        *door("LarderExit", "Passage door", -5, "Passage", "Larder"),
        look("Shelf", "Shelf", 4.2, -0.8, [1.6, 1.0], "#6a5030", ["Tins of fish, a sack of flour."]),
        *pickup("LarderFuse", 2, 2.2, -1.4)],
        arrivals=[("Passage", -3.8)])
    out["Wheelhouse"] = room("Wheelhouse", -3.8, 6, "#2c3a44", "#1e2226", [
        deco("Window0", -1.5, 1.2, [2.2, 1.4], "#8a9aa8", -9), deco("Window1", 1.5, 1.2, [2.2, 1.4], "#8a9aa8", -9),
        deco("Fog0", 0, 1.2, [6, 0.5], "#c8d0d8", -8, 0.5), deco("Console", 0.5, -2.2, [3, 0.8], "#404850", 0),
        *door("WheelExit", "Passage door", -5, "Passage", "Wheelhouse"),
        look("Wheel", "Ship's wheel", 0.5, -1.2, [1.4, 1.4], "#7a5a3a", ["We're moored. The wheel can rest."]),
        {"id": "PowerLamp", "name": "Power lamp", "active": False, "position": [3.5, 0.8],
         "visual": rect([0.4, 0.4], "#60f060", 4)},
        lock("FuseBox", "Fuse box", 2, 3.5, [1.0, 1.2], "#606870", "PowerLamp",
             ["The fuse box. One fuse is missing: the horn has no power."], ["The fuse goes in here."])],
        arrivals=[("Passage", -3.8)])
    horn_cam = {"Still": {}, "Shake": {"length": 0.6, "move": [0.1, 0], "next": "Still"}}
    out["Deck"] = room("Deck", -4.8, 7, "#5a6670", "#383430", [
        deco("Sea", 0, -1.6, [30, 1.6], "#30404c", -11), deco("FogBank", 0, 0.8, [30, 2.4], "#c8d0d8", -9, 0.35),
        deco("Rail", 0, -1.2, [14, 0.12], "#8a7a60", -8), deco("RailLow", 0, -1.8, [14, 0.08], "#8a7a60", -8),
        deco("Mast", 1.5, 0.8, [0.2, 5], "#6a5a48", -8),
        *door("DeckLadder", "Ladder down", -6, "Passage", "Deck", color="#8a7a5a", size=(1.0, 3.4)),
        {"id": "Horn", "position": [5.2, 0.4],
         "visual": rect([1.6, 1.0], "#b09040", 2),
         "animator": {"initial": "Quiet", "states": {"Quiet": {}, "Blow": {"length": 3, "next": "Quiet"}}}},
        {"id": "Beam", "position": [0, 1.8], "visual": rect([16, 0.6], "#fff4c0", 1, alpha=0),
         "animator": {"initial": "Dark", "states": {"Dark": {}, "Sweep": {"length": 1.5, "fade": [0, 0.8]}}}},
        look("HornDead", "Foghorn", 5.2, -1.4, [1.2, 1.6], "#6a6050",
             ["The foghorn. Dead: no power reaches it."]),
        {"id": "HornArea", "active": False, "position": [3.6, -1.8], "collider": {"size": [0.6, 2], "trigger": True},
         "components": [{"type": "PlayCutscene", "fields": {
             "HoldPlayer": True, "Animators": ["Horn", "Beam", "Camera"], "States": ["Blow", "Sweep", "Shake"],
             "Waits": [1, 1.5, 1.5], "DoneKey": "HornBlown", "SaveLevel": "Deck", "NextLevel": "Ending",
             "ThisLevel": "Horn", "_BlackAnim": "Black"}}]},
        look("HornLive", "Foghorn", 5.2, -1.4, [1.2, 1.6], "#d0b050", ["It sounds across the water."])],
        arrivals=[("Passage", -4.8)],
        stages=[("Fuse", 2, "HornArea", "HornDead"), ("Fuse", 2, "HornLive", None)],
        played=[("HornBlown", "HornArea")],
        camera_states=horn_cam)
    # Without power the live horn is not there (its file has it hidden); with it, the dead one goes.
    for o in out["Deck"]["objects"]:
        if o["id"] == "HornLive":
            o["active"] = False

    def card(name, lines, next_level, seconds):
        return {"name": name, "objects": [
            {"id": "Camera", "position": [0, 0, -10], "camera": {"half_height": 3.6}, "children": [fader()]},
            {"id": "Backdrop", "visual": rect([12.8, 7.2], "#0a0e14", -14)},
            {"id": "Words", "position": [0, 0.4], "text": {"value": lines, "size": 0.36, "box": [11, 3]}},
            {"id": "Show", "animator": {"initial": "Wait", "states": {"Wait": {}, "Hold": {}}},
             "components": [{"type": "PlayAtStart", "fields": {
                 "Animators": ["Show"], "States": ["Hold"], "Waits": [seconds],
                 "NextLevel": next_level, "_BlackAnim": "Black"}}]}]}
    out["Ending"] = card("Ending", "The horn sounds across the water. Out in the fog, a ship turns away from "
                         "the rocks.", "Credits", 4)
    out["Credits"] = card("Credits", "Foghorn\n\nA small game for tapstage.\nThanks for playing.", "Title", 5)

    title = card("Title", "", "Title", 0)
    title["objects"] = title["objects"][:2] + [
        {"id": "TitleText", "position": [0, 2.2], "text": {"value": "Foghorn", "size": 0.6, "box": [12, 1]}},
        {"id": "Menu", "components": [{"type": "StartMenu", "fields": {
            "_BlackAnim": "Black", "StartLevel": "Cabin", "ButtonSound": "Click", "ContinueScenes": ROOMS,
            "NewGameKeys": NEW_GAME_KEYS, "NewGameValues": [0] * len(NEW_GAME_KEYS)}}]},
        {"id": "Click", "active": False},
        {"id": "BtnContinue", "position": [0, 0.9], "visual": rect([4, 0.9], "#243040", 2, label="Continue"),
         "collider": {"size": [4, 0.9]}, "button": {"call": "Continue", "target": "Menu"}},
        {"id": "BtnNew", "position": [0, -0.3], "visual": rect([4, 0.9], "#243040", 2, label="New game"),
         "collider": {"size": [4, 0.9]}, "button": {"call": "NewGame", "target": "Menu"}},
        {"id": "BtnExit", "position": [0, -1.5], "visual": rect([4, 0.9], "#243040", 2, label="Exit"),
         "collider": {"size": [4, 0.9]}, "button": {"call": "Exit", "target": "Menu"}}]
    out["Title"] = title
    return out


def main():
    os.makedirs(SCENES, exist_ok=True)
    for name, scene in scenes().items():
        with open(os.path.join(SCENES, name + ".json"), "w") as f:
            json.dump(scene, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
