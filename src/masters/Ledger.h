#pragma once
#include "masters/party_master.h"

class QLineEdit;
class QPushButton;

// Supplier master: adds and edits one supplier, dyer, printer or job worker in
// its supplier group (type = the sup_group id chosen in cmb_type "Type").
class Ledger : public party_master {
    Q_OBJECT
public:
    Ledger();

    QPushButton* new_group_button = nullptr;  // opens the supplier group master
    // The despatch address, two lines kept in no column.
    QLineEdit* despatch_address1 = nullptr;
    QLineEdit* despatch_address2 = nullptr;

protected:
    bool fill_type_list(int editing_id) override;
};
