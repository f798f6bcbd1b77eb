#include "production/cloth_issue.h"

#include "core/data/db.h"
#include "core/kit/grid.h"
#include "core/kit/numbers.h"
#include "production/stage_rules.h"

#include <algorithm>

int fill_cloth_issue_grid(Grid* grid, const QString& master_table, const QString& detail_table,
                          const QString& job_card)
{
    const Rows lines = db_select(
        QString("SELECT d.id, d.tran_no, h.tran_date, d.item, d.qty, d.unit, b.id AS bom_id, b.grey_qty "
                "FROM %1 d JOIN %2 h ON h.tran_no = d.tran_no "
                "LEFT JOIN bomm b ON b.id = (SELECT MIN(f.id) FROM bomm f WHERE f.track_key = UPPER(TRIM(?)) "
                "  AND f.grey <> '' AND UPPER(TRIM(f.grey)) = UPPER(TRIM(d.item))) "
                "WHERE d.track_key = UPPER(TRIM(?)) ORDER BY d.id")
            .arg(table_name(detail_table), table_name(master_table)),
        {job_card, job_card});
    if (lines.empty())
        return 0;

    grid->clearContents();
    grid->set_captions({"Sno", "Tran No", "Date", "Item", "Qty", "Unit", "Avg", "PC(Expected)", "", ""});
    grid->set_width_twips(0, 500);
    grid->set_width_twips(1, 500);
    grid->set_width_twips(3, 3500);
    grid->set_width_twips(6, 500);
    grid->set_data_rows(std::max<int>(19, static_cast<int>(lines.size())));
    int r = 0;
    for (const Row& line : lines) {
        ++r;
        grid->set_text(r, 0, QString::number(r));
        grid->set_text(r, 1, line.text("tran_no"));
        grid->set_text(r, 2, line.text("tran_date"));
        grid->set_text(r, 3, line.text("item"));
        grid->set_text(r, 4, format_amount(line.number("qty")));
        grid->set_text(r, 5, line.text("unit"));
        if (line.integer("bom_id") > 0) {
            const double per_piece = line.number("grey_qty");
            grid->set_text(r, 6, plain_number_text(per_piece));
            grid->set_text(r, 7, expected_pieces_text(line.number("qty"), per_piece));
        }
    }
    return static_cast<int>(lines.size());
}
