#pragma once
#include "core/app/screen.h"
#include "core/data/db.h"

class Grid;
class Field;
class QLabel;
class QPushButton;

// "Cutting Issue Sheet": what the cutting floor needs of one job card on one
// sheet grid. Section 1 the ordered pieces per size of the job card's first
// order line, section 2 its size plan (size ratio, carton pack, pre-pack and
// additional quantity, summed into the plan quantity), section 3 the bill of
// material lines meant for issue with consumption x ordered pieces; beside it
// the style's picture. Opened for the job card in g_track_code; another job
// card can be typed and shown. Read-only; the sheet can be exported.
class job_card : public Screen {
    Q_OBJECT
public:
    job_card();

    bool load() override;

    // The job card in its box: the one handed over, or typed.
    QString shown_job_card() const;

    // Shown, never read back: the title, the header values of the job card's
    // orders, the sheet and the style's picture.
    QLabel* title;
    QLabel* job_card_caption;
    QPushButton* show_button;
    QLabel* sheet_caption;
    QLabel* style_picture;
    QPushButton* export_button;
    QPushButton* exit_button;

private:
    void show_sheet();
    void clear_sheet();
    void put(int row, int col, const QString& text);
    void put_figure(int row, int col, const Decimal& figure);
    void put_title(int row, const QString& text);
    int fill_order_detail(const QString& job, const Row& ordered);
    int fill_other_detail(const QString& job, int shift);
    int fill_bill_of_material(const Rows& lines, int next_free, int shift);
    void show_style_picture(const QString& job);

    // The header values of the job card's orders ("buyer", "ord_no",
    // "ord_date", "comp_date", "ord_qty") and the sheet ("tgrid").
    QLabel* buyer_label_ = nullptr;
    QLabel* order_number_label_ = nullptr;
    QLabel* order_date_label_ = nullptr;
    QLabel* completion_date_label_ = nullptr;
    QLabel* ordered_qty_label_ = nullptr;
    Grid* sheet_grid_ = nullptr;

    Field* job_card_ = nullptr;    // the job card to show
    Field* plan_kinds_ = nullptr;  // the size plan's kinds by their number, hidden
    Decimal ordered_pieces_;  // of every order line of the job card shown
};

// The order dashboard's drill-down into the job card sheet: hands over the job
// card (g_drilldown true, g_track_code) and shows the sheet of it, loading the
// screen afresh when it shows another job card. Returns the screen, or nullptr
// when it could not open.
Screen* open_job_card_sheet(const QString& track_code);
