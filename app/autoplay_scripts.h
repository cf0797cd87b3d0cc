#pragma once
// The bot scripts that --autoplay plays, by name. Each names the scene it starts in and declares the stored
// state it starts from, which is written into the run's own data folder before the game starts; the front
// end owns the bot, so a script plays on across scene loads (the workshop reloaded from the home button, a
// match and back).
#include <functional>
#include <string>
#include <vector>

#include "platform/testing/bot.h"

namespace app {

using Say = std::function<void(const std::string&)>;

struct AutoplayScript {
    std::string name;
    // The scene it starts in.
    std::string scene;
    // What is played, and from which stored state.
    std::string description;
    // Writes the stored state it starts from into the data folder; empty: a fresh first start.
    std::function<void()> prepare;
    // Puts the steps on the bot; `say` hears the script's own account of what happens.
    std::function<void(fw::Bot&, const Say&)> build;
    // The script tells its own story on stdout; the bot's step lines then go to stderr, and only with --log.
    bool narrated = true;
};

const std::vector<AutoplayScript>& AllScripts();
const AutoplayScript* FindScript(const std::string& name);
// "name: description" lines for the help and for refusals.
std::string ScriptList(const std::string& indent);

}  // namespace app
