#pragma once

// Registers the packing list screens with the screen host.
void register_packing_screens();
