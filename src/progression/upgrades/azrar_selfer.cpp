/*
 * Runs one upgrade button from its drawing to its purchase. TakeInfo must come first, as the other
 * methods read the record and the built-in row that it binds. UpdateUI redraws the button and ends
 * in ManageCosts, which also runs alone whenever a currency of the price changes. A click renews
 * the price, pays through PlayerManager and, if that succeeds, lets GrantLevel apply the effect,
 * raise the level in the player's data and tell AzrarManager. The last level takes the button
 * away.
 */
#include "progression/upgrades/azrar_selfer.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>

#include "engine/core/data_node.h"
#include "engine/scene/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "progression/upgrades/azrar_manager.h"
#include "progression/well/well_manager.h"
#include "root/helpers/color_tags.h"
#include "root/helpers/interface_helpers.h"
#include "root/helpers/price_text.h"
#include "root/save/player_data.h"
#include "rules/balance.h"
#include "rules/definitions/azrar_info.h"
#include "rules/expression_evaluator.h"
#include "rules/localizer_manager.h"
#include "run/monsters/enemies_manager.h"
#include "run/player_manager.h"
#include "run/services/fx_manager.h"

REGISTER_COMPONENT(AzrarSelfer);

// What sets a button with a built-in effect apart from those that are data alone.
struct BuiltInAzrar {
    std::string_view name;
    double (*firstCost)(int level);  // replaces the record's first price; may be null
    // Called without a null test, unlike its neighbours, so each row must have one.
    std::string (*describe)(const AzrarSelfer& button);
    void (*apply)(const AzrarSelfer& button);  // before the level is raised; may be null
    bool showsRequirement = false;             // as a preview, in place of its description
};

namespace {

constexpr float kIconBox = 35;
// Higher reductions count as this one, so a twentieth of the price always remains before rounding.
constexpr double kMaxCostReductionPercent = 95;

std::string DescriptionKey(const AzrarSelfer& button) {
    return button.Info().FunctionName + "_AzrarDesc";
}

std::string DescribePlainly(const AzrarSelfer& button) {
    return Translated(DescriptionKey(button));
}

std::string DescribeThreeMonsters(const AzrarSelfer& button) {
    return Translated(DescriptionKey(button), 3);
}

std::string DescribeDamage(const AzrarSelfer& button) {
    // The value of the level on sale, the same that AddDamage applies on purchase, so the text and
    // the effect agree.
    const double increment = Balance::DamageValue(button.Level() + 1);
    std::vector<std::string> lines;
    // ValueEquation only sets the number of lines here; Stats needs an entry for each of its
    // items.
    for (std::size_t i = 0; i < button.Info().ValueEquation.size(); ++i) {
        lines.push_back(button.Info().Stats[i]->Describe(increment));
    }
    return fmt::to_string(fmt::join(lines, "\n"));
}

std::string DescribeRequirement(const AzrarInfo& info) {
    // The record must have a stage condition.
    const int stage = info.StageCondition()->MonstersLevel;
    return Translated("Requirement_Text") + ":\n" + Translated("MonstersLevel_Text", stage);
}

void AddDamage(const AzrarSelfer& button) {
    button.ApplyRemoveStat(button.Level(), button.Level() + 1, true);
}

void PayWellCurrency(const AzrarSelfer&) {
    WellManager::instance->GainWellCurrency_Azrar();
}

// One function for each kind, since the table holds plain function pointers that take nothing but
// the button.
template <ForceMonsterSpawnType kKind>
void QueueMonsters(const AzrarSelfer&) {
    EnemiesManager::instance->AddAForcedSpawnEnemy_FromAzrar(kKind);
}

// The names must equal the records' FunctionName. With two nulls, GainRune takes its whole price
// from its record and has no effect of its own here.
constexpr BuiltInAzrar kBuiltIns[] = {
    {"Damage", Balance::DamageCost, DescribeDamage, AddDamage},
    {"GainWellCurrency", Balance::GainWellCurrency_Azrar_Cost, DescribePlainly, PayWellCurrency, true},
    {"SpawnShiny", Balance::SpawnShiny_Azrar_Cost, DescribeThreeMonsters, QueueMonsters<ForceMonsterSpawnType::Shiny>},
    {"SpawnOre", Balance::SpawnOre_Azrar_Cost, DescribeThreeMonsters, QueueMonsters<ForceMonsterSpawnType::Ore>},
    {"SpawnGhost", Balance::SpawnGhost_Azrar_Cost, DescribePlainly, QueueMonsters<ForceMonsterSpawnType::Ghost>},
    {"GainRune", nullptr, DescribePlainly, nullptr},
};
constexpr BuiltInAzrar kDataAlone{"", nullptr, DescribePlainly, nullptr, true};

// The rows last as long as the program, so a button may keep a pointer to the one returned.
const BuiltInAzrar& BuiltInOf(std::string_view name) {
    const auto* found = std::ranges::find(kBuiltIns, name, &BuiltInAzrar::name);
    return found == std::end(kBuiltIns) ? kDataAlone : *found;
}

// Dividing last keeps whole results whole: 1 - 0.95 is a hair over 0.05, which would round 50 up to 51.
double Reduced(double cost) {
    const double percent = PlayerStats().Azrar_CostReductionPercent.Value();
    // Without a reduction the price passes through unrounded.
    if (percent <= 0) return cost;
    // Rounded up to whole units: 30 at 25 percent is 2250 / 100 = 22.5, so 23. A reduction of 120
    // percent counts as 95, which turns 10 into 0.5 and then 1.
    return std::max(1.0, std::ceil(cost * (100 - std::min(kMaxCostReductionPercent, percent)) / 100));
}

}  // namespace

void AzrarSelfer::CheckRecord(const AzrarInfo& info) {
    // A built-in price only replaces the first equation's result while EvaluateCosts goes through
    // the list. With an empty list it would never be asked for, and the upgrade would have no
    // price.
    if (BuiltInOf(info.FunctionName).firstCost && info.CostEquation.empty())
        throw DataError(fmt::format("definitions/AzrarInfos/{}.json: CostEquation is empty", info.FunctionName));
}

void AzrarSelfer::TakeInfo(const AzrarInfo& info) {
    MyInfo_ = &info;
    // Must be bound before UpdateUI, which reads the description from it.
    builtIn_ = &BuiltInOf(info.FunctionName);
    UpdateUI();
    for (const Currencies currency : info.CostCurrencies) {
        PlayerManager::instance->OnCurrencyChange[currency].Subscribe(this, &AzrarSelfer::ManageCosts);
    }
}

int AzrarSelfer::Level() const {
    return Player().AzrarLevels[Info().FunctionName];
}

double AzrarSelfer::GetCostSum() const {
    return std::accumulate(costs.begin(), costs.end(), 0.0);
}

// The state of a preview: the button can be seen, but a click on it does nothing.
bool AzrarSelfer::isRed() const {
    return Info().IsPreviewStageReached() && !Info().AreConditionsMet();
}

// --- Drawing

void AzrarSelfer::UpdateUI() {
    Icon->sprite = Info().Icon;
    FunctionsNeeded::ConstrainImageSize(Icon->Owner(), *Icon, kIconBox, kIconBox);
    const bool showsRequirement = builtIn_->showsRequirement && isRed();
    DescriptionText->SetText(showsRequirement ? DescribeRequirement(Info()) : builtIn_->describe(*this));
    DescriptionText->color = showsRequirement ? DescriptionTextColor_Red : DescriptionTextColor_White;
    // Forces the price text to be written again even at equal costs, as when the number notation
    // changes and AzrarManager redraws the buttons.
    shownCosts_.clear();
    ManageCosts();
}

void AzrarSelfer::ManageCosts() {
    // AskWallet and ShowCosts both read the costs that this fills.
    EvaluateCosts();
    const bool isPreview = isRed();
    // The wallet is asked before the preview is considered, so isCanSpendCurrencies is renewed for
    // previews too; ShowCosts reads an entry of it for every cost.
    isCanSpend = AskWallet(false) && !isPreview;
    Blackout->SetActive(!isCanSpend);
    Lock->SetActive(isPreview);
    CostPlate->SetActive(!isPreview);
    Card->color = isPreview ? CardColor_Red : Info().isSpecialAzrar ? CardColor_Special : CardColor_Ordinary;
    ShowCosts();
}

void AzrarSelfer::EvaluateCosts() {
    // Prices belong to the level being bought: at level 0 the equations are given 1.
    const int next = Level() + 1;
    costs.clear();
    for (const std::string& equation : Info().CostEquation) {
        // The list is still empty only on the first pass, so later prices come from their
        // equations even for a built-in upgrade.
        const bool isBuiltIn = costs.empty() && builtIn_->firstCost;
        costs.push_back(Reduced(isBuiltIn ? builtIn_->firstCost(next) : ExpressionEvaluator::Evaluate(equation, next)));
    }
}

bool AzrarSelfer::AskWallet(bool isSpendAlso) {
    Affordability answer = PlayerManager::instance->IsCanSpendCurrencies(costs, Info().CostCurrencies, isSpendAlso);
    // Kept for each currency, so that ShowCosts can colour the lines separately; the returned
    // value speaks for the whole price.
    isCanSpendCurrencies = std::move(answer.isAffordable);
    return answer.isAllAffordable;
}

// Every kill changes a balance, and hardly any changes this text.
void AzrarSelfer::ShowCosts() {
    // Affordability is compared as well, because a changed balance can alter a line's colour at
    // the same price.
    if (costs == shownCosts_ && isCanSpendCurrencies == shownAffordable_) return;
    shownCosts_ = costs;
    shownAffordable_ = isCanSpendCurrencies;
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < costs.size(); ++i) {
        const Color color = isCanSpendCurrencies[i] ? PurchaseableColor : UnpurchaseableColor;
        lines.push_back(MyExtensions::ToColored(PriceText(Info().CostCurrencies[i], costs[i]), color));
    }
    CostText->SetText(fmt::to_string(fmt::join(lines, "\n")));
}

// --- Buying

ControlCall AzrarSelfer::DescribeCall() const {
    return {"AzrarSelfer", {Info().FunctionName}, isCanSpend};
}

void AzrarSelfer::OnPointerClick(const PointerEvent&) {
    if (isRed() || Level() >= Info().MaxLevel) return;
    // Renews the price first, so the player pays what holds now and not what the last redraw
    // found.
    ManageCosts();
    // The answer of this paying call, not of the one before, decides whether the level is granted.
    isCanSpend = AskWallet(true);
    if (isCanSpend) GrantLevel();
}

void AzrarSelfer::GrantLevel() {
    AzrarManager& manager = *AzrarManager::instance;
    // A special upgrade takes this path alone, and any built-in effect of its row is not applied.
    if (Info().isSpecialAzrar) {
        manager.ApplySpecialAzrar(Info());
    } else if (builtIn_->apply) {
        builtIn_->apply(*this);
    }
    // Raised only after the effect, since AddDamage counts from the level still held, and before
    // the redraw, which shows the next level's price.
    ++Player().AzrarLevels[Info().FunctionName];
    UpdateUI();
    manager.CheckAzrarUnlocks(true);
    manager.OnAzrarUnlocked();
    FXManager::instance->PlayGeneralSound(GeneralSounds::purchase);
    // Comes last, because it gives up the button that the steps above still use.
    if (Level() >= Info().MaxLevel) ReachedMaxLevel();
}

void AzrarSelfer::ApplyRemoveStat(int /*previousLevel*/, int newLevel, bool isAdd) const {
    for (std::size_t i = 0; i < Info().ValueEquation.size(); ++i) {
        // Going from level 4 to 5 applies DamageValue(5) as it stands, not its difference from
        // DamageValue(4).
        Info().Stats[i]->Apply(Balance::DamageValue(newLevel), isAdd);
    }
}

void AzrarSelfer::ReachedMaxLevel() {
    for (const Currencies currency : Info().CostCurrencies) {
        // Ends the calls to ManageCosts that TakeInfo arranged, before the button goes.
        PlayerManager::instance->OnCurrencyChange[currency].Unsubscribe(this);
    }
    Owner().Destroy();
}

// --- Hovering

void AzrarSelfer::OnPointerEnter(const PointerEvent&) {
    if (!isCanSpend) return;
    Owner().SetScale(1);
    Tween::Scale(Owner(), scale_OnEnter, duration_OnEnter).SetEase(ease_OnEnter);
    Owner().SetAngle(0);
    // A wobble still running from an earlier hover would pull at the same angle as the new one.
    wobble_.Kill();
    wobble_ = Tween::PunchRotation(Owner(), 4, 0.1f, 10, 0.5f);
}

// Does not ask isCanSpend: a purchase during the hover can use up the money, and the button must
// still shrink back.
void AzrarSelfer::OnPointerExit(const PointerEvent&) {
    wobble_.Kill();
    Owner().SetAngle(0);
    Tween::Scale(Owner(), 1, duration_OnEnter).SetEase(ease_OnEnter);
}
