#!/usr/bin/env python3
# Generates every resource of the bundled demo game into demo/res/ (images, sounds, text tables, maps, manifest)
# and the translated text tables and maps into assets/lang/<code>/.
"""Usage: gen_assets.py [--out DIR] [--lang-out DIR] [--verify] [--maps] [--constants]

Writes the demo game's resources (default: demo/res/ of this repository) and
the Portuguese, Italian and Spanish copies of its text files (default:
assets/lang/ of this repository, where the host looks for language
directories). The output is deterministic; the files are committed together
with this script. Texts that are missing, untranslatable by the font or too
long for the screen stop the run. --verify writes nothing and fails when the
committed files differ from what the script produces. --maps prints the maps
as text and --constants prints the Java constants for the interface strings
(GameCanvas.T_*), for checking by eye.
"""

import argparse
import os
import re
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__

import art  # noqa: E402
import audio  # noqa: E402
import gamedata  # noqa: E402
import translations  # noqa: E402

MANIFEST = """Manifest-Version: 1.0
MIDlet-Name: Lantern Vale
MIDlet-Version: 1.0.0
MIDlet-Vendor: Vantorre host project
MIDlet-Description: A small demo role-playing game for the Vantorre host
MIDlet-Icon: /img/icon.png
MIDlet-1: Lantern Vale, /img/icon.png, rpg.RPGMainEx
MicroEdition-Profile: MIDP-2.0
MicroEdition-Configuration: CLDC-1.1
"""


def write(out_dir, rel, data):
    path = os.path.join(out_dir, rel) if out_dir else rel
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def check_java_constants(java_path):
    """The game names interface strings by index (GameCanvas.T_*); they must follow UI_STRINGS."""
    with open(java_path, encoding="utf-8") as f:
        found = dict(re.findall(r"static final int T_(\w+) = (\d+);", f.read()))
    expected = {name: str(i) for i, (name, _) in enumerate(gamedata.UI_STRINGS)}
    if found != expected:
        wrong = sorted(set(found.items()) ^ set(expected.items()))
        print("GameCanvas.T_* constants do not match the interface strings: %s" % wrong, file=sys.stderr)
        return False
    return True


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Generate the demo game's resources.")
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "demo", "res"))
    parser.add_argument("--lang-out", default=os.path.join(here, "..", "..", "assets", "lang"))
    parser.add_argument("--verify", action="store_true", help="compare the committed files, write nothing")
    parser.add_argument("--maps", action="store_true", help="print the maps as text")
    parser.add_argument("--constants", action="store_true", help="print the Java string constants")
    args = parser.parse_args()

    if args.maps:
        for i, make in enumerate(gamedata.MAPS):
            grid, info = make()
            print("map %02d %s (%dx%d)" % (i, info["name"], grid.w, grid.h))
            print(grid.dump())
        return 0
    if args.constants:
        for i, (name, _) in enumerate(gamedata.UI_STRINGS):
            print("    static final int T_%s = %d;" % (name, i))
        return 0

    java = os.path.join(here, "..", "..", "demo", "src", "rpg", "GameCanvas.java")
    if not check_java_constants(java):
        return 1

    problems = []
    for lang in ["en"] + sorted(translations.UI):
        problems += gamedata.check_language(lang)
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1

    files = {}
    files.update({k: v.png() for k, v in art.all_images().items()})
    files.update(audio.SONGS)
    files.update(audio.EFFECTS)
    files.update(gamedata.all_data())
    files["META-INF/MANIFEST.MF"] = MANIFEST.replace("\n", "\r\n").encode("ascii")
    outputs = {os.path.join(args.out, rel): data for rel, data in files.items()}
    for lang in sorted(translations.UI):
        for rel, data in gamedata.all_data(lang).items():
            outputs[os.path.join(args.lang_out, lang, rel)] = data

    if args.verify:
        return verify(outputs, [args.lang_out] + [os.path.join(args.out, d) for d in ("t", "m")])
    for path in sorted(outputs):
        write("", path, outputs[path])
    print("wrote %d files to %s and %s" % (len(outputs), os.path.normpath(args.out), os.path.normpath(args.lang_out)))
    return 0


def verify(outputs, owned_dirs):
    """Fails when a generated file differs from the one on disk, or a file in
    a directory the generator owns alone is not generated any more."""
    wrong = []
    for path in sorted(outputs):
        try:
            with open(path, "rb") as f:
                same = f.read() == outputs[path]
        except OSError:
            same = False
        if not same:
            wrong.append("differs or missing: " + os.path.normpath(path))
    expected = {os.path.normpath(p) for p in outputs}
    for top in owned_dirs:
        for root, _, names in os.walk(top):
            for name in names:
                path = os.path.normpath(os.path.join(root, name))
                if path not in expected:
                    wrong.append("not generated: " + path)
    if wrong:
        print("\n".join(wrong), file=sys.stderr)
        print("run tools/gen-demo-assets/gen_assets.py and commit its output", file=sys.stderr)
        return 1
    print("%d generated files match" % len(outputs))
    return 0


if __name__ == "__main__":
    sys.exit(main())
