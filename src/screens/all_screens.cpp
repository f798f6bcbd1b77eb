#include "screens/all_screens.h"

#include "billing/billing_screens.h"
#include "masters/masters_screens.h"

void register_all_screens()
{
    register_masters_screens();
    register_billing_screens();
}
