#pragma once
// What every bot script of the workshop shares: finding the hub, the customer, his vehicle and the tools;
// what the player holds; reading a conversation to its end; the view ray as the player's hands see it; and
// the script's own account of each step.
#include <functional>
#include <optional>
#include <string>

#include "game/core/vocabulary.h"
#include "platform/testing/bot.h"

namespace ferrowind {

class CarDataHolder;
class GameManager;
class InteractionHandler;

namespace demo {

using Narrator = std::function<void(const std::string&)>;

// Within this reach the player's view ray meets what it aims at.
inline constexpr float kNear = 2.2f;

GameManager* Hub();
bool Shown(const fw::Ref<fw::Object>& o);
CarDataHolder* Car();
// The driver of the customer's vehicle, once he is out.
fw::Object* Customer();
// The vehicle's own body: the first interactable of the vehicle's tree.
fw::Object* VehicleBody();
// Where a player stands to take something from the workshop's walls and benches: in front of it, on the
// side of the garage floor (a marker object of that name, moved there).
fw::Object* InFrontOf(fw::Object* thing, const char* markName);
fw::Object* Tool(InteractableType kind);
// Where a player stands to turn the sign by the garage door: in the yard in front of it, wherever he
// comes from (from inside the garage the door's frame is in the way).
fw::Object* BeforeTheSign();
// The parcel on top of the stack, and where a player stands to take it: in the yard beside the stack, on
// the side away from the wall.
fw::Object* TopParcel();
fw::Object* BesideTheParcels();
InteractionHandler* Hands();
std::optional<InteractableType> HeldKind();
bool Holding(InteractableType kind);
bool HandsEmpty();
bool Talking();
// Presses the conversation's next button now and then until the conversation is over.
fw::Bot::Condition ReadConversation();
// The player's "use" is the interaction ray: only what it can hit counts as looked at.
void LookAsThePlayerDoes(fw::Bot& bot);
// Walks up to the customer, looks at him and presses E; done when the conversation starts.
void TalkToTheCustomer(fw::Bot& bot);
// The closing talk with the customer, the completion panel closed, the pay taken and any level-up closed.
void HandBackAndBePaid(fw::Bot& bot);
// The completion panel is up, or the mission was already paid from it (by the double reward's ad).
fw::Bot::Condition CompletionShownOrPaid();
// Continue on the completion panel if it is still up, the pay taken and any level-up closed.
void TakeThePay(fw::Bot& bot);
// Full-screen ads come between jobs and at the cricket ground: whatever the script is doing, a timed ad's
// count-down is waited out, a rewarded ad is watched to its end and any ad is closed as soon as it can be.
void CloseAdsWhenTheyShow(fw::Bot& bot);
// Home from the pause panel (closing an ad that pausing showed), confirmed: the day ends and the workshop
// loads again at its main menu.
void GoHomeFromPause(fw::Bot& bot);
void Say(fw::Bot& bot, const Narrator& say, std::function<std::string()> text);
void Say(fw::Bot& bot, const Narrator& say, const std::string& text);
// "car" or "bike".
std::string VehicleWord();

}  // namespace demo
}  // namespace ferrowind
