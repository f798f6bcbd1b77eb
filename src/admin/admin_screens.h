#pragma once

// Registers the software setup screen and the maintenance routines of the
// "Update Date" and "Reindexing" menu items.
void register_admin_screens();
