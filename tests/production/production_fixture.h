#pragma once
// Shared fixture of the production stage tests: styles, job workers and job
// types written straight into the tables, stage rows as other workstations
// left them, and the stage screen opened through its menu commands.

#include "core/app/globals.h"
#include "core/app/screen_host.h"
#include "core/data/db.h"
#include "core/kit/date_box.h"
#include "core/kit/grid.h"
#include "core/kit/item_combo.h"
#include "core/kit/size_row.h"
#include "production/prod_process.h"
#include "support/harness.h"
#include "support/screen_moves.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

namespace production_test {

using screen_test::choose;
using screen_test::grid_row;

inline int insert_style(const QString& track_code, const QString& name = "ST-1", const QString& color = "NAVY",
                        const QString& detail = "Round neck tee")
{
    return static_cast<int>(db_insert("INSERT INTO sku (name, track_code, color, detail) VALUES (?, ?, ?, ?)",
                                      {name, track_code, color, detail}));
}

inline int insert_worker(const QString& name, int group = 4)
{
    return static_cast<int>(db_insert("INSERT INTO supplier (name, type) VALUES (?, ?)", {name, group}));
}

inline int insert_job_type(const QString& name)
{
    return static_cast<int>(db_insert("INSERT INTO job_type (name) VALUES (?)", {name}));
}

// A stage row written as another workstation's entry did. sizes: XS..FS.
inline int insert_stage_row(const QString& table, const QString& job_card, const QString& mode,
                            const QList<Decimal>& sizes, int party_id = 0, const QString& party = {},
                            const QString& extra_columns = {}, const QVariantList& extra_values = {})
{
    Decimal total;
    QVariantList values = {job_card, mode, party_id, party};
    for (int k = 0; k < 8; ++k) {
        values << sizes.value(k).text();
        total += sizes.value(k);
    }
    values << total.text() << extra_values;
    QString columns = "track_code, mode, party_id, party, xs, s, m, l, xl, xxl, xxxl, fs, tot_pc";
    QString marks = "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?";
    for (const QString& c : extra_columns.split(',', Qt::SkipEmptyParts)) {
        columns += ", " + c.trimmed();
        marks += ", ?";
    }
    return static_cast<int>(
        db_insert("INSERT INTO " + table_name(table) + " (" + columns + ") VALUES (" + marks + ")", values));
}

// The balance rows of a job card in a stage: XS..FS and tot_pc of each, as plain numbers.
inline std::vector<QStringList> balance_rows(const QString& table, const QString& job_card)
{
    std::vector<QStringList> out;
    for (const Row& r : db_select("SELECT xs + 0, s + 0, m + 0, l + 0, xl + 0, xxl + 0, xxxl + 0, fs + 0, "
                                  "tot_pc + 0 FROM " + table_name(table) +
                                      " WHERE mode = 'B' AND track_key = UPPER(TRIM(?)) ORDER BY id",
                                  {job_card})) {
        QStringList cells;
        for (int k = 0; k < 9; ++k)
            cells << r.decimal(k).text();
        out.push_back(cells);
    }
    return out;
}

inline QStringList balance_boxes(const prod_process* s)
{
    QStringList cells;
    for (const QLabel* b : s->balance_labels)
        cells << b->text();
    return cells;
}

} // namespace production_test

// Every stage screen test starts with two job cards, three job workers and two job types.
class ProductionTest : public ErpTest {
protected:
    void SetUp() override
    {
        ErpTest::SetUp();
        using namespace production_test;
        insert_style("JC1", "ST-1", "NAVY", "Round neck tee");
        insert_style("JC2", "ST-2", "RED", "Polo");
        ravi = insert_worker("RAVI TAILORS");
        anand = insert_worker("ANAND STITCH");
        mohan = insert_worker("MOHAN CUTTERS", 6);
        insert_job_type(" print ");
        insert_job_type("Wash");
    }

    // The screen as a menu command opens it.
    prod_process* open_stage(const QString& menu_name)
    {
        run_menu(menu_name);
        return screen_as<prod_process>("prod_process");
    }

    // Opens the screen from the menu and shows a job card with "&Show".
    prod_process* show_job(const QString& menu_name, const QString& job_card)
    {
        prod_process* s = open_stage(menu_name);
        if (!s)
            return nullptr;
        production_test::choose(control<ItemCombo>(s, "cmb_Style"), job_card);
        click(s->show_button);
        return s;
    }

    // Types an entry into the entry panel and presses "&Add". sizes: XS..FS texts.
    void enter(prod_process* s, const QString& mode, const QString& worker, const QStringList& sizes,
               const QString& challan = {}, const QString& remark = {})
    {
        production_test::choose(control<ItemCombo>(s, "Combo2"), mode);
        production_test::choose(control<ItemCombo>(s, "Combo1"), worker);
        retype(control<QLineEdit>(s, "txt_challan"), challan);
        for (int k = 0; k < 8; ++k)
            retype(s->sizes->box(k), sizes.value(k));
        retype(control<QLineEdit>(s, "txt_remark"), remark);
        click(s->add_button);
    }

    int ravi = 0, anand = 0, mohan = 0;
};
