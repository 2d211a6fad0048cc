// Toasts: short lines over the level that fade by themselves. Info lines stand at one place of the screen; message and
// warning lines rise from a point of the world; the achievement toast shows the achievement's name and icon.
#pragma once

#include <set>

#include "engine/audio/audio_clip.h"
#include "engine/render/assets/material.h"
#include "engine/render/scene/camera.h"
#include "engine/scene/prelude.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphics/canvas_group.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text.h"
#include "framework/singletons/singletons.h"
#include "progress/achievements.h"

namespace Korvane::Gui {

/// The base of every toast. Its data is owned by the toast.
class GameNotification : public Engine::Component {
public:
    // The virtual destructor makes records polymorphic: the kinds' accessors below find their own
    // record type by dynamic_cast, and a derived record can be deleted through this base.
    struct GameNotificationData {
        // Has to be spelled out, because the constructor below suppresses the implicit one and
        // EmptyData() builds a record from no arguments.
        GameNotificationData() = default;
        GameNotificationData(std::string text, std::shared_ptr<Engine::AudioClip> clip)
            : Text(std::move(text)), AudioClip(std::move(clip)) {}
        virtual ~GameNotificationData() = default;

        std::string Text;
        std::shared_ptr<Engine::AudioClip> AudioClip;
    };
    using DataPtr = std::shared_ptr<GameNotificationData>;

    // The kinds below name their direct base in their own Describe, so a class put between two of
    // them needs that call changed as well.
    static void Describe(Engine::Type<GameNotification>& type);

    // The pointer is const but the record behind it is not: a change made through it is seen by
    // whoever else holds the same record.
    const DataPtr& Data() const { return data; }
    // Swaps the record and nothing else; the label and a running animation are not touched here.
    // After a null, Data() is null too, and the Sound() of the world toasts must not be called.
    void SetData(DataPtr value) { data = std::move(value); }

    /// A missing record is replaced by an empty one of the kind's own.
    virtual void Init(DataPtr record);
    /// Kills the animation without completing it.
    virtual void Destruct();
    virtual void Play();
    virtual void ResetUI();
    void Pause() const { sequence.Pause(); }
    // Acts on the tween that already exists and not through the virtual Play(), so the overrides
    // of Play() do not run a second time after a pause.
    void Resume() const { sequence.Play(); }
    // Passes the toast itself, so one handler, such as the manager's OnNotificationCompleted, can
    // serve many toasts and still know which one ended.
    void OnComplete() { OnCompleted.Raise(*this); }
    bool IsPlaying() const { return sequence.IsPlaying(); }

    // Ends the tween with the component, so that no later step of it reaches a toast that is gone.
    void OnDestroy() override { sequence.Kill(); }

    Engine::Event<GameNotification&> OnCompleted;

protected:
    // The final kinds override this with their own record type. If one returned the base record,
    // its typed accessor would give null after an Init without data.
    virtual DataPtr EmptyData() const { return std::make_shared<GameNotificationData>(); }
    /// Fades in, holds and fades out, then completes; `onUpdate` runs at every step of the way.
    void PlayFades(float in, float hold, float out, Engine::Handler<> onUpdate = {});
    void PlaySound(const std::shared_ptr<Engine::AudioClip>& clip) const;

    Engine::Ref<Engine::Ui::Text> label;
    Engine::Ref<Engine::Ui::CanvasGroup> canvasGroup;
    Engine::Tween sequence;

private:
    // Shared, not copied: a caller that keeps its pointer after handing it over still holds the
    // same record.
    DataPtr data;
};

/// At its place on screen.
class InfoGameNotification final : public GameNotification {
public:
    struct InfoGameNotificationData : GameNotificationData {
        using GameNotificationData::GameNotificationData;
    };

    static void Describe(Engine::Type<InfoGameNotification>& type) { type.Base<GameNotification>(); }

    // Null when there is no record or when it is of another kind, for instance a plain
    // GameNotificationData passed to Init; test the result before use.
    const InfoGameNotificationData* InfoData() const { return dynamic_cast<InfoGameNotificationData*>(Data().get()); }
    void Init(DataPtr record) override { GameNotification::Init(std::move(record)); }

protected:
    DataPtr EmptyData() const override { return std::make_shared<InfoGameNotificationData>(); }
};

/// Over a point of the world, which it follows as the camera moves, rising ten units a second of game time.
class WorldGameNotification : public GameNotification {
public:
    struct WorldData : GameNotificationData {
        WorldData() = default;
        WorldData(std::string text, std::shared_ptr<Engine::AudioClip> clip, const Engine::Vec3& position,
                  Engine::Camera* camera)
            : GameNotificationData(std::move(text), std::move(clip)), Position(position), GameCamera(camera) {}

        Engine::Vec3 Position;
        // Starts out empty in a default-built record, which therefore falls under the main camera
        // rule.
        Engine::Ref<Engine::Camera> GameCamera;  ///< None: the main camera.
    };

    static void Describe(Engine::Type<WorldGameNotification>& type) { type.Base<GameNotification>(); }

    void Init(DataPtr record) override;
    void Play() override;
    void ResetUI() override;
    float YShift() const { return yShift; }

protected:
    // The hook by which a kind chooses its clip. It reads Data() without a test, so a record must
    // be set first; the result may be null, as a record need not bring a clip.
    virtual std::shared_ptr<Engine::AudioClip> Sound() const { return Data()->AudioClip; }

private:
    void Follow();

    Engine::Vec3 worldPosition;
    Engine::Ref<Engine::Camera> gameCamera;
    float yShift = 0.0f;
};

// Differs from its base in the record type alone. The clip is the record's, with no fallback, so a
// message without one yields a null Sound().
class MessageGameNotification final : public WorldGameNotification {
public:
    struct MessageGameNotificationData : WorldData {
        using WorldData::WorldData;
        // For silent messages: the clip is passed on as null. A message with a clip goes through
        // the inherited constructor, which takes it as second argument.
        MessageGameNotificationData(std::string text, const Engine::Vec3& position, Engine::Camera* camera)
            : WorldData(std::move(text), nullptr, position, camera) {}
    };

    static void Describe(Engine::Type<MessageGameNotification>& type) { type.Base<WorldGameNotification>(); }

    const MessageGameNotificationData* MessageData() const {
        return dynamic_cast<MessageGameNotificationData*>(Data().get());
    }

protected:
    DataPtr EmptyData() const override { return std::make_shared<MessageGameNotificationData>(); }
};

/// Sounds its own clip when its data brings none, which the static warnings never do.
class WarningGameNotification final : public WorldGameNotification {
public:
    // Does not inherit the base's constructors, so a clip cannot be given at construction; setting
    // AudioClip on the finished record still works and takes precedence in Sound().
    struct WarningGameNotificationData : WorldData {
        WarningGameNotificationData() = default;
        WarningGameNotificationData(std::string text, const Engine::Vec3& position, Engine::Camera* camera)
            : WorldData(std::move(text), nullptr, position, camera) {}
    };

    static void Describe(Engine::Type<WarningGameNotification>& type);

    const WarningGameNotificationData* WarningData() const {
        return dynamic_cast<WarningGameNotificationData*>(Data().get());
    }

protected:
    DataPtr EmptyData() const override { return std::make_shared<WarningGameNotificationData>(); }
    // The record's clip wins. A record from the three-argument constructor has a null clip and so
    // gets defaultAudioClip, which may itself be null if none was assigned.
    std::shared_ptr<Engine::AudioClip> Sound() const override {
        return Data()->AudioClip ? Data()->AudioClip : defaultAudioClip;
    }

private:
    std::shared_ptr<Engine::AudioClip> defaultAudioClip;
};

class AchievementGameNotification final : public GameNotification {
public:
    struct AchievementGameNotificationData : GameNotificationData {
        AchievementGameNotificationData() = default;
        // Leaves Text empty and AudioClip null; what the toast says has to come from
        // AchievementConfig. A null achievement is accepted here, so readers of the record must
        // allow for it.
        explicit AchievementGameNotificationData(Achievements::AchievementData* achievement)
            : AchievementConfig(achievement) {}

        Engine::Ref<Achievements::AchievementData> AchievementConfig;
    };

    static void Describe(Engine::Type<AchievementGameNotification>& type);

    // Null for a missing record or one of another kind. A non-null result can still carry an empty
    // AchievementConfig, as the record from EmptyData() does.
    const AchievementGameNotificationData* AchievementData() const {
        return dynamic_cast<AchievementGameNotificationData*>(Data().get());
    }
    void Init(DataPtr record) override { GameNotification::Init(std::move(record)); }
    void Play() override;
    void ResetUI() override;

protected:
    DataPtr EmptyData() const override { return std::make_shared<AchievementGameNotificationData>(); }

private:
    Engine::Ref<Engine::Ui::Image> icon;
};

/// Owns the layer of toasts. A waiting toast plays when none is playing; one that does not wait plays at once, over
/// the others. While a menu of `hideMenuList` shows, toasts stand still and the layer is transparent.
class GameNotificationsManager final : public Vek::Singletons::SceneSingletonBehaviour<GameNotificationsManager> {
public:
    using DataPtr = GameNotification::DataPtr;

    static void Describe(Engine::Type<GameNotificationsManager>& type);

    // Info and message toasts wait their turn by default. Warnings default to not waiting, so a
    // caller who leaves the argument out gets a different order of play for each.
    static void ShowInfoNotification(const std::string& message, std::shared_ptr<Engine::AudioClip> audioClip = {},
                                     bool isWaiting = true);
    // Takes any template and a ready record, for toasts that need another look than the manager's
    // own. The record should be of the template's kind, or its typed accessor returns null.
    static void ShowInfoNotification(const GameNotification* notificationTemplate, DataPtr data, bool isWaiting = true);
    static void ShowMessageNotification(const std::string& message, const Engine::Vec3& position,
                                        Engine::Camera* gameCamera, bool isWaiting = true);
    static void ShowMessageNotification(const std::string& message, std::shared_ptr<Engine::AudioClip> audioClip,
                                        const Engine::Vec3& position, Engine::Camera* gameCamera,
                                        bool isWaiting = true);
    static void ShowMessageNotification(const GameNotification* notificationTemplate, DataPtr data,
                                        bool isWaiting = true);
    static void ShowWarningNotification(const std::string& message, const Engine::Vec3& position,
                                        Engine::Camera* gameCamera, bool isWaiting = false);
    static void ShowWarningNotification(const GameNotification* notificationTemplate, DataPtr data,
                                        bool isWaiting = false);

    // This and the two getters below hand out the configured templates, which can be passed back
    // to the overloads that take one.
    const GameNotification* InfoTemplate() const { return infoTemplate.Get(); }
    const GameNotification* MessageTemplate() const { return messageTemplate.Get(); }
    const GameNotification* WarningTemplate() const { return warningTemplate.Get(); }

    void AddNotification(const GameNotification* notificationTemplate, DataPtr data, bool isWaiting = true);
    void RemoveNotification(GameNotification* notification);
    void Clear();

    // A reference to the live list, not a snapshot. Copy it before a loop that removes toasts or
    // calls Clear(), since changing the vector invalidates its iterators.
    const std::vector<Engine::Ref<GameNotification>>& Queued() const { return queueNotifications; }
    const std::vector<Engine::Ref<GameNotification>>& Playing() const { return playableNotifications; }

    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override { Check(); }

private:
    void OnInit() override {}
    void OnRelease() override {}

    void PlayNotification(GameNotification& notification);
    void OnNotificationCompleted(GameNotification& notification);
    void OnMenuShown(const std::string& name);
    void OnMenuGone(const std::string& name);
    void Check();
    void Unlink(GameNotification& notification);

    Engine::Ref<Engine::Object> gameNotificationContainer;
    Engine::Ref<GameNotification> infoTemplate;
    Engine::Ref<GameNotification> messageTemplate;
    Engine::Ref<GameNotification> warningTemplate;
    std::vector<std::string> hideMenuList;
    // Being a set, it holds a name once even if that menu is reported shown twice, and one erase
    // takes it out. The transparent comparison allows a lookup by string_view without building a
    // string.
    std::set<std::string, std::less<>> menuList;
    std::vector<Engine::Ref<GameNotification>> queueNotifications;
    // A list and not a single toast, because those that do not wait play alongside the one already
    // running.
    std::vector<Engine::Ref<GameNotification>> playableNotifications;
    bool isTrackingMenus = false;
};

/// A line that rises from a point of the world and fades over two seconds, then goes by itself.
class GameMessage final : public Engine::Component {
public:
    static constexpr std::string_view factorName = "_Factor";

    static void Describe(Engine::Type<GameMessage>& type);

    // The text, place and look all arrive here, with no record or template as the toasts above
    // have; this class is not a GameNotification and does not raise OnCompleted.
    void Init(const std::string& message, const Engine::Vec3& position, Engine::Camera* camera, bool isWarning,
              bool isHidenIcon = false);

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void Follow();

    Engine::Ref<Engine::Ui::Image> image;
    std::shared_ptr<Engine::Material> imageMaterialAsset;
    Engine::Ref<Engine::Ui::Text> text;
    Engine::Ref<Engine::Ui::CanvasGroup> group;
    Engine::Vec3 worldPosition;
    Engine::Ref<Engine::Camera> gameCamera;
    float yShift = 0.0f;
    float modulateFactor = 1.0f;
    std::shared_ptr<Engine::Material> materialInstance;
    // Two separate tweens, so the fade and the modulation can be ended independently; both belong
    // to this message.
    Engine::Tween fade;
    Engine::Tween modulation;
};

/// A banner with an achievement's name and icon, which shows for three seconds of real time.
class AchievementMessage final : public Engine::Component {
public:
    static void Describe(Engine::Type<AchievementMessage>& type);

    // Takes a reference, so the caller must have an achievement in hand; a null one, which the
    // achievement toast's record allows, has to be ruled out before the call.
    void Show(Achievements::AchievementData& achievement);

    // Stops the tween together with the banner, so that it does not go on driving a destroyed
    // component.
    void OnDestroy() override { fade.Kill(); }

private:
    Engine::Ref<Engine::Ui::Image> achievementIcon;
    Engine::Ref<Engine::Ui::Text> achievementNameText;
    Engine::Tween fade;
};

}  // namespace Korvane::Gui
