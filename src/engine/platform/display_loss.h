#pragma once

// Xlib ends the process as soon as the connection to the display breaks, as it does when the desktop session ends
// while the game runs. From now on the game quits first, with what it does on quitting (the game saves), then ends.
// Nothing happens on other video drivers.
void QuitWhenTheDisplayIsLost();
