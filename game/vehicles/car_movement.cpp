/*
 * Watches a customer vehicle's drive from MoveToLocation until it ends in Arrive or GiveUp. The
 * navigation agent does the steering, while Update turns the vehicle near its target and checks
 * each frame whether it has arrived or can no longer do so. Both endings disable the component, so
 * one drive reports one result. The enabled state also separates the drive in, which is watched,
 * from the drive away, which is not.
 */
#include "game/vehicles/car_movement.h"

#include <limits>
#include <string>

#include "game/missions/quests_manager.h"
#include "game/vehicles/car_data_holder.h"
#include "game/vehicles/car_spawn_handler.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace ferrowind {

using fw::Log;
using fw::Vec3;

namespace {

void SetMoving(CarDataHolder* data, bool moving) {
    fw::Animator* animator = data ? data->carAnimator.Get() : nullptr;
    if (animator) animator->SetBool("IsMoving", moving);
}

}  // namespace

void CarMovement::Awake() {
    if (!navigationAgent) navigationAgent = GetComponent<fw::NavMeshAgent>();
    if (!dataHolder) dataHolder = GetComponent<CarDataHolder>();
}

void CarMovement::MoveToLocation(fw::Object* target) {
    if (!target) {
        Log::Error("MoveToLocation called with NULL target!");
        return;
    }
    lookAtTarget = target;
    hasReachedDestination = false;
    // Starting at infinity makes the first finite distance count as headway.
    closestDistance_ = std::numeric_limits<float>::infinity();
    sinceCloser_ = 0;
    fw::NavMeshAgent* agent = navigationAgent.Get();
    if (agent && agent->SetDestination(target->transform.Position())) {
        Log::Info("Car moving to: " + target->name);
        return;
    }
    Log::Error("CarMovement: the navigation agent failed to set its destination to " + target->name);
    // Only the drive in has an arrival to wait for; a leaving vehicle is removed anyway.
    if (enabled()) GiveUp("no path leads there");
}

void CarMovement::Update() {
    fw::Object* target = lookAtTarget.Get();
    if (!target || hasReachedDestination) return;
    fw::NavMeshAgent* agent = navigationAgent.Get();
    SetMoving(dataHolder.Get(), true);

    Vec3 position = transform().Position();
    Vec3 goal = target->transform.Position();
    float d = Vec3::Distance(position, goal);
    bool pending = agent && agent->pathPending();
    float stopping = agent ? agent->stoppingDistance : 0;

    if (!pending && stopping < d && d <= lookAtDistance) {
        Vec3 direction = goal - position;
        // Dropping the height difference keeps the vehicle level while it turns.
        direction.y = 0;
        // A direction of almost no length gives no heading to turn to, so the rotation is left
        // alone.
        if (direction.SqrLength() >= 1e-10f)
            transform().SetRotation(fw::Quat::Slerp(transform().Rotation(), fw::Quat::LookRotation(direction),
                                                    fw::Time::DeltaTime() * 3));
    }
    // With a stopping distance of 2, the vehicle has arrived at 2.315 or closer. While a path is
    // pending nothing counts as an arrival.
    if (!pending && d <= stopping + kArrivalMargin) {
        Arrive();
        return;
    }

    // The drive can no longer end at the target: say so now rather than keep the customer waiting forever.
    if (!agent) {
        GiveUp("it has no navigation agent");
        return;
    }
    if (!pending) {
        if (!agent->hasDestination()) {
            GiveUp("its path was lost");
            return;
        }
        // The agent may have settled for a point other than the one asked for, so its destination
        // is compared with the goal. At a stopping distance of 1, a gap above 1.315 could never
        // end in an arrival.
        if (Vec3::Distance(agent->destination(), goal) > stopping + kArrivalMargin) {
            GiveUp("its path stops short");
            return;
        }
    }
    // Headway is measured along the path, so a route that first leads away from the target still counts.
    float left = agent->remainingDistance();
    // The mark moves only after a full stuckProgress of headway. With 0.5 and a mark of 20, a
    // reading of 19.6 leaves the timer running, while 19.4 becomes the new mark and restarts it.
    // Slow creeping therefore still passes if it gains that much within stuckSeconds.
    if (left < closestDistance_ - stuckProgress) {
        closestDistance_ = left;
        sinceCloser_ = 0;
    } else if ((sinceCloser_ += fw::Time::DeltaTime()) >= stuckSeconds) {
        GiveUp("it is stuck");
    }
}

void CarMovement::Arrive() {
    hasReachedDestination = true;
    CarDataHolder* data = dataHolder.Get();
    SetMoving(data, false);
    Log::Info("Arrived at destination!");
    // The customer gets out first, so the task that begins with the arrival finds him.
    if (data) data->SpawnCharacter();
    if (QuestsManager* quests = QuestsManager::instance.Get()) quests->MoveToNextTask(true);
    SetEnabled(false);
}

void CarMovement::GiveUp(const char* reason) {
    // Disabled before anything else, so Update cannot report the same failure again.
    SetEnabled(false);
    fw::Object* target = lookAtTarget.Get();
    std::string why = "'" + name() + "' cannot reach " + (target ? target->name : std::string("its target")) +
                      ": " + reason;
    // The spawner also resets the mission and its own references; without one, the vehicle just
    // removes itself.
    if (CarSpawnHandler* spawner = CarSpawnHandler::instance.Get()) {
        spawner->EndFailedVisit(&object(), why);
        return;
    }
    Log::Error("Customer visit ended: " + why);
    engine().Destroy(&object());
}

}  // namespace ferrowind
