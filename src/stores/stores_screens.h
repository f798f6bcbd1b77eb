#pragma once

// Registers the stores screens with the screen host.
void register_stores_screens();
