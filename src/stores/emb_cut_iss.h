#pragma once
#include "stores/material_issue.h"

// "Emboidery  Issue Module": cloth issued to embroidery job workers (supplier
// group 6), into emb_iss_master / emb_iss_det, each line with a delivery date.
class emb_cut_iss : public material_issue {
    Q_OBJECT
public:
    emb_cut_iss();
};
