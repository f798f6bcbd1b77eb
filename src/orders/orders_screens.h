#pragma once

// Registers the buyer order screens with the screen host.
void register_orders_screens();
