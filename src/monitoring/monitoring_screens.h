#pragma once

// Registers the order monitoring screens with the screen host.
void register_monitoring_screens();
