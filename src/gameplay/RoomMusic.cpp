/*
 * Looks up a music track for a view id in one fixed table of groups, which also supplies the list
 * of all tracks.
 */
#include "gameplay/RoomMusic.h"

namespace {

struct MusicGroup {
    int group;
    const char* track;
};

const MusicGroup MUSIC_GROUPS[] = {
    {0, "bgm_another"}, {1, "bgm_magma"}, {2, "bgm_jungle"},   {3, "bgm_egypt"},     {4, "bgm_crap"},
    {5, "bgm_slimey"},  {6, "bgm_stuff"}, {7, "bgm_desert"},   {8, "bgm_water"},     {9, "bgm_ruins"},
    {10, "bgm_thing"},  {11, "bgm_moar"}, {12, "bgm_special"}, {20, "bgm_boss"},     {21, "bgm_boss2"},
    {22, "bgm_credits"}, {25, "bgm_255"},
};

}  // namespace

const char* roomTrackForViewID(int viewID)
{
    // The division drops the last digit: 57 gives group 5 and "bgm_slimey", 255 gives 25 and
    // "bgm_255". Ids 130 to 199 find no row and get the empty name.
    const int group = viewID / 10;
    for (const MusicGroup& m : MUSIC_GROUPS)
        if (m.group == group) return m.track;
    return "";
}

std::vector<const char*> allRoomTracks()
{
    std::vector<const char*> tracks;
    for (const MusicGroup& m : MUSIC_GROUPS) tracks.push_back(m.track);
    return tracks;
}
