/*
 * Sets up the cutting issue screen as a material issue over cut_iss_master and cut_iss_det, worker
 * group 4, embroidery off.
 */
#include "stores/cut_iss.h"

cut_iss::cut_iss()
    : material_issue({.screen = "cut_iss",
                      .header_table = "cut_iss_master",
                      .line_table = "cut_iss_det",
                      .caption = "Cutting Issue Module",
                      .worker_group = 4,
                      .ref_caption = "Cutting Ref no and Date",
                      .embroidery = false})
{
}
