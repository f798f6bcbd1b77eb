#pragma once
#include "stores/material_issue.h"

// "Cutting Issue Module": fabric and trims issued to cutting job workers
// (supplier group 4), into cut_iss_master / cut_iss_det.
class cut_iss : public material_issue {
    Q_OBJECT
public:
    cut_iss();
};
