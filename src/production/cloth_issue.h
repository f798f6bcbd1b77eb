#pragma once
#include <QString>

class Grid;

// The cloth issued for a job card to cutting (cut_iss_master/cut_iss_det) or
// to embroidery (emb_iss_master/emb_iss_det): one grid row per issue line with
// its issue number and date, item, quantity and unit, the job card's
// consumption per piece of that fabric from the bill of material ("Avg": its
// first fabric line of that item) and the pieces the cloth should give
// ("PC(Expected)"). Room for 19 lines; more lines lengthen the grid.
//
// Returns the number of lines; with none the grid is left as it was.
int fill_cloth_issue_grid(Grid* grid, const QString& job_card, bool embroidery);
