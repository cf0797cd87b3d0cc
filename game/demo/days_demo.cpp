#include "game/demo/days_demo.h"

#include <array>

#include "game/core/game_manager.h"
#include "game/core/stored_keys.h"
#include "game/demo/cricket_demo.h"
#include "game/demo/demo_steps.h"
#include "game/demo/opening_demo.h"
#include "game/demo/oil_demo.h"
#include "game/demo/puncture_demo.h"
#include "game/demo/sticker_demo.h"
#include "game/demo/wash_demo.h"
#include "game/garage/area_unlock_handler.h"
#include "game/garage/day_night_cycle_handler.h"
#include "game/garage/game_opening_handler.h"
#include "game/garage/shop_status_handler.h"
#include "game/missions/quests_manager.h"
#include "game/progress/player_progress_manager.h"
#include "game/progress/save_file.h"
#include "game/shop/consumables_data_handler.h"
#include "game/shop/packages_database_handler.h"
#include "game/shop/shop_order_manager.h"
#include "platform/ads/full_screen_overlay.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/prefs.h"

namespace ferrowind {

using fw::KeyCode;
using namespace demo;

namespace {

// What the days add up to, kept by the bot.
struct DaysTally {
    PunctureDemoState before;
    int daysPlayed = 0;
    // Paid missions by kind, in the order of TaskType.
    std::array<int, 4> missions{};
    int orders = 0, skipped = 0, parcels = 0;
    int claims = 0, dailyRewards = 0, doubled = 0;
    std::string cricket = "none";
    // The next completion panel's reward is doubled by watching an ad (once in the run).
    bool doubleNext = false;
};

// The supplies the jobs use, with the mark a player stands at to reach each one's station.
// Below `low` (what a job or two uses) a supply is ordered.
struct Supply {
    InteractableType kind;
    const char* word;
    const char* standAt;
    int low;
    TaskType job;  // the job that uses it: ordered only once that job is offered
};
constexpr Supply kSupplies[] = {
    {InteractableType::Patch, "patches", "Stand At The Shelf", 3, TaskType::PunctureFix},
    {InteractableType::SiphoningKit, "siphoning kits", "Stand At The Oil Desk", 3, TaskType::ChangeEngineOil},
    {InteractableType::SoapMachine, "soap", "Stand At The Soap Stand", 10, TaskType::CarWash},
    {InteractableType::WateringMachine, "rinse water", "Stand At The Water Stand", 10, TaskType::CarWash},
};

bool JobOffered(TaskType job) {
    QuestsManager* q = QuestsManager::instance.Get();
    TasksListData* list = q ? q->FindTaskList(job) : nullptr;
    return list && list->isTaskUnlocked && q->CanStartMission(job);
}

int StockOf(InteractableType kind) {
    ConsumablesDataHandler* stock = ConsumablesDataHandler::instance.Get();
    return stock ? stock->CheckAmount(kind) : 0;
}

ShopOrderManager* Orders() { return ShopOrderManager::instance.Get(); }

// What is in the parcel on top of the stack.
const Supply* TopParcelSupply() {
    PackagesDatabaseHandler* stack = PackagesDatabaseHandler::instance.Get();
    if (!stack || stack->pendingParcels.empty()) return nullptr;
    for (const Supply& s : kSupplies)
        if (s.kind == stack->pendingParcels.back().contentType) return &s;
    return nullptr;
}

// Every parcel on the stack carried to its station and unpacked there, one after another.
void UnpackEveryParcel(fw::Bot& bot, const Narrator& say, DaysTally& tally) {
    bot.Expand("whether a parcel waits on the stack", [say, &tally](fw::Bot& b) {
        const Supply* supply = TopParcelSupply();
        if (!supply || !TopParcel()) return;
        const InteractableType kind = supply->kind;
        const char* standAt = supply->standAt;
        Say(b, say, std::string("I carry the parcel of ") + supply->word + " to its station and unpack it.");
        b.WalkTo("the parcel stack", BesideTheParcels, 0.5f)
            .AimAt("the parcel", TopParcel)
            .TapKey(KeyCode::E)
            .WaitUntil("the parcel is in hand", [] { return Holding(InteractableType::Parcel); }, 120)
            .WalkTo("the station", [kind, standAt] { return InFrontOf(Tool(kind), standAt); }, 0.5f)
            .AimAt("the station", [kind] { return Tool(kind); })
            .TapKey(KeyCode::E)
            .WaitUntil("the parcel is unpacked", [&tally] {
                if (!HandsEmpty()) return false;
                ++tally.parcels;
                return true;
            }, 120);
        UnpackEveryParcel(b, say, tally);
    });
}

int Undelivered() {
    int n = 0;
    if (ShopOrderManager* orders = Orders())
        for (const ShopOrder& o : orders->activeOrders) n += o.delivered ? 0 : 1;
    return n;
}

// The ad button of the delivery list; the next ad may still be loading after the last one, so it is
// pressed again after a moment, a few times at most.
void SkipByAd(fw::Bot& bot, DaysTally& tally, int tries) {
    int& before = bot.Keep<int>(0);
    bot.WaitUntil("the orders are counted", [&before] {
           before = Undelivered();
           return true;
       }, 1)
        .ClickButton("Skip Delivery Ad Button")
        .WaitAtMost("the ad plays and the order is delivered", [&before] { return Undelivered() < before; }, 120)
        .Expand("whether the ad came", [&before, &tally, tries](fw::Bot& again) {
            if (Undelivered() < before) {
                ++tally.skipped;
            } else if (tries > 1) {
                SkipByAd(again, tally, tries - 1);
            } else {
                // No ad to be had: the rider brings the order when it is due.
                again.WaitUntil("the rider brings an order", [&before] { return Undelivered() < before; }, 60 * 60 * 8);
            }
        });
}

// At the start of the day: each supply running low is ordered in the shop; the wait is skipped for energy
// while there is enough of it, and otherwise the rider brings the parcel.
void Restock(fw::Bot& bot, const Narrator& say, DaysTally& tally) {
    bot.Expand("which supplies run low", [say, &tally](fw::Bot& b) {
        for (const Supply& supply : kSupplies) {
            if (StockOf(supply.kind) >= supply.low || !Tool(supply.kind) || !JobOffered(supply.job) ||
                (Orders() && Orders()->CheckOrder(supply.kind)))
                continue;
            const InteractableType kind = supply.kind;
            Say(b, say, std::string("I am running low on ") + supply.word + ": I order more in the shop.");
            // After a job the leaving car's cut-scene hides the buttons for a few seconds.
            b.WaitUntil("the workshop's buttons show", [] { return Hub() && Shown(Hub()->gameplayPanel); }, 60 * 15);
            b.ClickButton("Shop Button")
                .WaitUntil("the shop shows", [] { return Hub() && Shown(Hub()->shopPanel); }, 60)
                .ClickButton("Buy " + std::string(NameOf(kind)) + " Button")
                .WaitUntil("the order is placed", [kind, &tally] {
                    if (!Orders() || !Orders()->CheckOrder(kind) || Shown(Hub()->shopPanel)) return false;
                    ++tally.orders;
                    return true;
                }, 60)
                .WaitFrames(30);
            b.Expand("whether to skip the wait", [say, &tally](fw::Bot& skip) {
                ShopOrderManager* m = Orders();
                PlayerProgressManager* p = PlayerProgressManager::instance.Get();
                // The delivery list's first skip button is the oldest order's still on its way.
                const ShopOrder* order = nullptr;
                if (m)
                    for (const ShopOrder& o : m->activeOrders)
                        if (!o.delivered) {
                            order = &o;
                            break;
                        }
                if (!order || !p) return;
                const bool byAd = p->energyAvailable < m->GetSkipCost(*order);
                Say(skip, say, byAd ? "Not enough energy to skip the wait: I watch an ad to skip it."
                                    : "I skip the wait for energy (the delivery list skips the oldest order first).");
                if (!byAd) {
                    skip.ClickButton("Skip Delivery Button")
                        .WaitUntil("an order is delivered", [&tally, before = Undelivered()] {
                            if (Undelivered() >= before) return false;
                            ++tally.skipped;
                            return true;
                        }, 60);
                    return;
                }
                SkipByAd(skip, tally, 5);
            });
        }
        UnpackEveryParcel(b, say, tally);
    });
}

const char* KindWord(TaskType kind) {
    switch (kind) {
        case TaskType::PunctureFix: return "puncture";
        case TaskType::CarWash: return "wash";
        case TaskType::StickerRemove: return "stickers";
        case TaskType::ChangeEngineOil: return "oil";
        case TaskType::OpeningMission: return "opening";
    }
    return "?";
}

DayNightCycleHandler* Day() { return DayNightCycleHandler::instance.Get(); }

bool DayIsOver() { return Day() && !Day()->IsDayTime(); }

bool MissionRunning() {
    QuestsManager* q = QuestsManager::instance.Get();
    return q && q->missionRunning;
}

std::string Summary(const DaysTally& t) {
    PunctureDemoState now = ReadPunctureDemoState();
    std::string line = "summary: coins " + std::to_string(t.before.coins) + "->" + std::to_string(now.coins) +
                       " experience " + std::to_string(t.before.experience) + "->" + std::to_string(now.experience) +
                       " level " + std::to_string(t.before.level) + "->" + std::to_string(now.level) + " missions";
    for (TaskType kind : {TaskType::PunctureFix, TaskType::ChangeEngineOil, TaskType::CarWash, TaskType::StickerRemove})
        line += std::string(" ") + KindWord(kind) + " " + std::to_string(t.missions[size_t(kind)]);
    line += " cricket " + t.cricket + " claims " + std::to_string(t.claims) + " daily-rewards " +
            std::to_string(t.dailyRewards) + " doubled " + std::to_string(t.doubled);
    line += " days " + std::to_string(t.daysPlayed) + " calendar " + std::to_string(keys::Get(keys::DayNumber) + 1) + " orders " + std::to_string(t.orders) + " skipped " +
            std::to_string(t.skipped) + " parcels " + std::to_string(t.parcels);
    return line;
}

void PlayDay(fw::Bot& bot, const Narrator& say, DaysTally& tally, int days);

// Clicks the button of that name inside `panel` where it shows, through the interface's pointer routing:
// several panels have a "Close Button", and a click by name takes the first one found.
bool ClickIn(fw::Object* panel, const std::string& name) {
    if (!panel || !panel->activeInHierarchy()) return false;
    for (fw::Button* b : panel->GetComponentsInChildren<fw::Button>()) {
        if (b->object().name != name || !b->object().activeInHierarchy() || !b->interactable) continue;
        const fw::Vec2 at = fw::RectTransform::Of(b->object()).ScreenRect().Center();
        fw::Ui::PressAt(at);
        fw::Ui::ReleaseAt(at);
        return true;
    }
    return false;
}

bool Clickable(const std::string& name) {
    for (fw::Button* b : fw::Engine::Current().FindObjectsOfType<fw::Button>())
        if (b->object().name == name && b->object().activeInHierarchy() && b->interactable) return true;
    return false;
}

// Every reward ready to be claimed on an open panel, one click each.
void ClaimAll(fw::Bot& bot, DaysTally& tally, const std::string& button) {
    bot.WaitFrames(20).Expand("whether a reward waits to be claimed", [&tally, button](fw::Bot& b) {
        if (!fw::Ui::CanClick(button)) return;
        b.ClickButton(button).WaitUntil("the claim is counted", [&tally] {
            ++tally.claims;
            return true;
        }, 1);
        ClaimAll(b, tally, button);
    });
}

// At the start of a day in the workshop: the achievements and the daily challenges looked at and what
// they have earned claimed.
// The wash bay, once washes are offered and the coins are there: bought at its sign.
void BuyTheWashBayWhenItPays(fw::Bot& bot, const Narrator& say) {
    bot.Expand("whether to buy the wash bay", [say](fw::Bot& b) {
        AreaUnlockHandler* areas = AreaUnlockHandler::instance.Get();
        PlayerProgressManager* p = PlayerProgressManager::instance.Get();
        QuestsManager* q = QuestsManager::instance.Get();
        if (!areas || !p || !q || areas->GetAreaUnlockStatus(AreaType::VehicleWashArea)) return;
        TasksListData* washes = q->FindTaskList(TaskType::CarWash);
        if (!washes || !washes->isTaskUnlocked || p->coinsCollected < 3000) return;
        Say(b, say, "Washes are asked for now and I have the coins: I buy the wash bay at its sign.");
        b.WalkTo("the wash bay sign", [] { return fw::Engine::Current().FindObject("Wash Bay Sign"); }, kNear)
            .AimAt("Wash Bay Sign")
            .TapKey(KeyCode::E)
            .WaitUntil("the offer shows", [] { return Hub() && Shown(Hub()->confirmationPanel); }, 60)
            .ClickButton("Confirm Button")
            .WaitUntil("the wash bay is mine", [] {
                AreaUnlockHandler* a = AreaUnlockHandler::instance.Get();
                return a && a->GetAreaUnlockStatus(AreaType::VehicleWashArea);
            }, 60)
            .WaitFrames(60 * 3);  // the shutter rolls up
    });
}

void ClaimAchievements(fw::Bot& bot, const Narrator& say, DaysTally& tally) {
    Say(bot, say, "I look at my achievements and the daily challenges and claim what they have earned.");
    bot.WaitUntil("the workshop's buttons show", [] { return Hub() && Shown(Hub()->gameplayPanel); }, 60 * 15)
        .ClickButton("Achievements Button");
    ClaimAll(bot, tally, "Claim Button");
    bot.ClickButton("Achievements Panel Close Button").ClickButton("Challenges Button");
    ClaimAll(bot, tally, "Claim Button");
    bot.ClickButton("Daily Challenges Panel Close Button");
}

// At the main menu: the daily reward of the day, when the calendar offers one.
void ClaimDailyReward(fw::Bot& bot, const Narrator& say, DaysTally& tally) {
    bot.WaitFrames(30).Expand("whether the day's reward waits", [say, &tally](fw::Bot& b) {
        for (int i = 1; i <= 7; ++i) {
            const std::string name = "Claim Button " + std::to_string(i);
            if (!Clickable(name)) continue;
            Say(b, say, "The daily reward calendar offers today's reward; I claim it.");
            b.ClickButton(name).WaitUntil("the reward is counted", [&tally] {
                ++tally.dailyRewards;
                return true;
            }, 1);
            return;
        }
    });
}

// Turns the sign by the door, from inside the workshop.
void OpenTheGarage(fw::Bot& bot, const Narrator& say) {
    Say(bot, say, "I walk to the sign by the garage door and turn it.");
    bot.WalkTo("the sign", BeforeTheSign, 0.5f)
        .AimAt("Close Sign")
        .TapKey(KeyCode::E)
        .WaitUntil("the garage opens", [] {
            ShopStatusHandler* s = ShopStatusHandler::instance.Get();
            return s && s->garageStatus == ShopStatusHandler::GarageStatus::Open;
        }, 60);
}

// One customer: the talk, then the job he asks for, then the next customer or the day's end.
void ServeCustomers(fw::Bot& bot, const Narrator& say, DaysTally& tally, int days) {
    bot.WaitUntil("a customer arrives or the day ends", [] {
        return Customer() != nullptr || (DayIsOver() && !MissionRunning());
    }, 60 * 60 * 11);
    bot.Expand("the next customer or the day's end", [say, &tally, days](fw::Bot& b) {
        if (Customer() == nullptr) {
            ++tally.daysPlayed;
            const bool last = tally.daysPlayed >= days;
            Say(b, say, "The day is over. I turn the sign to close the garage.");
            b.WalkTo("the sign", BeforeTheSign, 0.5f)
                .AimAt("Close Sign")
                .TapKey(KeyCode::E)
                .WaitUntil("the end-of-day panel shows", [] { return Hub() && Shown(Hub()->endOfDayPanel); }, 120)
                .ClickButton("Close Button");
            if (last) {
                Say(b, say, [&tally] { return Summary(tally); });
                return;
            }
            Say(b, say, "I go home for the night.");
            GoHomeFromPause(b);
            PlayDay(b, say, tally, days);
            return;
        }
        Say(b, say, [] { return "A customer comes in a " + VehicleWord() + "; I walk up and we talk."; });
        UnpackEveryParcel(b, say, tally);
        TalkToTheCustomer(b);
        b.WaitUntil("the conversation ends", ReadConversation(), 60 * 60);
        b.Expand("which job the customer wants", [say, &tally, days](fw::Bot& job) {
            QuestsManager* q = QuestsManager::instance.Get();
            TaskType kind = q ? q->GetTaskType() : TaskType::PunctureFix;
            Say(job, say, std::string("The job: ") + KindWord(kind) + ".");
            switch (kind) {
                case TaskType::ChangeEngineOil: BuildOilChange(job, say); break;
                case TaskType::CarWash: BuildWash(job, say); break;
                case TaskType::StickerRemove: BuildStickerRemoval(job, say); break;
                default: BuildPunctureJob(job, say); break;
            }
            job.WaitUntil("the job is counted", [&tally, kind] {
                ++tally.missions[size_t(kind)];
                return true;
            }, 1);
            Restock(job, say, tally);
            ServeCustomers(job, say, tally, days);
        });
    });
}

void PlayDay(fw::Bot& bot, const Narrator& say, DaysTally& tally, int days) {
    Say(bot, say, [&tally] { return "Day " + std::to_string(tally.daysPlayed + 1) + " begins."; });
    if (tally.daysPlayed == 1) tally.doubleNext = true;
    bot.WaitUntil("the main menu shows", [] { return Hub() && Shown(Hub()->mainMenuPanel); }, 60 * 10);
    ClaimDailyReward(bot, say, tally);
    bot.Expand("whether the lads want a batter", [say, &tally](fw::Bot& b) {
        GameOpeningHandler* opening = GameOpeningHandler::instance.Get();
        if (opening && !opening->GetPlayedCricketPref()) {
            // The sign stays locked until the match has been played once.
            BuildCricketDemo(b, say, CricketPlan::Win, false);
            b.WaitUntil("the match's result is kept", [&tally] {
                tally.cricket = LastCricketResult();
                return true;
            }, 1);
            ClaimAchievements(b, say, tally);
            BuyTheWashBayWhenItPays(b, say);
            Restock(b, say, tally);
            OpenTheGarage(b, say);
            return;
        }
        // The numbers at the first day's main menu are where the summary starts.
        BuildPunctureStart(b, say, tally.daysPlayed == 0 ? tally.before : b.Keep<PunctureDemoState>(),
                           [say, &tally](fw::Bot& in) {
                               ClaimAchievements(in, say, tally);
                               BuyTheWashBayWhenItPays(in, say);
                               Restock(in, say, tally);
                           });
    });
    ServeCustomers(bot, say, tally, days);
}

}  // namespace

void PrepareWorkingDays() {
    PrepareFinishedOpening(10);
    fw::Prefs& prefs = fw::Prefs::Current();
    prefs.SetInt(keys::ProductStock(InteractableType::SiphoningKit), 10);
    prefs.SetInt(keys::ProductStock(InteractableType::SoapMachine), 30);
    prefs.SetInt(keys::ProductStock(InteractableType::WateringMachine), 30);
    prefs.SetInt(keys::UtilityBought("ToolsDesk2"), 1);
    prefs.SetInt(keys::AreaUnlocked(AreaType::VehicleWashArea), 1);
    prefs.Save();
}

void BuildDaysDemo(fw::Bot& bot, std::function<void(const std::string&)> say, int days) {
    DaysTally& tally = bot.Keep<DaysTally>();
    CloseAdsWhenTheyShow(bot);
    // A level reached, a job unlocked, a delivery arrived: read and closed.
    bot.Whenever("a notice comes up; I read it and close it", [] {
        GameManager* hub = Hub();
        if (!hub) return false;
        const std::pair<const fw::Ref<fw::Object>*, const char*> notices[] = {
            {&hub->levelUpObject, "Level Up Close Button"},
            {&hub->unlockingObject, "Unlocking Close Button"},
            {&hub->deliveryCompletedPanel, "Close Button"},
        };
        // A notice under another panel waits until the script closes that one.
        for (const auto& [panel, button] : notices)
            if (Shown(*panel) && fw::Ui::CanClick(button)) return ClickIn(panel->Get(), button);
        // The reminder that the garage is still closed, while supplies are seen to before opening.
        ShopStatusHandler* status = ShopStatusHandler::instance.Get();
        if (status && Shown(status->openShopPanelObject) && fw::Ui::CanClick("Close Button"))
            return ClickIn(status->openShopPanelObject.Get(), "Close Button");
        return false;
    });
    // The day's end is told by a notice that may come up in the middle of a job: it is closed at once.
    bot.Whenever("the day is over; I close the notice and finish what I am doing", [] {
        DayNightCycleHandler* day = Day();
        fw::Object* notice = day ? day->closeShopPanel.Get() : nullptr;
        if (!notice || !notice->activeInHierarchy()) return false;
        // It covers the close-ups' controls too; a held control let go of is pressed again by its step.
        return fw::Ui::CanClick("Close Button") && ClickIn(notice, "Close Button");
    });
    // Once in the run (on the second day), a finished job's reward is doubled by watching an ad.
    bot.Whenever("the job is done; I watch an ad to double what this kind of job pays", [&tally] {
        if (!tally.doubleNext || !Hub() || !Shown(Hub()->completePanel) || !Clickable("Double Reward Button"))
            return false;
        tally.doubleNext = false;
        ++tally.doubled;
        fw::Ui::ClickButton("Double Reward Button");
        return true;
    });
    if (keys::Get(keys::PlayedOpening) == 0) {
        // A fresh install: the whole first play, to the first customer's pay; the day goes on from there.
        // The stored numbers are read in by the first frames.
        bot.WaitFrames(5).WaitUntil("the numbers are loaded", [&tally] {
            if (!PlayerProgressManager::instance) return false;
            tally.before = ReadPunctureDemoState();
            return true;
        }, 60 * 10);
        BuildOpeningDemo(bot, say, false);
        Restock(bot, say, tally);
        ServeCustomers(bot, say, tally, days);
        return;
    }
    PlayDay(bot, say, tally, days);
}

}  // namespace ferrowind
