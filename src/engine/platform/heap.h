#pragma once

// Suits the C library's allocator to a game that runs for days: it neither keeps the memory of a background's bitmap,
// nor returns the little that a save needs only to ask for it again.
void TuneHeap();

// Gives the system back the pages that freed memory leaves whole, in every arena: after a burst of large short-lived
// blocks, such as the bitmaps of many sprites, the heap would otherwise keep them for the game's whole life.
void ReturnFreeHeap();
