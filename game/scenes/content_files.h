#pragma once
// Every content file the scenes build from, read at the start (each is read once and kept), so a file
// that does not read or check stops the start before play rather than when its scene is first built.
// The scene data's members are checked as the builders read them.
namespace ferrowind {

void ReadAllContent();

}  // namespace ferrowind
