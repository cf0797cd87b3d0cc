#pragma once
// A drop-down list: a click opens a list of its options over everything on its canvas, a click on an option
// picks it, a click anywhere else closes the list.
#include <string>
#include <vector>

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace fw {

class Label;

class Dropdown : public Selectable {
public:
    std::vector<std::string> options;
    Ref<Label> captionText;  // shows the chosen option
    float itemHeight = 36;   // canvas units per entry of the open list
    float itemFontSize = 22;
    UiEvent<int> onValueChanged;

    int value() const { return value_; }
    // Out-of-range values are clamped to the options; only a change is reported.
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void AddOptions(const std::vector<std::string>& more);
    void ClearOptions();
    void RefreshShownValue();

    bool IsExpanded() const { return bool(list_); }
    // The open list is built from ordinary objects, so it draws and routes like any other widget: a
    // full-canvas "Blocker" that closes it, and "Dropdown List" with one button per option named
    // "Item <index>: <text>".
    void Show();
    void Hide();
    Object* ListObject() const { return list_.Get(); }

    void OnPointerClick(const PointerEvent& e) override;

protected:
    void Start() override;
    void OnDisable() override;

private:
    int Clamped(int v) const;
    int value_ = 0;
    Ref<Object> list_;
    Ref<Object> blocker_;
};

}  // namespace fw
