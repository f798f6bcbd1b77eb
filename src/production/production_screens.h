#pragma once

// Registers the production screens with the screen host.
void register_production_screens();
