#pragma once
#include "masters/party_master.h"

class QLineEdit;

// Buyer master: adds and edits one buyer, a main buyer or one of its despatch
// locations (type = the main buyer's id, chosen in cmb_type "Group Main Party").
class buyer : public party_master {
    Q_OBJECT
public:
    buyer();

    QLineEdit* loc_name = nullptr;

protected:
    bool fill_type_list(int editing_id) override;
};
