/*
 * Holds the live record and maps each currency to the balance member that stores it, for reading
 * and writing alike.
 */
#include "root/save/player_data.h"

#include <stdexcept>

#include "engine/core/scene_state.h"

namespace {

auto VisitBalance(auto& record, Currencies currency, auto visit) {
    switch (currency) {
        case Currencies::Gold: return visit(record.PlayerGold);
        case Currencies::LevelPoints: return visit(record.LevelPoints);
        case Currencies::CharacterCurrency: return visit(record.CharacterCurrency);
        case Currencies::GemCurrency: return visit(record.GemCurrency);
        case Currencies::ClearCurrency: return visit(record.ClearCurrency);
        case Currencies::WellCurrency: return visit(record.WellCurrency);
        case Currencies::ArmoredCurrency: return visit(record.ArmoredCurrency);
    }
    throw std::invalid_argument("Unknown currency");
}

// Ending a scene destroys the old record together with its stat sheet, so references taken from
// Player() dangle from then on.
[[maybe_unused]] const bool kIsResetWithScene =
    AtSceneEnd([] { playerData::instance = std::make_unique<playerData>(); });

}  // namespace

std::unique_ptr<playerData> playerData::instance = std::make_unique<playerData>();

double playerData::BalanceOf(Currencies currency) const {
    // The double parameter converts int and double balances alike, giving every case of the switch
    // the single return type it must have.
    return VisitBalance(*this, currency, [](double balance) { return balance; });
}

void playerData::SetBalance(Currencies currency, double amount) {
    VisitBalance(*this, currency, [amount](auto& balance) { balance = amount; });
}
