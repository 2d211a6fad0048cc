/*
 * Fills a scrolling list with one card per achievement record and writes a line with the completed
 * and total counts. Showing the menu runs both refreshes, and each fetches the scene's records
 * anew; nothing here listens for changes, so a later change needs another refresh. The cards are
 * rebuilt from the template each time, and each card keeps a shared pointer to its record and
 * draws itself from it.
 */
#include "frontend/achievements/achievements_menu_handler.h"

#include "engine/ui/text/format.h"
#include "framework/services/services_manager.h"
#include "interface/menus/menu_manager.h"
#include "progress/achievements_manager.h"

namespace Korvane::Gui {

using namespace Engine;
using Vek::Services::Localize;

namespace {

Achievements::AchievementRecordList Records() {
    // Without records the result is an empty list, so the counts are 0 and 0 and no card is built.
    const Achievements::AchievementRecordList* records = Achievements::SceneAchievements();
    return records ? *records : Achievements::AchievementRecordList();
}

}  // namespace

// A card

void AchievementCard::Describe(Type<AchievementCard>& type) {
    type.Field("nameText", &AchievementCard::nameText)
        .Field("descText", &AchievementCard::descText)
        .Field("achievIcon", &AchievementCard::achievIcon)
        .Field("unlockedColor", &AchievementCard::unlockedColor)
        .Field("lockedColor", &AchievementCard::lockedColor)
        .Field("unlockedMaterial", &AchievementCard::unlockedMaterial)
        .Field("lockedMaterial", &AchievementCard::lockedMaterial);
}

void AchievementCard::SetData(std::shared_ptr<AchievementData> value) {
    // As the same record is ignored, a change inside it shows only when RefreshUI is called
    // directly.
    if (!value || value == data) {
        return;
    }
    data = std::move(value);
    RefreshText();
    RefreshUI();
}

void AchievementCard::RefreshText() {
    if (!data) {
        return;
    }
    if (nameText) {
        nameText->SetText(Localize(data->LocalizationNameID()));
    }
    if (descText) {
        descText->SetText(Localize(data->LocalizationDescriptionID()));
    }
}

void AchievementCard::RefreshUI() {
    if (!data) {
        return;
    }
    const bool done = data->IsCompleted();
    if (achievIcon) {
        achievIcon->SetSprite(data->Icon());
        achievIcon->SetMaterial(done ? unlockedMaterial : lockedMaterial);
    }
    if (nameText) {
        nameText->SetColor(done ? unlockedColor : lockedColor);
    }
    if (descText) {
        descText->SetColor(done ? Color::White() : lockedColor);
    }
}

// The screen

void AchievementsMenuHandler::Describe(Type<AchievementsMenuHandler>& type) {
    type.Field("scrollableArea", &AchievementsMenuHandler::scrollableArea)
        .Field("achievCardItemTemplate", &AchievementsMenuHandler::achievCardItemTemplate)
        .Field("infoText", &AchievementsMenuHandler::infoText)
        .Method("OnMenuShowed", &AchievementsMenuHandler::OnMenuShowed)
        .Method("OnBackBtnClickHandler", &AchievementsMenuHandler::OnBackBtnClickHandler);
}

void AchievementsMenuHandler::OnMenuShowed() {
    RefreshText();
    RefreshUI();
}

void AchievementsMenuHandler::RefreshText() {
    if (!infoText) {
        return;
    }
    const auto records = Records();
    // A null record is not complete but still counts in the total.
    const auto completed =
        std::ranges::count_if(records, [](const auto& record) { return record && record->IsCompleted(); });
    infoText->SetText(Format(Localize("ui_achievements_unlocked"), completed, records.size()));
}

void AchievementsMenuHandler::RefreshUI() {
    items.clear();
    if (!scrollableArea || !achievCardItemTemplate) {
        return;
    }
    // Removes everything below the area, not just the cards in `items`, so nothing lasting may be
    // placed there.
    for (const auto& child : scrollableArea->Children()) {
        child->Destroy();
    }
    for (const auto& record : Records()) {
        AchievementCard& card = Instantiate(*achievCardItemTemplate, {.parent = scrollableArea.Get(), .active = true});
        // A null record still gets a card, which keeps the name, texts and icon it was made with.
        if (record) {
            card.Owner().SetName(std::string(Achievements::SaveKeyOf(record->Type())));
        }
        card.SetData(record);
        items.emplace_back(&card);
    }
}

void AchievementsMenuHandler::OnBackBtnClickHandler() {
    // The menu is closed by the name of its object, so that name must match the one the menu
    // manager knows.
    MenuManager::Instance()->Close(Owner().Name());
}

}  // namespace Korvane::Gui
