#pragma once
#include "core/data/db.h"

// The master lists that screens of several subsystems offer, each read by one
// statement. Reads only.

// Every colour: id, name, by name.
Rows colours_by_name();

// The processes a dyeing or printing job order is for, and its receipts are
// received for (print_type): id, name, by id.
Rows process_types();

// The main buyers (type 0) with a name: id, name, by name.
Rows main_buyers_by_name();
