#pragma once

// The tree of a big document takes its memory in huge pages where the system has them (see
// GrosseSeiten.h): pugixml asks for pages of 32 KiB, which are served from large regions.
// Memory pugixml took before is still given back correctly. Returns true, for use in a static
// initialiser.
bool PugiSpeicherEinrichten();
