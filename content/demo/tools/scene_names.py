"""What the player reads for each thing a tap acts on: the hotspot reveal's labels. Keyed by object id (the
same id names the same thing in every scene it is in); build.py gives each object its name here unless the
object has one of its own. The content check warns of a tapped object in play without a name."""

NAMES = {
    # doors and ways through
    "BalconToWc1": "Washroom door", "BoxDoor": "Fuse box", "ClosetDoor": "Closet door", "ElecClose": "Power room door",
    "ElecOpen": "Power room door", "ElecToSalon": "Salon door", "ElevatorClose": "Lift", "FrontDoor": "Front door",
    "InfOpenDoor": "Infirmary door", "InfToSalon": "Salon door", "OperationClose": "Surgery door",
    "OperationOpen": "Surgery door", "RoofToSalon": "Stairs down", "Room1Door": "Bedroom door",
    "Room1DoorLocked": "Locked door", "Room1DoorOpen": "Hall door", "Room2Door": "Room door",
    "SalonRoofDoor": "Stairs up", "SalonRoom1Door": "Bedroom door", "StoreDoor": "Store room door",
    "StoreToRoof": "Roof door", "Wc2Door": "Washroom door", "WcDoor": "Washroom door",
    "BalconGlass": "Window", "BaloconWc2Glass": "Broken window", "Wc2ToBalcon": "Broken window",
    "WcTooBalconClose": "Window", "WcTooBalconOpen": "Broken window", "Back": "Back",
    # things to take
    "BrassKey": "Brass key", "Cutter": "Wire cutter", "FireCapsul": "Fire capsule", "Fuse": "Fuse",
    "Hairpin": "Hairpin", "InfCard": "Key card", "InfFireCapsule": "Fire capsule", "Mp5": "Gun", "Ptk": "Pry bar",
    "SmallKey": "Small key",
    # things to look at, switch or use
    "Antenna": "Antenna", "Bed": "Bed", "BoxDone": "Fuse box", "CabinDoor": "Closet", "CardReader": "Card reader",
    "Coats": "Coats", "Dark": "Darkness", "ElecCableOffCm": "Dead cables", "ElecCableOnCm": "Live cables",
    "ElecOff": "Power panel", "ExitReader": "Card reader", "Girl": "Mia", "Lamp": "Lamp",
    "LightSwitch": "Light switch", "OpTable": "Operating table", "OpTableDone": "Operating table",
    "Railing": "Railing", "Shelf": "Shelf", "Shower": "Shower", "Sink": "Sink", "StoreSwitch": "Light switch",
    "TableRoom1Disable": "Table", "TableRoom1Enale": "Table", "TableRoom2Disable": "Desk",
    "TableRoom2Enable": "Desk", "TellRingtone": "Telephone", "Wire": "Wired box", "WishCard": "Birthday card",
    "infCabinKey": "Cabinet",
}

# What a player is told a scene is called on arriving in it (the accessible layer's announcement): each room the
# player walks in and each close-up. Splashes, menus and cutscenes have none: their own lines and buttons say
# what they are.
TITLES = {
    "Room0": "The closet", "Room1": "The bedroom", "WC1": "The washroom", "Balcon": "The balcony",
    "WC2": "The second washroom", "Room2": "The second bedroom", "Salon": "The salon", "Inf": "The infirmary",
    "Elec": "The power room", "Operation": "The surgery", "Roof": "The roof", "Store": "The store room",
    "SalonEnd": "The salon", "TableRoom1": "The bedroom's table", "TableRoom2": "The desk",
    "Box": "The fuse box", "TableOperation": "The operating table",
}


def name_things(objects):
    """Gives each object of a scene (children too) its name for the player, unless it has one."""
    for o in objects:
        if "name" not in o and o.get("id") in NAMES:
            o["name"] = NAMES[o["id"]]
        name_things(o.get("children", []))
