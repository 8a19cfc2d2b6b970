#pragma once

#include <string_view>

// The tags the game logic compares with; comparisons are exact and case-sensitive. A pickup's or a lock's tag
// says which component the player's dispatch takes from it (game/player/dispatch_table.hpp).
//
// "The learning pair" is the first room's pickup and lock, which teach taking an item and using it: they
// keep their stage and places in keys of their own ("KeySaveLearn", "SaveLevelL", ...), which nothing else
// reads, so the lesson never moves the main line of items on.

namespace ts::tags {

/// The player character; doors, pickups and the cutscenes of a room wait for it.
inline constexpr std::string_view Player = "Player";
/// The player's stand-in in the bed scene, whose arrival starts its cutscene (`CutSceneB`).
inline constexpr std::string_view PlayerB = "PlayerB";
/// A thing the player looks at: reached, its `SendDialogs` speaks its next line. Also the trigger areas that start a
/// splash, a title or a cutscene.
inline constexpr std::string_view Item = "Item";
/// The trigger areas that start the lift's cutscene and the ending.
inline constexpr std::string_view Item2 = "Item2";
/// A thing tapped only for its own component (a close-up's switch): the player stays where it stands.
inline constexpr std::string_view ItemClick = "ItemClick";
/// A pickup of the main line of items (`SendKey`): taking it moves "KeySave" on.
inline constexpr std::string_view Key = "Key";
/// A pickup of item 2, whose stage is kept apart from the main line in "KeySave2" (`SendKey2`).
inline constexpr std::string_view Key2 = "Key2";
/// Another pickup of item 2, in another room (`SendKey2`, as `Key2`).
inline constexpr std::string_view KeyL = "KeyL";
/// The pickup of item 8, whose stage is kept in "KeySave8" (`SendKey8`).
inline constexpr std::string_view Key8 = "Key8";
/// The pickup of the learning pair (`SendKey2Learn`).
inline constexpr std::string_view KeyLearn = "KeyLearn";
/// A lock of the main line that opens where it is (`UseKey`): used, it shows what it unlocks.
inline constexpr std::string_view UseKey = "UseKey";
/// A lock that item 2 opens onto another scene (`UseKey2`).
inline constexpr std::string_view UseKey2 = "UseKey2";
/// A lock that item 8 opens onto another scene (`UseKey8`).
inline constexpr std::string_view UseKey8 = "UseKey8";
/// A lock of the main line that opens onto another scene (`UseKeyL`).
inline constexpr std::string_view UseKeyL = "UseKeyL";
/// As `UseKeyL`, but the player reaches for it with the item instead of looking (`UseKeyL`).
inline constexpr std::string_view UseKeyG = "UseKeyG";
/// The lock of the learning pair (`UseKeyLearn`).
inline constexpr std::string_view UseKeyLearn = "UseKeyLearn";
/// A pickup whose state lives under its own key (`PickItem`).
inline constexpr std::string_view PickItem = "PickItem";
/// A lock opened in place by an item whose state lives under its own key (`UseItem`).
inline constexpr std::string_view UseItem = "UseItem";
/// The interface (the inventory bar, the menus' buttons): a tap on it never walks the player.
inline constexpr std::string_view Ui = "Ui";
/// A wall: it stops the player, and with it the camera that follows the player.
inline constexpr std::string_view Wall = "Wall";

/// Every tag above, for the content check's look-alike test.
inline constexpr std::string_view All[] = {Player,      PlayerB,  Item,   ItemClick, Key,      Key2,    KeyL,
                                           Key8,        KeyLearn, UseKey, UseKey2,   UseKey8,  UseKeyL, UseKeyG,
                                           UseKeyLearn, Ui,       Item2,  Wall,      PickItem, UseItem};

} // namespace ts::tags
