#pragma once
// The delivery rider: rides the navigation mesh from the road to the garage's delivery spot, hands the
// order's package over (the hand-over animation's events show and throw it), completes the order, which
// puts its parcel on the stack, and rides away to the despawn point, where it goes.
#include <set>
#include <string>

#include "platform/core/component.h"
#include "platform/core/scene.h"

namespace fw {
class Animator;
class NavMeshAgent;
}  // namespace fw

namespace ferrowind {

class DeliveryGuyHandler;
class ShopOrder;

// On the rider's animated model: the receiver of the hand-over animation's events.
class DeliveryAnimationEvent final : public fw::Component {
public:
    fw::Ref<fw::Object> packageObject;  // the carried package, with a PackageDataHolder
    fw::Ref<DeliveryGuyHandler> deliveryGuyHandler;

    void SetDeliveryGuyHandler(DeliveryGuyHandler* handler) { deliveryGuyHandler = handler; }
    void ShowPackage();
    void HidePackage();
    // Lets the package fly, and a second later completes the order and sends the rider away.
    void ThrowPackage();

protected:
    void Awake() override;
};

class DeliveryGuyHandler final : public fw::Component {
public:
    fw::Ref<fw::NavMeshAgent> deliveryGuyNavigationAgent;
    fw::Ref<fw::Animator> deliveryGuyAnimator;
    std::string ridingTrigger = "Bike";
    std::string deliveryTrigger = "Deliver";
    fw::Ref<DeliveryAnimationEvent> deliveryAnimationEvent;
    std::string orderId;
    // The orders that have a rider now, shared by all riders for as long as the program runs.
    static inline std::set<std::string> activeOrders;

    // How close to a spot counts as there, and how long a ride may take before the rider gives up on it:
    // one that cannot reach the delivery spot hands its parcel straight to the stack, and one that cannot
    // reach the despawn point goes where it stands. A rider is never left standing.
    static constexpr float kCloseEnough = 0.2f;
    static constexpr float kMostRideSeconds = 60.0f;
    // The agent's radius: half the handlebar's width with room to spare, and no more than the clearance the
    // workshop's navigation mesh keeps from walls, so the crowd never steers the scooter into one.
    static constexpr float kRiderRadius = 0.5f;
    // The package's weight: the throw's impulse of 25 sends it off at 5 metres a second.
    static constexpr float kPackageMass = 5.0f;

    enum class Stage { Arriving, Delivering, Leaving };
    Stage stage() const { return stage_; }

    static bool ExistsForOrder(const std::string& id) { return activeOrders.count(id) > 0; }
    void AssignOrder(const std::string& id);
    void AssignOrderValues(const ShopOrder& order);
    // The hand-over: completes the order if it is still due; the rider leaves either way.
    void OnInteract();
    void StartDespawnProcess();

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RideTo(fw::Object* spot);
    bool At(fw::Object* spot) const;
    void Arrived();
    Stage stage_ = Stage::Arriving;
    float rideSeconds_ = 0;
    bool handedOver_ = false;
};

// The rider, its bike, its animations and its package, as the shop sends it.
const fw::Template& DeliveryGuyTemplate();

}  // namespace ferrowind
