#pragma once
#include "masters/party_master.h"

class QPushButton;

// Supplier master: adds and edits one supplier, dyer, printer or job worker in
// its supplier group (type = the sup_group id chosen in "Type").
class Ledger : public party_master {
    Q_OBJECT
public:
    Ledger();

    QPushButton* new_group_button = nullptr;  // opens the supplier group master

protected:
    bool fill_type_list(int editing_id) override;
};
