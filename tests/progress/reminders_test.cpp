/*
 * Checks that reminders are scheduled when the game is paused, withdrawn when it resumes, and kept
 * out of the night hours. One test passes a table of times straight to the time adjustment. The
 * others boot the services under a fixed UTC calendar, then either pause and resume through
 * Engine::Application and read the lists of Engine::Notifications, or draw texts from the
 * manager's notifications.
 */
#include <cstdlib>

#include "engine/core/time.h"
#include "engine/platform/services/notifications.h"
#include "framework/services_test.h"
#include "progress/register.h"
#include "progress/reminders/local_notifications_manager.h"

namespace Korvane {
namespace {

using namespace std::chrono;
using Engine::Notifications::Entry;

/// Local times are those of UTC here, so that the hours below are the device's.
struct UtcClock {
    UtcClock() {
        // The 1 overwrites a TZ that is already set, and tzset makes the C library read the new
        // value.
        setenv("TZ", "UTC", 1);
        tzset();
    }
};

system_clock::time_point At(int day, int hour, int minute, int second = 0) {
    return sys_days(year(2024) / May / day) + hours(hour) + minutes(minute) + seconds(second);
}

TEST(ReturnReminders, NightTimesMoveToTheNextEightOClockOnTheHour) {
    const UtcClock utc;
    // Night runs from 21:00 up to, but not including, 8:00: 20:59:59 and 8:00 stay as they are,
    // while 21:00 goes to the next morning and 0:10 to the same one.
    const struct {
        system_clock::time_point time;
        system_clock::time_point expected;
    } cases[] = {
        {At(2, 22, 30, 15), At(3, 8, 0)}, {At(2, 21, 0), At(3, 8, 0)},    {At(2, 7, 59, 59), At(2, 8, 0)},
        {At(2, 0, 10), At(2, 8, 0)},      {At(2, 10, 15), At(2, 10, 15)}, {At(2, 20, 59, 59), At(2, 20, 59, 59)},
        {At(2, 8, 0), At(2, 8, 0)},
    };
    for (const auto& [time, expected] : cases) {
        EXPECT_EQ(LocalNotificationsManager::AdjustToDayTime(time), expected) << system_clock::to_time_t(time);
    }
    const auto fraction = At(2, 23, 12, 5) + milliseconds(250);
    EXPECT_EQ(LocalNotificationsManager::AdjustToDayTime(fraction), At(3, 8, 0) + milliseconds(250))
        << "what lies below a second stays";
}

struct Reminders : Testing::ServicesTest {
    Reminders() {
        Achievements::RegisterProgressTypes();
        // Fixed before Boot, so whatever starts there already sees 22:30, an hour that counts as
        // night.
        Engine::Time::FixCalendar(At(1, 22, 30));
        Boot();
        RunFrames(2);
    }

    static std::vector<int> Ids(const std::vector<Entry>& entries) {
        std::vector<int> ids;
        for (const Entry& entry : entries) {
            ids.push_back(entry.id);
        }
        return ids;
    }

    // As a member it is built before the constructor's body runs, so UTC is in force before Boot.
    const UtcClock utc;
};

TEST_F(Reminders, LeavingTheGameSchedulesFourDaytimeRemindersAndComingBackWithdrawsThem) {
    Engine::Application::SetPaused(true);
    RunFrames(1);
    const std::vector<Entry> scheduled = Engine::Notifications::Scheduled();
    // The order of the list is left open. The test stops here if 1 or 4 is missing, because the
    // searches below dereference what they find.
    ASSERT_THAT(Ids(scheduled), testing::UnorderedElementsAre(1, 2, 3, 4));
    for (const Entry& entry : scheduled) {
        EXPECT_EQ(entry.channelId, "Notifications");
        EXPECT_EQ(entry.record.number, 1);
        EXPECT_EQ(entry.record.smallIcon, "notification_small");
        EXPECT_EQ(entry.record.largeIcon, "notification_large");
        EXPECT_FALSE(LocalNotificationsManager::IsNight(entry.record.fireTime));
    }
    const auto dayOne = std::ranges::find(scheduled, 1, &Entry::id);
    // The clock has run on for a few frames since 22:30: below a second, which the move keeps.
    EXPECT_EQ(time_point_cast<seconds>(dayOne->record.fireTime), At(3, 8, 0)) << "22:30 the next day is night";
    // Fourteen days after 1 May 22:30 is 15 May 22:30, which is night and so moves to 8:00 on 16
    // May.
    EXPECT_EQ(time_point_cast<seconds>(std::ranges::find(scheduled, 4, &Entry::id)->record.fireTime), At(16, 8, 0));

    // Leaving again replaces them rather than adding to them.
    Engine::Application::SetPaused(false);
    Engine::Application::SetPaused(true);
    EXPECT_EQ(Engine::Notifications::Scheduled().size(), 4u);

    Engine::Application::SetPaused(false);
    RunFrames(1);
    EXPECT_TRUE(Engine::Notifications::Scheduled().empty());
    EXPECT_TRUE(Engine::Notifications::Displayed().empty());
}

TEST_F(Reminders, TheFirstDayHasItsOwnTextsAndTheLaterOnesDrawFromFour) {
    EXPECT_EQ(LocalNotificationsManager::day1Notification.RandomTitleBody(),
              LocalNotificationsManager::TitleBody("other_day1_title_1", "other_day1_body_1"));
    std::set<std::string_view> titles;
    // With four equally likely titles, the chance that 200 draws miss a given one is about 1e-25.
    for (int draw = 0; draw < 200; ++draw) {
        titles.insert(LocalNotificationsManager::day7Notification.RandomTitleBody().first);
    }
    // The set is sorted, so the titles are listed in that order; a fifth title fails as surely as
    // a missing one.
    EXPECT_THAT(titles, testing::ElementsAre("other_days_title_1", "other_days_title_2", "other_days_title_3",
                                             "other_days_title_4"));
    const auto reminder = LocalNotificationsManager::day1Notification.Get();
    ASSERT_TRUE(reminder);
    EXPECT_EQ(reminder->Title(), Services().Localization().Get("other_day1_title_1"));
    EXPECT_EQ(reminder->Body(), Services().Localization().Get("other_day1_body_1"));
    EXPECT_EQ(reminder->Id(), 1);
}

}  // namespace
}  // namespace Korvane
