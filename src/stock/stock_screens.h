#pragma once

// Registers the stock register and stock summary screens with the screen host.
void register_stock_screens();
