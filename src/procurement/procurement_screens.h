/*
 * Declares the hook that registers the procurement screens by menu name.
 */
#pragma once

void register_procurement_screens();
