/*
 * Opening builds one entry per option from the template, and each entry keeps its dropdown and
 * index. A click on an entry hands that index to `Choose`, which closes the popup, stores the
 * value and calls the action only if the value changed.
 */
#include "engine/ui/dropdown.h"

#include "engine/scene/registry.h"
#include "engine/ui/label.h"

REGISTER_COMPONENT(Dropdown);
REGISTER_COMPONENT(DropdownEntry);

void Dropdown::SetValueWithoutNotify(int value) {
    // Without options the upper bound below would be -1, less than the lower one, which
    // `std::clamp` does not allow.
    if (options.empty()) return;
    value_ = std::clamp(value, 0, static_cast<int>(options.size()) - 1);
    if (caption) caption->SetText(options[value_]);
}

void Dropdown::Choose(int index) {
    const int before = value_;
    Close();
    SetValueWithoutNotify(index);
    if (value_ != before) onValueChanged(value_);
}

void Dropdown::Close() {
    if (popup) popup->SetActive(false);
}

// The open popup covers the screen, so a click beside the list arrives here too.
void Dropdown::OnPointerClick(const PointerEvent& event) {
    // Comes before `Accepts`, so an open list closes even on a click that would not open it.
    if (popup->IsActiveSelf()) return Close();
    if (!Accepts(event)) return;
    onUsed();
    Open();
}

void Dropdown::Open() {
    for (Object* entry : std::vector(list->Children())) entry->DestroyNow();
    for (int i = 0; i < std::ssize(options); ++i) {
        entryTemplate.Instantiate(list).Require<DropdownEntry>().Show(*this, i);
    }
    popup->SetActive(true);
}

void DropdownEntry::Show(Dropdown& dropdown, int index) {
    dropdown_ = dropdown;
    index_ = index;
    label->SetText(dropdown.options[index]);
    if (checkmark) checkmark->SetActive(index == dropdown.Value());
}

ControlCall DropdownEntry::DescribeCall() const {
    ControlCall call = dropdown_->DescribeCall();
    // The index goes last, after the action's own arguments: entry 2 appends "2".
    call.arguments.push_back(std::to_string(index_));
    return call;
}

void DropdownEntry::OnPointerClick(const PointerEvent& event) {
    if (Accepts(event)) dropdown_->Choose(index_);
}
