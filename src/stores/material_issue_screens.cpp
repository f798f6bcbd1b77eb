/*
 * Registers both material issue variants under their screen names, each call building a new
 * screen.
 */
#include "stores/material_issue_screens.h"

#include "core/app/screen_host.h"
#include "stores/cut_iss.h"
#include "stores/emb_cut_iss.h"

void register_material_issue_screens()
{
    register_screen("cut_iss", [] { return new cut_iss; });
    register_screen("emb_cut_iss", [] { return new emb_cut_iss; });
}
