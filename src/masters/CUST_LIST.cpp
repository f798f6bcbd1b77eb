#include "masters/CUST_LIST.h"

// Shown: name 4500, city 2500, pan 1500, loc_name 2500, sn 350, "Main"/"Branch" 1000.
CUST_LIST::CUST_LIST()
    : party_list("CUST_LIST", {"buyer", "buyer", "Buyer Master",
                               {0, 0, 4500, 0, 0, 0, 2500, 0, 0, 0, 0, 0, 0, 0,
                                0, 0, 0, 0, 0, 0, 0, 1500, 0, 0, 0, 2500, 350, 1000},
                               true, false})
{
}
