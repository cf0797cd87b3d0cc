/*
 * Adds the notifications caller on an object of its own and builds the daily-reward calendar under
 * the menu, keeping its panel in the hub.
 */
#include "game/scenes/workshop_retention.h"

#include "game/core/game_manager.h"
#include "game/scenes/workshop_data.h"
#include "game/services/daily_rewards.h"
#include "game/services/notifications_caller.h"
#include "platform/core/engine.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"

namespace ferrowind {

void BuildWorkshopRetention(GameManager& hub, fw::Object& menu, const WorkshopData& data) {
    fw::CreateObject("Notifications Caller")->AddComponent<NotificationsCaller>();

    fw::Object* rewards = fw::UiFactory::CreateObject(menu, "Daily Rewards Panel");
    hub.dailyRewardsPanel = rewards;
    fw::RectTransform::Of(*rewards).SetAnchored(fw::Anchor::Right, {40, 0}, {440, 290});
    // Read once for the run.
    static const fw::DailyRewardContent content = fw::DailyRewardContent::Load(fw::DailyRewardContent::DefaultFile());
    static const DailyRewardViewSettings view = DailyRewardViewSettings::Load(DailyRewardViewSettings::DefaultFile());
    // The title is looked up on each call, while the rewards and the view settings stay as first
    // loaded, even if the scene is built again.
    BuildDailyRewardCalendar(*rewards, data.Text("dailyRewardsTitle"), content, view);
}

}  // namespace ferrowind
