#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "rules/stats/stat_values.h"
#include "rules/stats/stats_properties.h"

// A sheet of stats that are changed by name.
class StatsData {
public:
    using AnyStat = std::variant<StatsInt*, StatsFloat*, StatsDouble*, StatsBool*>;

    StatsData() = default;
    StatsData(const StatsData&) = delete;  // The registry points into the sheet.
    StatsData& operator=(const StatsData&) = delete;
    virtual ~StatsData() = default;

    // Builds the registry anew; no stat can be changed before.
    void Init();
    void CreateTheStatsDict();
    void CreateTheStatsDict_ForListsThatAddedMoreElementsInNewPatches();
    virtual void InitList() {}

    // The same call with `IsAdd` false undoes a change. Throws std::out_of_range for an unknown name.
    virtual void ChangeAStat(std::string_view StatFunctionName, StatsProperties SProp, double Value, bool IsAdd);

    // The total of the named stat, for tools; a StatsBool gives 0 or 1.
    double TotalOf(std::string_view name) const;

    std::map<std::string, AnyStat, std::less<>> StatsDict;
    std::map<std::string, int, std::less<>> ListsNamesAndCount;

protected:
    // The visitor for a sheet's `Fields`. An element of a list or map is named by the field and its index or key.
    class Registrar {
    public:
        Registrar(StatsData& sheet, bool onlyNewElements) : sheet_(sheet), onlyNewElements_(onlyNewElements) {}

        template <class Stat>
        requires std::constructible_from<AnyStat, Stat*>
        void operator()(const std::string& name, Stat& stat) {
            if (!onlyNewElements_) Add(name, &stat);
        }

        template <class Stat>
        void operator()(const std::string& name, std::vector<Stat>& list) {
            BeginList(name);
            for (size_t i = 0; i < list.size(); ++i) AddElement(name, std::to_string(i), &list[i]);
        }

        template <class Map>
        requires requires(Map map) { map.begin()->second.Total; }
        void operator()(const std::string& name, Map& map) {
            BeginList(name);
            for (auto&& [key, stat] : map) AddElement(name, key, &stat);
        }

    private:
        void Add(const std::string& name, AnyStat stat);
        void BeginList(const std::string& name);
        void AddElement(const std::string& list, const std::string& key, AnyStat stat);

        StatsData& sheet_;
        bool onlyNewElements_;
    };

    virtual void RegisterStats(Registrar& registrar) = 0;

    static void ChangeStatsInt(StatsInt& stat, StatsProperties kind, float value, bool isAdd);
    static void ChangeStatsFloat(StatsFloat& stat, StatsProperties kind, float value, bool isAdd);
    static void ChangeStatsDouble(StatsDouble& stat, StatsProperties kind, double value, bool isAdd);
    static void ChangeStatsBool(StatsBool& stat, StatsProperties kind, double value, bool isAdd);

private:
    AnyStat Find(std::string_view name) const;
};
