#pragma once

// Registers the quality document screens with the screen host.
void register_quality_screens();
