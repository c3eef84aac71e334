// Which track plays in which room: rooms are grouped by view id / 10, one track per group.
#pragma once

#include <vector>

// The track name (without ".ogg") of the room with this view id, or "" when its group has none.
const char* roomTrackForViewID(int viewID);

// Every track some room group plays, once each, in the table's order.
std::vector<const char*> allRoomTracks();
