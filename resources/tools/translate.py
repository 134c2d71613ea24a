"""Fills the translations of resources/languages/lang_it.ts (Italian) and
lang_en.ts (English, the source texts themselves) after lupdate has collected
the texts. Run: bash resources/tools/update_translations.sh
The Italian texts live in italian/*.py, one dictionary TEXTS per subsystem;
texts without an Italian entry stay unfinished (shown in English)."""
import os
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
LANGUAGES = os.path.join(HERE, "..", "languages")

def load_italian():
    """Merges the dictionaries TEXTS of every module in italian/ (one per
    subsystem, so that the texts of a folder live beside each other)."""
    texts = {}
    folder = os.path.join(HERE, "italian")
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".py"):
            continue
        scope = {}
        with open(os.path.join(folder, name), encoding="utf-8") as module:
            exec(module.read(), scope)
        texts.update(scope["TEXTS"])
    return texts


ITALIAN = load_italian()

# Key names in shortcuts stay as they are in every language.
KEEP = {"Ctrl+N", "Ctrl+R", "Shift+Num+Right", "Shift+Num+Left", "Ctrl+A", "Ctrl+Shift+S", "Ctrl+Q", "F1",
        "Ctrl+S", "Ctrl+T"}


def fill(path, lookup):
    tree = ET.parse(path)
    missing = []
    for message in tree.getroot().iter("message"):
        source = message.find("source").text or ""
        translation = message.find("translation")
        # Plural forms are written by hand into the .ts files: a lookup
        # gives one text and would overwrite them.
        if message.get("numerus") == "yes":
            if not any((form.text or "").strip() for form in translation.iter("numerusform")):
                missing.append(source)
            continue
        text = source if source in KEEP else lookup(source)
        if text is None:
            missing.append(source)
            continue
        translation.text = text
        translation.attrib.pop("type", None)
    tree.write(path, encoding="utf-8", xml_declaration=True)
    with open(path, encoding="utf-8") as source:
        body = source.read()
    with open(path, "w", encoding="utf-8") as out:
        out.write(body.replace("<?xml version='1.0' encoding='utf-8'?>", '<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>'))
    return missing


def main():
    missing = fill(os.path.join(LANGUAGES, "lang_it.ts"), ITALIAN.get)
    fill(os.path.join(LANGUAGES, "lang_en.ts"), lambda source: source)
    for text in missing:
        print("no Italian text for:", text)


if __name__ == "__main__":
    main()
