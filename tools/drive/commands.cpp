/*
 * Turns one line of a script into one JSON object. The first word picks a function from a table;
 * that function takes its arguments from the same Call and adds members to its answer. An
 * exception on the way becomes an answer with `ok` false and the message. The functions act on the
 * given game and on global objects such as RunManager::instance and Player(), so what one line
 * does is there for the next.
 */
#include "drive/commands.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "drive/arguments.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/scene/scheduler.h"
#include "engine/tween/tween.h"
#include "root/helpers/number_text.h"
#include "root/save/player_data.h"
#include "root/save/save_load_manager.h"
#include "root/save/save_text.h"
#include "rules/balance.h"
#include "rules/expression_evaluator.h"
#include "rules/hooks.h"
#include "run/field/ground_clickable_manager.h"
#include "run/monsters/enemies_manager.h"
#include "run/monsters/enemy_selfer.h"
#include "run/run_manager.h"
#include "support/headless_game.h"

namespace {

using Json = nlohmann::ordered_json;

// What a command reads from and adds its members to.
struct Call {
    HeadlessGame& game;
    Arguments arguments;
    // Success is assumed from the start; a command that fails throws, and this answer is dropped.
    Json answer = {{"ok", true}};
};

// JSON has no form for NaN or the infinities, so they travel as strings, in the spellings that
// Arguments::Number reads. NaN is asked about first: `number > 0` is false for it, and it would
// pass for "-Infinity".
Json NumberJson(double number) {
    if (std::isfinite(number)) return number;
    return std::isnan(number) ? "NaN" : number > 0 ? "Infinity" : "-Infinity";
}

// --- Playing

void Wait(Call& call) {
    // FiniteNumber has already refused NaN, which the test for negative time would let through.
    const double seconds = call.arguments.FiniteNumber();
    if (seconds < 0) throw std::invalid_argument("Time does not run backwards");
    call.game.Wait(seconds);
}

void Press(Call& call) {
    const std::string handler = call.arguments.Word();
    if (!call.game.Press(handler, call.arguments.RemainingWords()))
        throw std::runtime_error("No enabled control calls " + handler);
}

void Drag(Call& call) {
    // Taken in a statement of its own, because C++ leaves open which argument of a call is
    // evaluated first, and the two ends of the drag could be swapped.
    const Vec2 from = call.arguments.Point();
    call.game.Drag(from, call.arguments.Point());
}

void Focus(Call& call) {
    const std::string state = call.arguments.Word();
    // Without this test a misspelt "on" would count as "off".
    if (state != "on" && state != "off") throw std::invalid_argument("Focus is on or off");
    Application::NotifyFocus(state == "on");
}

// --- Looking

void Status(Call& call) {
    const RunManager& run = *RunManager::instance;
    call.answer.update({{"isRunStarted", run.isRunStarted},
                        {"IsBossRun", run.IsBossRun},
                        {"CurrentTimer", NumberJson(run.CurrentTimer)},
                        {"MonstersLevel", Player().MonstersLevel},
                        {"MonstersLevel_MaxReached", Player().MonstersLevel_MaxReached},
                        {"isFinishedTheGame", Player().isFinishedTheGame},
                        {"objects", call.game.GetScene().ObjectCount()},
                        {"routines", Scheduler::RoutineCount()},
                        {"tweens", Tween::Count()},
                        {"problems", Log::Problems()}});
}

void Controls(Call& call) {
    // Set to an empty array first, so that a screen without controls answers [] and still has the
    // member.
    Json& controls = call.answer["controls"] = Json::array();
    for (const auto& [action, rect] : ReachableControls()) {
        // x and y are the centre of the rectangle, not a corner, while w and h are its full sides.
        controls.push_back({{"handler", action.handler},
                            {"args", action.arguments},
                            {"x", rect.Center().x},
                            {"y", rect.Center().y},
                            {"w", rect.Size().x},
                            {"h", rect.Size().y},
                            {"enabled", action.isEnabled}});
    }
}

void Labels(Call& call) {
    Json& labels = call.answer["labels"] = Json::array();
    for (const auto& [path, text, fits, missingGlyphs, pixelSize] : call.game.Labels()) {
        labels.push_back({{"path", path},
                          {"text", text},
                          {"fits", fits},
                          {"missingGlyphs", missingGlyphs},
                          {"pixelSize", NumberJson(pixelSize)}});
    }
}

Json BountyJson() {
    const GroundClickableManager& bounties = *GroundClickableManager::instance;
    // A null tells the script that there is nothing to fetch, either because the bounty has been
    // taken or because no object stands for it. The position may be read only after this test.
    if (bounties.isCurrentClickableTaken || !bounties.CurrentClickableGO) return nullptr;
    const Vec2 position = bounties.CurrentClickableGO->Position();
    return {{"x", position.x}, {"y", position.y}};
}

void Field(Call& call) {
    Json& monsters = call.answer["monsters"] = Json::array();
    for (const EnemySelfer* monster : EnemiesManager::instance->AliveEnemies_Selfers.Values()) {
        const Vec2 position = monster->GetPosition(false, false);
        monsters.push_back({{"x", position.x},
                            {"y", position.y},
                            {"kind", EnumName(monster->enemyType)},
                            {"health", NumberJson(monster->myStats.CurrentHealth())}});
    }
    // Added after the loop on purpose: ordered_json keeps its members in a vector, so a new member
    // could move the array that `monsters` refers to.
    call.answer["bounty"] = BountyJson();
}

// --- Setting up and probing

void Stat(Call& call) {
    // The locals fix the order of the words on the line: name, kind, then the number.
    const std::string name = call.arguments.Word();
    const auto kind = call.arguments.Member<StatsProperties>();
    PlayerStats().ChangeAStat(name, kind, call.arguments.Number(), true);
    call.answer["total"] = NumberJson(PlayerStats().TotalOf(name));
}

void Give(Call& call) {
    const auto currency = call.arguments.Member<Currencies>();
    Hooks().ChangeCurrency(currency, call.arguments.Number(), false, true);
}

void Formula(Call& call) {
    // The number must be taken first, since Rest hands over everything that is left, blanks
    // included. `formula 5 a b` evaluates the text "a b" with x = 5.
    const double x = call.arguments.Number();
    call.answer["value"] = NumberJson(ExpressionEvaluator::Evaluate(call.arguments.Rest(), x));
}

void Readable(Call& call) {
    const double number = call.arguments.Number();
    call.answer["text"] = MyExtensions::ToReadable(number, false, call.arguments.Integer());
}

void BalanceValue(Call& call) {
    // Built once, at the first call. The lambdas fill in the second argument of the functions that
    // need one, so that each curve takes just a level.
    static const std::map<std::string, std::function<double(int)>> kCurves = {
        {"EnemyHealth", [](int level) { return Balance::EnemyHealth(level, true); }},
        {"EnemyGold", [](int level) { return Balance::EnemyGold(level, true); }},
        {"NumberOfMonstersToUnlock", Balance::NumberOfMonstersToUnlock},
        {"DamageValue", Balance::DamageValue},
        {"DamageCost", Balance::DamageCost},
        {"EnemyExpDrop", [](int level) { return Balance::EnemyExpDrop(level, 1); }},
        {"ExpToLevelUpEquation", [](int level) { return Balance::ExpToLevelUpEquation(level, 1); }},
        {"Well_ExpToLevelUp", Balance::Well_ExpToLevelUp},
        {"Well_EnemyExpDrop", Balance::Well_EnemyExpDrop},
        {"ArcherLevelCost", Balance::ArcherLevelCost},
    };
    const std::string name = call.arguments.Word();
    // Tested before `at`, whose own exception would not tell the script which name was wrong.
    if (!kCurves.contains(name)) throw std::invalid_argument("Unknown curve: " + name);
    call.answer["value"] = NumberJson(kCurves.at(name)(call.arguments.Integer()));
}

// The values are plain function pointers, so a lambda here may not capture anything. `record`
// parses the save's text again to nest it in the answer as JSON, not as one long escaped string.
// Words beyond those that a command takes go unread.
const std::map<std::string, void (*)(Call&)> kCommands = {
    {"wait", Wait},
    {"point", [](Call& call) { call.game.Point(call.arguments.Point()); }},
    {"click", [](Call& call) { call.game.Click(call.arguments.Point()); }},
    {"press", Press},
    {"drag", Drag},
    {"scroll", [](Call& call) { call.game.Scroll(static_cast<float>(call.arguments.FiniteNumber())); }},
    {"focus", Focus},
    {"status", Status},
    {"controls", Controls},
    {"labels", Labels},
    {"field", Field},
    {"record", [](Call& call) { call.answer["record"] = Json::parse(WriteSaveText(Player())); }},
    {"shot", [](Call& call) { call.game.Screenshot(call.arguments.Rest()); }},
    {"stat", Stat},
    {"stage", [](Call& call) { HeadlessGame::JumpToStage(call.arguments.Integer()); }},
    {"give", Give},
    {"unlock", [](Call& call) { HeadlessGame::Unlock(call.arguments.Word()); }},
    {"save", [](Call&) { SaveLoadManager::instance->Save(); }},
    {"formula", Formula},
    {"readable", Readable},
    {"balance", BalanceValue},
};

// A player meets the screen only after a first frame has filled in its texts and laid it out. That one takes no time.
void PrepareScreenFor(std::string_view command, HeadlessGame& game) {
    constexpr std::string_view kOnScreen[] = {"click", "press", "drag", "controls", "labels", "shot"};
    // A script that opens with `status` gets no such frame, and sees the game as it was before
    // one.
    if (Time::frameCount == 0 && std::ranges::count(kOnScreen, command) > 0) game.GetScene().RunFrame(0);
}

Json CarryOut(HeadlessGame& game, std::string_view line) {
    try {
        // An empty line gets an answer too: Word throws, and the script reads "A word is missing".
        // So the answers keep step with the lines.
        Call call{game, Arguments(line)};
        const std::string name = call.arguments.Word();
        // An unknown name is refused before PrepareScreenFor, so it cannot cause the first frame.
        if (!kCommands.contains(name)) throw std::invalid_argument("Unknown command: " + name);
        PrepareScreenFor(name, game);
        kCommands.at(name)(call);
        return call.answer;
    } catch (const std::exception& refusal) {
        // A new object, so members that the command had added before it threw do not appear beside
        // the error.
        return {{"ok", false}, {"error", refusal.what()}};
    }
}

}  // namespace

std::string Answer(HeadlessGame& game, std::string_view line) {
    // An indent of -1 keeps the answer on one line. Errors repeat words from the script, which may
    // not be valid UTF-8; `replace` puts a substitute character there, where the default would
    // throw, and outside the `try` of CarryOut.
    return CarryOut(game, line).dump(-1, ' ', false, Json::error_handler_t::replace);
}
