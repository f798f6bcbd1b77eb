/*
 * Fills one grid with a job card's cloth issue lines for cutting or embroidery, adding per-piece
 * consumption and expected pieces where the bill of material has the fabric.
 */
#include "production/cloth_issue.h"

#include "core/kit/grid.h"
#include "core/kit/grid_fill.h"
#include "core/kit/numbers.h"
#include "production/stage_rules.h"
#include "production/stage_store.h"

#include <algorithm>

int fill_cloth_issue_grid(Grid* grid, const QString& job_card, bool embroidery)
{
    const Rows lines = cloth_issue_lines(job_card, embroidery);
    // Returning before fill_grid leaves the grid exactly as it was.
    if (lines.empty())
        return 0;

    // "Avg" and "PC(Expected)" only where the job card's bill of material has the fabric.
    auto per_piece = [](const Row& r) {
        // A bom_id of zero or less leaves both "Avg" and "PC(Expected)" blank.
        return r.integer("bom_id") > 0 ? format_quantity(r.decimal("grey_qty")) : QString();
    };
    auto expected = [](const Row& r) {
        return r.integer("bom_id") > 0 ? expected_pieces_text(r.decimal("qty"), r.decimal("grey_qty")) : QString();
    };
    const int keep = GridColumn::KEEP_WIDTH;
    // Blank rows pad the grid to 19: 5 lines give 14 empty rows, and 25 lines give none.
    fill_grid(grid,
              {{"Sno", 500, {}, CellFormat::Serial},
               {"Tran No", 850, "tran_no"},
               {"Date", keep, "tran_date"},
               {"Item", 3500, "item"},
               {"Qty", keep, "qty", CellFormat::Number},
               {"Unit", keep, "unit"},
               {"Avg", 600, {}, CellFormat::Text, per_piece},
               {"PC(Expected)", keep, {}, CellFormat::Text, expected},
               {"", keep},
               {"", keep}},
              lines, {.empty_rows = std::max(0, 19 - static_cast<int>(lines.size()))});
    return static_cast<int>(lines.size());
}
