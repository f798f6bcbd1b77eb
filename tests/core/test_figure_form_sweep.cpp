// Every grid and register of the menu shows a figure as the printed page
// shows it: a rate with at least two decimals (24.50 and 30.00, never 24.5
// or 30), an amount with two decimals and a 0 before the point (0.30, never
// .30 or 0.3), and no figure with a bare point. The company in use has a
// buyer order with lines at 24.5 and 30, and its purchase orders, issues,
// opening stock and invoice at those rates; each screen is opened afresh by
// its menu command (or opener), shows its list (Show) or opens document No 1,
// and every cell of every grid it shows is read.

#include "core/app/screen_host.h"
#include "core/kit/fields.h"
#include "core/kit/grid.h"
#include "core/kit/number_box.h"
#include "support/documents.h"
#include "support/harness.h"
#include "support/sweeps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>

#include <map>
#include <set>

using namespace sweep_test;

namespace {

// The rates each screen must show once its list or document No 1 is shown,
// in their printed form.
const std::map<std::string, QStringList> RATES_SHOWN = {
    {"mnuponew", {"24.50", "30.00"}},
    {"mnuordreg", {"24.50", "30.00"}},
    {"mnugrey", {"24.50"}},
    {"fab_regi", {"24.50"}},
    {"mnuacc", {"30.00"}},
    {"mnupopend", {"30.00"}},
    {"mnucutiss", {"30.00"}},
};

bool is_rate_caption(const QString& caption)
{
    return caption.contains("rate", Qt::CaseInsensitive) || caption.contains("price", Qt::CaseInsensitive);
}

bool is_amount_caption(const QString& caption)
{
    const QString c = caption.toLower();
    return (c.contains("amt") || c.contains("amount")) && !c.contains('%') && !c.contains("perc");
}

// What a grid's figures break of the printed forms, and the rates it shows.
struct GridReading {
    QStringList faults;
    std::set<QString> rates;
    int figures = 0;
};

void read_grid(const Grid* g, const QString& where, GridReading& out)
{
    static const QRegularExpression figure("^-?[0-9]*\\.?[0-9]+$");
    static const QRegularExpression bare_point("^-?\\.[0-9]");
    static const QRegularExpression rate_form("^-?[0-9]+\\.[0-9]{2,}$");
    static const QRegularExpression amount_form("^-?[0-9]+\\.[0-9]{2}$");
    for (int c = 0; c < g->columnCount(); ++c) {
        const QString caption = g->text(0, c).trimmed();
        for (int r = 1; r < g->rowCount(); ++r) {
            const QString text = g->text(r, c).trimmed();
            if (!figure.match(text).hasMatch())
                continue;
            ++out.figures;
            const QString cell = QString("%1 row %2 \"%3\": \"%4\"").arg(where).arg(r).arg(caption, text);
            if (bare_point.match(text).hasMatch())
                out.faults << cell + " has no digit before its point";
            else if (is_rate_caption(caption) && !rate_form.match(text).hasMatch())
                out.faults << cell + " is a rate of fewer than two decimals";
            else if (is_amount_caption(caption) && !amount_form.match(text).hasMatch())
                out.faults << cell + " is an amount not of two decimals";
            if (is_rate_caption(caption))
                out.rates.insert(text);
        }
    }
}

// The document number box of a screen: its box declared as a document number.
QLineEdit* number_box(QWidget* screen)
{
    for (const Field* f : fields_of(screen))
        if (f->role() == InputRole::Number && f->number_kind() == NumberKind::DocumentNumber)
            return qobject_cast<QLineEdit*>(f->box());
    return nullptr;
}

// The buttons that show a list: captioned Show (access key aside).
QList<QAbstractButton*> show_buttons(QWidget* screen)
{
    QList<QAbstractButton*> out;
    for (QAbstractButton* b : screen->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled() && QString(b->text()).remove('&').trimmed().startsWith("Show"))
            out << b;
    return out;
}

class FigureFormSweep : public CompanySweep, public ::testing::WithParamInterface<Opening> {
protected:
    // The buyer order's two lines at 24.5 and 30, and every document of the
    // company in use at those rates (one of 0.3, whose amount is 0.30).
    void arrange() override
    {
        db_exec("UPDATE po_det SET rate = 24.5, amt = 35280 WHERE track_code = ?", {JOB});
        db_insert("INSERT INTO po_det (tran_no, sku, track_code, color, m, tot_pc, rate, amt) "
                  "SELECT tran_no, sku, track_code, 'Red', 10, 10, 30, 300 FROM po_det WHERE track_code = ? LIMIT 1",
                  {JOB});
        db_exec("UPDATE grey_po_det SET rate = 24.5, amt = 2450");
        db_exec("UPDATE trim_po_det SET rate = 30, amt = 43200");
        db_exec("UPDATE dye_po_det SET rate = 24.5, amt = 2450");
        db_exec("UPDATE print_po_det SET rate = 30, amt = 3000");
        db_exec("UPDATE grey_iss_det SET rate = 24.5, amt = 980");
        db_exec("UPDATE cut_iss_det SET rate = 30, amt = 1500");
        db_exec("UPDATE emb_iss_det SET qty = 1, rate = 0.3, amt = 0.3");
        db_exec("UPDATE grey_open_det SET rate = 24.5, amt = 245");
        db_exec("UPDATE inv_det SET rate = 24.5, amt = 1176");
    }
};

TEST_P(FigureFormSweep, EveryGridShowsFiguresInTheirPrintedForm)
{
    const std::string name = GetParam().name;
    Screen* s = open_afresh(GetParam());
    ASSERT_NE(s, nullptr) << name << " did not open";
    QPointer<Screen> live = s;
    GridReading reading;
    const auto read_grids = [&](const QString& after) {
        for (const Grid* g : s->findChildren<Grid*>())
            read_grid(g, QString::fromStdString(name) + " " + g->objectName() + " (" + after + ")", reading);
    };
    read_grids("opened");
    if (live && number_box(s)) {
        open_number(s, "1");
        if (live) {
            close_popups(s);
            read_grids("document No 1");
        }
    }
    for (QAbstractButton* b : live ? show_buttons(s) : QList<QAbstractButton*>()) {
        if (!live)
            break;
        const QString caption = b->text();
        press_by_key(b);
        QCoreApplication::processEvents();
        if (!live)
            break;
        close_popups(s);
        read_grids(caption);
    }
    EXPECT_TRUE(reading.faults.isEmpty()) << name << ":\n  " << reading.faults.join("\n  ").toStdString();
    const auto must = RATES_SHOWN.find(name);
    if (must != RATES_SHOWN.end())
        for (const QString& rate : must->second)
            EXPECT_TRUE(reading.rates.count(rate))
                << name << " shows no rate " << rate.toStdString() << "; its rates: "
                << QStringList(reading.rates.begin(), reading.rates.end()).join(", ").toStdString();
    RecordProperty("figures", reading.figures);
    close_all_screens();
}

INSTANTIATE_TEST_SUITE_P(Screens, FigureFormSweep, ::testing::ValuesIn(screen_openings()),
                         [](const ::testing::TestParamInfo<Opening>& info) { return opening_test_name(info.param); });

} // namespace
