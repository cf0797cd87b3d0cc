#pragma once
// The rewarded offers of the shop ask first whether ads can pay at all.
namespace ferrowind {

// True, after telling the player that ads are off, when they declined consent on the consent form (no ad
// will ever be requested, so a rewarded offer cannot pay); false otherwise, and the offer goes on.
bool ShowAdsOffNoticeIfDeclined();

}  // namespace ferrowind
