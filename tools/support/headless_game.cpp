/*
 * Drives a whole game from code: it redirects the folders, starts the game, and then feeds the
 * global input state while stepping the scene frame by frame. Clicks, drags and scrolls run the
 * frames they need themselves, whereas pointing just changes the input and waits for the caller to
 * run some. Pressing a control by its handler goes through a search of what is reachable now and
 * an ordinary click at its centre. Unlocking and stage jumps bypass input and write the player's
 * data, then tell the managers to catch up. Labels and screenshots read the scene as the last
 * frame or call left it.
 */
#include "support/headless_game.h"

#include "engine/core/data_node.h"
#include "engine/platform/application.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/render/canvas.h"
#include "engine/render/renderer.h"
#include "engine/ui/label.h"
#include "progression/upgrades/azrar_manager.h"
#include "root/build_settings.h"
#include "root/save/player_data.h"
#include "rules/database_manager.h"
#include "shell/tutorial_manager.h"
#include "shell/ui_manager.h"

namespace {

constexpr int kDragFrames = 10;

// Looks up through all ancestors, since one transparent group hides everything below it, however
// opaque the groups in between.
bool IsFadedOut(const Object& object) {
    const auto* group = object.Get<CanvasGroup>();
    return (group && group->alpha <= 0) || (object.Parent() && IsFadedOut(*object.Parent()));
}

bool IsShown(const Label& label) {
    const Object& object = label.Owner();
    if (!label.IsActive() || label.color.a <= 0 || object.ToWorld().IsCollapsed() || IsFadedOut(object)) return false;
    if (label.PlainText().empty()) return false;
    const Rect text = label.WorldTextRect();
    return text.Overlaps(Screen::View()) && !IsClippedAt(object, text.Center());
}

bool Fits(const Label& label) {
    const Rect text = label.WorldTextRect();
    // Text inside a clipping view may reach past the screen's edge without counting as a misfit;
    // other text must have both corners on the screen.
    const bool isCutByItsView = label.Owner().GetInParents<ClipRect>();
    return label.Fits() && (isCutByItsView || (Screen::View().Contains(text.min) && Screen::View().Contains(text.max)));
}

// Its laid-out size through every scale of its parents, along its own vertical.
float PixelSize(const Label& label) {
    return label.LaidOutSize() * Length(label.Owner().ToWorld().yAxis) * Screen::PixelsPerUnit();
}

}  // namespace

// The folders and the screen size are set before the start, so that the start-up already finds
// them. Touch is set afterwards, from the build settings rather than from the options.
HeadlessGame::HeadlessGame(const Options& options) {
    Application::SetHome(options.home.empty() ? temporaryHome_.emplace().Path() : options.home);
    DataFolder::Set(options.data.empty() ? Game::ShippedDataFolder() : options.data);
    Screen::SetSize(options.width, options.height);
    game_.Start({options.seed, options.isMobile});
    Input::SetTouch(BuildSettings::current.isMobile);
}

// Defined here because the header merely declares Renderer, and destroying the unique_ptr needs
// the full type. Members go in reverse order: renderer, game, then the temporary home, so the
// folder outlives the game that uses it. Keep that order of declaration.
HeadlessGame::~HeadlessGame() = default;

void HeadlessGame::Quit() {
    Application::NotifyQuit();
}

void HeadlessGame::RunFrames(int count) {
    for (int i = 0; i < count; ++i) game_.scene.RunFrame(kFrameSeconds);
}

void HeadlessGame::Wait(double seconds) {
    // Rounds to whole frames: 8 seconds are 480 frames, while 0.005 seconds are 0.3 of a frame and
    // run none.
    RunFrames(RoundToInt(seconds / kFrameSeconds));
}

void HeadlessGame::Point(Vec2 position) {
    Input::MoveTo(position);
    // A finger has to touch in order to point, so on a touch device it stays down after this call.
    // The next PutDown lifts it.
    if (Input::IsTouch() && !Input::IsDown()) Input::Press();
}

// A finger that is being held slides off whatever it holds and lifts first, so that it clicks nothing there.
void HeadlessGame::PutDown(Vec2 position) {
    if (Input::IsDown()) {
        Input::MoveTo(Screen::View().max * 2.0f);
        Input::Release();
    }
    Input::MoveTo(position);
    Input::Press();
}

void HeadlessGame::Click(Vec2 position) {
    PutDown(position);
    // Press and release each get a frame, so that the game sees the button held before it sees it
    // let go.
    RunFrames(1);
    Input::Release();
    RunFrames(1);
}

void HeadlessGame::Drag(Vec2 from, Vec2 to) {
    PutDown(from);
    for (int frame = 1; frame <= kDragFrames; ++frame) {
        // Starts a tenth of the way along, not at `from`: a drag from x 0 to x 100 shows the
        // frames 10, 20 and so on up to 100. The release falls into the last of these frames, with
        // the pointer already at `to`.
        Input::MoveTo(Lerp(from, to, static_cast<float>(frame) / kDragFrames));
        if (frame == kDragFrames) Input::Release();
        RunFrames(1);
    }
}

void HeadlessGame::Scroll(float notches) {
    Input::Scroll(notches);
    RunFrames(1);
}

std::optional<ReachableControl> HeadlessGame::FindControl(std::string_view handler,
                                                          const std::vector<std::string>& arguments) {
    for (const ReachableControl& control : ReachableControls()) {
        const ControlCall& call = control.call;
        // No arguments means any arguments, so an empty list cannot be used to ask for a call that
        // has none.
        if (call.isEnabled && call.handler == handler && (arguments.empty() || call.arguments == arguments))
            return control;
    }
    return std::nullopt;
}

// True says that a click was made, which takes two frames, and not what the handler did with it.
// Without a match no frame runs.
bool HeadlessGame::Press(std::string_view handler, const std::vector<std::string>& arguments) {
    const std::optional<ReachableControl> control = FindControl(handler, arguments);
    if (control) Click(control->rect.Center());
    return control.has_value();
}

void HeadlessGame::Unlock(const std::string& name) {
    const AzrarInfo* upgrade = DatabaseManager::AzrarDict.GetOr(name, nullptr);
    if (!upgrade || !upgrade->isSpecialAzrar) throw std::invalid_argument("Unknown system: " + name);
    // A system that already has a level is left alone, so its effect is not applied twice.
    if (Player().AzrarLevels[name] > 0) return;
    Player().AzrarIsUnlocked[name] = true;
    Player().AzrarLevels[name] = upgrade->MaxLevel;
    AzrarManager& upgrades = *AzrarManager::instance;
    // The purchase button may not exist at this point, hence the check.
    if (Object* button = upgrades.AzrarParent->Find(name)) button->DestroyNow();
    upgrades.ApplySpecialAzrar(*upgrade);
    upgrades.OnAzrarUnlocked();
    // Comes last, to drop the delayed calls that would open the help page, including any that the
    // steps above have set off.
    TutorialManager::instance->CancelInvokes();
}

void HeadlessGame::JumpToStage(int stage) {
    if (stage < 1 || stage > Balance::MaxMonstersLevelInGame) throw std::invalid_argument("There is no such stage");
    // The highest stage reached is overwritten too, so a jump back lowers it. The flags below are
    // just ever set: a later jump to an early stage leaves the game finished.
    Player().MonstersLevel = Player().MonstersLevel_MaxReached = stage;
    if (stage > Balance::MaxMonstersLevelInGameBeforeBoss)
        Player().isFinishedTheGame = Player().isUnlockedEndless = true;
    UIManager::instance->ManagePlayMonsterLevelTextAndButtons();
    AzrarManager::instance->CheckAzrarUnlocks(false);
}

std::vector<HeadlessGame::ShownLabel> HeadlessGame::Labels() {
    std::vector<ShownLabel> shown;
    for (const Label* label : game_.scene.Root().GetAllInChildren<Label>()) {
        if (IsShown(*label))
            shown.push_back(
                {label->Owner().Path(), label->PlainText(), Fits(*label), label->MissingGlyphs(), PixelSize(*label)});
    }
    return shown;
}

void HeadlessGame::Screenshot(const std::string& file) {
    // Made for the first screenshot and kept for the next ones, so a game that takes none goes
    // without a renderer.
    if (!renderer_) renderer_ = std::make_unique<Renderer>();
    renderer_->SaveScreenshot(game_.scene, file);
}
