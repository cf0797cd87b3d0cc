/*
 * Supplies the pieces the bot scripts are put together from: lookups that read the current game
 * state, and builders that append steps to a bot. The lookups start at the hub and answer null,
 * false or an empty optional when a link in the chain is missing, so a step can poll them while a
 * scene loads. Builders pass them as functions rather than results, because the customer, vehicle
 * and held thing change between building a script and running it. Talking, reading and being paid
 * follow in that order.
 */
#include "game/demo/demo_steps.h"

#include "platform/ads/full_screen_overlay.h"

#include <memory>

#include "game/core/game_manager.h"
#include "game/interaction/interactable_data.h"
#include "game/interaction/interaction_handler.h"
#include "game/missions/dialogues_handler.h"
#include "game/missions/quests_manager.h"
#include "game/shop/packages_database_handler.h"
#include "game/scenes/workshop_scene.h"
#include "game/vehicles/car_data_holder.h"
#include "platform/ads/full_screen_overlay.h"
#include "platform/core/engine.h"
#include "platform/ui/ui.h"

namespace ferrowind::demo {

using fw::Object;

GameManager* Hub() { return GameManager::instance.Get(); }
bool Shown(const fw::Ref<Object>& o) { return o && o->activeInHierarchy(); }

CarDataHolder* Car() {
    GameManager* hub = Hub();
    Object* car = hub ? hub->carObject.Get() : nullptr;
    return car ? car->GetComponent<CarDataHolder>() : nullptr;
}

Object* Customer() {
    CarDataHolder* car = Car();
    return car ? car->_spawnedCharacter.Get() : nullptr;
}

// The vehicle's own body: the first interactable of the vehicle's tree.
Object* VehicleBody() {
    GameManager* hub = Hub();
    Object* car = hub ? hub->carObject.Get() : nullptr;
    auto* d = car ? car->GetComponentInChildren<InteractableData>() : nullptr;
    return d ? &d->object() : nullptr;
}

// Where a player stands to take something from the workshop's walls and benches: in front of it, on the
// side of the garage floor.
Object* InFrontOf(Object* thing, const char* markName) {
    if (!thing) return nullptr;
    Object* mark = fw::Engine::Current().FindObject(markName);
    if (!mark) mark = fw::CreateObject(markName);
    // The mark lies 1.3 from the thing towards (0, 0, 1), at floor height. A thing at (4, 2, 1)
    // gives the direction (-1, 0, 0) and a mark at (2.7, 0, 1). A thing right at that point has no
    // direction to normalize, so -z is used.
    fw::Vec3 at = thing->transform.Position();
    fw::Vec3 in = fw::Vec3{0, 0, 1} - fw::Vec3{at.x, 0, at.z};
    in = in.Length() > 1e-3f ? in.Normalized() : fw::Vec3{0, 0, -1};
    mark->transform.SetPosition(fw::Vec3{at.x, 0, at.z} + in * 1.3f);
    return mark;
}

Object* Tool(InteractableType kind) {
    GameManager* hub = Hub();
    if (!hub) return nullptr;
    // The first entry of the kind wins; a kind not in the database gives null.
    for (auto& t : hub->toolsDatabase)
        if (t.interactableType == kind) return t.interactableObject.Get();
    return nullptr;
}

InteractionHandler* Hands() {
    GameManager* hub = Hub();
    Object* p = hub ? hub->playerObject.Get() : nullptr;
    return p ? p->GetComponent<InteractionHandler>() : nullptr;
}

std::optional<InteractableType> HeldKind() {
    InteractionHandler* h = Hands();
    InteractableData* held = h ? h->holdingInteractable.Get() : nullptr;
    if (!held) return std::nullopt;
    return held->interactableType;
}

// An empty optional equals no kind, so empty hands give false here.
bool Holding(InteractableType kind) { return HeldKind() == kind; }

bool HandsEmpty() { return !HeldKind(); }

bool Talking() {
    DialoguesHandler* d = DialoguesHandler::instance.Get();
    return d && Shown(d->dialoguePanelObject);
}

fw::Object* BeforeTheSign() {
    Object* sign = fw::Engine::Current().FindObject("Close Sign");
    if (!sign) return nullptr;
    // One mark is found by name and moved on later calls, so repeated calls don't pile up objects.
    Object* mark = fw::Engine::Current().FindObject("Stand Before The Sign");
    if (!mark) mark = fw::CreateObject("Stand Before The Sign");
    fw::Vec3 at = sign->transform.Position();
    mark->transform.SetPosition({at.x, 0, at.z - 1.4f});
    return mark;
}

Object* TopParcel() {
    PackagesDatabaseHandler* stack = PackagesDatabaseHandler::instance.Get();
    if (!stack || stack->pendingParcels.empty()) return nullptr;
    // The last pending parcel counts as the top. It may be pending without a spawned object, which
    // gives null; find also avoids adding an entry to the map.
    auto it = stack->spawnedParcels.find(stack->pendingParcels.back().parcelId);
    return it == stack->spawnedParcels.end() ? nullptr : it->second.Get();
}

Object* BesideTheParcels() {
    Object* stack = fw::Engine::Current().FindObject("Parcel Stack");
    if (!stack) return nullptr;
    Object* mark = fw::Engine::Current().FindObject("Stand At The Parcels");
    if (!mark) mark = fw::CreateObject("Stand At The Parcels");
    const fw::Vec3 at = stack->transform.Position();
    mark->transform.SetPosition({at.x - 1.3f, 0, at.z});
    return mark;
}

// Presses the conversation's next button now and then until the conversation is over.
fw::Bot::Condition ReadConversation() {
    // The counter belongs to the returned condition, so it starts at zero for each conversation.
    // The button is pressed on checks 40, 80 and so on. With no conversation open it is done at
    // once, so wait for the start first.
    return [frames = 0]() mutable {
        if (!Talking()) return true;
        if (++frames % 40 == 0) fw::Ui::ClickButton("Dialogue Next Button");
        return false;
    };
}

// The player's "use" is the interaction ray: only what it can hit counts as looked at.
void LookAsThePlayerDoes(fw::Bot& bot) {
    bot.viewHit = [](const fw::Ray& ray) -> Object* {
        // Looked up for each ray, as a scene load can replace the player; without hands the reach
        // is 4.5.
        InteractionHandler* hands = Hands();
        auto hit = InteractionHandler::ViewRay(ray.origin, ray.direction, hands ? hands->raycastDistance : 4.5f,
                                               1 << kInteractableLayer, hands ? &hands->object() : nullptr);
        return hit ? hit->object : nullptr;
    };
}

void TalkToTheCustomer(fw::Bot& bot) {
    bot.WalkTo("the customer", Customer, 1.4f)
        .AimAt("the customer", Customer)
        .TapKey(fw::KeyCode::E)
        .WaitUntil("the conversation starts", Talking, 60);
}

void HandBackAndBePaid(fw::Bot& bot) {
    TalkToTheCustomer(bot);
    // The talk must be over before the panel is waited for. The panel may be skipped if the
    // mission is already paid, which also ends this wait.
    bot.WaitUntil("the conversation ends", ReadConversation(), 60 * 60)
        .WaitUntil("the completion panel shows", CompletionShownOrPaid(), 120);
    TakeThePay(bot);
}

fw::Bot::Condition CompletionShownOrPaid() {
    return [] {
        QuestsManager* q = QuestsManager::instance.Get();
        // Without a quests manager nothing counts as paid, so a workshop still loading doesn't end
        // the wait.
        return (Hub() && Shown(Hub()->completePanel)) || (q && !q->missionRunning);
    };
}

void TakeThePay(fw::Bot& bot) {
    // The panel is checked when this step is reached, since at building time its state is still
    // unknown. If the pay already came, the click is left out and the next wait passes.
    bot.Expand("whether the completion panel is still up", [](fw::Bot& b) {
           if (Hub() && Shown(Hub()->completePanel)) b.ClickButton("Close Button");
       })
        .WaitUntil("the mission is paid", [] {
            QuestsManager* q = QuestsManager::instance.Get();
            return q && !q->missionRunning;
        }, 120)
        .ClickIfShown("Level Up Close Button", 30);
}

void CloseAdsWhenTheyShow(fw::Bot& bot) {
    bot.Whenever("an ad shows; I close it as soon as I can", [] {
        // True means an ad has the screen, even while there is nothing to click yet; false means
        // there is none.
        if (Hub() && Shown(Hub()->adIsComingPanel)) return true;
        auto* ad = fw::Engine::Current().FindObjectOfType<fw::ads::FullScreenOverlay>();
        if (!ad || !ad->object().activeInHierarchy()) return false;
        // A rewarded ad pays only when it has played to its end.
        if (ad->rewarded() && !ad->rewardEarned()) return true;
        Object* close = fw::Engine::Current().FindObject(fw::ads::FullScreenOverlay::kCloseButton);
        // Until the close button is active nothing is clicked, and a later check tries again.
        if (close && close->activeInHierarchy()) fw::Ui::ClickButton(fw::ads::FullScreenOverlay::kCloseButton);
        return true;
    });
}

void GoHomeFromPause(fw::Bot& bot) {
    bot.ClickButton("Pause Button")
        // Pausing may show an ad first; a player closes it once it can be closed.
        .ClickIfShown(fw::ads::FullScreenOverlay::kCloseButton, 60 * 10)
        .ClickButton("Home Button")
        .ClickButton("Confirm Button")
        // The workshop left shows no main menu; the one loaded after it opens on it.
        .WaitUntil("the workshop is loaded again at its main menu", [] {
            return Hub() && Hub()->mainMenuPanel && Hub()->mainMenuPanel->activeInHierarchy();
        }, 60 * 10);
}

void Say(fw::Bot& bot, const Narrator& say, std::function<std::string()> text) {
    // The text is made when the step runs, so it can tell the state of that moment. The step is
    // done on its first check, so it speaks once; an empty narrator skips the text too.
    bot.WaitUntil("tell what happens", [say, text] {
        if (say) say(text());
        return true;
    }, 1);
}

void Say(fw::Bot& bot, const Narrator& say, const std::string& text) {
    // The text is copied into the step, because the caller's string may be gone when it runs.
    Say(bot, say, std::function<std::string()>([text] { return text; }));
}

std::string VehicleWord() {
    CarDataHolder* car = Car();
    // With no vehicle present the word is "car".
    return car && car->isBike ? "bike" : "car";
}


}  // namespace ferrowind::demo
