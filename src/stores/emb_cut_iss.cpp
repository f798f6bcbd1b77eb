/*
 * Sets up the embroidery issue screen as a material issue over emb_iss_master and emb_iss_det,
 * worker group 6, embroidery on.
 */
#include "stores/emb_cut_iss.h"

emb_cut_iss::emb_cut_iss()
    : material_issue({.screen = "emb_cut_iss",
                      .header_table = "emb_iss_master",
                      .line_table = "emb_iss_det",
                      .caption = "Emboidery  Issue Module",
                      .worker_group = 6,
                      .ref_caption = "Ref no and Date",
                      .embroidery = true})
{
}
