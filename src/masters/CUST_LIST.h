#pragma once
#include "masters/party_list.h"

// Buyer list: every buyer, "Main" or "Branch"; a double-click opens it on the buyer master.
class CUST_LIST : public party_list {
    Q_OBJECT
public:
    CUST_LIST();
};
