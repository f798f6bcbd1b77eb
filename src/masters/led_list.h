#pragma once
#include "masters/party_list.h"

// Supplier list: every supplier with its group's name; a double-click opens it
// on the supplier master.
class led_list : public party_list {
    Q_OBJECT
public:
    led_list();
};
