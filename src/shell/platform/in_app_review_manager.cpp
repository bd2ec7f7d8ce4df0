/*
 * Runs a store review as a routine of two steps, request and launch, polling the client once a
 * frame until each has an outcome. An error in either step ends the routine and, if the fallback
 * is on and an address is set, opens the store page instead. Warnings are logged regardless of
 * VerboseLogging, which governs only the progress lines.
 */
#include "shell/platform/in_app_review_manager.h"

#include <fmt/format.h>

#include "engine/platform/application.h"
#include "engine/scene/registry.h"
#include "root/build_settings.h"

REGISTER_COMPONENT(InAppReviewManager);

namespace {

std::string Tagged(std::string_view line) {
    return fmt::format("[InAppReviewManager] {}", line);
}

}  // namespace

void InAppReviewManager::AwakeMe() {
    if (RegisterInstance(SecondCopy::Destroy)) playReviewManager = ReviewClient::Create();
}

Routine InAppReviewManager::RunReviewFlow() {
    if (!playReviewManager) playReviewManager = ReviewClient::Create();
    Trace("Android: requesting review flow…");
    playReviewManager->RequestReviewFlow();
    // The outcome is tested before the first wait, so a client that answers at once costs no
    // frame.
    while (!playReviewManager->Outcome()) {
        co_await NextFrame();
    }
    if (HasFailed("RequestReviewFlow")) co_return;

    playReviewManager->LaunchReviewFlow();
    // By now the outcome must be that of the launch: a None left from the request would end this
    // wait at once.
    while (!playReviewManager->Outcome()) {
        co_await NextFrame();
    }
    if (HasFailed("LaunchReviewFlow")) co_return;
    Trace("Android: review flow completed (note: Play may silently skip the dialog if quota was hit).");
}

bool InAppReviewManager::HasFailed(std::string_view step) {
    // Call this only after a wait loop has seen an outcome, because value() throws on an empty
    // one.
    const ReviewError error = playReviewManager->Outcome().value();
    if (error == ReviewError::None) return false;
    Log::Warning(Tagged(fmt::format("Android {} error: {}", step, EnumName(error))));
    if (FallbackToStoreUrlOnError) OpenFallback();
    return true;
}

void InAppReviewManager::OpenFallback() const {
    const std::string& address = BuildSettings::current.AndroidStoreUrl;
    if (address.empty()) return Log::Warning(Tagged("No fallback URL configured for this platform."));
    Trace("Opening fallback URL: " + address);
    Application::OpenURL(address);
}

void InAppReviewManager::Trace(std::string_view line) const {
    if (VerboseLogging) Log::Info(Tagged(line));
}
