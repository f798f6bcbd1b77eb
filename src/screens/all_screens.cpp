#include "screens/all_screens.h"

#include "masters/masters_screens.h"
#include "production/production_screens.h"
#include "stores/material_issue_screens.h"

void register_all_screens()
{
    register_masters_screens();
    register_production_screens();
    register_material_issue_screens();
}
