// Placeholder front end until the windowed game lands: runs the engine headless for a few frames.
#include <cstdio>

#include "platform/core/engine.h"

int main() {
    fw::Engine engine;
    for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60.0f);
    std::printf("ferrowind: ran %llu frames headless\n", (unsigned long long)engine.time().frameCount);
    return 0;
}
