/*
 * Runs one wait for a key at a time. Begin stores the request, Update polls the input from the
 * next frame on, and every ending, whether a key, Escape or Cancel, goes through Finish, which
 * calls the callback once. The frame numbers of the start and the end keep one press from being
 * used twice.
 */
#include "game/settings/key_capture.h"

#include "platform/core/time.h"
#include "platform/input/input_actions.h"
#include "platform/ui/ui_system.h"

namespace ferrowind {

void KeyCapture::Awake() {
    fw::PublishInstance(instance, this, kDuplicateRule);
    // While a key is awaited (and in the frame it is taken) the interface's keyboard navigation stands aside.
    fw::UiSystem::keysTakenElsewhere = [] { return KeyTakenThisFrame(); };
}

void KeyCapture::Begin(const std::string& action, bool gamepad, std::function<void(fw::KeyCode)> done) {
    // A wait still open ends first, so its callback hears None before the new request overwrites
    // it.
    Cancel();
    capturing_ = true;
    gamepad_ = gamepad;
    action_ = action;
    done_ = std::move(done);
    beganFrame_ = fw::Time::FrameCount();
}

void KeyCapture::Cancel() {
    if (capturing_) Finish(fw::KeyCode::None);
}

void KeyCapture::Finish(fw::KeyCode key) {
    capturing_ = false;
    endedFrame_ = fw::Time::FrameCount();
    // The state is cleared and the callback moved out before the call, so the callback can start a
    // new wait without having it wiped.
    auto done = std::move(done_);
    done_ = nullptr;
    if (done) done(key);
}

bool KeyCapture::KeyTakenThisFrame() {
    const KeyCapture* c = instance.Get();
    return c && (c->capturing_ || c->endedFrame_ == fw::Time::FrameCount());
}

void KeyCapture::Update() {
    // The click that started the wait is not the key.
    if (!capturing_ || fw::Time::FrameCount() == beganFrame_) return;
    if (fw::Input::GetKeyDown(fw::KeyCode::Escape)) {
        Finish(fw::KeyCode::None);
        return;
    }
    for (int i = 1; i < int(fw::KeyCode::Count); ++i) {
        const auto key = fw::KeyCode(i);
        if (key == fw::KeyCode::Mouse0 || key == fw::KeyCode::Mouse1 || key == fw::KeyCode::Mouse2) continue;
        // A key of the other device is ignored and the wait goes on.
        if (fw::InputActions::IsGamepadKey(key) != gamepad_ || !fw::Input::GetKeyDown(key)) continue;
        Finish(key);
        return;
    }
}

std::string KeyLabel(fw::KeyCode key) {
    using fw::KeyCode;
    if (key == KeyCode::None) return "-";
    if (int(key) >= int(KeyCode::Alpha0) && int(key) <= int(KeyCode::Alpha9))
        return std::string(1, char('0' + int(key) - int(KeyCode::Alpha0)));
    std::string name = fw::KeyName(key);
    if (name.rfind("Gamepad", 0) == 0) name = "Pad" + name.substr(7);
    // "LeftArrow" becomes "Left"; the size test keeps a bare "Arrow" from becoming empty.
    if (name.size() > 5 && name.substr(name.size() - 5) == "Arrow") name = name.substr(0, name.size() - 5);
    // "LeftShift" -> "Left Shift", "PadSouth" -> "Pad South".
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        if (i > 0 && std::isupper(static_cast<unsigned char>(name[i])) &&
            std::islower(static_cast<unsigned char>(name[i - 1])))
            out += ' ';
        out += name[i];
    }
    return out;
}

}  // namespace ferrowind
