#pragma once
// The working day in the workshop: the sign's text, the day and clock displays, the close-shop, end-of-day
// and reminder panels, the pause and home controls, the complete panel's double reward, the store links,
// and the hold-to-act controls of the oil change.
namespace ferrowind {

class GameManager;
struct WorkshopData;

// Runs after the hub's interface is built, over the panels it made.
void BuildWorkshopDay(GameManager& hub, const WorkshopData& data);

}  // namespace ferrowind
