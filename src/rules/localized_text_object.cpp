/*
 * Puts translated text into a Label, or into the options of the effects dropdown, through
 * LocalizerManager's static lookups.
 */
#include "rules/localized_text_object.h"

#include "engine/scene/registry.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/label.h"
#include "rules/localizer_manager.h"

REGISTER_COMPONENT(LocalizedTextObject);

namespace {

constexpr std::array kEffectsOptions{"HighEffectsText", "LowEffectsText", "NoEffectsText"};

void NameEffectsOptions(Dropdown& dropdown) {
    // Renames existing options by position, so the dropdown must already have one for each key.
    for (size_t i = 0; i < kEffectsOptions.size(); ++i) {
        dropdown.options.at(i) = LocalizerManager::GetTranslatedValue(kEffectsOptions[i]);
    }
}

}  // namespace

void LocalizedTextObject::UpdateFromOutside() {
    // Comes before the test for an empty key, so the dropdown needs no TheKey.
    if (Owner().name == "EffectsDropdown") return NameEffectsOptions(Owner().Require<Dropdown>());
    if (TheKey.empty()) return;
    Owner().Require<Label>().SetText(TheTag.empty()
                                         ? LocalizerManager::GetTranslatedValue(TheKey)
                                         : LocalizerManager::GetTranslatedThenReplaceValues(TheKey, TheTag, TheValue));
}
