/*
 * Shows short notices on the HUD: a template is cloned, filled from its record, faded in and out
 * by one tween sequence and destroyed at its end. The manager keeps two lists, the waiting and the
 * playing; a new notice enters the first and moves to the second when played, and a completed one
 * lets the next in line start. Check() pauses and hides the playing ones while a listed menu is
 * open. GameMessage and AchievementMessage stand outside these lists and time their own fades.
 */
#include "interface/hud/notifications.h"

#include "engine/audio/audio_source.h"
#include "framework/services/services_manager.h"
#include "interface/menus/menu_manager.h"
#include "terrain/environment/music_manager.h"

namespace Korvane::Gui {

using namespace Engine;

namespace {

Tween Fade(Ui::CanvasGroup& group, float to, float seconds, Ease ease) {
    return Tweens::To(group, &Ui::CanvasGroup::Alpha, &Ui::CanvasGroup::SetAlpha, to, seconds).SetEase(ease);
}

}  // namespace

// The base

void GameNotification::Describe(Type<GameNotification>& type) {
    type.Field("label", &GameNotification::label).Field("canvasGroup", &GameNotification::canvasGroup);
}

void GameNotification::Init(DataPtr record) {
    // Play() reads the record without a test, so a missing one is replaced here and Init() has to
    // come first.
    data = record ? std::move(record) : EmptyData();
    ResetUI();
}

void GameNotification::ResetUI() {
    if (label) {
        label->SetText(data ? data->Text : "");
    }
    if (canvasGroup) {
        canvasGroup->SetAlpha(0.0f);
    }
}

void GameNotification::Destruct() {
    // The sequence's callbacks capture this, so it must be stopped before the object goes.
    if (sequence.IsActive()) {
        sequence.Kill();
    }
    sequence = {};
}

void GameNotification::PlaySound(const std::shared_ptr<AudioClip>& clip) const {
    if (!clip) {
        return;
    }
    // Played by the manager's source and not by the notification, so the clip does not go with the
    // notification when that is destroyed. Without a manager or a source it stays silent.
    if (const auto& manager = GameNotificationsManager::Instance()) {
        if (auto* source = manager->Owner().Get<AudioSource>()) {
            source->PlayOneShot(clip);
        }
    }
}

void GameNotification::PlayFades(float in, float hold, float out, Handler<> onUpdate) {
    sequence.Kill();
    Tween steps = Tweens::Sequence(*this);
    if (canvasGroup) {
        steps.Append(Fade(*canvasGroup, 1.0f, in, Ease::OutExpo))
            .AppendInterval(hold)
            .Append(Fade(*canvasGroup, 0.0f, out, Ease::InExpo));
    } else {
        // Without a canvas group nothing fades, but the time stays the same, 0.5 + 1 + 1.5 = 3
        // seconds for the plain Play(), so completion still comes and the queue moves on.
        steps.AppendInterval(in + hold + out);
    }
    if (onUpdate) {
        steps.OnUpdate(std::move(onUpdate));
    }
    sequence = steps.AppendCallback([this] { OnComplete(); });
}

void GameNotification::Play() {
    PlaySound(data->AudioClip);
    PlayFades(0.5f, 1.0f, 1.5f);
}

// Over the world

void WorldGameNotification::Init(DataPtr record) {
    GameNotification::Init(std::move(record));
    if (const auto* world = dynamic_cast<const WorldData*>(Data().get())) {
        worldPosition = world->Position;
        gameCamera = world->GameCamera;
    }
    // The base Init() has reset the UI before the record's position was read, so it is done again
    // to place the line correctly.
    ResetUI();
}

void WorldGameNotification::ResetUI() {
    GameNotification::ResetUI();
    yShift = 0.0f;
    Follow();
}

void WorldGameNotification::Follow() {
    Camera* camera = gameCamera ? gameCamera.Get() : Camera::Main();
    if (camera) {
        const Vec3 screen = camera->WorldToScreenPoint(worldPosition);
        // The shift is added after projection, so the line rises at the same pace on screen
        // however far its point lies, and the object keeps its own depth.
        Owner().SetPosition({screen.x, screen.y + yShift, Owner().Position().z});
    }
}

void WorldGameNotification::Play() {
    PlaySound(Sound());
    // Over 0.25 + 0.25 + 0.75 = 1.25 seconds the line climbs about 12.5 units, and following at
    // each update keeps it over its point while the camera moves.
    PlayFades(0.25f, 0.25f, 0.75f, [this] {
        Follow();
        yShift += 10.0f * Time::Delta();
    });
}

void WarningGameNotification::Describe(Type<WarningGameNotification>& type) {
    type.Base<WorldGameNotification>().Field("defaultAudioClip", &WarningGameNotification::defaultAudioClip);
}

// An achievement

void AchievementGameNotification::Describe(Type<AchievementGameNotification>& type) {
    type.Base<GameNotification>().Field("icon", &AchievementGameNotification::icon);
}

// Does not call the base, whose text comes from the record; here the name comes from the
// achievement's configuration, and without one the label is emptied and the icon left alone.
void AchievementGameNotification::ResetUI() {
    const auto* record = AchievementData();
    const Achievements::AchievementData* achievement = record ? record->AchievementConfig.Get() : nullptr;
    if (label) {
        label->SetText(achievement ? Vek::Services::Localize(achievement->LocalizationNameID()) : "");
    }
    if (icon && achievement) {
        icon->SetSprite(achievement->Icon());
    }
    if (canvasGroup) {
        canvasGroup->SetAlpha(0.0f);
    }
}

void AchievementGameNotification::Play() {
    if (const auto& music = Audio::MusicManager::Instance()) {
        music->PlayAchievement();  // Its jingle is its only sound.
    }
    PlayFades(0.5f, 0.5f, 1.0f);
}

// A floating line

void GameMessage::Describe(Type<GameMessage>& type) {
    type.Field("image", &GameMessage::image)
        .Field("imageMaterialAsset", &GameMessage::imageMaterialAsset)
        .Field("text", &GameMessage::text)
        .Field("group", &GameMessage::group);
}

void GameMessage::OnWake() {
    if (group) {
        // The end of the fade destroys the object, so a message with a group lives two seconds
        // from waking.
        fade = Fade(*group, 0.0f, 2.0f, Ease::InExpo).OnComplete([this] { Owner().Destroy(); });
    }
    modulation = Tweens::To(*this, &GameMessage::modulateFactor, 0.0f, 2.0f).SetEase(Ease::OutExpo);
}

void GameMessage::OnEnable() {
    if (image && imageMaterialAsset) {
        // A copy for each message, because OnFrame() writes its factor into the material and the
        // shared asset would carry it to the others.
        materialInstance = imageMaterialAsset->Copy();
        image->SetMaterial(materialInstance);
    }
}

void GameMessage::OnDisable() {
    if (image && materialInstance) {
        image->SetMaterial(nullptr);
    }
    materialInstance.reset();
}

void GameMessage::OnDestroy() {
    fade.Kill();
    modulation.Kill();
}

void GameMessage::Init(const std::string& message, const Vec3& position, Camera* camera, bool isWarning,
                       bool isHidenIcon) {
    if (text) {
        text->SetText(message);
        if (isWarning) {
            text->SetColor(Color::White());
        }
    }
    worldPosition = position;
    gameCamera = camera;
    if (image) {
        image->Owner().SetActive(!isHidenIcon);
    }
    // Placed at once, or it would stand where it was created until the first frame.
    Follow();
}

void GameMessage::Follow() {
    // Unlike the world notification, it has no main camera to fall back on and stays put without
    // one.
    if (gameCamera) {
        const Vec3 screen = gameCamera->WorldToScreenPoint(worldPosition);
        Owner().SetPosition({screen.x, screen.y + yShift, Owner().Position().z});
    }
}

void GameMessage::OnFrame() {
    Follow();
    yShift += 10.0f * Time::Delta();
    if (materialInstance) {
        materialInstance->SetFloat(factorName, modulateFactor);
    }
}

void AchievementMessage::Describe(Type<AchievementMessage>& type) {
    type.Field("achievementIcon", &AchievementMessage::achievementIcon)
        .Field("achievementNameText", &AchievementMessage::achievementNameText);
}

void AchievementMessage::Show(Achievements::AchievementData& achievement) {
    if (achievementIcon) {
        achievementIcon->SetSprite(achievement.Icon());
    }
    if (achievementNameText) {
        achievementNameText->SetText(Vek::Services::Localize(achievement.LocalizationNameID()));
    }
    Owner().SetActive(true);
    auto* group = Owner().Get<Ui::CanvasGroup>();
    if (!group) {
        return;
    }
    // A second Show() restarts the fade; left alive, the first would switch the object off in the
    // middle of it.
    fade.Kill();
    // Lasts 1 + 2 + 1 = 4 seconds by the real clock, so a stopped or slowed game does not hold it,
    // and ends by switching the object off, ready for another Show().
    fade = Tweens::Sequence(*this)
               .Append(Fade(*group, 1.0f, 1.0f, Ease::OutQuad))
               .AppendInterval(2.0f)
               .Append(Fade(*group, 0.0f, 1.0f, Ease::OutQuad))
               .AppendCallback([this] { Owner().SetActive(false); })
               .InRealTime();
}

// The layer

void GameNotificationsManager::Describe(Type<GameNotificationsManager>& type) {
    type.Field("gameNotificationContainer", &GameNotificationsManager::gameNotificationContainer)
        .Field("infoTemplate", &GameNotificationsManager::infoTemplate)
        .Field("messageTemplate", &GameNotificationsManager::messageTemplate)
        .Field("warningTemplate", &GameNotificationsManager::warningTemplate)
        .Field("hideMenuList", &GameNotificationsManager::hideMenuList)
        .Method("Clear", &GameNotificationsManager::Clear);
}

void GameNotificationsManager::ShowInfoNotification(const std::string& message, std::shared_ptr<AudioClip> audioClip,
                                                    bool isWaiting) {
    // Without a manager the notice is dropped, here and in the other Show functions.
    if (const auto& manager = Instance()) {
        manager->AddNotification(manager->InfoTemplate(),
                                 std::make_shared<InfoGameNotification::InfoGameNotificationData>(message, audioClip),
                                 isWaiting);
    }
}

void GameNotificationsManager::ShowInfoNotification(const GameNotification* notificationTemplate, DataPtr data,
                                                    bool isWaiting) {
    if (const auto& manager = Instance()) {
        // A caller may bring its own template; null means the layer's default for that kind.
        manager->AddNotification(notificationTemplate ? notificationTemplate : manager->InfoTemplate(), std::move(data),
                                 isWaiting);
    }
}

void GameNotificationsManager::ShowMessageNotification(const std::string& message, const Vec3& position,
                                                       Camera* gameCamera, bool isWaiting) {
    ShowMessageNotification(message, nullptr, position, gameCamera, isWaiting);
}

void GameNotificationsManager::ShowMessageNotification(const std::string& message, std::shared_ptr<AudioClip> audioClip,
                                                       const Vec3& position, Camera* gameCamera, bool isWaiting) {
    if (const auto& manager = Instance()) {
        manager->AddNotification(manager->MessageTemplate(),
                                 std::make_shared<MessageGameNotification::MessageGameNotificationData>(
                                     message, std::move(audioClip), position, gameCamera),
                                 isWaiting);
    }
}

void GameNotificationsManager::ShowMessageNotification(const GameNotification* notificationTemplate, DataPtr data,
                                                       bool isWaiting) {
    if (const auto& manager = Instance()) {
        manager->AddNotification(notificationTemplate ? notificationTemplate : manager->MessageTemplate(),
                                 std::move(data), isWaiting);
    }
}

void GameNotificationsManager::ShowWarningNotification(const std::string& message, const Vec3& position,
                                                       Camera* gameCamera, bool isWaiting) {
    if (const auto& manager = Instance()) {
        manager->AddNotification(
            manager->WarningTemplate(),
            std::make_shared<WarningGameNotification::WarningGameNotificationData>(message, position, gameCamera),
            isWaiting);
    }
}

void GameNotificationsManager::ShowWarningNotification(const GameNotification* notificationTemplate, DataPtr data,
                                                       bool isWaiting) {
    if (const auto& manager = Instance()) {
        manager->AddNotification(notificationTemplate ? notificationTemplate : manager->WarningTemplate(),
                                 std::move(data), isWaiting);
    }
}

void GameNotificationsManager::AddNotification(const GameNotification* notificationTemplate, DataPtr data,
                                               bool isWaiting) {
    if (!notificationTemplate) {
        return;
    }
    GameNotification& notification = Instantiate(
        *notificationTemplate, {.parent = gameNotificationContainer ? gameNotificationContainer.Get() : &Owner()});
    notification.Init(std::move(data));
    notification.OnCompleted.Add(this, &GameNotificationsManager::OnNotificationCompleted);
    // Queued first even if it plays at once, as PlayNotification() moves it on.
    queueNotifications.emplace_back(&notification);
    // One that does not wait plays beside those already showing. If A is playing, B waits and C
    // does not, C starts at once and B only when both A and C are done.
    if (!isWaiting || playableNotifications.empty()) {
        PlayNotification(notification);
    }
}

void GameNotificationsManager::PlayNotification(GameNotification& notification) {
    std::erase(queueNotifications, Ref<GameNotification>(&notification));
    playableNotifications.emplace_back(&notification);
    notification.Play();
    // Checked after it has begun, so one that starts under a hiding menu is paused at once.
    Check();
}

void GameNotificationsManager::OnNotificationCompleted(GameNotification& notification) {
    // Removed first, or the finished one would still count as playing and hold back the queue.
    RemoveNotification(&notification);
    if (!queueNotifications.empty() && playableNotifications.empty()) {
        if (GameNotification* next = queueNotifications.front().Get()) {
            PlayNotification(*next);
            return;
        }
    }
    Check();
}

void GameNotificationsManager::Unlink(GameNotification& notification) {
    // Unsubscribed before the teardown, so nothing it does can come back into the lists.
    notification.OnCompleted.Remove(this, &GameNotificationsManager::OnNotificationCompleted);
    notification.Destruct();
    notification.Owner().Destroy();
}

void GameNotificationsManager::RemoveNotification(GameNotification* notification) {
    if (!notification) {
        return;
    }
    std::erase(queueNotifications, Ref<GameNotification>(notification));
    std::erase(playableNotifications, Ref<GameNotification>(notification));
    Unlink(*notification);
}

void GameNotificationsManager::Clear() {
    for (auto* list : {&queueNotifications, &playableNotifications}) {
        // Each list is emptied before its loop, which walks a detached copy that no removal can
        // disturb.
        for (const Ref<GameNotification>& notification : std::exchange(*list, {})) {
            if (notification) {
                Unlink(*notification);
            }
        }
    }
    Check();
}

void GameNotificationsManager::OnEnable() {
    if (const auto& menus = MenuManager::Instance()) {
        menus->OnShowed.Add(this, &GameNotificationsManager::OnMenuShown);
        menus->OnHide.Add(this, &GameNotificationsManager::OnMenuGone);
        menus->OnClosed.Add(this, &GameNotificationsManager::OnMenuGone);
        // Remembered because the menu manager may be missing now and present when OnDisable()
        // runs.
        isTrackingMenus = true;
    }
}

void GameNotificationsManager::OnDisable() {
    if (const auto& menus = MenuManager::Instance(); menus && isTrackingMenus) {
        menus->OnShowed.Remove(this, &GameNotificationsManager::OnMenuShown);
        menus->OnHide.Remove(this, &GameNotificationsManager::OnMenuGone);
        menus->OnClosed.Remove(this, &GameNotificationsManager::OnMenuGone);
    }
    isTrackingMenus = false;
}

void GameNotificationsManager::OnMenuShown(const std::string& name) {
    menuList.insert(name);
    Check();
}

void GameNotificationsManager::OnMenuGone(const std::string& name) {
    // OnHide and OnClosed both lead here, so a name already gone is passed over.
    if (const auto found = menuList.find(name); found != menuList.end()) {
        menuList.erase(found);
    }
    Check();
}

void GameNotificationsManager::Check() {
    const bool hidden =
        std::ranges::any_of(hideMenuList, [&](const std::string& name) { return menuList.contains(name); });
    const bool visible = !hidden && !playableNotifications.empty();
    // A hidden notice is paused and not only made transparent, so it does not run out unseen, and
    // the queue behind it waits as well.
    for (const Ref<GameNotification>& notification : playableNotifications) {
        if (notification) {
            visible ? notification->Resume() : notification->Pause();
        }
    }
    if (auto* group = Owner().Get<Ui::CanvasGroup>()) {
        group->SetAlpha(visible ? 1.0f : 0.0f);
    }
}

}  // namespace Korvane::Gui
