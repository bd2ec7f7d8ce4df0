#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/control.h"

class Image;
class Label;
struct AzrarInfo;
struct BuiltInAzrar;

// One upgrade button: its prices, its look and its purchase.
class AzrarSelfer : public Component, public Control {
public:
    Handle<Label> DescriptionText;
    Handle<Label> CostText;
    Handle<Image> Icon;
    Handle<Object> Blackout;  // covers a button that cannot be bought
    Handle<Image> Card;
    Handle<Object> CostPlate;  // holds CostText; hidden on a preview
    Handle<Object> Lock;       // shown in its place
    Color PurchaseableColor, UnpurchaseableColor;
    Color DescriptionTextColor_Red, DescriptionTextColor_White;
    Color CardColor_Ordinary, CardColor_Special, CardColor_Red;
    float scale_OnEnter = 1.03f;
    float duration_OnEnter = 0.2f;
    Ease ease_OnEnter = Ease::OutBack;

    // As of the last ManageCosts: the next level's price in each of the record's currencies.
    std::vector<double> costs;
    std::vector<bool> isCanSpendCurrencies;
    bool isCanSpend = false;

    void Fields(auto& field) {
        field("DescriptionText", DescriptionText);
        field("CostText", CostText);
        field("Icon", Icon);
        field("Blackout", Blackout);
        field("Card", Card);
        field("CostPlate", CostPlate);
        field("Lock", Lock);
        field("PurchaseableColor", PurchaseableColor);
        field("UnpurchaseableColor", UnpurchaseableColor);
        field("DescriptionTextColor_Red", DescriptionTextColor_Red);
        field("DescriptionTextColor_White", DescriptionTextColor_White);
        field("CardColor_Ordinary", CardColor_Ordinary);
        field("CardColor_Special", CardColor_Special);
        field("CardColor_Red", CardColor_Red);
        field("scale_OnEnter", scale_OnEnter);
        field("duration_OnEnter", duration_OnEnter);
        field("ease_OnEnter", ease_OnEnter);
    }

    // Throws DataError for a record with a built-in price and no currency to ask it in.
    static void CheckRecord(const AzrarInfo& info);

    void TakeInfo(const AzrarInfo& info);
    const AzrarInfo& Info() const { return *MyInfo_; }
    int Level() const;
    bool IsAffordableNow() const { return isCanSpend; }
    double GetCostSum() const;
    // A preview that names the stage it waits for.
    bool isRed() const;

    void UpdateUI();
    void ManageCosts();

    void ApplyRemoveStat(int previousLevel, int newLevel, bool isAdd) const;
    void ReachedMaxLevel();

    ControlCall DescribeCall() const override;
    // The purchase; the event is not read.
    void OnPointerClick(const PointerEvent&) override;
    void OnPointerEnter(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;

private:
    void EvaluateCosts();
    bool AskWallet(bool isSpendAlso);
    void ShowCosts();
    void GrantLevel();

    const AzrarInfo* MyInfo_ = nullptr;
    const BuiltInAzrar* builtIn_ = nullptr;
    std::vector<double> shownCosts_;
    std::vector<bool> shownAffordable_;
    Tween wobble_;
};
