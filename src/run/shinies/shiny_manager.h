#pragma once

#include <map>
#include <string>

#include "engine/scene/singleton.h"
#include "run/shinies/shiny_entry.h"

class Button;

// The shiny collection: each find is a level of that shiny's stats. One slime shiny can be chosen for farming.
class ShinyManager : public Singleton<ShinyManager> {
public:
    Handle<Object> ShinyUIParent;  // child k is the card of the shiny whose OrderOfAppearance is k
    Handle<Object> ArmoredShinyUIParent;
    Handle<Object> SelectShinyTextGo;
    ShinyEntryColors colors;
    Handle<Button> ShowSlimeShinyButton;
    Handle<Button> ShowArmoredShinyButton;
    Color ButtonNormalColor;
    Color ButtonHighlightedColor;

    void Fields(auto& field) {
        field("ShinyUIParent", ShinyUIParent);
        field("ArmoredShinyUIParent", ArmoredShinyUIParent);
        field("SelectShinyTextGo", SelectShinyTextGo);
        colors.Fields(field);
        field("ShowSlimeShinyButton", ShowSlimeShinyButton);
        field("ShowArmoredShinyButton", ShowArmoredShinyButton);
        field("ButtonNormalColor", ButtonNormalColor);
        field("ButtonHighlightedColor", ButtonHighlightedColor);
    }

    static void Handlers(auto& handler) {
        handler("ClickedOnShiny", &ShinyManager::ClickedOnShiny);
        handler("ShowGroup", &ShinyManager::ShowGroup);
        handler("TestGainRandomArmoredShiny", &ShinyManager::TestGainRandomArmoredShiny);
    }

    bool IsShowingSlimeGroup = true;

    void AwakeMe();

    // One more level, whatever the maximum.
    void GainedAShiny(const ShinyInfo& shiny);
    void ClickedOnShiny(const std::string& shinyName);
    void ShowGroup(bool isSlime);

    // What follows from changes of the stats that govern shinies.
    void ApplyArmoredShinyMainStatMultiplierDelta(double oldMult, double newMult);
    void PurchasedSelectShiny();
    void PurchasedSelectShinyEffectMultiplier(bool isAfter);
    void RefreshArmoredShinyVisibility();

    // For developers.
    void TestGainRandomArmoredShiny();

private:
    void FillHooks();
    void WireShinyChildren(Object& parent, bool isSlimeGroup);
    void ApplyShinyStats(const ShinyInfo& shiny);
    void GrantArmoredExtraStats(const ShinyInfo& shiny);
    void GainAllArmoredShinies(int levels);
    void UpdateSingleShiny(const ShinyInfo& shiny);

    std::map<const ShinyInfo*, ShinyEntry> entries_;
};
