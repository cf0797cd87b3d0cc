#pragma once
// The stored settings of the garage's name and logo.
namespace ferrowind::GarageKeys {

// The garage's name as the player typed it (string); a blank name is stored as the default name.
inline constexpr const char* kGarageName = "GarageName";
// Index of the chosen logo (int, 0 when absent).
inline constexpr const char* kDefaultLogoIndex = "DefaultLogoIndex";

}  // namespace ferrowind::GarageKeys
