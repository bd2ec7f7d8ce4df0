#pragma once

// Suits the C library's allocator to a game that runs for days: it neither keeps the memory of a background's bitmap,
// nor returns the little that a save needs only to ask for it again.
void TuneHeap();
