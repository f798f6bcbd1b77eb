#pragma once
#include "masters/party_master.h"

// Buyer master: adds and edits one buyer, a main buyer or one of its despatch
// locations (type = the main buyer's id, chosen in "Group Main Party").
class buyer : public party_master {
    Q_OBJECT
public:
    buyer();

protected:
    bool fill_type_list(int editing_id) override;

private:
    Field* location_ = nullptr;  // "Location Short Name"
};
