#pragma once
// The few values of a saved game that the save-slot screen shows in its summary row.
#include <string>

class WFile;

struct SlotSummary {
  bool exists = false;
  unsigned int maxHP = 0;
  unsigned char powerups = 0;  // bit 0 jump, 1 shot, 2 fire, 3 x-ray
};

// Reads the summary of the saved game at path. A missing, short or foreign file (one that does
// not begin with the saved-game check value) is an empty slot.
SlotSummary readSlotSummary(const std::string& path);
// The same from a handle opened for reading, at its read position.
SlotSummary readSlotSummary(WFile* file);

// "X" and the number of extra hit-point containers, or "X---" for an empty slot.
std::string slotCountText(const SlotSummary& slot);

// Palette colours of a summary row's parts: the player icon, the hit-point icon, the text and the
// jump, shot, fire and x-ray icons. An owned power-up is lit, a missing one dark; an empty slot
// shows everything in the plain colour.
struct SlotRowColors {
  int player;
  int hitPoints;
  int text;
  int powerup[4];
};
SlotRowColors slotRowColors(const SlotSummary& slot, bool selected);
