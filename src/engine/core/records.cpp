/*
 * Collects references to records not loaded yet, for one later check.
 */
#include "engine/core/records.h"

#include <utility>

namespace {

struct ExpectedRecord {
    DataNode reference;
    const bool* isLoaded;
};

SceneState<std::vector<ExpectedRecord>> expected;

}  // namespace

void ExpectRecord(const DataNode& reference, const bool& isLoaded) {
    // Keeps the flag's address, so the flag must stay in place until the check.
    expected->push_back({reference, &isLoaded});
}

void CheckRecordReferences() {
    // The list is emptied before the walk, so a failure leaves no old entries behind.
    for (const auto& [reference, isLoaded] : std::exchange(*expected, {})) {
        if (!*isLoaded) reference.Fail("there is no record named \"" + reference.text + "\"");
    }
}
