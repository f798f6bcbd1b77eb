#pragma once

// Registers the document register with the screen host.
void register_registers_screens();
