#pragma once

#include "engine/scene/singleton.h"

// The hooks of a run log, which no build keeps.
class LoggingManager : public Singleton<LoggingManager> {
public:
    void AwakeMe() { RegisterInstance(); }
    void SaveLog_EndOfRun() {}
    void SaveLog_ClearedLevel() {}
};
