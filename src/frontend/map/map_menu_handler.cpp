#include "frontend/map/map_menu_handler.h"

#include <cmath>

#include "engine/physics/primitive_colliders.h"
#include "engine/render/screen.h"
#include "engine/tween/tween.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/layout/rectangle.h"
#include "engine/ui/text/format.h"
#include "framework/services/services_manager.h"
#include "framework/tools/invoke_tools.h"
#include "frontend/map/map_manager.h"
#include "interface/hud/game_hud.h"
#include "interface/hud/notifications.h"
#include "interface/menus/menu_manager.h"
#include "interface/ports.h"
#include "levels/challenges/destination_order.h"
#include "levels/core/level_manager.h"
#include "levels/locators/garage.h"
#include "levels/locators/lumber_mill.h"
#include "progress/achievements_manager.h"
#include "terrain/environment/audio_manager.h"
#include "terrain/environment/day_time_manager.h"
#include "trucks/addons/truck_addon.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/truck_tools.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/trailers/trailers_manager.h"

namespace Korvane::Gui {

using namespace Engine;
using Physics::Trucks::TruckControl;
using Physics::Trucks::TrucksManager;
using Vek::Services::Localize;

namespace {

constexpr std::string_view messageMenuName = "MessageMenu";

bool IsSinglePlayerLevel() {
    return Level::IsCurrentLevelMode(Level::LevelMode::SinglePlayer);
}

void HideMap() {
    if (const auto& map = MapManager::Instance()) {
        map->Hide();
    }
}

void ShowBlockedWarning(const Vec3& position) {
    GameNotificationsManager::ShowWarningNotification(Localize("game_position_blocked"), position, Camera::Main(),
                                                      false);
}

std::span<const Ref<Physics::Trucks::TruckAddon>> PlacedAddons(const Physics::Trucks::Truck& truck) {
    return truck.AddonsManager().PlacedAddons();
}

bool IsCarryingLoad(const Physics::Trucks::TruckAddon& addon) {
    return !addon.AvailableLogs().empty() && addon.IsHasPlacedLog();
}

bool AnyAddon(const Physics::Trucks::Truck& truck, bool (*test)(const Physics::Trucks::TruckAddon&)) {
    return std::ranges::any_of(PlacedAddons(truck), [test](const auto& addon) { return addon && test(*addon); });
}

bool HoldsFuel(const Physics::Trucks::TruckAddon& addon) {
    return addon.Fuel() > 0.0f;
}

bool HoldsFuelOrRepair(const Physics::Trucks::TruckAddon& addon) {
    return addon.Fuel() > 0.0f || addon.Repair() > 0;
}

/// What a truck leaves behind when it is carried off: the loads that are not part of it, and its add-ons' supplies.
/// A bonus goal in the objectives tab, and how it went. Only a challenge says that one has failed.
std::string BonusLineText(const Level::BonusObjective& bonus, bool tellsFailure) {
    std::string text = "- " + bonus.Configuration().DescriptionText();
    if (tellsFailure && bonus.IsFailed()) {
        text += " (" + Localize("game_failed_lower") + ")";
    } else if (bonus.IsCompleted()) {
        text += " (" + Localize("game_completed_lower") + ")";
    }
    return text;
}

/// Failed goals are greyed.
Color BonusLineColor(const Level::BonusObjective& bonus) {
    const float shade = bonus.IsFailed() ? 128.0f / 255.0f : 1.0f;
    return {shade, shade, shade, 176.0f / 255.0f};
}

void StripForCarrying(Physics::Trucks::Truck& truck) {
    for (const auto& addon : PlacedAddons(truck)) {
        if (!addon) {
            continue;
        }
        if (IsCarryingLoad(*addon) && !addon->IsEmbeddedLogs()) {
            addon->RemovePlacedLogs();
        }
        addon->SetFuel(0.0f);
        addon->SetRepair(0);
    }
}

}  // namespace

// Truck cards

void MapTruckCard::Describe(Type<MapTruckCard>& type) {
    type.Field("activeColor", &MapTruckCard::activeColor)
        .Field("inactiveColor", &MapTruckCard::inactiveColor)
        .Field("inactiveRecallableColor", &MapTruckCard::inactiveRecallableColor)
        .Field("lockedColor", &MapTruckCard::lockedColor)
        .Field("labelText", &MapTruckCard::labelText)
        .Field("activeToggleGroup", &MapTruckCard::activeToggleGroup)
        .Field("recallableToggleGroup", &MapTruckCard::recallableToggleGroup)
        .Field("lockedToggleGroup", &MapTruckCard::lockedToggleGroup)
        .Method("OnClickCard", &MapTruckCard::OnClickCard);
}

void MapTruckCard::SetTruck(Truck* value) {
    truck = value;
    Refresh();
}

bool MapTruckCard::IsRecallable() const {
    const auto& trucks = TrucksManager::Instance();
    const auto* data = truck && trucks ? trucks->GetTruckData(*truck) : nullptr;
    return data && data->IsRecallable() && IsSinglePlayerLevel();
}

void MapTruckCard::Refresh() {
    const auto& trucks = TrucksManager::Instance();
    const auto* data = truck && trucks ? trucks->GetTruckData(*truck) : nullptr;
    if (!data) {
        return;
    }
    isActive = truck->Active();
    isLocked = truck->Locked();
    const bool isRecallable = IsRecallable();
    if (labelText) {
        std::string text = Localize(data->LocalizationID());
        if (isLocked) {
            text += " (" + Localize("game_item_locked") + ")";
        }
        labelText->SetText(text);
        labelText->SetColor(isActive       ? activeColor
                            : isLocked     ? lockedColor
                            : isRecallable ? inactiveRecallableColor
                                           : inactiveColor);
    }
    for (const auto& [group, value] : {std::pair{activeToggleGroup.Get(), isActive},
                                       {recallableToggleGroup.Get(), isRecallable},
                                       {lockedToggleGroup.Get(), isLocked}}) {
        if (group) {
            group->SetToggled(value);
        }
    }
}

void MapTruckCard::OnClickCard() {
    if (auto* menu = Owner().GetInParents<MapMenuHandler>()) {
        menu->OnTruckCardClick(*this);
    }
}

// Trailer cards

void MapTrailerCard::Describe(Type<MapTrailerCard>& type) {
    type.Field("labelText", &MapTrailerCard::labelText).Method("OnClickCard", &MapTrailerCard::OnClickCard);
}

void MapTrailerCard::SetTrailer(TruckTrailer* value) {
    trailer = value;
    if (trailer && labelText) {
        labelText->SetText(Localize(trailer->Addon().GetAddonData().LocalizationID()));
    }
}

void MapTrailerCard::OnClickCard() {
    if (auto* menu = Owner().GetInParents<MapMenuHandler>()) {
        menu->OnTrailerCardClick(*this);
    }
}

// Objective cards

void ObjectiveCard::Describe(Type<ObjectiveCard>& type) {
    type.Field("progressBar", &ObjectiveCard::progressBar)
        .Field("progressBarText", &ObjectiveCard::progressBarText)
        .Method("OnClickCard", &ObjectiveCard::OnClickCard);
}

void ObjectiveCard::SetData(const Level::MainObjective& value, std::function<void()> action) {
    objective = value;
    onClick = std::move(action);
    if (progressBar && objective.IsExist() && objective.Count() > 0) {
        progressBar->SetMaxValue(
            static_cast<float>(objective.GetSubObjectives().front().Configuration().completeValue));
    }
    RefreshUI();
}

void ObjectiveCard::SetProgress(float value) {
    if (progressBar) {
        progressBar->SetValue(value);
    }
    RefreshUI();
}

void ObjectiveCard::RefreshUI() {
    if (!progressBarText || !progressBar || !objective.IsExist()) {
        return;
    }
    progressBarText->SetText(Format("<b>{0}</b> <color=#EEEEEE>({1:F0}/{2:F0})</color>",
                                    Localize(objective.Configuration().DescriptionId()), progressBar->Value(),
                                    progressBar->MaxValue()));
}

void ObjectiveCard::OnClickCard() {
    if (onClick) {
        onClick();
    }
}

// Messages

void MapMessage::Describe(Type<MapMessage>& type) {
    type.Field("image", &MapMessage::image)
        .Field("label", &MapMessage::label)
        .Field("canvasGroup", &MapMessage::canvasGroup);
}

void MapMessage::Init(const std::string& text, bool isWarning, bool isHidenIcon) {
    if (label) {
        label->SetText(text);
        if (isWarning) {
            label->SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
        }
    }
    if (image && isHidenIcon) {
        image->SetActive(false);
    }
}

void MapMessage::Play() {
    if (!canvasGroup) {
        return;
    }
    sequence.Kill();
    Ui::CanvasGroup& group = *canvasGroup;
    group.SetAlpha(0.0f);
    const auto fade = [&group](float to, float seconds, Ease ease) {
        return Tweens::To(group, &Ui::CanvasGroup::Alpha, &Ui::CanvasGroup::SetAlpha, to, seconds).SetEase(ease);
    };
    Ref<MapMessage> self = this;
    sequence = Tweens::Sequence(*this)
                   .Append(fade(1.0f, 0.25f, Ease::InSine))
                   .AppendInterval(0.5f)
                   .Append(fade(0.0f, 1.5f, Ease::OutSine))
                   .AppendCallback(Handler<>(this, [self] {
                       if (self) {
                           self->Owner().Destroy();
                       }
                   }));
}

// The menu

void MapMenuHandler::Describe(Type<MapMenuHandler>& type) {
    type.Field("mapCaptionText", &MapMenuHandler::mapCaptionText)
        .Field("gameTypeText", &MapMenuHandler::gameTypeText)
        .Field("timeText", &MapMenuHandler::timeText)
        .Field("gameModeText", &MapMenuHandler::gameModeText)
        .Field("leftPanel", &MapMenuHandler::leftPanel)
        .Field("leftPanelContentCanvasGroup", &MapMenuHandler::leftPanelContentCanvasGroup)
        .Field("gameModeToggleGroup", &MapMenuHandler::gameModeToggleGroup)
        .Field("tabsToggleGroup", &MapMenuHandler::tabsToggleGroup)
        .Field("tabs", &MapMenuHandler::tabs)
        .Field("mapTruckTemplate", &MapMenuHandler::mapTruckTemplate)
        .Field("mapTrailerTemplate", &MapMenuHandler::mapTrailerTemplate)
        .Field("trucksLayout", &MapMenuHandler::trucksLayout)
        .Field("singlePlayerMainTaskText", &MapMenuHandler::singlePlayerMainTaskText)
        .Field("singlePlayerBonusTextTemplate", &MapMenuHandler::singlePlayerBonusTextTemplate)
        .Field("singlePlayerBonusLayout", &MapMenuHandler::singlePlayerBonusLayout)
        .Field("objectiveCardTemplate", &MapMenuHandler::objectiveCardTemplate)
        .Field("singlePlayerLayout", &MapMenuHandler::singlePlayerLayout)
        .Field("singlePlayerSlider", &MapMenuHandler::singlePlayerSlider)
        .Field("challengeMainTaskText", &MapMenuHandler::challengeMainTaskText)
        .Field("challengeTextTemplate", &MapMenuHandler::challengeTextTemplate)
        .Field("challengeLayout", &MapMenuHandler::challengeLayout)
        .Field("recoverInGarageBtn", &MapMenuHandler::recoverInGarageBtn)
        .Field("skipNightBtn", &MapMenuHandler::skipNightBtn)
        .Field("navigationBlockImage", &MapMenuHandler::navigationBlockImage)
        .Field("mapMessageTemplate", &MapMenuHandler::mapMessageTemplate)
        .Field("messagesLayout", &MapMenuHandler::messagesLayout)
        .Field("createMarkerButton", &MapMenuHandler::createMarkerButton)
        .Method("OnTabChanged", &MapMenuHandler::OnTabChanged)
        .Method("OnHidePanel", &MapMenuHandler::OnHidePanel)
        .Method("OnCreateMarker", &MapMenuHandler::OnCreateMarker)
        .Method("OnMenuShowed", &MapMenuHandler::OnMenuShowed)
        .Method("OnMenuHided", &MapMenuHandler::OnMenuHided)
        .Method("OnGameMenuButton", &MapMenuHandler::OnGameMenuButton)
        .Method("OnCompas", &MapMenuHandler::OnCompas)
        .Method("OnRecoveryInGarage", &MapMenuHandler::OnRecoveryInGarage)
        .Method("OnSkipNight", &MapMenuHandler::OnSkipNight);
}

void MapMenuHandler::OnMenuShowed() {
    if (const auto& achievements = Achievements::AchievementsManager::Instance()) {
        achievements->OnMapMenuShowed();
    }
    SetupSinglePlayer();
    SetupChallenge();
    RefreshClock();  // Already in the menu's first picture, before its first frame runs.
    SetupTrucks();
    SetupTrailers();
    if (const auto& control = TruckControl::Instance()) {
        control->SetBlockUserInput(true);
        control->SetCameraInputEnable(false);
    }
    if (const auto& audio = Audio::AudioManager::Instance()) {
        audio->OnMapOpened();
    }
    RefreshUI();
    OnTabHandler(isObjectivePanelHiden);
    UpdateMarkerButton();
}

void MapMenuHandler::SetupChallenge() {
    const auto& manager = Level::LevelManager::Instance();
    if (!manager || !Ports::IsChallengeLevel()) {
        return;
    }
    auto& challenge = static_cast<Level::ChallengeConfiguration&>(manager->Configuration());
    if (gameModeToggleGroup) {
        gameModeToggleGroup->SetToggled(false);
    }
    if (mapCaptionText) {
        mapCaptionText->SetText(Localize(challenge.CaptionID()));
    }
    if (gameTypeText) {
        gameTypeText->SetText(Localize("ui_missions"));
    }
    if (gameModeText) {
        gameModeText->SetText("");
    }

    // The destination of the main objective being played tells where to go, and tells again at each new step.
    const Level::MainObjective current = challenge.MainObjectives().FirstInProcessObjective();
    for (Level::Locator::Base* locator : manager->Locators()) {
        auto* destination = locator->Type() == Level::Locator::Type::MainObjective
                                ? dynamic_cast<Level::Locator::IDestination*>(locator)
                                : nullptr;
        if (!destination || !current.IsExist() || destination->MainObjectiveIndex() != current.Index()) {
            continue;
        }
        destination->OnPositionHasChanged().Add(this, [this](Level::Locator::IDestination& changed) {
            if (challengeMainTaskText) {
                challengeMainTaskText->SetText(changed.Description());
            }
        });
        if (challengeMainTaskText) {
            challengeMainTaskText->SetText(destination->Description());
        }
        break;
    }

    // The goals earned in an earlier run are not listed again.
    auto& bonuses = challenge.BonusObjectives();
    if (challengeTextTemplate && challengeLayout && std::ssize(challengeBonusObjectives) != bonuses.Count()) {
        while (std::ssize(challengeBonusObjectives) < bonuses.Count()) {
            challengeBonusObjectives.emplace_back(
                &Instantiate(*challengeTextTemplate, {.parent = challengeLayout.Get(), .active = true}));
        }
        std::vector<bool> earned = challenge.ChallengeState().CompletedBonusObjectives();
        earned.resize(challengeBonusObjectives.size(), false);
        bool isAnyListed = false;
        for (size_t i = 0; i < challengeBonusObjectives.size(); ++i) {
            if (const auto& line = challengeBonusObjectives[i]) {
                line->Owner().SetActive(!earned[i]);
                isAnyListed = isAnyListed || !earned[i];
            }
        }
        challengeLayout->SetActive(isAnyListed);
    }
    for (int i = 0; i < bonuses.Count() && i < std::ssize(challengeBonusObjectives); ++i) {
        if (const auto& line = challengeBonusObjectives[static_cast<size_t>(i)]) {
            const auto bonus = bonuses.GetObjective(i);
            line->SetText(BonusLineText(bonus, true));
            line->SetColor(BonusLineColor(bonus));
        }
    }
    if (challengeLayout) {
        Ui::Layout::RebuildNow(*challengeLayout);
    }
}

void MapMenuHandler::SetupSinglePlayer() {
    auto* level = Level::CurrentLevel();
    if (!level || Ports::IsChallengeLevel()) {
        return;
    }
    if (navigationBlockImage && Ports::IsTutorialLevel()) {
        navigationBlockImage->SetActive(true);
    }
    if (gameModeToggleGroup) {
        gameModeToggleGroup->SetToggled(true);
    }
    if (mapCaptionText) {
        mapCaptionText->SetText(Localize(level->CaptionID()));
    }
    if (gameTypeText) {
        gameTypeText->SetText("");
    }
    if (gameModeText) {
        gameModeText->SetText(Localize("ui_game_mode") + " " +
                              Localize(Level::IsCurrentLevelHard() ? "ui_mode_hardcore" : "ui_mode_casual"));
    }
    auto& mains = level->MainObjectives();
    if (singlePlayerMainTaskText) {
        // The task of the map names the mill second; the level list's text of the same task names it first.
        singlePlayerMainTaskText->SetText(
            "- " + Format(Localize(mains.DescriptionID()), 8, Localize("game_locator_lumber_mill")));
    }
    if (objectiveCardTemplate && singlePlayerLayout &&
        static_cast<int>(singlePlayerObjectives.size()) != mains.Count()) {
        for (const auto& card : singlePlayerObjectives) {
            if (card) {
                card->Owner().Destroy();
            }
        }
        singlePlayerObjectives.clear();
        const auto& manager = Level::LevelManager::Instance();
        for (const auto& objective : mains.GetObjectives()) {
            Level::Locator::LumberMill* mill = nullptr;
            if (manager) {
                for (auto* each : Level::Locator::LocatorsOf<Level::Locator::LumberMill>(
                         manager->Locators(), Level::Locator::Type::LumberMill)) {
                    if (each->MainObjectiveIndex() == objective.Index() && each->MainSubObjectiveIndex() == 0) {
                        mill = each;
                        break;
                    }
                }
            }
            auto& card = Instantiate(*objectiveCardTemplate, {.parent = singlePlayerLayout.Get(), .active = true});
            Ref<Level::Locator::LumberMill> target = mill;
            card.SetData(objective, [target] {
                const auto& map = MapManager::Instance();
                if (target && map) {
                    map->SetCameraTargetWorldPosition(target->Owner().Position());
                }
            });
            singlePlayerObjectives.emplace_back(&card);
        }
        // The cards take their height only when the layout has run.
        Vek::Tools::InvokeTools::Invoke(
            *this,
            [this] {
                const auto* rect = singlePlayerLayout ? singlePlayerLayout->Get<Ui::Rectangle>() : nullptr;
                if (singlePlayerSlider) {
                    singlePlayerSlider->SetActive(rect && rect->Size().y > 0.0f);
                }
            },
            smallestFloat);
    }
    for (size_t i = 0; i < singlePlayerObjectives.size(); ++i) {
        if (singlePlayerObjectives[i]) {
            singlePlayerObjectives[i]->SetProgress(static_cast<float>(mains.GetObjective(static_cast<int>(i)).Value()));
        }
    }
    auto& bonuses = level->BonusObjectives();
    if (singlePlayerBonusTextTemplate && singlePlayerBonusLayout &&
        static_cast<int>(singlePlayerBonusObjectives.size()) != bonuses.Count()) {
        while (static_cast<int>(singlePlayerBonusObjectives.size()) < bonuses.Count()) {
            auto& line =
                Instantiate(*singlePlayerBonusTextTemplate, {.parent = singlePlayerBonusLayout.Get(), .active = true});
            singlePlayerBonusObjectives.emplace_back(&line);
        }
    }
    for (int i = 0; i < bonuses.Count() && i < static_cast<int>(singlePlayerBonusObjectives.size()); ++i) {
        const auto& line = singlePlayerBonusObjectives[static_cast<size_t>(i)];
        if (!line) {
            continue;
        }
        const auto bonus = bonuses.GetObjective(i);
        line->SetText(BonusLineText(bonus, false));
        line->SetColor(BonusLineColor(bonus));
    }
    if (singlePlayerBonusLayout) {
        Ui::Layout::RebuildNow(*singlePlayerBonusLayout);
    }
}

void MapMenuHandler::OnMenuHided() {
    ReleaseRecallPin();
    if (const auto& control = TruckControl::Instance()) {
        control->SetBlockUserInput(false);
        control->SetCameraInputEnable(true);
    }
    if (const auto& audio = Audio::AudioManager::Instance()) {
        audio->OnMapClosed();
    }
}

void MapMenuHandler::OnGameMenuButton() {
    if (const auto& menus = MenuManager::Instance()) {
        menus->Show("GameMenu");
    }
}

void MapMenuHandler::OnCompas() {
    HideMap();
}

void MapMenuHandler::RefreshClock() {
    if (timeText) {
        if (const auto& clock = DayTime::DayTimeManager::Instance()) {
            timeText->SetText(ClockText(clock->DayTime()));
        }
    }
}

void MapMenuHandler::OnFrame() {
    RefreshClock();
    // However the prompt closes, by a button or by the back key, the active truck must not stay frozen.
    if (isRecallPinned) {
        const auto& menus = MenuManager::Instance();
        const bool isOpen = menus && menus->IsMenuShowing(messageMenuName);
        if (isOpen) {
            isRecallPromptShown = true;
        } else if (isRecallPromptShown || !menus) {
            ReleaseRecallPin();
        }
    }
}

std::string MapMenuHandler::ClockText(float dayTime) {
    const float hours = std::floor(dayTime);
    return Format(Localize("game_display_time"), static_cast<int>(hours),
                  Format("{0:00}", std::round((dayTime - hours) * clockMinuteFactor)));
}

float MapMenuHandler::HoursToMorning(float dayTime) {
    float hours = 30.0f - dayTime;
    while (hours > 24.0f) {
        hours -= 24.0f;
    }
    return hours;
}

namespace {

/// Whether a locator of the level names this truck as an extra of the challenge.
bool IsExtraTruck(const Physics::Trucks::Truck& truck) {
    const auto& level = Level::LevelManager::Instance();
    if (!level) {
        return false;
    }
    for (Level::Locator::Base* locator : level->Locators()) {
        if (const auto* named = dynamic_cast<const Level::Locator::ILocatorChallengeLockedTruck*>(locator);
            named && named->Truck() == &truck) {
            return named->IsExtra();
        }
    }
    return false;
}

}  // namespace

void MapMenuHandler::SetupTrucks() {
    const auto& trucks = TrucksManager::Instance();
    if (!trucks || !mapTruckTemplate || !trucksLayout) {
        return;
    }
    const auto& all = trucks->Trucks();
    if (truckCards.empty() || truckCards.size() != all.size()) {
        for (const auto& card : truckCards) {
            if (card) {
                card->Owner().Destroy();
            }
        }
        truckCards.clear();
        for (const auto& truck : all) {
            auto& card = Instantiate(*mapTruckTemplate, {.parent = trucksLayout.Get()});
            // Named after its truck, so that a card can be found for a truck.
            card.Owner().SetName(truck->Owner().Name());
            card.SetTruck(truck.Get());
            card.SetIsExtra(IsExtraTruck(*truck));
            truckCards.emplace_back(&card);
        }
    }
    for (const auto& card : truckCards) {
        if (!card) {
            continue;
        }
        card->Refresh();
        Truck* truck = card->GetTruck();
        const auto& map = MapManager::Instance();
        bool isShown = truck != nullptr;
        if (truck && truck->Locked()) {
            const Vec3 at = truck->Owner().Position();
            isShown = Ports::IsChallengeLevel() ? card->IsExtra() : map && map->IsUncloaked(at.x, at.z);
        }
        card->Owner().SetActive(isShown);
    }
}

void MapMenuHandler::SetupTrailers() {
    for (const auto& card : trailerCards) {
        if (card) {
            card->Owner().Destroy();
        }
    }
    trailerCards.clear();
    const auto& trailers = Physics::Trucks::TrailersManager::Instance();
    const auto& map = MapManager::Instance();
    if (!trailers || !mapTrailerTemplate || !trucksLayout) {
        return;
    }
    for (const auto& trailer : trailers->Trailers()) {
        if (!trailer || trailer->IsAttachedToTruck()) {
            continue;
        }
        auto& card = Instantiate(*mapTrailerTemplate, {.parent = trucksLayout.Get(), .active = true});
        card.SetTrailer(trailer.Get());
        const Vec3 at = trailer->Owner().Position();
        card.Owner().SetActive(map && map->IsUncloaked(at.x, at.z));
        trailerCards.emplace_back(&card);
    }
}

void MapMenuHandler::OnTrailerCardClick(MapTrailerCard& card) {
    auto* trailer = card.GetTrailer();
    if (!trailer) {
        return;
    }
    if (const auto& map = MapManager::Instance()) {
        map->SetCameraTargetWorldPosition(trailer->Owner().Position());
    }
    const std::string text =
        Format(Localize("game_cant_drive_trailer"), Localize(trailer->Addon().GetAddonData().LocalizationID()));
    if (mapMessageTemplate && messagesLayout) {
        auto& message = Instantiate(*mapMessageTemplate, {.parent = messagesLayout.Get(), .active = true});
        message.Init(text, false, false);
        message.Play();
    }
}

// The panel

void MapMenuHandler::OnTabChanged() {
    if (tabs) {
        OnTabHandler(tabs->Index() == 1);
    }
}

void MapMenuHandler::OnTabHandler(bool value) {
    if (auto* events = Ui::EventSystem::Current()) {
        events->SetSelected(nullptr);
    }
    isObjectivePanelHiden = value;
    if (tabsToggleGroup) {
        tabsToggleGroup->SetToggled(value);
    }
    if (tabs && tabs->Index() != (value ? 1 : 0)) {
        tabs->SetIndexWithoutNotify(value ? 1 : 0);
    }
}

void MapMenuHandler::OnHidePanel() {
    isLeftPanelHidden = !isLeftPanelHidden;
    auto* rect = leftPanel ? leftPanel->Get<Ui::Rectangle>() : nullptr;
    if (rect) {
        const Vec2 from = rect->AnchoredPosition();
        const Vec2 to = from + Vec2(isLeftPanelHidden ? -panelSlide : panelSlide, 0.0f);
        Ref<Ui::Rectangle> panel = rect;
        Tweens::Run(*rect, from, to, panelSlideSeconds, [this, panel](Vec2 at) {
            if (panel) {
                panel->SetAnchoredPosition(at);
                UpdateMarkerButton();
            }
        }).SetDelay(panelSlideDelay);
    }
    if (leftPanelContentCanvasGroup) {
        Ref<Ui::CanvasGroup> group = leftPanelContentCanvasGroup;
        Tweens::Run(*group, group->Alpha(), isLeftPanelHidden ? 0.0f : 1.0f, panelSlideSeconds, [group](float alpha) {
            if (group) {
                group->SetAlpha(alpha);
            }
        }).SetDelay(panelSlideDelay);
    }
}

void MapMenuHandler::UpdateMarkerButton() {
    auto* panel = leftPanel ? leftPanel->Get<Ui::Rectangle>() : nullptr;
    if (!createMarkerButton || !panel) {
        return;
    }
    // The panel's corners are pixels of the screen: the control stands halfway between its right edge and the
    // screen's.
    const auto corners = panel->WorldCorners();
    const float panelRight = std::max({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    const float width = static_cast<float>(Screen::Size().x);
    Vec3 at = createMarkerButton->Position();
    at.x = (std::max(panelRight, 0.0f) + width) / 2.0f;
    createMarkerButton->SetPosition(at);
}

void MapMenuHandler::OnCreateMarker() {
    const auto& map = MapManager::Instance();
    if (map && createMarkerButton) {
        const Vec3 at = createMarkerButton->Position();
        map->CreateMarker({at.x, at.y});
    }
}

void MapMenuHandler::RefreshUI() {
    bool canRecover = false;
    bool canSkipNight = false;
    if (IsSinglePlayerLevel() && !Level::IsCurrentLevelHard()) {
        if (const auto& level = Level::LevelManager::Instance()) {
            const auto garages =
                Level::Locator::LocatorsOf<Level::Locator::Garage>(level->Locators(), Level::Locator::Type::Garage);
            canRecover = std::ranges::any_of(garages, [](const auto* garage) { return !garage->IsLocked(); });
        }
        const auto& clock = DayTime::DayTimeManager::Instance();
        canSkipNight = clock && clock->IsNight();
    }
    if (recoverInGarageBtn) {
        recoverInGarageBtn->SetActive(canRecover);
    }
    if (skipNightBtn) {
        skipNightBtn->SetActive(canSkipNight);
    }
}

// Truck actions

void MapMenuHandler::OnTruckCardClick(MapTruckCard& card) {
    Truck* truck = card.GetTruck();
    const auto& menus = MenuManager::Instance();
    if (!truck || !menus) {
        return;
    }
    const auto& trucks = TrucksManager::Instance();
    const auto* data = trucks ? trucks->GetTruckData(*truck) : nullptr;
    const std::string name = data ? Localize(data->LocalizationID()) : truck->Owner().Name();
    if (truck->Locked()) {
        if (const auto& map = MapManager::Instance()) {
            map->SetCameraTargetWorldPosition(truck->Owner().Position());
        }
        menus->ShowMessageOk(Format(Localize("game_cant_drive_locked"), name) + "\n" +
                             Localize("game_cant_drive_unlock"));
        return;
    }
    if (truck->Active()) {
        return;
    }
    if (!card.IsRecallable() || !IsSinglePlayerLevel()) {
        SwitchTo(*truck);
        return;
    }
    ShowRecallPrompt(*truck);
}

void MapMenuHandler::ShowRecallPrompt(Truck& truck) {
    const auto& menus = MenuManager::Instance();
    const auto& trucks = TrucksManager::Instance();
    const auto* data = trucks ? trucks->GetTruckData(truck) : nullptr;
    const std::string name = data ? Localize(data->LocalizationID()) : truck.Owner().Name();
    if (Truck* active = Physics::Trucks::FindActiveTruck()) {
        recallPin.SetNew(active->BoundWrapper().Entity(), Vec3(recallPlantExtent));
        isRecallPinned = true;
        isRecallPromptShown = false;
    }
    Ref<Truck> recalled = &truck;
    std::string text = Format(Localize("game_recall_prompt"), name);
    if (AnyAddon(truck, &HoldsFuelOrRepair)) {
        text += "\r\n" + Format(Localize("game_recall_confirm"), name);
    }
    menus->ShowMessage(
        text, Localize("game_recall_truck"),
        [this, recalled] {
            ReleaseRecallPin();
            if (recalled) {
                Recall(*recalled);
            }
        },
        Localize("game_advanced_change_truck"),
        [this, recalled] {
            ReleaseRecallPin();
            if (recalled) {
                SwitchTo(*recalled);
            }
        },
        [this] { ReleaseRecallPin(); });
}

void MapMenuHandler::ReleaseRecallPin() {
    if (isRecallPinned) {
        recallPin.Dispose();
        isRecallPinned = false;
        isRecallPromptShown = false;
    }
}

void MapMenuHandler::SwitchTo(Truck& truck) {
    HideMap();
    if (const auto& hud = GameHud::Instance()) {
        hud->SetAvailableLocatorMenuName("");
    }
    if (const auto& trucks = TrucksManager::Instance()) {
        trucks->SetActiveTruck(&truck);
    }
}

void MapMenuHandler::Recall(Truck& truck) {
    HideMap();
    Truck* active = Physics::Trucks::FindActiveTruck();
    if (!active) {
        return;
    }
    // A trailer with logs of its own is left where it stands; any other goes back into its slot.
    const Physics::Trucks::TruckTrailer* trailer = truck.GetActiveTrailer();
    const bool isLeft = trailer && trailer->Addon().IsEmbeddedLogs();
    if (!Physics::Trucks::TruckTools::MoveTruckInBox(truck, active->Owner(), recallBoxSize, !isLeft, isLeft)) {
        ShowBlockedWarning(active->Owner().Position());
        return;
    }
    if (const auto& hud = GameHud::Instance()) {
        hud->SetAvailableLocatorMenuName("");
    }
    StripForCarrying(truck);
    if (const auto& trucks = TrucksManager::Instance()) {
        trucks->SetActiveTruck(&truck);
    }
    if (const auto& hud = GameHud::Instance()) {
        hud->OnIgnitionBtnHandler();
    }
}

void MapMenuHandler::OnRecoveryInGarage() {
    const auto& menus = MenuManager::Instance();
    if (!menus) {
        return;
    }
    std::string text = Localize("game_rescue_prompt");
    if (const Truck* truck = Physics::Trucks::FindActiveTruck()) {
        if (AnyAddon(*truck, &IsCarryingLoad)) {
            text += "\r\n" + Localize("game_rescue_load_warning");
        }
        if (AnyAddon(*truck, &HoldsFuel)) {
            text += "\r\n" + Localize("game_rescue_fuel_warning");
        }
    }
    menus->ShowMessageYesNo(text, [this] { Recover(); });
}

void MapMenuHandler::Recover() {
    Truck* truck = Physics::Trucks::FindActiveTruck();
    const auto& level = Level::LevelManager::Instance();
    if (!truck || !level) {
        return;
    }
    const Vec3 from = truck->Owner().Position();
    Level::Locator::Garage* nearest = nullptr;
    float nearestDistance = infinity;
    for (auto* garage :
         Level::Locator::LocatorsOf<Level::Locator::Garage>(level->Locators(), Level::Locator::Type::Garage)) {
        const float distance = glm::dot(garage->Owner().Position() - from, garage->Owner().Position() - from);
        if (!garage->IsLocked() && garage->Box() && distance < nearestDistance) {
            nearest = garage;
            nearestDistance = distance;
        }
    }
    if (!nearest) {
        return;
    }
    const BoxCollider& box = *nearest->Box();
    if (Physics::Trucks::TruckTools::MoveTruckRotated90InBox(*truck, box.Owner(), box.Size(), true)) {
        StripForCarrying(*truck);
        truck->ChassisReset().ResetToStart();
        auto* singlePlayer = dynamic_cast<Level::SinglePlayerConfiguration*>(Level::CurrentLevel());
        if (singlePlayer && !singlePlayer->MainObjectives().IsAllCompleted()) {
            auto& state = singlePlayer->SingleState();
            state.SetNumTimesRescued(state.NumTimesRescued() + 1);
        }
    } else {
        ShowBlockedWarning(from);
    }
    HideMap();
    if (const auto& hud = GameHud::Instance()) {
        hud->ResetWinchState(true);
    }
}

void MapMenuHandler::OnSkipNight() {
    const auto& menus = MenuManager::Instance();
    const auto& clock = DayTime::DayTimeManager::Instance();
    Truck* truck = Physics::Trucks::FindActiveTruck();
    if (!menus || !clock || !truck) {
        return;
    }
    const float hours = HoursToMorning(clock->DayTime());
    const float fuel = truck->EngineTorque() * 0.00006f * hours;
    const float wholeHours = std::trunc(hours);
    const std::string text = Format(Localize("game_skip_time_prompt"), static_cast<int>(wholeHours),
                                    static_cast<int>(std::trunc((hours - wholeHours) * 60.0f))) +
                             "\n" +
                             Format(Localize("game_skip_time_fuel"), std::max(1, static_cast<int>(std::trunc(fuel))));
    Ref<Truck> skipping = truck;
    menus->ShowMessageYesNo(text, [skipping, fuel] {
        HideMap();
        if (skipping) {
            skipping->Fuel().SetCurrent(skipping->Fuel().Current() - fuel);
        }
        if (const auto& trucks = TrucksManager::Instance()) {
            for (const auto& each : trucks->Trucks()) {
                if (each) {
                    each->EnableEngine(false, false);
                }
            }
        }
        if (const auto& time = DayTime::DayTimeManager::Instance()) {
            time->SetDayTime(6.0f);
        }
    });
}

}  // namespace Korvane::Gui
