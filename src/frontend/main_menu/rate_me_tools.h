// When the game may ask the player for a rating, and the counters behind that in the progress store.
#pragma once

#include <string_view>

namespace Korvane::Gui {

namespace RateMeTools {

inline constexpr std::string_view gameStartCountKey = "rate_game_start_count";
inline constexpr std::string_view rejectCountKey = "rate_reject_count";
inline constexpr std::string_view ratedKey = "rate_rated_in_store";
inline constexpr int startsForShow = 3;
inline constexpr int rejectLimit = 2;

// Each setter of the stored three saves the progress store at once.

int GameStartCount();
/// Only the first call of a run stores anything, so the counter counts runs of the game, not visits to the menu.
void SetGameStartCount(int value);
int RejectCount();
void SetRejectCount(int value);
bool IsRated();
void SetRated(bool value);

bool IsCanShowRateMe();
/// Opens the game's page in the store.
void ShowGameDatails();
/// The main menu may ask on every third start, once a level has been left to it in this run.
bool IsMainMenuRateMe();

// Flags of this run of the game, never stored.
bool IsBackToMainMenu();
void SetBackToMainMenu(bool value);
bool IsShowedInThisSession();
void SetShowedInThisSession(bool value);
bool IsChallengeRateMeShowed();
void SetChallengeRateMeShowed(bool value);

}  // namespace RateMeTools

}  // namespace Korvane::Gui
