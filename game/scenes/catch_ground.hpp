#pragma once

namespace sw {
class GameObject;
}  // namespace sw

namespace sw::game {

/// Name of the solid floor added under every level.
inline constexpr const char* kCatchGroundName = "CatchGround";

/// Gives a level template a solid floor under everything, so debris and whatever else
/// falls off the track comes to rest instead of falling for ever: its top lies at the
/// level's painted "Ground" plane when there is one, else at the bottom of the fail volume
/// ("LF_Trigger"), which every level has and which spans the level; never above that
/// bottom, so a car that drops off the track fails before it lands. Does nothing for a
/// level without either.
void AddCatchGround(GameObject& level);

}  // namespace sw::game
