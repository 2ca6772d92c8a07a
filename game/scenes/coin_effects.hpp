#pragma once

namespace sw {
class Engine;
class GameObject;
}  // namespace sw

namespace sw::game {

/// Name of the twinkle added to every coin.
inline constexpr const char* kCoinSparkleName = "Sparkle";

/// Gives every coin of a level template a faint twinkle of gold light, so pick-ups catch
/// the eye down the road. A coin that has one already keeps it.
void AddCoinSparkles(GameObject& level);

/// The burst of gold the coin counter plays where a coin is taken: a switched-off
/// template ("CoinBurst") for the counter to copy.
GameObject* MakeCoinBurst(Engine& engine);

}  // namespace sw::game
