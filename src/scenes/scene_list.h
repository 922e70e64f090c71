#pragma once
// The game's scene list, in the fixed order the scene flow relies on.
namespace eng {
class Engine;
}

// Position 0 the start-up scene ("#0"), 1 the loading screen ("#1"), then "2_Main Menu",
// "3_Wash Scene", "4_Cook", "5_Delivery Scene", "6_Eating Scene", "7_Starting Tutorial".
void registerGameScenes(eng::Engine& engine);
