// What the host relies on in the hosted game: the names of its classes,
// members, files and record stores. The game is not part of this program; it
// is the extracted JAR in the data directory, and its classes carry short
// obfuscated names. Every hook below is looked up by name when used and
// skipped silently when its class, member or object is absent; only the main
// MIDlet class is required (without it start-up ends).
//
// Many of the game's fields exist under a short name (`a`) or a typed long
// name (`var_int_a`) depending on how the JAR was processed; the field
// helpers accept either.
#pragma once

namespace vt::game {

// The MIDlet: constructed and started at start-up.
inline constexpr const char* kMainClass = "rpg/RPGMainEx";
inline constexpr const char* kMidletInit = "<init>:()V";
inline constexpr const char* kMidletStartApp = "startApp:()V";

// The current Displayable (the game's Canvas): painted every frame and fed
// key events.
inline constexpr const char* kPaint = "paint:(Ljavax/microedition/lcdui/Graphics;)V";
inline constexpr const char* kKeyPressed = "keyPressed:(I)V";
inline constexpr const char* kKeyReleased = "keyReleased:(I)V";
inline constexpr const char* kRunnableRun = "run:()V";

// Class `f`: holds the on-screen pad image in static `a`, cleared at start so
// the desktop frame is drawn clean; its size getters are replaced by natives
// for the widescreen layout.
inline constexpr const char* kPadClass = "f";
inline constexpr const char* kPadField = "a";
inline constexpr const char* kPadFieldDesc = "Ljavax/microedition/lcdui/Image;";

// Class `bs`: method `f` resets the clip; bytes `c`, `d` are held at 115 and
// 49; "h:()V", "a:()Lbs;", "a:(BZ)V" are called by the host.
inline constexpr const char* kEngineClass = "bs";

// Class `di`: byte `d` is the game state (5 menu, above 1 in a match), byte
// `i`, field "a:Lg;", and "m:()V" reloads the save slots after a restore.
inline constexpr const char* kStateClass = "di";

// Classes `rpg/a`, `rpg/d`, `rpg/e`, `ch`, `bd`, `bt`, `rpg/f`, `n`, `cm`,
// `df`, `cg`, `g`, `az`, `eb`, `i`: layout statics, text tables, menus and
// title-screen state used by the widescreen, localization, override and
// cloud-save code.

// The game's text tables live under "t/" (".tdf") and its maps under "m/";
// interface languages replace them through the asset search.

// The record stores that hold the player's progress, backed up and restored
// as files.
inline constexpr const char* kSaveStores[] = {
    "VTR.slot1",     "VTR.slot2",     "VTR.slot3",     "VTR.gamedata1", "VTR.gamedata2", "VTR.gamedata3",
    "VTR.item1",     "VTR.item2",     "VTR.item3",     "VTR.storage",   "VTR.gamestore", "VTR.OPT",
};

}  // namespace vt::game
