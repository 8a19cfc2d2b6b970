"""What the building's objects look and sound like, by id: the picture (or none) of each object, the sound file
of each sound object, each room's walls, lamps and floor, and each close-up's backdrop. scene_objects.py and
scene_frames.py read these tables; the objects themselves are described in the scene files."""

HIDDEN = None  # an object that keeps its place in the game but shows nothing
ITEM = [0.75, 0.75]  # an item lying in a room or a close-up, drawn from its bar icon
# The power room's panel cable: the object lies where the cable runs along the floor (its picture's 0.05 from
# the bottom) below the panel's middle, 1.55 units to the left; the picture reaches up the wall to under the
# panel and is drawn behind it.
PANEL_CABLE = {"size": [3.1, 1.95], "pivot": [0.5, round(0.05 / 1.95, 4)], "order": 0}
# The coil of spare cable hung on the wall: the object sits at the coil, the tail reaches the floor cable 0.9 below.
COIL = {"size": [0.8, 1.2], "pivot": [0.5, round(0.95 / 1.2, 4)]}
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
    "WishCardOpen": ("card_open", 0),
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
    "ElecWireOff": ("cable_v", 0), "ElecWireOn": ("cable_v", 1), "ElecCable": ("cable_run", 0, PANEL_CABLE), "ElecCableOn": ("cable_run", 1, PANEL_CABLE),
    "ElecCableBreakOn": ("spark", 0), "ElecCableOffCm": ("plug", 0, COIL), "ElecCableOnCm": ("plug", 1, COIL),
    "BrassKey": ("items", 4, {"size": ITEM}), "Hook": ("brass_hook", 0), "HookEmpty": HIDDEN, "Fuses": ("fuses", 0),
    # surgery
    "ExitReader": ("card_reader", 0), "ExitRed": ("lights", 0), "ExitGreen": ("lights", 1), "ExitDoor": ("door_clinic", 0),
    "LightSwitch": ("switch", 0), "OpTable": ("op_table", 0), "Sheet": ("sheet", 0), "TrayFull": ("tray", 0),
    "TrayTaken": ("tray", 1), "Badge": ("badge", 0), "Chart": ("chart", 0), "BusinessCard": ("business_card", 0), "OpTableDone": ("op_table", 0), "SheetOff": ("sheet", 0, {"size": [1.2, 0.2]}),
    "Cutter": ("items", 6, {"size": ITEM}), "CutterGone": HIDDEN, "Scalpels": ("scalpels", 0),
    # roof and store
    "RoofToSalon": ("door_stairs", 0), "RoofDoor": ("roof_hatch", 0), "Antenna": ("antenna", 0, {"size": [0.6, 4]}),
    "StoreDoor": ("door_metal", 0), "RoofPuddle": ("puddle", 0), "StoreToRoof": ("door_metal", 0),
    "StoreSwitch": ("switch", 0), "Shelf": ("shelf", 0), "Dark": ("dark", 0, {"size": [8.4, 7.2]}), "StoreTidy": ("wired_box", 1, {"size": [1.0, 0.4]}),
    # the salon later, the cutscenes
    "Mp5": ("items", 9, {"size": [0.9, 0.9]}), "FrontDoor": ("front_door", 0), "Doors": ("lift", 1),
    "Car": ("lift_car", 0), "Shaft": ("shaft", 0), "Cot": ("cot", 0), "Street": ("street", 0),
    "Night": ("night_window", 0), "Clock": ("clock", 0), "LogoMark": ("revolver", 0),
    "Drop": ("spark", 0, {"size": [0.3, 0.3], "alpha": 0.7}), "Tick": HIDDEN, "Sleeper": HIDDEN,
    "Lantern": ("glow", 0, {"size": [1.2, 1.2]}), "Dawn": HIDDEN,
}


# The sound file each sound object plays, by id (audio/<name>.ogg, made by sound.py); "file" overrides it.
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

# What the sounds that carry the story tell a player who cannot hear them, by sound id (announced, and shown
# with the captions setting on).
CAPTIONS = {
    "RingFar": "[a telephone rings, far off]", "TellRingtone2": "[the telephone rings]", "Thunder": "[thunder]",
    "Pistol": "[a gunshot]", "Bang": "[a gunshot]", "SndShot": "[a gunshot]", "Burst": "[a burst of gunfire]",
    "Glass": "[glass shatters]", "Thud": "[a thud]", "Zap": "[electricity crackles]", "Hey": "[a shout]",
    "Heart": "[a heartbeat]", "Busy": "[a busy tone]", "Ding": "[the lift's bell]",
}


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


CLOSEUP_LOOKS = {"TableRoom1": "closeup_wood", "TableRoom2": "closeup_wood", "Box": "closeup_box", "TableOperation": "closeup_steel"}
