/*
 * Gives typed access to stored progress and holds the tables and flags that scenes share. In each
 * accessor pair the overload without an argument reads, with a default for an absent key, and the
 * other writes. Flag lists travel as comma-separated text: an accessor fetches it, FlagDone or
 * MarkFlag works on it, and the caller has to write a changed text back. The unlocked-level
 * counters also depend on UnlockedTheme, which must name the wanted world before the call.
 */
#include "game/state/static_variables.hpp"

#include <sstream>
#include <stdexcept>

#include "platform/core/engine.hpp"
#include "platform/prefs/pref_store.hpp"

namespace sw::game {
namespace {

std::vector<int> MakeEachLevelScore() {
    std::vector<int> scores(100);
    // The first two entries do not follow the formula, which would give 300 and 400. From index 2
    // it runs 500, 600 and so on up to 10200 at index 99.
    scores[0] = 100;
    scores[1] = 300;
    for (int k = 2; k < 100; ++k) scores[static_cast<std::size_t>(k)] = 100 * k + 300;
    return scores;
}

}  // namespace

// Saved progress is found by these exact texts, so changing one makes existing players read the
// default again.
const std::string StaticVariables::_Sounds = "Sound";
const std::string StaticVariables::_Music = "Music";
const std::string StaticVariables::_sSelectedLevel = "SelectedLevel";
const std::string StaticVariables::_sTotalCoins = "TotalCoins";
const std::string StaticVariables::_sSelectedVechicle = "Vehcicle";
const std::string StaticVariables::_sHomeOrGarage = "HomeOrGarage";
const std::string StaticVariables::_sTotalLevels = "TotalLevels";
const std::string StaticVariables::_sUnlockedLevels = "UnlockedLevels";
const std::string StaticVariables::_sHelp = "Help";
const std::string StaticVariables::_sUnlockedWorldsCount = "WorldCount";
const std::string StaticVariables::_SCompletedLevels = "CompletedLevels";
const std::string StaticVariables::_savepointHelp = "savepointHelp";
const std::string StaticVariables::_sUnlockCarBool = "UnlockCars";
// This text and the next are keys, although they look like flag lists; their accessors also use
// the same text as the default value.
const std::string StaticVariables::_sRewardBools = "0,0,0";
const std::string StaticVariables::_sCar2XRewardBools = "0,0,0,0";

// The tables and key texts are built during static initialization, whose order across source files
// is not fixed, so static initializers elsewhere must not read them.
const std::vector<int> StaticVariables::EachLevelScore = MakeEachLevelScore();
const std::vector<int> StaticVariables::UnlockWorldAtLevelNo = {6, 16, 26, 36};
const std::vector<int> StaticVariables::UnlockCarAtLevelNo = {10, 30};
const std::vector<int> StaticVariables::RewardCoinsAtLevelNo = {40, 50, 90};
const std::vector<int> StaticVariables::SpecificCar2XRewardAtLevelNo = {20, 45, 70, 80};

std::string StaticVariables::UnlockedTheme = "Theme01";
std::string StaticVariables::_levelsString;
std::vector<std::string> StaticVariables::splitUnlockCarBool;
std::vector<std::string> StaticVariables::splittedRewardBool;
std::vector<std::string> StaticVariables::splitCar2XRewardBool;
bool StaticVariables::_dailyBonusDiplayed = false;
bool StaticVariables::_dailyBonusShown = false;
bool StaticVariables::_onClaimButtonClick = false;
int StaticVariables::daysPassed = 0;
int StaticVariables::daysPassed_Launch = 0;
int StaticVariables::displayDate_Counter = 1;
int StaticVariables::rateus_levelCouter = 2;
int StaticVariables::_extra2x = 0;

// Repeats the initial values given above, so a changed default or a new field has to be entered in
// both places. The preference store is not touched.
void StaticVariables::ResetRunState() {
    UnlockedTheme = "Theme01";
    _levelsString.clear();
    splitUnlockCarBool.clear();
    splittedRewardBool.clear();
    splitCar2XRewardBool.clear();
    _dailyBonusDiplayed = false;
    _dailyBonusShown = false;
    _onClaimButtonClick = false;
    daysPassed = 0;
    daysPassed_Launch = 0;
    displayDate_Counter = 1;
    rateus_levelCouter = 2;
    _extra2x = 0;
}

PrefStore& StaticVariables::Store() {
    // The engine running the frame (or the latest one alive); never one that has gone.
    return Engine::RequireCurrent("stored game state").prefs();
}

std::string StaticVariables::_Soundss() {
    return Store().GetString(_Sounds, "SoundOn");
}
void StaticVariables::_Soundss(const std::string& v) {
    Store().SetString(_Sounds, v);
}
std::string StaticVariables::_Musicc() {
    return Store().GetString(_Music, "MusicOn");
}
void StaticVariables::_Musicc(const std::string& v) {
    Store().SetString(_Music, v);
}
std::string StaticVariables::_iHomeOrGarage() {
    return Store().GetString(_sHomeOrGarage, "Home");
}
void StaticVariables::_iHomeOrGarage(const std::string& v) {
    Store().SetString(_sHomeOrGarage, v);
}
std::string StaticVariables::_iUnlockCarBools() {
    // The default needs one "0" per entry of UnlockCarAtLevelNo, because MarkFlag cannot lengthen
    // a list; the two reward lists below match their tables in the same way.
    return Store().GetString(_sUnlockCarBool, "0,0");
}
void StaticVariables::_iUnlockCarBools(const std::string& v) {
    Store().SetString(_sUnlockCarBool, v);
}
std::string StaticVariables::_iRewardBools() {
    return Store().GetString(_sRewardBools, "0,0,0");
}
void StaticVariables::_iRewardBools(const std::string& v) {
    Store().SetString(_sRewardBools, v);
}
std::string StaticVariables::_iCar2XRewardBools() {
    return Store().GetString(_sCar2XRewardBools, "0,0,0,0");
}
void StaticVariables::_iCar2XRewardBools(const std::string& v) {
    Store().SetString(_sCar2XRewardBools, v);
}

int StaticVariables::_iSelectedLevel() {
    return Store().GetInt(_sSelectedLevel, 1);
}
void StaticVariables::_iSelectedLevel(int v) {
    Store().SetInt(_sSelectedLevel, v);
}
int StaticVariables::_iTotalCoins() {
    return Store().GetInt(_sTotalCoins, 0);
}
// Stores the value as given; keeping it within 0..kMaxBalance is up to the caller, through
// CoinBalance::Add.
void StaticVariables::_iTotalCoins(int v) {
    Store().SetInt(_sTotalCoins, v);
}
int StaticVariables::_iSelectedVechicle() {
    return Store().GetInt(_sSelectedVechicle, 1);
}
void StaticVariables::_iSelectedVechicle(int v) {
    Store().SetInt(_sSelectedVechicle, v);
}
int StaticVariables::_iTotalLevels() {
    return Store().GetInt(_sTotalLevels, 50);
}
void StaticVariables::_iTotalLevels(int v) {
    Store().SetInt(_sTotalLevels, v);
}
// With UnlockedTheme at "Theme02" the key is "Theme02UnlockedLevels", so each world has its own
// counter, and one never written reads as 1.
int StaticVariables::_iUnlockedLevels() {
    return Store().GetInt(UnlockedTheme + _sUnlockedLevels, 1);
}
void StaticVariables::_iUnlockedLevels(int v) {
    Store().SetInt(UnlockedTheme + _sUnlockedLevels, v);
}
int StaticVariables::_iHelp() {
    return Store().GetInt(_sHelp, 0);
}
void StaticVariables::_iHelp(int v) {
    Store().SetInt(_sHelp, v);
}
int StaticVariables::_iUnlockedWorldsCount() {
    return Store().GetInt(_sUnlockedWorldsCount, 0);
}
void StaticVariables::_iUnlockedWorldsCount(int v) {
    Store().SetInt(_sUnlockedWorldsCount, v);
}
int StaticVariables::_iCompletedLevels() {
    return Store().GetInt(_SCompletedLevels, 0);
}
void StaticVariables::_iCompletedLevels(int v) {
    Store().SetInt(_SCompletedLevels, v);
}
int StaticVariables::_isavepointHelp() {
    return Store().GetInt(_savepointHelp, 0);
}
void StaticVariables::_isavepointHelp(int v) {
    Store().SetInt(_savepointHelp, v);
}

// Puts a fixed "0" before the number, so the two-digit form holds only for single-digit worlds.
std::string StaticVariables::ThemeId(int world) {
    return "Theme0" + std::to_string(world);
}

// Empty items are kept so that positions stay true: "1,,0" gives three items. An empty text gives
// no items at all, not one empty item.
std::vector<std::string> StaticVariables::SplitFlags(const std::string& text) {
    std::vector<std::string> items;
    std::string item;
    std::istringstream in(text);
    while (std::getline(in, item, ',')) items.push_back(item);
    // "a," has an empty last item, as splitting at every separator gives.
    if (!text.empty() && text.back() == ',') items.emplace_back();
    return items;
}

// Undoes SplitFlags exactly, a trailing separator included: "0," splits into "0" and an empty
// item, and joins back to "0,".
std::string StaticVariables::JoinFlags(const std::vector<std::string>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out += ',';
        out += items[i];
    }
    return out;
}

// Any item other than "0" counts as done, even an empty one; an index outside the list reads as
// not done.
bool StaticVariables::FlagDone(const std::string& text, int index) {
    auto items = SplitFlags(text);
    return index >= 0 && static_cast<std::size_t>(index) < items.size() &&
           items[static_cast<std::size_t>(index)] != "0";
}

// Works on a copy and stores nothing: "0,0,0" with index 1 returns "0,1,0", which takes effect
// only once the caller passes it to the matching setter.
std::string StaticVariables::MarkFlag(const std::string& text, int index) {
    auto items = SplitFlags(text);
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return text;
    items[static_cast<std::size_t>(index)] = "1";
    return JoinFlags(items);
}

}  // namespace sw::game
