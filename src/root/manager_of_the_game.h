#pragma once

#include "engine/core/color.h"
#include "engine/scene/singleton.h"

// The root of the game: starts every other manager in one fixed order, and saves at the application's own moments.
class ManagerOfTheGame : public Singleton<ManagerOfTheGame> {
public:
    Color TreeMainStatColor;

    void Fields(auto& field) { field("TreeMainStatColor", TreeMainStatColor); }

    static void Handlers(auto& handler) {
        handler("ManualSave", &ManagerOfTheGame::ManualSave);
        handler("QuitGame", &ManagerOfTheGame::QuitGame);
        handler("ReviewGame", &ManagerOfTheGame::ReviewGame);
        handler("ClickedOnDiscord", &ManagerOfTheGame::ClickedOnDiscord);
        handler("ClickedOnSteam", &ManagerOfTheGame::ClickedOnSteam);
        handler("ClickedOnOtherGames", &ManagerOfTheGame::ClickedOnOtherGames);
        handler("TestLoad", &ManagerOfTheGame::TestLoad);
        handler("HardRestALLData", &ManagerOfTheGame::HardRestALLData);
    }

    void Awake() override;
    void Start() override;

    void HandleApplicationQuit();
    void SaveEveryTenMinutesFunction();
    void ManualSave();
    void QuitGame();
    void TestLoad();
    void HardRestALLData() {}

    void ReviewGame();
    void ClickedOnDiscord(int whichButton);
    // 0 to 3 are the screens that link to the game's store page; 4 is the maker's page.
    void ClickedOnSteam(int whichButton);
    void ClickedOnOtherGames(int whichButton);

private:
    void PrepareMobileDevice();
    void LoadGameData();
    void LoadRecord();
    void AwakeManagers();
    void ScheduleSaves();
};
