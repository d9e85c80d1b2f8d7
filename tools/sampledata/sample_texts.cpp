#include "sample_texts.h"

namespace {
struct Text {
  int id;
  const char* text;
};

const Text kTexts[] = {
    // The front end's messages.
    {78, "Delete this character?"},
    {89, "The character was created."},
    {90, "The server does not answer."},
    {91, "Deleting the character..."},
    {94, "The character was deleted."},
    {99, "The character list was refused."},
    {101, "Type a name first."},
    {102, "Creating the character..."},
    {216, "That name is kept for the game masters."},
    {480, "That name cannot be used."},
    {496, "Choose the character to delete first."},
    {497, "Every character place is taken."},
    {498, "Choose a character first."},
    {897, "This character is marked for deletion."},
    {898, "This character is already marked for deletion."},
    {1149, "Keep this character after all?"},
    {1150, "Keeping the character..."},
    {1151, "The character is kept."},
    {1415, "cannot be part of a name."},
    {1556, "The second password is wrong."},
    {1558, "The second password was not changed."},
    {1559, "The second password was changed."},
    {1566, "The zone refused the entry."},
    {1663, "The second password was not reset."},
    {1664, "The second password was reset."},
    // The character view: classes, looks, the deletion band and its time.
    {240, "Knight"},
    {241, "Mage"},
    {242, "Summoner"},
    {243, "Engineer"},
    {251, "Look A"},
    {252, "Look B"},
    {253, "Starts at level 1"},
    {417, "y"},
    {418, "m"},
    {419, "d"},
    {420, "h"},
    {421, "min"},
    {422, "s"},
    {896, "Deleted in"},
    // The zones' display names (the minimap's title) and its words.
    {131, "Starting Village"},
    {132, "Old Forest"},
    {133, "Stone Hills"},
    {134, "Lake Shore"},
    {SAMPLE_ZONE_NAME_TEXT, SAMPLE_ZONE_NAME},
    {680, " stage"},
    {1469, "Minimap"},
    // The in-game menu.
    {145, "Leaving the game..."},
    {146, "Quit the game?"},
    {148, "You are logged out."},
    {149, "Back to the character list?"},
    {150, "Back to the server list?"},
    {169, "You are logged out."},
    {888, "Back to the character list in a moment."},
    {889, "Back to the server list in a moment."},
    {890, "Quitting in a moment."},
    {1560, "You cannot leave from here."},
    // The chat commands' words (one word each: the command is the line's
    // first word) and the duel's refusals.
    {109, "party"},
    {110, "block"},
    {111, "unblock"},
    {207, "duel"},
    {556, "talk"},
    {561, " has left the talk."},
    {569, "war"},
    {208, " is too far away."},
    {1840, "Wait a little before the next duel request."},
    // The warehouse.
    {33, "Level"},
    {56, " or higher is needed."},
    {424, "You need a warehouse pass."},
    {553, "That item belongs to another class."},
    {730, "Not in this zone."},
    {760, "Type the password first."},
    {764, "Checking the password..."},
    {765, "The warehouse is open."},
    {766, "The password is wrong."},
    {813, "That item cannot go into the second bag."},
    {881, "That item cannot be stored."},
    {1744, "Use a warehouse ticket?"},
    // Walking to a quest's NPC.
    {1393, "That NPC stands in another zone."},
    {1394, " Walk there?"},
};
}  // namespace

const char* SampleText(int id) {
  for (const Text& t : kTexts)
    if (t.id == id) return t.text;
  return nullptr;
}
