/*
 * Reads three master lists, each by one SELECT that returns id and name rows in a fixed order.
 */
#include "shared_store/master_lists.h"

Rows colours_by_name()
{
    return db_select("SELECT id, name FROM color ORDER BY name");
}

Rows process_types()
{
    return db_select("SELECT id, name FROM print_type ORDER BY id");
}

Rows main_buyers_by_name()
{
    return db_select("SELECT id, name FROM buyer WHERE type = 0 AND name <> '' ORDER BY name");
}
