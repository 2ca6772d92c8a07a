#pragma once

namespace sw::game {

/// A screen that reports itself to the ad scheduler.
enum class PageType {
    Menu = 0,
    LvlSelection = 1,
    Upgrade = 2,
    InGame = 3,
    LCPage = 4,
    LFPage = 5,
    Pause = 6,
    Settings = 7,
    Loading = 9,
    WorldSelection = 10,
};

/// A player action that may take an interstitial turn.
enum class Actiontype {
    Launch_Ad = 0,
    Menu_Play = 1,
    LvlSelection_Play = 2,
    Upgrade_Play = 3,
    Lvl_Win = 4,
    Lvl_Fail = 5,
    Pause_Home = 6,
    LC_Next = 7,
    World_Play = 8,
};

/// An ad-network slot in a rotation list.
enum class Ad_Type { Admob = 0, IronSource = 1, EngineAds = 2, FB = 3 };

}  // namespace sw::game
