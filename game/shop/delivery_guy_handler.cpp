/*
 * Builds the rider template in code and carries one order through three stages. Enabling the rider
 * starts the ride to the delivery spot, and Update watches for arrival or a timeout. Arrival
 * triggers the hand-over clip, whose events come back through DeliveryAnimationEvent; the throw
 * schedules OnInteract for one second later. OnInteract completes the order if it is still due and
 * starts the ride to the despawn point, where Update destroys the rider. The activeOrders set is
 * shared by all riders: AssignOrder adds the order's id and OnDestroy removes it.
 */
#include "game/shop/delivery_guy_handler.h"

#include "game/achievements/achievement_tracker.h"
#include "game/core/game_manager.h"
#include "game/garage/game_opening_handler.h"
#include "game/interaction/interactable_data.h"
#include "game/missions/quests_manager.h"
#include "game/shop/packages_database_handler.h"
#include "game/shop/shop_order.h"
#include "game/shop/shop_order_manager.h"
#include "platform/anim/animation_events.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controllers.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/picture_quad.h"

namespace ferrowind {

using fw::Log;
using fw::Object;
using fw::Vec3;

namespace {

constexpr const char* kRiderTemplate = "Delivery Guy";

GameManager* Hub() { return GameManager::instance.Get(); }

// ---------------------------------------------------------------- the rider's looks

// Riding bobs the rider gently; the hand-over takes the package out of the top box at 0.3 s and throws it
// at 1.2 s; getting back on the bike puts away a package that was never thrown.
const fw::AnimatorController* RiderController() {
    // The controller is looked up by name first, so the states and clips below are put together
    // only when none is registered yet.
    if (const fw::AnimatorController* known = fw::AnimatorControllers::Get("Delivery Rider")) return known;
    fw::AnimatorController c("Delivery Rider");
    c.AddTrigger("Bike");
    c.AddTrigger("Deliver");
    c.AddState("Idle", fw::AnimationClip("rider_idle", 1, true));
    fw::AnimationClip ride("rider_bike", 0.6f, true);
    // The track addresses the object named Rider below the animated model, and its keys start from
    // the resting position of 0.95 and -0.1 that BuildRider gives it. A change to that name or
    // position has to be made in both places.
    ride.AddTrack("Rider", fw::TrackProperty::Position)
        .AddKey(0, {0, 0.95f, -0.1f})
        .AddKey(0.3f, {0, 0.99f, -0.1f})
        .AddKey(0.6f, {0, 0.95f, -0.1f});
    ride.AddEvent(0, "HidePackage");
    c.AddState("Bike", ride);
    fw::AnimationClip deliver("rider_deliver", 2.0f, false);
    // The package hangs on the rider, so this turn swings it too. By the throw at 1.2 s the yaw
    // has reached -90 degrees, and the package's forward axis, along which it is thrown, points
    // out to the scooter's side.
    deliver.AddTrack("Rider", fw::TrackProperty::Rotation)
        .AddKey(0, Vec3{0, 0, 0})
        .AddKey(0.6f, Vec3{0, -60, 0})
        .AddKey(1.2f, Vec3{0, -90, 0})
        .AddKey(2.0f, Vec3{0, -90, 0});
    deliver.AddEvent(0.3f, "ShowPackage");
    deliver.AddEvent(1.2f, "ThrowPackage");
    c.AddState("Deliver", deliver);
    // Both transitions start from any state, so an early OnInteract can cut the hand-over clip
    // short and put the rider back on the bike.
    c.AddAnyStateTransition("Bike").WhenTrigger("Bike");
    c.AddAnyStateTransition("Deliver").WhenTrigger("Deliver");
    return fw::AnimatorControllers::Register(std::move(c));
}

// The size is stored as the object's scale, so a child of a box is placed and sized in fractions
// of that box.
Object* Box(const std::string& name, Vec3 at, Vec3 size, fw::Color color, Object* parent) {
    Object* o = fw::CreateObject(name, parent);
    o->transform.localPosition = at;
    o->transform.localScale = size;
    auto* r = o->AddComponent<fw::MeshRenderer>();
    r->primitive = fw::PrimitiveType::Box;
    r->color = color;
    return o;
}

void BuildRider(Object& root) {
    auto* agent = root.AddComponent<fw::NavMeshAgent>();
    agent->speed = 5.0f;
    agent->acceleration = 10.0f;
    agent->angularSpeed = 360.0f;
    agent->radius = DeliveryGuyHandler::kRiderRadius;  // the scooter is wider than a walker
    agent->height = 1.8f;
    auto* handler = root.AddComponent<DeliveryGuyHandler>();
    handler->deliveryGuyNavigationAgent = agent;
    auto* d = root.AddComponent<InteractableData>();
    d->interactableType = InteractableType::DeliveryGuy;
    d->holdingPosition = HoldingPosition::None;
    d->nameToShow = "Delivery";
    // Arrived opens the interaction and StartDespawnProcess closes it again, so it is open only
    // during the hand-over.
    d->canBeInteractedWith = false;
    // Solid like the customers' vehicles: a moving body the physics world follows, that the player bumps into
    // and sees along the view; the package held out above the scooter is clear of it.
    auto* solid = root.AddComponent<fw::BoxCollider>();
    // With a height of 1.1, a centre at 0.55 puts the bottom of the box on the root's origin. The
    // held package's underside is at 0.95 + 0.45 - 0.125 = 1.275, above the top of the box.
    solid->center = {0, 0.55f, 0};
    solid->size = {0.6f, 1.1f, 1.6f};
    auto* body = root.AddComponent<fw::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;

    // The scooter: body, seat, wheels and the top box the parcels ride in.
    Object* model = fw::CreateObject("Delivery Guy Model", &root);
    Box("Scooter Body", {0, 0.45f, 0}, {0.45f, 0.35f, 1.5f}, fw::Color::Rgb(214, 64, 48), model);
    Box("Scooter Front Wheel", {0, 0.25f, 0.62f}, {0.14f, 0.5f, 0.5f}, fw::Color::Rgb(30, 30, 30), model);
    Box("Scooter Rear Wheel", {0, 0.25f, -0.62f}, {0.14f, 0.5f, 0.5f}, fw::Color::Rgb(30, 30, 30), model);
    Box("Scooter Handlebar", {0, 1.0f, 0.62f}, {0.7f, 0.06f, 0.06f}, fw::Color::Rgb(60, 60, 60), model);
    Box("Top Box", {0, 0.85f, -0.65f}, {0.5f, 0.42f, 0.45f}, fw::Color::Rgb(250, 196, 40), model);
    Object* rider = fw::CreateObject("Rider", model);
    rider->transform.localPosition = {0, 0.95f, -0.1f};
    Box("Rider Body", {0, 0.35f, 0}, {0.45f, 0.7f, 0.3f}, fw::Color::Rgb(250, 196, 40), rider);
    Box("Rider Head", {0, 0.9f, 0}, {0.28f, 0.3f, 0.28f}, fw::Color::Rgb(230, 190, 150), rider);
    Box("Rider Helmet", {0, 1.05f, 0}, {0.32f, 0.14f, 0.32f}, fw::Color::Rgb(214, 64, 48), rider);

    // The package, held out in the rider's hands during the hand-over.
    Object* package = Box("Delivery Package", {0.45f, 0.45f, 0.25f}, {0.5f, 0.25f, 0.4f}, fw::Color::Rgb(186, 140, 88),
                          rider);
    package->AddComponent<PackageDataHolder>();
    Object* lid = fw::CreateObject("Package Picture", package);
    // In the package's scale, 0.51 is 0.1275 above its centre, just over the top face at 0.125, so
    // the picture does not coincide with the carton's surface. The scales 0.6 and 0.75 come out as
    // a 0.3 by 0.3 square on the 0.5 by 0.4 lid.
    lid->transform.localPosition = {0, 0.51f, 0};
    lid->transform.localRotation = fw::Quat::Euler(90, 0, 0);
    lid->transform.localScale = {0.6f, 0.75f, 1};
    lid->AddComponent<fw::PictureQuad>()->decal = true;
    package->SetActive(false);

    // The animator sits on the model below the root, so the clips move the rider's body while the
    // root's transform is left to the navigation agent.
    auto* animator = model->AddComponent<fw::Animator>();
    animator->controller = RiderController();
    handler->deliveryGuyAnimator = animator;
    auto* events = model->AddComponent<DeliveryAnimationEvent>();
    events->packageObject = package;
    handler->deliveryAnimationEvent = events;
}

}  // namespace

const fw::Template& DeliveryGuyTemplate() {
    fw::Engine& engine = fw::Engine::Current();
    if (const fw::Template* known = engine.FindTemplate(kRiderTemplate)) return *known;
    return engine.RegisterTemplate(kRiderTemplate, BuildRider);
}

// ---------------------------------------------------------------- animation events

void DeliveryAnimationEvent::Awake() {
    // These names must match the event names that RiderController puts into the clips.
    fw::AnimationEvents::Bind(this, "ShowPackage", [this] { ShowPackage(); });
    fw::AnimationEvents::Bind(this, "HidePackage", [this] { HidePackage(); });
    fw::AnimationEvents::Bind(this, "ThrowPackage", [this] { ThrowPackage(); });
}

void DeliveryAnimationEvent::ShowPackage() {
    Log::Info("Showing Package");
    if (Object* p = packageObject.Get()) p->SetActive(true);
}

void DeliveryAnimationEvent::HidePackage() {
    Log::Info("Hiding Package");
    if (Object* p = packageObject.Get()) p->SetActive(false);
}

// The package is detached with its world position kept before it gets its collider and body, so it
// flies from where the rider held it and no longer follows the rider's movement.
void DeliveryAnimationEvent::ThrowPackage() {
    Object* package = packageObject.Get();
    if (package) {
        package->SetActive(true);
        package->transform.SetParent(static_cast<fw::Transform*>(nullptr), true);
        package->AddComponent<fw::BoxCollider>();
        auto* body = package->AddComponent<fw::Rigidbody>();
        body->mass = DeliveryGuyHandler::kPackageMass;
        body->AddForce(package->transform.Forward() * 25.0f, fw::ForceMode::Impulse);
        fw::Destroy(package, 1.0f);
        // Cleared at once, because the object lives on for another second and the riding clip's
        // HidePackage could otherwise switch it off in mid-air.
        packageObject = {};
    }
    // Scheduled even without a package, since the order still has to be completed. The throw comes
    // at 1.2 s, so the call follows at about 2.2 s, after the 2 s clip has run out.
    if (DeliveryGuyHandler* rider = deliveryGuyHandler.Get()) rider->Invoke(&DeliveryGuyHandler::OnInteract, 1.0f);
    if (GameManager* hub = Hub()) hub->ShowDeliveryCompletedPanel();
    GameOpeningHandler* opening = GameOpeningHandler::instance.Get();
    if (!AchievementTracker::IsOpeningCompleted() && opening && !opening->itemDelivered)
        GameOpeningHandler::EndStep(OpeningStep::AwaitDelivery);
}

// ---------------------------------------------------------------- the rider

void DeliveryGuyHandler::AssignOrder(const std::string& id) {
    orderId = id;
    // ExistsForOrder reads this set, so the order counts as having a rider until OnDestroy,
    // through the whole ride away as well.
    activeOrders.insert(id);
}

void DeliveryGuyHandler::AssignOrderValues(const ShopOrder& order) {
    DeliveryAnimationEvent* events = deliveryAnimationEvent.Get();
    Object* package = events ? events->packageObject.Get() : nullptr;
    if (auto* holder = package ? package->GetComponent<PackageDataHolder>() : nullptr)
        holder->Init(order.orderId, order.entryType);
}

void DeliveryGuyHandler::OnEnable() {
    // ThrowPackage reaches OnInteract through this reference; without it the hand-over would play
    // but never complete the order.
    if (DeliveryAnimationEvent* events = deliveryAnimationEvent.Get()) events->SetDeliveryGuyHandler(this);
    Log::Info("Moving To Delivery Location");
    stage_ = Stage::Arriving;
    if (fw::Animator* a = deliveryGuyAnimator.Get()) a->SetTrigger(ridingTrigger);
    GameManager* hub = Hub();
    RideTo(hub ? hub->deliveryLocation.Get() : nullptr);
}

// Starts either ride. The clock is reset before the early return, so a rider without an agent
// still runs into the timeout in Update, and the ride away gets its own 60 seconds.
void DeliveryGuyHandler::RideTo(Object* spot) {
    rideSeconds_ = 0;
    fw::NavMeshAgent* agent = deliveryGuyNavigationAgent.Get();
    if (!agent || !spot) return;
    // Arrived stopped the agent, so the ride away has to release it.
    agent->isStopped = false;
    const Vec3 to = spot->transform.Position();
    if (!agent->SetDestination(to)) Log::Warning("The delivery rider finds no way to " + spot->name);
    // Turns the scooter towards the spot at once. The height is dropped to keep it upright, and a
    // spot within 0.01 gives no usable direction to normalise.
    Vec3 look = to - transform().Position();
    look.y = 0;
    if (look.Length() > 0.01f) transform().SetRotation(fw::Quat::LookRotation(look.Normalized()));
}

// A missing spot counts as reached, so a rider without a hub or location moves on instead of
// waiting. Height is ignored: an offset of (0.1, 0.9, 0.1) is about 0.14 across the ground and
// counts as there.
bool DeliveryGuyHandler::At(Object* spot) const {
    if (!spot) return true;
    Vec3 d = transform().Position() - spot->transform.Position();
    return Vec3{d.x, 0, d.z}.Length() <= kCloseEnough;
}

void DeliveryGuyHandler::Update() {
    // During the hand-over the clip's events lead on to the next stage, so the ride clock stands
    // still.
    if (stage_ == Stage::Delivering) return;
    GameManager* hub = Hub();
    rideSeconds_ += fw::Time::DeltaTime();
    const bool late = rideSeconds_ >= kMostRideSeconds;
    if (stage_ == Stage::Arriving) {
        if (At(hub ? hub->deliveryLocation.Get() : nullptr)) {
            Arrived();
        } else if (late) {
            // Paid goods never wait on a rider that cannot get through: the parcel goes on the stack.
            Log::Warning("The delivery rider cannot reach the delivery spot: order " + orderId + " goes to the stack");
            OnInteract();
        }
        return;
    }
    if (At(hub ? hub->deliveryDeSpawnLocation.Get() : nullptr) || late) fw::Destroy(&object());
}

void DeliveryGuyHandler::Arrived() {
    stage_ = Stage::Delivering;
    if (fw::NavMeshAgent* agent = deliveryGuyNavigationAgent.Get()) agent->isStopped = true;
    if (fw::Animator* a = deliveryGuyAnimator.Get()) a->SetTrigger(deliveryTrigger);
    if (auto* d = GetComponent<InteractableData>()) d->canBeInteractedWith = true;
}

void DeliveryGuyHandler::OnInteract() {
    // The throw's delayed call can arrive after the hand-over has already been made; the flag
    // keeps it from restarting the ride away.
    if (handedOver_) return;
    handedOver_ = true;
    ShopOrderManager* orders = ShopOrderManager::instance.Get();
    if (orders && orders->IsOrderReady(orderId)) orders->CompleteOrder(orderId, true);
    // An order completed meanwhile (skipped for an ad) has its parcel already: the rider leaves all the same.
    StartDespawnProcess();
}

void DeliveryGuyHandler::StartDespawnProcess() {
    stage_ = Stage::Leaving;
    if (fw::Animator* a = deliveryGuyAnimator.Get()) a->SetTrigger(ridingTrigger);
    if (auto* d = GetComponent<InteractableData>()) d->canBeInteractedWith = false;
    GameManager* hub = Hub();
    RideTo(hub ? hub->deliveryDeSpawnLocation.Get() : nullptr);
}

void DeliveryGuyHandler::OnDestroy() {
    if (!orderId.empty()) activeOrders.erase(orderId);
}

}  // namespace ferrowind
