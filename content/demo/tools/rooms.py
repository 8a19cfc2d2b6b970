"""The playable rooms of the building: each room's objects and its restoration, the component that sets the
room to the progress saved."""
from scene_frames import room
from scene_objects import (ART, FLOOR, MIN_TAP, PLAYER_Y, area, beside, bubble, char_pic, char_states, comp, deco, decor, door, ladder,
                           looped, mover, obj_vis, pic, says, sky, sound, thing, vis)

# ---------------------------------------------------------------- Room0: the closet

room("Room0", -6, 6, 0, -3, "#2a2a38", [
    area("WakeArea", -3, PLAYER_Y, 1.5, 1.6, [comp("CutsceneRoom0", _CameraAnim="Camera", _PlayerAnim="Player",
                                                 Player0Dialog1="Bubble1", Player0Dialog2="Bubble2", CutsceneObj="WakeArea",
                                                 SoundEffect="Heart", SoundEffect2="Breath")]),
    bubble("Bubble1", -3, 0.6, "Where am I? My arm stings. A needle?"),
    bubble("Bubble2", -3, 0.6, "Locked in a closet. And my name is... gone."),
    sound("Heart", 60, 0.5, loop=True), sound("Breath", 300, 0.8, noise=True),
    thing("Coats", -5, -0.8, 1.4, 3.2, "#4a3a50", "Coats", tag="Item", comps=says("Old coats. They smell of rain.", "Nothing in the pockets. Mine are empty too.",
                                                                           "Is one of these mine? I can't even tell.")),
    thing("Hairpin", 1, -2.4, 0.5, 0.3, "#c0c0c0", "Pin", tag="KeyLearn",
          comps=[comp("SendKey2Learn", Number=0, SaveKeyNumber=10, HaveSave=True, KeySound="PinSnd")]),
    sound("PinSnd", 1000, 0.1),
    thing("ClosetDoor", 4.5, FLOOR + 1.5, 1.4, 3.0, "#6b4a2f", "Door", tag="UseKeyLearn",
          comps=[comp("UseKeyLearn", Number=0, SaveKeyNumber=11, NormalDialogs=["Locked from the outside. Somebody wants me kept.", "A cheap lock. My hands know locks, somehow."],
                      KeyDialogs=["A hairpin would pick this."], KeySound="PickSnd", SaveLevelL="Room1", NextLevelL="Room1",
                      ThisLevelL="Room1Cabinin", _BlackAnim="Black", Tik="Tik", TikSound="TikSnd")]),
    sound("PickSnd", 700, 0.2), deco("Tik", 4.5, 0.4, 0.5, 0.5, "#40d040", "OK", active=False, order=5), sound("TikSnd", 1400, 0.1)],
    comp("SaveRoom0"), label="Closet")

# ---------------------------------------------------------------- Room1: bedroom

room("Room1", -8, 8, -5, -5.5, "#37323a", [
    thing("CabinDoor", -7, FLOOR + 1.4, 1.2, 2.8, "#5a4030", "Closet", tag="Item", comps=says("The closet I woke up in.", "Somebody folded me in there like a spare coat.")),
    decor("Room1Window", -4.6, 0.7, "window_plain"), decor("Room1Bed", 3.8, -2.1, "bed"),
    thing("TableRoom1Disable", -2, -1.9, 2.2, 1.4, "#7a5a3a", "Table", children=[],
          comps=[comp("LoadScene", SaveLevel="Room1", NextLevel="TableRoom1", ThisLevel="Room1", _SeeDoorAnim="Player",
                      _BlackOffAnim="Black", OpenDoorSound="TableSnd")]),
    # Once the key is taken the table is only looked at: its close-up has no restoration for the key, so a second
    # visit would offer the key again and set the main stage back to 10.
    thing("TableRoom1Enale", -2, -1.9, 2.2, 1.4, "#8a6a4a", "Table (open)", tag="Item", active=False,
          comps=says("The drawer is empty now.", "A card for a girl called Mia. Whose room is this?",
                       "A business card: Sam Reed, private inquiries. Me?", "Fresh flowers. Somebody wanted her to feel at home.")),
    deco("FlowerRoom1Enale", -1.4, -1.22, 0.4, 0.6, "#d060a0", "", active=False, order=3, shape="ellipse"),
    sound("TableSnd", 500, 0.1),
    *door("WcDoor", 1.5, "WC1", "Room1", "Room1", label="WC"),
    thing("Room1DoorLocked", 6, FLOOR + 1.5, 1.4, 3.0, "#6b2f2f", "Locked", tag="UseKey",
          comps=[comp("UseKey", Number=1, SaveKeyNumber=11, NormalDialogs=["Locked. From this side, too.", "I need a key for this door."],
                      KeyDialogs=["The little key from the drawer might fit."], HaveSave=True, EnableObject="UnlockHand")]),
    # The unlock hand lives under the door's lock, so it is a sibling the restoration never shows.
    mover("UnlockHand", "ItemClick", 5.0, -1.2, 1.0, 0, 0.2, 0.5, "#e8d090", "hand", extra={"Room1KeyHand2": {"length": 1}})
    | {"active": False},
    # The lock the hand reaches: a fingertip square whose left edge, where the hand enters, stays at 5.8.
    area("DoorLock", 5.8 + MIN_TAP / 2, -1.2, MIN_TAP, MIN_TAP, [comp("Room1KeyClick", _CamAnim="Camera", _HandAnim="UnlockHand", _BlackAnim="Black",
                                            KeySound1="Key1Snd", KeySound2="Key2Snd", SoundEffect="LockSnd", DoorSound="DoorSnd",
                                            Sound="HallSnd", ThisLevel="Room1Key", NameLevel="Salon")]),
    sound("Key1Snd", 800, 0.1), sound("Key2Snd", 850, 0.1), sound("LockSnd", 400, 0.2), sound("DoorSnd", 250, 0.4), sound("HallSnd", 90, 2),
    *door("Room1DoorOpen", 6, "Salon", "Salon", "Room1", label="Hall", active=False)],
    comp("SaveRoom1", Player="Player", Camera="Camera", XposTableRoom1=beside(-2, 2.2, 1), XposWC1=beside(1.5, 1.4, -1),
         XposSalon=beside(6, 1.4, -1), XposRoom1Cabin=-5.5,
         EnableObjects=["Room1DoorOpen"], DesibleObjects=["Room1DoorLocked"], TableRoom1Disable="TableRoom1Disable",
         TableRoom1Enale="TableRoom1Enale", FlowerRoom1Enale="FlowerRoom1Enale", **ladder()),
    label="Bedroom")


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
    comp("SaveWc1", Player="Player", Camera="Camera", XposRoom1=beside(-5, 1.4, 1), XposBalcon=beside(5, 1.8, 1), EnableObjects=["Shards"], DesibleObjects=[],
         ShowerParticleUp="ShowerUp", ShowerParticleDown="ShowerDown", ShowerSound="ShowerSnd", WcTooBalconClose="WcTooBalconClose",
         WcTooBalconOpen="WcTooBalconOpen", FireCapsul="FireCapsul", **ladder()),
    label="Washroom")


# ---------------------------------------------------------------- Balcony

room("Balcon", -7, 9, beside(-5, 1.4, 1), beside(-5, 1.4, 1), "#1a2230", [
    *door("BalconToWc1", -5, "WC1", "WC1", "Balcon", color="#203040", label="WC"),
    # Lightning: the sky fades to show the pale flash behind it.
    {"id": "Flash", "position": [1, 0.9], "visual": {**vis(40, 5.4, "#9fb4d0", order=-13), "flash": True}},
    sky("Sky", 1, animator={"initial": "Calm", "states": {"Calm": {}, "RoofSkyThunder": {"length": 0.6, "fade": [1, 0.3], "next": "Calm"}}}),
    area("ThunderArea", 1, PLAYER_Y, 1, 1.6, [comp("RoofCutscene", _CameraAnim="Camera", _SkyAnim="Sky", ThunderSound="Thunder")]),
    sound("Thunder", 50, 1.5, loop=True, noise=True),
    thing("Railing", 2, -1.8, 3, 1.2, "#505860", "Railing", tag="Item", comps=says("A courtyard, four floors down. No way.", "Up the hill, the street runs past the top floor.",
                                                                                  "The building sits in the hill. Its way out is on top.")),
    thing("BalconGlass", 7, 0, 1.8, 1.6, "#a0d0e0", "Window", tag="UseKey8",
          comps=[comp("UseKey8", Number=8, SaveKeyNumber=81, NormalDialogs=["The other washroom. Shut and dark.", "I need something to break it."],
                      KeyDialogs=["The capsule again. Why not?"], SaveLevel="Balcon", NextLevel="BalconHit", ThisLevel="Balcon", _BlackAnim="Black")]),
    *door("BaloconWc2Glass", 7, "WC2", "WC2", "Balcon", color="#203040", label="Broken", active=False, w=1.8, h=3.2),
    deco("FireCapsul2", 6, -2.3, 0.6, 0.6, "#d04040", "", active=False, order=3)],
    comp("SaveBalcon", Player="Player", Camera="Camera", XposWC1=beside(-5, 1.4, 1), XposWC2=beside(7, 1.8, -1), XposBalconWindow=-4, BalconGlass="BalconGlass",
         BaloconWc2Glass="BaloconWc2Glass", FireCapsul2="FireCapsul2", **ladder()),
    label="Balcony")


# ---------------------------------------------------------------- WC2 and Room2

room("WC2", -6, 8, beside(6, 1.8, -1), beside(6, 1.8, -1), "#303a2e", [
    *door("Wc2ToBalcon", 6, "Balcon", "Balcon", "WC2", color="#203040", label="Broken", w=1.8, h=3.2),
    thing("Sink", 1, -1.8, 1.4, 1.2, "#c0c8d0", "Sink", tag="Item", comps=says("Dry. Nobody has used it for weeks.", "Pill bottles, every label scratched off.")),
    deco("Towel", -1, -0.5, 0.6, 1.0, "#a0a060", "towel", order=1),
    deco("TowelGone", -1, -0.5, 0.6, 1.0, "#303a2e", "", active=False, order=1),
    *door("Room2Door", -5, "Room2", "Room2", "WC2", label="Room")],
    comp("SaveWc2", Player="Player", Camera="Camera", XposRoom2=beside(-5, 1.4, 1), XposBalcon=beside(6, 1.8, -1), EnableObjects=["TowelGone"], DesibleObjects=["Towel"],
         **{f"key_{n}": f"key_{n}" for n in range(1, 8)}),
    label="Washroom 2")

room("Room2", -8, 8, beside(6.5, 1.4, -1), beside(6.5, 1.4, -1), "#3a3230", [
    *door("Wc2Door", 6.5, "WC2", "WC2", "Room2", label="WC"),
    # From the fuse's taking on, the desk no longer leads to its close-up: the restoration switches the two desks
    # only below 70 and above 70, so at 70 the scene's own state (the emptied desk) holds.
    thing("TableRoom2Disable", 0, -1.9, 2.2, 1.4, "#7a5a3a", "Desk", active=False,
          comps=[comp("LoadScene", SaveLevel="Room2", NextLevel="TableRoom2", ThisLevel="Room2", _SeeDoorAnim="Player",
                      _BlackOffAnim="Black", OpenDoorSound="DeskSnd")]),
    sound("DeskSnd", 500, 0.1),
    thing("TableRoom2Enable", 0, -1.9, 2.2, 1.4, "#5a4a3a", "Desk (emptied)", tag="Item",
          comps=says("The wire is cut and the box is empty.", "Letters signed A. Voss, Director. His desk.",
                   "One to Dan Hart: 'Withdraw your statement. For Mia.'", "A lab next door and a desk full of threats. Nice.")),
    decor("Room2Bed", 3.2, -2.1, "bed"), decor("Room2Window", -2.4, 0.7, "window_plain"),
    deco("Room2LabratoryDisable", -5, -1.0, 2.4, 3.0, "#303038", "Lab (dark)", order=1),
    deco("Room2LabratoryEnable", -5, -1.0, 2.4, 3.0, "#40a0a0", "Lab (lit)", active=False, order=1)],
    comp("SaveRoom2", Player="Player", Camera="Camera", XposTableRoom2=beside(0, 2.2, 1), XposWC2=beside(6.5, 1.4, -1), Room2LabratoryEnable="Room2LabratoryEnable",
         Room2LabratoryDisable="Room2LabratoryDisable", TableRoom2Enable="TableRoom2Enable", TableRoom2Disable="TableRoom2Disable", **ladder()),
    label="Second bedroom")


# ---------------------------------------------------------------- Salon: the hub

salon_objs = [
    *door("SalonRoom1Door", -9, "Room1", "Room1", "Salon", label="Bedroom"),
    *door("InfOpenDoor", -5.5, "Inf", "Inf", "Salon", color="#e0e0e0", label="Infirmary"),
    # A second fire capsule by the infirmary door: either one is item 2, and each room hides its own once one is taken.
    thing("InfFireCapsule", -4.5, -2.3, 0.5, 0.5, "#d04040", "Capsule", tag="KeyL", order=3,
          comps=[comp("SendKey2", Number=2, SaveKeyNumber=20, HaveSave=True, KeySound="CapSnd")]),
    sound("CapSnd", 600, 0.1),
    thing("ElecClose", -1, FLOOR + 1.5, 1.4, 3.0, "#6b2f2f", "Power", tag="UseKey",
          comps=[comp("UseKey", Number=3, SaveKeyNumber=31, NormalDialogs=["The power room. Locked tight.", "I could pry it open with a bar."],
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
    # The ringing shows on the phone itself (its waves end when it is answered). Its sound rings from the
    # moment the salon is entered and belongs to the telephone's trigger area, the stretch of floor just
    # before the call's: the player leaves that stretch as it steps up to the phone, and the ringing stops as
    # the call begins (the area ends a player's width before the call's begins).
    area("TellRingtone", 0.55, PLAYER_Y, 0.7, 1.6, [comp("TellRingtone", TellRingSound="TellRingtone2")]),
    area("TellRingtone1", 2, PLAYER_Y, 1.0, 1.6, [comp("CutSceneTell", _CameraAnim="Camera", _PlayerAnim="Player", _TellAnim="TellPhone",
                                                      _BlackOffAnim="Black", PlayerDialog="TellBubbleMe", TellDialog="TellBubble1",
                                                      TellDialog2="TellBubble2", TellTalk="Voice", PlayerTalk="MyVoice", TellBusySound="Busy",
                                                      SaveLevel="Salon", NextLevel="Salon", ThisLevel="SalonTell")]),
    sound("TellRingtone2", 1200, 0.4, loop=True),
    bubble("TellBubble1", 2, 1.1, "Phone: Reed? Dan Hart. Don't trust the doctor.", w=6),
    bubble("TellBubble2", 2, 1.1, "Phone: Voss has my Mia. Take the lift up, the street door is on top.", w=6),
    bubble("TellBubbleMe", 2, 1.1, "Me: Hart... you hired me to find her. Hart?", w=6),
    sound("Voice", 330, 0.2, loop=True), sound("MyVoice", 260, 0.2, loop=True), sound("Busy", 480, 0.25, loop=True),
    *door("SalonRoofDoor", 5, "Roof", "Roof", "Salon", color="#504030", label="Stairs"),
    thing("OperationClose", 9, FLOOR + 1.5, 1.4, 3.0, "#6b2f2f", "Surgery", tag="Item",
          comps=says("The surgery. Its reader shines red.", "Voss's door. He'd carry a key card for it.",
                   "A key card. The infirmary cabinet, maybe?")),
    *door("OperationOpen", 9, "Operation", "Operation", "Salon", color="#e0f0e0", label="Surgery", active=False),
    thing("CardReader", 10.2, -0.6, 0.5, 0.8, "#303030", "reader", reach=False,
          comps=[comp("UseKeyC", Number=5, SaveKeyNumber=51, HaveSave=True, SaveLevel="Salon", NextLevel="Salon", ThisLevel="CardReader",
                      NormalDialogs=["It wants a key card."], KeyDialogs=["The card first. Pick it from my pocket."], HideObject="ReaderRed",
                      ActiveObject="ReaderLit", _CamAnim="Camera", _LevelAnim="CardReader", _BlackAnim="Black")],
          animator={"initial": "Idle", "states": {"Idle": {}, "CardReader": {"length": 2, "next": "Idle"}}}),
    deco("ReaderRed", 10.2, -0.1, 0.2, 0.2, "#ff3030", "", order=4, shape="ellipse"),
    deco("ReaderLit", 10.2, -0.1, 0.2, 0.2, "#30ff30", "", active=False, order=4, shape="ellipse"),
    deco("CardReaderGreen", 10.2, -0.1, 0.2, 0.2, "#30ff30", "", active=False, order=5, shape="ellipse"),
    thing("ElevatorClose", 13, FLOOR + 1.6, 1.8, 3.2, "#707070", "Lift", tag="Item",
          comps=says("The lift. No light, no power.", "The call button is dead.", "Hart said it goes up to the street door.",
                   "Someone cut its power on purpose.")),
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
room("Salon", -10, 15, beside(-9, 1.4, 1), beside(-9, 1.4, 1), "#3a3428", salon_objs,
     comp("SaveSalon", Player="Player", Camera="Camera", XposRoom1=beside(-9, 1.4, 1), XposInf=beside(-5.5, 1.4, -1),
          XposElec=beside(-1, 1.4, -1), XposRoof=beside(5, 1.4, -1), XposOperation=beside(9, 1.4, -1),
          XposCardReader=beside(10.2, 0.9, 1), XposSalonTell=3.5, EnableObjects=["OperationOpen"], DesibleObjects=["OperationClose"],
          **{f"key_{n}": f"key_{n}" for n in range(2, 9)}, InfOpenDoor="InfOpenDoor", TellRingtone="TellRingtone",
          TellRingtone1="TellRingtone1", TellRingtone2="TellRingtone2", TellPhone="TellPhone", TellPhoneClose="TellPhoneClose",
          InfFireCapsule="InfFireCapsule", ElecClose="ElecClose", ElecOpen="ElecOpen", Ptk="Ptk", InfCabinOpenDoor="InfCabinOpenDoor",
          CardReaderGreen="CardReaderGreen", ElevatorLight="ElevatorLight", ElevatorOpen="ElevatorOpen", ElevatorClose="ElevatorClose"),
     label="Salon")

# ---------------------------------------------------------------- Infirmary

room("Inf", -7, 7, beside(5.5, 1.4, -1), beside(5.5, 1.4, -1), "#e8e8e8", [
    *door("InfToSalon", 5.5, "Salon", "Salon", "Inf", label="Salon"),
    thing("InfFireCapsule", 2, -2.2, 0.6, 0.8, "#d04040", "Capsule", tag="Key2",
          comps=[comp("SendKey2", Number=2, SaveKeyNumber=20, HaveSave=True, KeySound="CapSnd")]),
    sound("CapSnd", 600, 0.1),
    decor("IvStand", 0.7, -1.6, "iv_stand"),
    thing("Bed", -1, -2.0, 2.6, 0.9, "#a0b0c0", "Bed", tag="Item", comps=says("A small yellow raincoat on the bed. A child's.", "Straps, cut to a child's size. Who does that?",
                   "Inked in the collar: MIA H. The girl of the card.")),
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
    comp("SaveInf", Player="Player", Camera="Camera", XposSalon=beside(5.5, 1.4, -1), XposInfCabin=-3.9,  # between the cabinet and the bell, clear of both
         EnableObjects=["Empty"], DesibleObjects=["InfCard"],
         TellRingtone="TellRingtone", InfFireCapsule="InfFireCapsule", InfCabinDoor="InfCabinDoor", infCabinKey="infCabinKey", **ladder()),
    label="Infirmary")

# ---------------------------------------------------------------- Electricity room

elec_cm = {"id": "Comments", "components": [comp("GetCm", DialogBox1="Cm1", DialogBox2="Cm2", DialogBox3="Cm3", DialogBox4="Cm4",
                                                  DialogBox5="Cm5")],
           "children": [{"id": f"Cm{n}", "active": False, "position": [0, 0.9], "visual": vis(7, 0.7, "#101521", order=23, alpha=0.9),
                         "children": [{"id": f"Cm{n}Txt", "position": [0, 0, -0.1], "text": {"value": t, "size": 0.3, "box": [6.6, 0.6]}}]}
                        for n, t in
                        [(1, "Dead cables. Someone pulled a fuse."), (2, "Power again. The lift wakes up."), (3, "A lamp on its own switch."),
                         (4, "The box stands open."), (5, "A quiet hum.")]]}
room("Elec", -7, 7, beside(5.5, 1.4, -1), beside(5.5, 1.4, -1), "#26262a", [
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
          comps=says("The fuse box. The hook is empty.", "Only burnt fuses left.", "The lift's fuse is gone. Voss keeps his doors shut.")),
    thing("ElecOff", -4.5, 0, 1.4, 1.4, "#402020", "Panel", tag="UseKeyG",
          comps=[comp("UseKeyL", Number=7, SaveKeyNumber=71, NormalDialogs=["The main panel. A fuse is missing.", "Without it the lift is dead. So is my way out."],
                      KeyDialogs=["The fuse belongs here."], KeySound="Zap", SaveLevel="Elec", NextLevel="Elec", ThisLevel="Box",
                      _BlackAnim="Black")]),
    sound("Zap", 90, 0.6, noise=True),
    deco("ElecOn", -4.5, 0, 1.4, 1.4, "#40a040", "Panel on", active=False, order=1),
    deco("ElecWireOff", -4.5, 1.7, 0.2, 2.0, "#404040", "", order=1), deco("ElecWireOn", -4.5, 1.7, 0.2, 2.0, "#ffa020", "", active=False, order=1),
    deco("ElecCable", -3, -2.5, 3, 0.1, "#404040", "", order=1), deco("ElecCableOn", -3, -2.5, 3, 0.1, "#ffa020", "", active=False, order=1),
    deco("ElecCableBreakOn", -2.2, -2.3, 0.3, 0.3, "#ffff60", "", active=False, order=2, shape="ellipse"),
    thing("ElecCableOffCm", -3, -1.6, 0.8, 0.5, "#606060", "?", reach=False, comps=[comp("SendCm", TextNumber=1)]),
    thing("ElecCableOnCm", -3, -1.6, 0.8, 0.5, "#ffa020", "?", reach=False, active=False, comps=[comp("SendCm", TextNumber=2)])],
    comp("SaveElec", Player="Player", Camera="Camera", XposSalon=beside(5.5, 1.4, -1), XposElecBox=beside(-1, 1.6, 1), EnableObjects=["BoxOpen", "BoxDone"], DesibleObjects=["BoxDoor"],
         ElecOff="ElecOff", ElecOn="ElecOn", ElecWireOff="ElecWireOff", ElecWireOn="ElecWireOn", ElecCable="ElecCable",
         ElecCableOn="ElecCableOn", ElecCableBreakOn="ElecCableBreakOn", ElecCableOnCm="ElecCableOnCm", ElecCableOffCm="ElecCableOffCm",
         **ladder()),
    label="Power room", cm=elec_cm)


# ---------------------------------------------------------------- Operation room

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
          comps=says("The sheet is off. Nothing left but scalpels.", "My chart: a dose to forget the whole day.",
                   "So that's why I woke with nothing. Voss did it.", "I would rather not stay here.")),
    deco("SheetOff", -3.2, -2.45, 1.2, 0.1, "#e0e0ff", "", active=False, order=3)],
    comp("SaveOperation", Player="Player", Camera="Camera", XposSalon=5.5, XposOperationTable=beside(-2, 3.0, 1), EnableObjects=["TrayTaken", "OpTableDone", "SheetOff"],
         DesibleObjects=["TrayFull", "OpTable", "Sheet"], Light="Light", **ladder()),
    label="Surgery")


# ---------------------------------------------------------------- Roof and store room

room("Roof", -8, 8, beside(-6.5, 1.4, 1), beside(-6.5, 1.4, 1), "#202838", [
    *door("RoofToSalon", -6.5, "Salon", "Salon", "Roof", color="#504030", label="Stairs"),
    {"id": "RoofDoor", "position": [-6.5, 0.55], "visual": obj_vis("RoofDoor", 1.6, 0.3, "#807060", order=3)},
    area("CutsceneRoofObj", -4.5, PLAYER_Y, 0.8, 1.6, [comp("CutsceneRoof", _CameraAnim="Camera", _PlayerAnim="Player",
                                                            SoundEffect="Wind", RoofDoor="RoofDoor", CutsceneRoofObj="CutsceneRoofObj")]),
    # The roof's thought shows for the cutscene's run: it is a child of the wind sound's object.
    sound("Wind", 180, 2, loop=True, noise=True, children=[
        bubble("RoofThought", -4.5, 0.6, "Cold rain, city lights. Hart's out there, waiting.", active=True, thought=True)]),
    sky("Skyline", 0, effect=0.6),
    thing("Antenna", 1, 0, 0.4, 4, "#606060", "antenna", tag="Item", comps=says("The antenna's cable is cut, clean.", "No radio out of here. Only that one phone line.")),
    *door("StoreDoor", 6, "Store", "Store", "Roof", color="#403830", label="Store"),
    deco("RoofPuddle", 3, -2.55, 2, 0.1, "#304060", "", active=False, order=1)],
    comp("SaveRoof", Player="Player", Camera="Camera", XposSalon=beside(-6.5, 1.4, 1), XposStore=beside(6, 1.4, -1), EnableObjects=["RoofPuddle"], DesibleObjects=[], **ladder()),
    label="Roof")

# The player arrives clear of the door and of the light switch beside it, on the switch's far side.
room("Store", -6, 6, beside(-2.8, MIN_TAP, 1), beside(-2.8, MIN_TAP, 1), "#2a2620", [
    *door("StoreToRoof", -4.5, "Roof", "Roof", "Store", color="#403830", label="Roof"),
    thing("StoreSwitch", -2.8, -0.6, 0.4, 0.6, "#f0f0f0", "switch",
          comps=[comp("ClickStoreDark", Dark="Dark", ElecKeySound="Click", _StoreAnim="Player")]),
    sound("Click", 900, 0.08),
    thing("Shelf", 2, -0.9, 3, 3.4, "#6a5a40", "Shelf", tag="Item", order=1, comps=says("Paint cans and rags.", "And boxes of sedative, each one marked V.", "Enough to keep a whole street quiet.")),
    thing("Ptk", 2, -2.2, 1.6, 0.3, "#8080a0", "Bar", tag="Key", order=3, tap_order=3,
          comps=[comp("SendKey", Number=3, SaveKeyNumber=30, HaveSave=True, KeySound="BarSnd")]),
    sound("BarSnd", 500, 0.2),
    thing("Dark", 2.5, 0, 7, 6, "#000000", "too dark", tag="Item", order=8, tap_order=4, comps=says("Too dark to see anything.", "There was a switch by the door.")),
    deco("StoreTidy", -1, -2.4, 1, 0.4, "#806040", "box", active=False, order=1)],
    comp("SaveStore", Player="Player", Camera="Camera", XposSalon=beside(-2.8, MIN_TAP, 1), EnableObjects=["StoreTidy"], DesibleObjects=[], Dark="Dark",
         Ptk="Ptk", **ladder()),
    label="Store room")


room("SalonEnd", -8, 8, -3, -3, "#2a241c", [
    {"id": "Guard", "position": [3.6, -1.8], "scale": [-1, 1, 1], "visual": char_pic("guard", order=1, cell=ART["guard"]["clips"]["fall"][0])},
    thing("Mp5", 3, -2.3, 1.0, 0.4, "#506050", "Mp5", tag="Key",
          comps=[comp("SendKey", Number=9, SaveKeyNumber=90, HaveSave=True, KeySound="Clack")]),
    sound("Clack", 400, 0.2, noise=True),
    thing("Girl", -6, -1.8, 0.6, 1.5, "#e090b0", "girl", tag="Item",
          comps=says("Mia: Are you Sam? Dad said a Sam would come.", "Mia: The front door is chained. Shoot the chain!",
                   "Mia: Dr. Voss said Dad must stop talking to police.", "Mia: He gave you the sleep needle. I saw.",
                   "Mia: Is it still my birthday? I'm nine now."))
    | {"visual": char_pic("girl", order=4), "animator": {"initial": "Idle", "states": char_states("girl", {"Idle": {}}, {"Idle": "idle"})}},
    thing("FrontDoor", 6.5, FLOOR + 1.6, 1.6, 3.2, "#6b2f2f", "Exit", tag="UseKeyL",
          comps=[comp("UseKeyL", Number=9, SaveKeyNumber=91, NormalDialogs=["Chained shut. The street's right behind it.", "I need something strong."],
                      KeyDialogs=["The gun could break the chain."], KeySound="Bang", SaveLevel="SalonEnd", NextLevel="Escape",
                      ThisLevel="Salon", _BlackAnim="Black")]),
    sound("Bang", 90, 0.3, noise=True)],
    comp("SaveSalonEnd", key_9="key_9", Mp5="Mp5"), label="Salon, later")
