/*
 * Spends the earnings between two runs by clicking through the menu. Shop first deals with
 * equipment and shinies, then repeats Choose and Buy until no choice is left. Choose works on the
 * offers from CurrentOffers, and Buy opens the tab, clicks the control and closes any help that
 * appears. Decisions come from the player's data, but changes are made through the hand, so they
 * take time as a person's would.
 */
#include "playtest/shopper.h"

#include <set>

#include "playtest/hand.h"
#include "root/save/player_data.h"
#include "rules/database_manager.h"
#include "shell/main_menus_manager.h"
#include "shell/tutorial_manager.h"

namespace {

constexpr double kGlanceSeconds = 0.6;
constexpr double kFirstLookSeconds = 2;
constexpr double kReadingSeconds = 10;
constexpr std::string_view kTabs[] = {"Skills", "Shiny", "Items", "Heroes", "Gems", "Well", kAutomatorTab, "Tree"};

std::string_view OpenTabName() {
    const int tab = MainMenusManager::instance->CurrentClickedSystem;
    // A negative number stands for the Automator, which is not among the UnlockableSystems.
    return tab < 0 ? kAutomatorTab : EnumName(static_cast<UnlockableSystems>(tab));
}

// Goes from the lowest price per appeal upwards and takes the first affordable offer. Suppose an
// unlock for 1000 gold with appeal 100 ranks at 10 and is out of reach: an ordinary upgrade for 8
// gold is still bought, one for 12 is held back, and offers in other currencies are unaffected.
std::optional<Offer> SensibleChoice(std::vector<Offer> offers) {
    std::ranges::stable_sort(offers, {}, [](const Offer& offer) { return offer.price / offer.appeal; });
    std::set<Currencies> beingSaved;
    for (const Offer& offer : offers) {
        if (beingSaved.contains(offer.currency)) continue;
        if (offer.call.isEnabled) return offer;
        if (offer.isWorthSavingFor) beingSaved.insert(offer.currency);
    }
    return std::nullopt;
}

// Each stat counts by its share of the best roll that it can have.
double Quality(const std::optional<SavedItemData>& item) {
    if (!item) return 0;
    double quality = 0;
    for (const auto& [key, roll] : item->statsAndRandomer) {
        // Rolls of 8 out of 10 and 3 out of 6 add up to 1.3. The sum is not averaged, so an item
        // with more stats can beat one with fewer but better rolls.
        quality += item->GetStatValue(key) / DatabaseManager::AllItemStats->StatsDict[key]->Value.y;
    }
    return quality;
}

int WeakestEquipmentSlot() {
    int weakest = 0;
    for (int slot = 1; slot < kNumberOfEquipmentSlots; ++slot) {
        // An empty slot has quality 0, so an unlocked one is preferred to a slot with a useful
        // item. On a tie the lower slot stays.
        const bool isWeaker = Quality(Player().Equipment[slot]) < Quality(Player().Equipment[weakest]);
        if (Player().EquipmentIsUnlocked[slot] && isWeaker) weakest = slot;
    }
    return weakest;
}

int ShinyKindsFound() {
    return static_cast<int>(std::ranges::count_if(Player().ShinyCounts.Values(), [](int count) { return count > 0; }));
}

}  // namespace

void Shopper::LookAround() {
    for (const std::string_view tab : kTabs) {
        // Opening a locked tab would make Insist throw. The visit matters beyond looks, as offers
        // come from screens that have been opened.
        if (IsTabUnlocked(tab)) OpenTab(tab);
    }
}

int Shopper::Shop() {
    hand_.Pause(kFirstLookSeconds);
    ChangeEquipment();
    VisitShinies();
    int purchases = 0;
    // Each purchase can change prices, balances and unlocked tabs, so the choice is made anew
    // every time.
    for (; const std::optional<Offer> offer = Choose(); ++purchases) Buy(*offer);
    return purchases;
}

void Shopper::OpenTab(std::string_view tab) {
    if (tab.empty() || tab == OpenTabName()) return;
    if (tab == kAutomatorTab)
        hand_.Insist("ClickedOnAutomator");
    else
        hand_.Insist("ClickedOnButton", {std::string(tab)});
    hand_.Pause(kGlanceSeconds);
}

std::optional<Offer> Shopper::Choose() {
    std::vector<Offer> offers = CurrentOffers();
    // The sensible choice needs the unaffordable offers too, to know what to save for. The random
    // one drops them first.
    if (buying_ == Buying::Sensible) return SensibleChoice(std::move(offers));
    std::erase_if(offers, [](const Offer& offer) { return !offer.call.isEnabled; });
    if (offers.empty()) return std::nullopt;
    return offers[random_.Range(0, static_cast<int>(offers.size()))];
}

void Shopper::Buy(const Offer& offer) {
    OpenTab(offer.tab);
    hand_.Insist(offer.call.handler, offer.call.arguments);
    // In the well, the first click picks the power and this one pays for it.
    if (offer.currency == Currencies::WellCurrency) hand_.Insist("ClickedOnUpgrade");
    hand_.Pause(kGlanceSeconds);
    ReadHelp();
}

void Shopper::ReadHelp() {
    if (!TutorialManager::instance->isTutorialShown) return;
    hand_.Pause(kReadingSeconds);
    hand_.Insist("ClickedOnShowHideTutorial");
    hand_.Pause(kGlanceSeconds);
}

void Shopper::ChangeEquipment() {
    // Also covers an inventory with no cells, so the search for the best item has something to
    // look at.
    if (std::ranges::none_of(Player().Inventory, [](const auto& item) { return item.has_value(); })) return;
    OpenTab("Items");
    while (EquipABetterItem()) {
    }
    // Press rather than Insist: it is fine if nothing is left to sell.
    hand_.Press("ClickedOnSellAll");
}

bool Shopper::EquipABetterItem() {
    const auto best = std::ranges::max_element(Player().Inventory, {}, Quality);
    const int slot = WeakestEquipmentSlot();
    // The item must be strictly better. This ends the loop in ChangeEquipment, also when the best
    // cell is empty and has quality 0.
    if (Quality(*best) <= Quality(Player().Equipment[slot])) return false;
    if (Player().Equipment[slot]) {
        // "false" addresses a slot of the worn equipment, "true" below a cell of the inventory.
        // The worn item is sold first to free its slot.
        hand_.Insist("ClickedOnSlot", {"false", std::to_string(slot)});
        hand_.Insist("ClickedOnSellSelectedItem");
    }
    hand_.Insist("ClickedOnSlot", {"true", std::to_string(best - Player().Inventory.begin())});
    hand_.Pause(kFirstLookSeconds);
    hand_.Insist("ClickedOnEquipUnEquipButton");
    return true;
}

// A new kind is worth a look; once a favourite may be chosen, it is one whose second bonus has been earned.
void Shopper::VisitShinies() {
    // The count seen starts at 0, so a loaded save that already has shinies causes a visit on the
    // first shopping trip.
    if (ShinyKindsFound() > shinyKindsSeen_) {
        shinyKindsSeen_ = ShinyKindsFound();
        OpenTab("Shiny");
        hand_.Pause(kFirstLookSeconds);
    }
    // A favourite already selected is kept, even if others earn their bonus later.
    if (!PlayerStats().Well_ShinyCanBeChosenToFarm.IsOn() || !Player().SelectedShiny.empty()) return;
    for (const auto& [name, isEarned] : Player().ShinyIsAppliedExtraStat) {
        if (!isEarned) continue;
        OpenTab("Shiny");
        hand_.Insist("ClickedOnShiny", {name});
        return;
    }
}
