"""The demo's string tables: every text a player reads is written into the scene data as a key reference,
{"text": KEY}, and its wording goes into text/en.json and, from german.py, text/de.json.

A key is the text's kind and its English words ("name.brass_key", "line.a_locked_cabinet", "hint.look_inside_
the_cabinet"): one key per distinct English wording and kind, so the same name on two doors is one entry."""
import re

from german import GERMAN

LANGUAGES = ["en", "de"]
# The front ends' own words (the settings, the log, the hint), by their English: keys "ui." and the words.
UI_GERMAN = {
    "Settings": "Einstellungen", "Close": "Schließen", "On": "An", "Off": "Aus", "Music": "Musik",
    "Effects": "Effekte", "Ambience": "Umgebung", "Mute": "Stumm", "Text size": "Textgröße",
    "Fast-forward": "Vorspulen", "Hotspot reveal": "Hotspots zeigen", "Reduced motion": "Weniger Bewegung",
    "Fullscreen": "Vollbild", "Language": "Sprache", "Hint": "Tipp", "Nothing to add here": "Hier gibt es keinen Tipp",
    "Show the answer": "Lösung zeigen", "More": "Mehr", "Last lines (newest first)": "Letzte Zeilen (neueste zuerst)",
    "Nothing said yet": "Noch nichts gesagt", "Tap to skip": "Tippen zum Überspringen",
    "High contrast": "Hoher Kontrast", "Captions": "Untertitel", "Switch scan": "Scanmodus",
    # the accessible layer's names and announcements ("{}" is where the row's name goes)
    "Skip": "Überspringen", "Walk left": "Nach links gehen", "Walk right": "Nach rechts gehen", "Pause": "Pause",
    "Taken: ": "Genommen: ", "Used: ": "Benutzt: ", "Selected: ": "Ausgewählt: ",
    "Show what can be tapped": "Zeigen, was man antippen kann", "Last lines": "Letzte Zeilen",
    "Lower {}": "{} verringern", "Raise {}": "{} erhöhen", "{} times": "{}-fach",
}
# The component fields whose texts a player reads: the lines a thing, a lock or the player speaks.
LINE_FIELDS = {"Dialogs", "MyDialog", "KeyDialogs", "NormalDialogs"}


class Tables:
    def __init__(self):
        self.keys = {}  # (kind, English) -> key
        # Each language's own name, which the settings panel shows.
        self.tables = {"en": {"language.name": "English"}, "de": {"language.name": "Deutsch"}}
        for english, german in UI_GERMAN.items():
            key = "ui." + "_".join(w for w in re.split(r"[^a-z0-9]+", english.lower()) if w)
            self.tables["en"][key] = english
            self.tables["de"][key] = german
        self.missing = []

    def ref(self, kind, english):
        if (kind, english) not in self.keys:
            words = re.sub(r"[^a-z0-9]+", "_", english.lower()).strip("_")
            words = "_".join(words.split("_")[:8]) or "text"
            key, n = f"{kind}.{words}", 2
            while key in self.tables["en"]:
                key, n = f"{kind}.{words}_{n}", n + 1
            self.keys[(kind, english)] = key
            self.tables["en"][key] = english
            if english not in GERMAN:
                self.missing.append(english)
            self.tables["de"][key] = GERMAN.get(english, english)
        return {"text": self.keys[(kind, english)]}

    def scene(self, objs):
        """Puts a key reference in place of each text a player reads in these objects."""
        for o in objs:
            if isinstance(o.get("name"), str):
                o["name"] = self.ref("name", o["name"])
            text = o.get("text")
            if text and text.get("value"):
                text["value"] = self.ref("text", text["value"])
            sound = o.get("sound")
            if sound and isinstance(sound.get("caption"), str):
                sound["caption"] = self.ref("caption", sound["caption"])
            visual = o.get("visual")
            if visual and visual.get("label"):
                visual["label"] = self.ref("label", visual["label"])
            for c in o.get("components", []):
                for field, value in c.get("fields", {}).items():
                    if field in LINE_FIELDS:
                        c["fields"][field] = [self.ref("line", v) for v in value]
            self.scene(o.get("children", []))

    def hints(self, hints):
        for rule in hints["hints"]:
            rule["tiers"] = [self.ref("hint", t) for t in rule["tiers"]]
        return hints

    def german(self, english):
        """The German of an English text some key has (for the German copies of the walkthroughs)."""
        for (kind, words), key in self.keys.items():
            if words == english:
                return self.tables["de"][key]
        raise KeyError(f"no text in the tables reads {english!r}")
