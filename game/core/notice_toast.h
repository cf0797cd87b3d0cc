#pragma once
// A short notice over the name bar of the play view after a purchase or an unlock:
// a line of text with the coin icon and the amount beside it, shown for a few seconds of real time, one
// after another when several come at once; each plays the purchase sound as it comes up.
#include <deque>
#include <string>

#include "platform/core/component.h"
#include "platform/core/single_instance.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace ferrowind {

class NoticeToast final : public fw::Component {
public:
    static inline fw::Ref<NoticeToast> instance;
    static constexpr fw::DuplicateRule kDuplicateRule = fw::DuplicateRule::LastWins;

    fw::Ref<fw::Object> panel;
    fw::Ref<fw::Label> text;
    fw::Ref<fw::Label> amountText;  // "-120" beside the coin icon; hidden with the icon when there is none
    fw::Ref<fw::Object> amountGroup;
    float seconds = 3;

    // Queues a notice; `coins` other than 0 shows beside the coin icon (spent coins are negative).
    // `sound` false when the purchase plays a sound of its own.
    static void Post(const std::string& line, int coins = 0, bool sound = true);
    bool Showing() const { return showingFor_ >= 0; }
    const std::string& Current() const { return current_; }

protected:
    void Awake() override;
    void Update() override;

private:
    struct Item {
        std::string line;
        int coins = 0;
        bool sound = true;
    };
    void ShowNext();
    std::deque<Item> queue_;
    std::string current_;
    float showingFor_ = -1;
};

// The notice strip, on the interface root of the play view.
void BuildNoticeToast(fw::Object& root);

}  // namespace ferrowind
