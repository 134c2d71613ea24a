#pragma once

// Registers the compiled-in resources. Linking morvelian_resources already
// registers them; calling this as well is harmless and documents the need.
void initMorvelianResources();
