#pragma once

#include "engine/scene/singleton.h"
#include "shell/platform/review_client.h"

// Asks the store to show its review dialog, and opens the game's store page when it cannot.
class InAppReviewManager : public Singleton<InAppReviewManager> {
public:
    bool FallbackToStoreUrlOnError = true;
    bool VerboseLogging = false;

    std::unique_ptr<ReviewClient> playReviewManager;

    void Fields(auto& field) {
        field("FallbackToStoreUrlOnError", FallbackToStoreUrlOnError);
        field("VerboseLogging", VerboseLogging);
    }

    void AwakeMe();
    void RequestReview() { StartRoutine(RunReviewFlow()); }

private:
    Routine RunReviewFlow();
    // Reports a step that ended in an error, and falls back.
    bool HasFailed(std::string_view step);
    void OpenFallback() const;
    void Trace(std::string_view line) const;
};
