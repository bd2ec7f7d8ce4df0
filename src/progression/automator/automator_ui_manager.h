/*
 * Declares the Automator's screen, whose rows are built once and then only updated. RefreshAll
 * redraws everything, UpdateAutomator a single row, and ManageAllPurchaseButtons just the state of
 * the purchase buttons. The static methods work from the save and the database, so they need no
 * instance.
 */
#pragma once

#include <map>
#include <string>

#include "engine/core/strings.h"
#include "engine/render/sprite.h"
#include "engine/scene/singleton.h"
#include "engine/scene/template_ref.h"

class Button;
class Label;
struct AutomatorInfo;

// The Automator's screen: one row for each function, each opened by the first level of the one before it.
class AutomatorUIManager : public Singleton<AutomatorUIManager> {
public:
    Handle<Object> AutomatorParent;
    TemplateRef RowTemplate;
    // Must have an entry for each function in the database, or AwakeMe throws.
    std::map<std::string, SpriteRef> Icons;  // by function

    void Fields(auto& field) {
        field("AutomatorParent", AutomatorParent);
        field("RowTemplate", RowTemplate);
        field("Icons", Icons);
    }

    // The strings must stay equal to those that AddRow gives to the buttons' actions.
    static void Handlers(auto& handler) {
        handler("ClickedOnLevelAutomator", &AutomatorUIManager::ClickedOnLevelAutomator);
        handler("ClickedOnToggleAutomator", &AutomatorUIManager::ClickedOnToggleAutomator);
    }

    void AwakeMe();

    void ClickedOnLevelAutomator(const std::string& functionName);
    void ClickedOnToggleAutomator(const std::string& functionName);

    void RefreshAll();
    // Leaves the purchase button's interactable state to ManageAllPurchaseButtons.
    void UpdateAutomator(const std::string& functionName);
    void ManageAllPurchaseButtons();

    static bool IsAutomatorUnlockedAtIndex(int index);
    static bool IsAutomatorUnlocked(const std::string& functionName);
    static std::string BuildValueLine(const AutomatorInfo& info);
    static double GetCurrentStatValue(const AutomatorInfo& info);

private:
    struct Row {
        Handle<Object> unlockedObjects, lockedObjects, checkmark;
        Handle<Label> descText, costText;
        Handle<Button> toggle, purchaseButton;
    };

    void AddRow(const std::string& functionName);

    // Keyed by function name; filled by AddRow during AwakeMe.
    StringMap<Row> rows_;
};
