/*
 * Declares the call that registers every master data screen.
 */
#pragma once

void register_masters_screens();
