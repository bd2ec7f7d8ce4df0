#pragma once

#include "engine/scene/action.h"
#include "engine/scene/template_ref.h"
#include "engine/ui/selectable.h"

class Label;

// One choice out of a list of texts that opens on a click.
class Dropdown : public Selectable {
public:
    std::vector<std::string> options;
    Handle<Label> caption;
    Handle<Object> popup;       // active while open
    Handle<Object> list;        // the parent of the entries, inside the popup
    TemplateRef entryTemplate;  // has a DropdownEntry
    Action onValueChanged;      // is given the chosen entry's index

    void Fields(auto& field) {
        Selectable::Fields(field);
        field("options", options);
        field("value", value_);
        field("caption", caption);
        field("popup", popup);
        field("list", list);
        field("entryTemplate", entryTemplate);
        field("onValueChanged", onValueChanged);
    }

    int Value() const { return value_; }
    void SetValueWithoutNotify(int value);

    // What a click on an entry does.
    void Choose(int index);
    void Close();

    ControlCall DescribeCall() const override { return CallOf(onValueChanged); }
    void Awake() override { SetValueWithoutNotify(value_); }
    void OnDisable() override { Close(); }
    void OnPointerClick(const PointerEvent& event) override;

private:
    void Open();

    int value_ = 0;
};

// One line of an open Dropdown.
class DropdownEntry : public Selectable {
public:
    Handle<Label> label;
    Handle<Object> checkmark;

    void Fields(auto& field) {
        field("label", label);
        field("checkmark", checkmark);
    }

    void Show(Dropdown& dropdown, int index);

    ControlCall DescribeCall() const override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    Handle<Dropdown> dropdown_;
    int index_ = 0;
};
